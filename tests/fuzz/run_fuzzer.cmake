# Runs a fuzzer from the seeds kept in the repository and from the corpus
# kept outside the clone, beside the other caches
# (${XDG_CACHE_HOME:-$HOME/.cache}/vantrel/fuzz-corpus/NAME); a crash, a
# hang or a sanitizer report fails the run. Without a corpus kept (a fresh
# machine) it fuzzes SECONDS; with one, which starts it at the coverage of
# every run before, WARM_SECONDS (bench/README.md has the measurements).
# A run that passed leaves the corpus it started from and what it found,
# merged to the inputs that add coverage, for the next.
#   cmake -DFUZZER=... -DNAME=... -DSEEDS=... -DWORK=... -DSECONDS=... -DWARM_SECONDS=... -P run_fuzzer.cmake
if(NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
    set(cache $ENV{XDG_CACHE_HOME})
else()
    set(cache $ENV{HOME}/.cache)
endif()
set(corpus ${cache}/vantrel/fuzz-corpus/${NAME})

# Another clone's suite may be fuzzing at the same time: the kept corpus is
# copied, and put back merged, under a lock.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/found ${corpus})
file(LOCK ${corpus}.lock TIMEOUT 600)
file(COPY ${corpus}/ DESTINATION ${WORK}/kept)
file(LOCK ${corpus}.lock RELEASE)
file(MAKE_DIRECTORY ${WORK}/kept)
file(GLOB kept ${WORK}/kept/*)
if(kept)
    set(seconds ${WARM_SECONDS})
else()
    set(seconds ${SECONDS})
endif()
list(LENGTH kept inputs)
message(STATUS "${NAME}: ${inputs} inputs kept, fuzzing ${seconds} s")
# New inputs go to the first folder; the others are only read.
execute_process(
    COMMAND ${FUZZER} -max_total_time=${seconds} -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
            -artifact_prefix=${WORK}/ ${WORK}/found ${WORK}/kept ${SEEDS}
    RESULT_VARIABLE status
)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the fuzzer found a fault (status ${status}); the input is in ${WORK}")
endif()

# Merged beside the kept corpus, with what another run may have put there
# meanwhile, and put in its place.
file(LOCK ${corpus}.lock TIMEOUT 600)
set(merged ${corpus}.merged)
file(REMOVE_RECURSE ${merged} ${corpus}.before)
file(MAKE_DIRECTORY ${merged})
execute_process(
    COMMAND ${FUZZER} -merge=1 -timeout=10 -rss_limit_mb=2048 ${merged} ${corpus} ${WORK}/found
    RESULT_VARIABLE status OUTPUT_FILE ${WORK}/merge.log ERROR_FILE ${WORK}/merge.log
)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "merging the corpus failed (status ${status}); see ${WORK}/merge.log")
endif()
file(RENAME ${corpus} ${corpus}.before)
file(RENAME ${merged} ${corpus})
file(REMOVE_RECURSE ${corpus}.before)
file(LOCK ${corpus}.lock RELEASE)
