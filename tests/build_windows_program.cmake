# Builds the Windows program and its ZIP and installer, against the Qt for
# Windows that tools/build_qt_mingw.sh keeps in its cache; run from the
# source folder with -DBUILD=the windows preset's folder.
execute_process(COMMAND bash tools/build_qt_mingw.sh --print
                OUTPUT_VARIABLE qt OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
if(NOT EXISTS "${qt}/.complete")
    message(FATAL_ERROR "no Qt for Windows in ${qt}: tools/build_qt_mingw.sh makes it")
endif()
set(ENV{VANTREL_QT_WINDOWS} "${qt}")
set(PRESET windows)
include(${CMAKE_CURRENT_LIST_DIR}/build_preset.cmake)
execute_process(COMMAND cpack WORKING_DIRECTORY ${BUILD} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cpack failed")
endif()
