# The Windows program's folder: the program, its data files and its
# licence, with Qt's DLLs and plugins beside them.
set(VANTREL_LICENCE ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt CACHE INTERNAL "")
configure_file(licence.txt.in ${VANTREL_LICENCE} @ONLY NEWLINE_STYLE CRLF)
install(TARGETS vantrel RUNTIME DESTINATION .)
install(FILES ${VANTREL_DATA_FILES} ${VANTREL_LICENCE} DESTINATION .)

if(CMAKE_CROSSCOMPILING)
    # A Qt built on Linux has no windeployqt: the files it would copy are
    # named here, and the install fails if one is missing.
    install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets> DESTINATION .)
    install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
    # The Windows Vista style: a plugin of its own up to Qt 6.6, one shared
    # with the Windows 11 style from 6.7 on.
    if(TARGET Qt6::QModernWindowsStylePlugin)
        install(FILES $<TARGET_FILE:Qt6::QModernWindowsStylePlugin> DESTINATION styles)
    else()
        install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)
    endif()
    foreach(runtime libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
                        OUTPUT_VARIABLE runtime_path OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT IS_ABSOLUTE "${runtime_path}" OR NOT EXISTS "${runtime_path}")
            message(FATAL_ERROR "the compiler's ${runtime} is not to be found")
        endif()
        install(FILES ${runtime_path} DESTINATION .)
    endforeach()
    # The notices of everything else the folder holds: what went into the Qt
    # DLLs, read from the source they were built from (kept with the Qt for
    # Windows), and the compiler's runtime, from its Debian packages.
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    set(notices ${CMAKE_CURRENT_BINARY_DIR}/THIRD-PARTY-NOTICES.txt)
    set(attributions ${QT6_INSTALL_PREFIX}/vantrel-attributions.json)
    add_custom_command(OUTPUT ${notices}
        COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/make_notices.py ${attributions} ${notices}
        DEPENDS ${PROJECT_SOURCE_DIR}/tools/make_notices.py ${attributions}
        COMMENT "Writing the third-party notices"
    )
    add_custom_target(notices ALL DEPENDS ${notices})
    install(FILES ${notices} DESTINATION .)
    # They come with their debugging information; the program's folder does
    # without.
    install(CODE "
        file(GLOB_RECURSE libraries \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.dll\")
        foreach(library \${libraries})
            execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\${library}\" COMMAND_ERROR_IS_FATAL ANY)
        endforeach()
    ")
else()
    # Qt's own DLLs and plugins go beside the program, as Qt's own deployment
    # script puts them (its binaries' folder is the top one, CMakeLists.txt
    # says so before Qt is found).
    if(Qt6_VERSION VERSION_LESS 6.5)
        qt_generate_deploy_app_script(TARGET vantrel FILENAME_VARIABLE deploy)
    else()
        qt_generate_deploy_app_script(TARGET vantrel OUTPUT_SCRIPT deploy NO_TRANSLATIONS)
    endif()
    install(SCRIPT ${deploy})
endif()
