# Configures and builds one preset of this project; run from the source
# folder with -DPRESET=name.
#
# The suite's own builds give way (nice 10) unless told -DGIVE_WAY=OFF:
# where they share the cores with the Windows side's chain (the Qt for
# Windows that a fresh machine builds first, then the Windows program and its
# scenarios under Wine, which wait on it) or with a scenario waiting on its
# program's answer, those run first, and the builds take what is left.
if(NOT DEFINED GIVE_WAY)
    set(GIVE_WAY ON)
endif()
set(priority)
if(GIVE_WAY)
    set(priority nice -n 10)
endif()
foreach(step "--preset;${PRESET}" "--build;--preset;${PRESET}")
    execute_process(COMMAND ${priority} ${CMAKE_COMMAND} ${step} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "cmake ${step} failed")
    endif()
endforeach()
