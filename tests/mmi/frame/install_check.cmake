# Installs the build into a scratch prefix and checks that the program and
# the data files it opens are where the program looks for them.
#   cmake -DBUILD=<build dir> -DPREFIX=<scratch> -DPROGRAM=<kvtw|qm230kvt> -DSCREEN=<screen file> -P install_check.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} --strip
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${output}")
endif()
set(data ${PREFIX}/share/kvt/${PROGRAM})
foreach(path bin/${PROGRAM} share/kvt/${PROGRAM}/${SCREEN} share/kvt/${PROGRAM}/nbxmsg.en
             share/kvt/${PROGRAM}/i18n.dat share/kvt/${PROGRAM}/${PROGRAM}-48.png
             share/applications/${PROGRAM}.desktop share/icons/hicolor/scalable/apps/${PROGRAM}.svg
             share/icons/hicolor/16x16/apps/${PROGRAM}.png share/icons/hicolor/48x48/apps/${PROGRAM}.png
             share/icons/hicolor/256x256/apps/${PROGRAM}.png)
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
if(EXISTS ${data}/${PROGRAM})
  message(FATAL_ERROR "the executable went into the data folder too")
endif()
# The desktop entry starts the installed program and names its icon.
file(STRINGS ${PREFIX}/share/applications/${PROGRAM}.desktop entry)
foreach(line "Exec=${PROGRAM}" "Icon=${PROGRAM}" "Type=Application")
  if(NOT line IN_LIST entry)
    message(FATAL_ERROR "the desktop entry lacks ${line}")
  endif()
endforeach()
# Stripped: no symbol table is left.
execute_process(COMMAND readelf -S ${PREFIX}/bin/${PROGRAM} OUTPUT_VARIABLE sections RESULT_VARIABLE result)
if(result EQUAL 0 AND sections MATCHES "\\.symtab")
  message(FATAL_ERROR "the installed program is not stripped")
endif()
file(REMOVE_RECURSE ${PREFIX})
