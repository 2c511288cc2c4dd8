# The Windows platform code alone, without Qt: the system information
# launcher and the data file reader, with the probes that run them under Wine
# (the windows-cross preset); it needs no Qt for Windows, so its tests run
# long before the Windows program's.
add_subdirectory(files)
add_subdirectory(game)
add_subdirectory(info)
add_subdirectory(tests/wine/probe)
