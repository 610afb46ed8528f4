# SPDX-License-Identifier: MIT
# What `cmake --install` puts where; the Debian package (debian/) installs the same.
include(GNUInstallDirs)

# The AppStream id names the metainfo, the desktop entries and the icon alike.
set(TANDREL_APP_ID ${TANDREL_DESKTOP_ID_PREFIX}.tandrel)
set(TANDREL_PROGRAMS Tandrel Tandrel_01)
set(TANDREL_LINKS_DIR ${CMAKE_CURRENT_BINARY_DIR}/links)

# The Debian package takes its version from the changelog's latest entry, which must be
# this version.
file(STRINGS ${PROJECT_SOURCE_DIR}/debian/changelog latest_entry LIMIT_COUNT 1)
string(REPLACE "." "\\." version_pattern ${TANDREL_FULL_VERSION})
if(NOT latest_entry MATCHES "^tandrel \\(${version_pattern}\\) ")
  message(FATAL_ERROR "debian/changelog begins with \"${latest_entry}\", not with version ${TANDREL_FULL_VERSION}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/debian/changelog)

# tandrel_install_link(NAME TARGET DESTINATION): a symbolic link NAME to TARGET, a file in
# the same installed folder DESTINATION.
function(tandrel_install_link name target destination)
  set(folder ${TANDREL_LINKS_DIR}/${destination})
  file(MAKE_DIRECTORY ${folder})
  file(CREATE_LINK ${target} ${folder}/${name} SYMBOLIC)
  install(FILES ${folder}/${name} DESTINATION ${destination})
endfunction()

install(TARGETS ${TANDREL_PROGRAMS}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        BUNDLE DESTINATION .)
install(FILES packaging/${TANDREL_APP_ID}.desktop packaging/${TANDREL_APP_ID}_01.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(packaging/${TANDREL_APP_ID}.metainfo.xml.in ${TANDREL_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${TANDREL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${TANDREL_ICON_DIR}/tandrel.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${TANDREL_APP_ID}.svg)
foreach(size IN LISTS TANDREL_ICON_SIZES)
  install(FILES ${TANDREL_ICON_DIR}/tandrel-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${TANDREL_APP_ID}.png)
endforeach()

if(UNIX AND NOT APPLE)
  include(cmake/ManualPages.cmake)

  # Bash completion, which bash-completion loads by the command's name: one file, Tandrel,
  # for every name below.
  set(completions ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
  install(FILES packaging/tandrel.bash-completion DESTINATION ${completions} RENAME Tandrel)

  # Each program answers to its name in lower case too, as commands usually go: tandrel
  # and tandrel_01, with their manual pages and the completion.
  foreach(program IN LISTS TANDREL_PROGRAMS)
    string(TOLOWER ${program} command)
    tandrel_install_link(${command} ${program} ${CMAKE_INSTALL_BINDIR})
    foreach(language IN LISTS TANDREL_MANUAL_LANGUAGES)
      tandrel_install_link(${command}.1 ${program}.1 ${TANDREL_MANUAL_DIR_${language}})
    endforeach()
    foreach(name ${program} ${command})
      if(NOT name STREQUAL "Tandrel")
        tandrel_install_link(${name} Tandrel ${completions})
      endif()
    endforeach()
  endforeach()
endif()
