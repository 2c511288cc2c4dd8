# Runs the jump list fuzzer for a bounded time from the seeds kept in the
# repository; a crash, a hang or a sanitizer report fails the run.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus)
execute_process(
    COMMAND ${FUZZER} -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
            -artifact_prefix=${WORK}/ ${WORK}/corpus ${SEEDS}
    RESULT_VARIABLE status
)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the fuzzer found a fault (status ${status}); the input is in ${WORK}")
endif()
