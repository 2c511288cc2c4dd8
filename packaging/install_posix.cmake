# The program and its data files in a folder of their own, and a link to it
# on the path: bin/ for a plain install, games/ where a distribution puts
# games (the package preset's CMAKE_INSTALL_BINDIR).
set(program_dir lib/vantrel)
install(TARGETS vantrel RUNTIME DESTINATION ${program_dir})
install(FILES ${VANTREL_DATA_FILES} DESTINATION ${program_dir})
install(CODE "
    set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(MAKE_DIRECTORY \"\${bin}\")
    file(CREATE_LINK ../${program_dir}/vantrel \"\${bin}/vantrel\" SYMBOLIC)
")

# The copyright notice, with the licence as its last paragraph.
string(REPLACE "\n" "\n " VANTREL_LICENCE_PARAGRAPH " ${VANTREL_LICENCE_TERMS}")
configure_file(copyright.in ${CMAKE_CURRENT_BINARY_DIR}/copyright @ONLY)

# The manual page carries the project's version and release date.
configure_file(vantrel.6.in ${CMAKE_CURRENT_BINARY_DIR}/vantrel.6 @ONLY)

# The changelog and the manual page, compressed as Debian does.
find_program(GZIP gzip REQUIRED)
set(compressed)
foreach(source ${CMAKE_CURRENT_SOURCE_DIR}/changelog ${CMAKE_CURRENT_BINARY_DIR}/vantrel.6)
    get_filename_component(name ${source} NAME)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz)
    add_custom_command(OUTPUT ${output}
        COMMAND ${GZIP} -9 -n -c ${source} > ${output}
        DEPENDS ${source}
        COMMENT "Compressing ${name}"
        VERBATIM
    )
    list(APPEND compressed ${output})
endforeach()
add_custom_target(packaging_files ALL DEPENDS ${compressed})

install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/vantrel)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/vantrel.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
