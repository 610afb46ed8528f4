# What `cmake --install` puts where, and the Debian package that cpack builds from it.
include(GNUInstallDirs)

install(TARGETS Tandrel Tandrel_01
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        BUNDLE DESTINATION .)
install(FILES packaging/tandrel.desktop packaging/tandrel_01.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/tandrel.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_PACKAGE_NAME tandrel)
set(CPACK_PACKAGE_VENDOR "El equipo de Tandrel")
set(CPACK_PACKAGE_CONTACT "El equipo de Tandrel <equipo@tandrel.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Approximations of Pi, calculated live")
set(CPACK_PACKAGE_DESCRIPTION
    "Tandrel approximates Pi by the Leibniz series and by Archimedes' bounds 22/7 and\n223/71, and shows each calculation while it runs. Its windows are in Spanish.\nTwo programs: Tandrel and the earlier edition Tandrel_01.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://tandrel.example.org")
# The libraries the executables link come from dpkg-shlibdeps; the fonts the forms were
# laid out with are loaded at run time, so they are named here. The X11 platform plugin
# that the toolkit loads comes with libqt6gui6, which shlibdeps names already.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
# Without them the toolkit's font dialog is in English; everything else is the same.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
# Debian ships programs without their symbol tables.
set(CPACK_STRIP_FILES ON)
include(CPack)
