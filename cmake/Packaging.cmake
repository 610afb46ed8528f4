# SPDX-License-Identifier: MIT
# What `cmake --install` puts where, and the Debian package that cpack builds from it.
include(GNUInstallDirs)

# The AppStream id names the metainfo, the desktop entries and the icon alike.
set(TANDREL_APP_ID ${TANDREL_DESKTOP_ID_PREFIX}.tandrel)

install(TARGETS Tandrel Tandrel_01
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
  include(cmake/DebianDocuments.cmake)
endif()

set(CPACK_PACKAGE_NAME tandrel)
set(CPACK_PACKAGE_VENDOR "El equipo de Tandrel")
set(CPACK_PACKAGE_CONTACT "El equipo de Tandrel <equipo@tandrel.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Approximations of Pi, calculated live")
# Debian wants the lines of the extended description within 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "Tandrel approximates Pi by the Leibniz series and by Archimedes' bounds\n22/7 and 223/71, and shows each calculation while it runs. Its windows\nare in Spanish. Two programs: Tandrel and the earlier edition Tandrel_01.")
set(CPACK_PACKAGE_VERSION ${TANDREL_FULL_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://tandrel.example.org")
# The libraries the executables link come from dpkg-shlibdeps (Qt SVG's for the
# convergence pictures among them); the fonts the forms were laid out with are loaded at
# run time, so they are named here. The X11 platform plugin that the toolkit loads comes
# with libqt6gui6, which shlibdeps names already.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
# Without them the toolkit's font dialog is in English; everything else is the same.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
# Debian ships programs without their symbol tables.
set(CPACK_STRIP_FILES ON)
include(CPack)
