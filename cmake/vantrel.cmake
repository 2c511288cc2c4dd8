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

# vantrel_library(NAME [SOURCES file...] [PLATFORM_SOURCES name...])
# A static library Vantrel::NAME. Its users name its headers from the top of
# the tree (#include "game/module1.h"), so that an include line shows the
# floor it reaches; generated headers stand at the same place in the build
# tree. Each PLATFORM_SOURCES name adds name_<platform>.cpp.
function(vantrel_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;PLATFORM_SOURCES")
    add_library(${name} STATIC ${arg_SOURCES})
    vantrel_platform_sources(${name} ${arg_PLATFORM_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
    target_compile_features(${name} PUBLIC cxx_std_20)
    add_library(Vantrel::${name} ALIAS ${name})
endfunction()

# vantrel_library_copy(NAME OF library)
# A second build of a library's own sources, for a test that needs them
# compiled another way (say, without asserts): Vantrel::NAME, with the
# original's sources, includes and libraries, so a source added to the
# library is in the copy as well.
function(vantrel_library_copy name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "OF" "")
    get_target_property(original ${arg_OF} ALIASED_TARGET)
    if(NOT original)
        set(original ${arg_OF})
    endif()
    get_target_property(sources ${original} SOURCES)
    get_target_property(folder ${original} SOURCE_DIR)
    list(TRANSFORM sources PREPEND "${folder}/" REGEX "^[^/]")
    add_library(${name} STATIC ${sources})
    foreach(property INCLUDE_DIRECTORIES LINK_LIBRARIES COMPILE_FEATURES AUTOMOC AUTOUIC AUTORCC)
        get_target_property(value ${original} ${property})
        if(value)
            set_target_properties(${name} PROPERTIES ${property} "${value}")
        endif()
    endforeach()
    foreach(property INTERFACE_INCLUDE_DIRECTORIES INTERFACE_LINK_LIBRARIES INTERFACE_COMPILE_FEATURES)
        get_target_property(value ${original} ${property})
        if(value)
            set_target_properties(${name} PROPERTIES ${property} "${value}")
        endif()
    endforeach()
    add_library(Vantrel::${name} ALIAS ${name})
endfunction()
