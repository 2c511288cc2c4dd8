# The committed pictures are exactly what the generator draws.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${GENERATOR} ${OUT} ${OUT} ${OUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "make_pictures failed: ${status}")
endif()
foreach(committed data/red.bmp data/black.bmp info/logo.bmp packaging/windows/installer-welcome.bmp
                  packaging/windows/installer-header.bmp)
    get_filename_component(name ${committed} NAME)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${name} ${SOURCE}/${committed}
                    RESULT_VARIABLE differ)
    if(NOT differ EQUAL 0)
        message(FATAL_ERROR "${committed} is not what tools/make_pictures draws; run it and commit the result")
    endif()
endforeach()
