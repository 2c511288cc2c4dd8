# Configures and builds one preset of this project; run from the source
# folder with -DPRESET=name.
foreach(step "--preset;${PRESET}" "--build;--preset;${PRESET}")
    execute_process(COMMAND ${CMAKE_COMMAND} ${step} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "cmake ${step} failed")
    endif()
endforeach()
