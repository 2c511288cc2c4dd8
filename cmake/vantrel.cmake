# How the program's libraries are made; included once, by the top-level
# CMakeLists.txt.

# The system the program is built for, chosen here and nowhere else: a file
# whose contents differ per system is <name>_posix.cpp or <name>_windows.cpp.
if(WIN32)
    set(VANTREL_PLATFORM windows)
else()
    set(VANTREL_PLATFORM posix)
endif()

# vantrel_platform_sources(TARGET name...)
# Adds name_<platform>.cpp to the target for each name.
function(vantrel_platform_sources target)
    foreach(base IN LISTS ARGN)
        target_sources(${target} PRIVATE ${base}_${VANTREL_PLATFORM}.cpp)
    endforeach()
endfunction()

# vantrel_library(NAME [NO_QT] [WITHOUT_ASSERTS COPY] [SOURCES file...]
#                 [PLATFORM_SOURCES name...] [LINKS library...])
# A static library Vantrel::NAME. Its users name its headers from the top of
# the tree (#include "game/module1.h"), so that an include line shows the
# floor it reaches; generated headers stand at the same place in the build
# tree. Each PLATFORM_SOURCES name adds name_<platform>.cpp; LINKS are the
# libraries it uses, for its users too. NO_QT keeps Qt's code generators
# away. WITHOUT_ASSERTS makes a second library Vantrel::COPY of the same
# sources, made the same way but with asserts off, for the tests of what a
# release build does: one list of sources and settings makes both, EXCLUDE_FROM_ALL.
function(vantrel_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "NO_QT" "WITHOUT_ASSERTS" "SOURCES;PLATFORM_SOURCES;LINKS")
    set(targets ${name})
    if(arg_WITHOUT_ASSERTS)
        list(APPEND targets ${arg_WITHOUT_ASSERTS})
    endif()
    foreach(target IN LISTS targets)
        if(target STREQUAL name)
            add_library(${target} STATIC ${arg_SOURCES})
        else()
            add_library(${target} STATIC EXCLUDE_FROM_ALL ${arg_SOURCES})
            target_compile_definitions(${target} PUBLIC NDEBUG)
        endif()
        vantrel_platform_sources(${target} ${arg_PLATFORM_SOURCES})
        target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
        target_compile_features(${target} PUBLIC cxx_std_20)
        target_link_libraries(${target} PUBLIC ${arg_LINKS})
        if(arg_NO_QT)
            set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
        endif()
        add_library(Vantrel::${target} ALIAS ${target})
    endforeach()
endfunction()
