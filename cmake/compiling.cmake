# How every file of the program and its tests is compiled; included once, by
# the top-level CMakeLists.txt.

# The test suite compiles the same files again in five builds of its own
# (the sanitizers', the package's, the Windows program's and its probes', the
# fuzzers'): through ccache, where tools/setup.sh has installed it, a file
# compiled once, in any of these builds or in another clone, is not compiled
# again. Paths under the source folder count relative to it, so that another
# clone's files match.
find_program(VANTREL_CCACHE ccache)
if(VANTREL_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${VANTREL_CCACHE})
endif()
# Those builds compile each target's files eight at a time, as one file
# (CMake's unity build, on in their presets): the Qt and GoogleTest headers
# every file begins with are read once for the eight. The one file includes
# its parts by their full paths, so that __FILE__ (in every assert) names the
# clone; named from the top of the tree instead, one clone's objects serve
# another's build too.
if(CMAKE_UNITY_BUILD AND NOT MSVC)
    add_compile_options(-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=)
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

# The flags Debian builds its own packages with, hardening at its fullest:
# fortified functions, stack protector, full RELRO, PIE.
if(VANTREL_DISTRIBUTION_FLAGS)
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get ${kind}
            OUTPUT_VARIABLE dpkg_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY
        )
    endforeach()
    string(APPEND CMAKE_CXX_FLAGS " ${dpkg_CPPFLAGS} ${dpkg_CXXFLAGS}")
    string(APPEND CMAKE_EXE_LINKER_FLAGS " ${dpkg_LDFLAGS}")
    add_compile_definitions(NDEBUG)
endif()

# The sanitizers every target of the build is made with (the asan preset:
# address,undefined); a fault they find stops the program.
if(VANTREL_SANITIZERS)
    add_compile_options(-fsanitize=${VANTREL_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${VANTREL_SANITIZERS})
endif()

if(MSVC)
    add_compile_options(/W4 /utf-8)
else()
    add_compile_options(-Wall -Wextra -Wpedantic)
endif()
