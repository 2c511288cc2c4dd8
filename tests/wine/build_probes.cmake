# Cross-compiles the Windows platform code and its probes with the
# windows-cross preset; run from the source folder.
foreach(step "--preset;windows-cross" "--build;--preset;windows-cross")
    execute_process(COMMAND ${CMAKE_COMMAND} ${step} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "cmake ${step} failed")
    endif()
endforeach()
