# How the packages are made, from the install: the Debian package on Linux,
# the ZIP of the program's folder and its installer on Windows. CPack takes
# the summary and the home page from project().
set(CPACK_PACKAGE_NAME vantrel)
set(CPACK_PACKAGE_VENDOR "${VANTREL_PUBLISHER}")
# The AppStream file's description, as the package's long one; CPack puts
# the summary above it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A triangle of 15 holes, every one holding a peg. Remove one peg, then jump
pegs over their neighbours into empty holes; each jumped peg leaves the
board. Leave a single peg and the game rates your play Superior.
.
The board can be played with the mouse or from the keyboard alone.")
set(CPACK_PACKAGE_CONTACT "${VANTREL_PUBLISHER} <${VANTREL_CONTACT}>")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The faces with the widths of the ones the windows were drawn with.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-liberation2)
if(WIN32)
    # A ZIP of the program's folder, and an installer that puts it under
    # Program Files with a Start menu entry and an uninstaller.
    set(CPACK_GENERATOR ZIP NSIS)
    set(CPACK_PACKAGE_FILE_NAME "${PROJECT_NAME}-${PROJECT_VERSION}-win64")
    set(CPACK_PACKAGE_INSTALL_DIRECTORY ${PROJECT_NAME})
    set(CPACK_PACKAGE_EXECUTABLES vantrel ${PROJECT_NAME})
    set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
    set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
    # A 64-bit installer for a 64-bit program: it runs where the program does.
    set(CPACK_NSIS_DEFINES "Target amd64-unicode\n!include FileFunc.nsh")
    set(CPACK_NSIS_PACKAGE_NAME ${PROJECT_NAME})
    set(CPACK_NSIS_DISPLAY_NAME ${PROJECT_NAME})
    set(CPACK_NSIS_INSTALLED_ICON_NAME vantrel.exe)
    # The values reach the installer's script as they are written here, its
    # $ and \ among them.
    set(CPACK_VERBATIM_VARIABLES ON)
    set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY ${PROJECT_NAME})
    # The uninstall entry says how much room the game takes, as Windows lists
    # it (in KiB).
    set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "
  \${GetSize} \"$INSTDIR\" \"/S=0K\" $0 $1 $2
  WriteRegDWORD SHCTX \"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\${CPACK_PACKAGE_INSTALL_REGISTRY_KEY}\" \"EstimatedSize\" $0")
    # The game's own installer and uninstaller: its icon, its pictures beside
    # the first and last pages and above the others, its publisher's name
    # where NSIS would name itself.
    set(CPACK_NSIS_MUI_ICON ${CMAKE_BINARY_DIR}/app/vantrel.ico)
    set(CPACK_NSIS_MUI_UNIICON ${CMAKE_BINARY_DIR}/app/vantrel.ico)
    set(CPACK_NSIS_MUI_WELCOMEFINISHPAGE_BITMAP ${PROJECT_SOURCE_DIR}/packaging/windows/installer-welcome.bmp)
    set(CPACK_NSIS_MUI_UNWELCOMEFINISHPAGE_BITMAP ${PROJECT_SOURCE_DIR}/packaging/windows/installer-welcome.bmp)
    set(CPACK_NSIS_MUI_HEADERIMAGE ${PROJECT_SOURCE_DIR}/packaging/windows/installer-header.bmp)
    # (CPack's own setting for the last asks for a trim that makensis cannot
    # do off Windows.)
    string(APPEND CPACK_NSIS_DEFINES "\nBrandingText \"${PROJECT_NAME} ${PROJECT_VERSION}, ${VANTREL_PUBLISHER}\"")
    set(CPACK_RESOURCE_FILE_LICENSE ${VANTREL_LICENCE})
else()
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
endif()
include(CPack)
