# Installs the build into a scratch prefix and checks that the program and
# the data files it opens are where the program looks for them.
#   cmake -DBUILD=<build dir> -DPREFIX=<scratch> -DPROGRAM=<kvtw|qm230kvt> -DSCREEN=<screen file> -P install_check.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${output}")
endif()
set(data ${PREFIX}/share/kvt/${PROGRAM})
foreach(path bin/${PROGRAM} share/kvt/${PROGRAM}/${SCREEN} share/kvt/${PROGRAM}/nbxmsg.en
             share/kvt/${PROGRAM}/i18n.dat)
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
if(EXISTS ${data}/${PROGRAM})
  message(FATAL_ERROR "the executable went into the data folder too")
endif()
file(REMOVE_RECURSE ${PREFIX})
