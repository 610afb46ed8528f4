# SPDX-License-Identifier: MIT
# The documents a Debian package carries besides the programs: the copyright file,
# lintian's overrides, the changelog and a manual page for each program, the last two
# compressed the way Debian wants them (gzip at its best, without a name or time stamp,
# so that a rebuild gives the same bytes).
find_program(TANDREL_GZIP gzip REQUIRED)
set(TANDREL_DOCUMENTS_DIR ${CMAKE_CURRENT_BINARY_DIR}/documents)
set(TANDREL_PACKAGE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/tandrel)
set(compressed_documents)

# tandrel_compressed(FILE): FILE.gz beside FILE in the documents folder, kept up to date.
function(tandrel_compressed file)
  add_custom_command(
    OUTPUT ${file}.gz
    COMMAND ${TANDREL_GZIP} -9nkf ${file}
    DEPENDS ${file}
    COMMENT "Compressing ${file}"
    VERBATIM)
  set(compressed_documents ${compressed_documents} ${file}.gz PARENT_SCOPE)
endfunction()

# The copyright file in Debian's machine-readable form, with the licence's terms taken
# from LICENSE as a continuation field: each line indented, an empty line as " .".
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
string(FIND "${license}" "Permission is hereby granted" terms_start)
string(SUBSTRING "${license}" ${terms_start} -1 LICENSE_TERMS)
string(STRIP "${LICENSE_TERMS}" LICENSE_TERMS)
string(REPLACE "\n\n" "\n.\n" LICENSE_TERMS "${LICENSE_TERMS}")
string(REPLACE "\n" "\n " LICENSE_TERMS " ${LICENSE_TERMS}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${TANDREL_DOCUMENTS_DIR}/copyright @ONLY)
install(FILES ${TANDREL_DOCUMENTS_DIR}/copyright DESTINATION ${TANDREL_PACKAGE_DOC_DIR})

# The changelog's latest entry is the package's version.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog latest_entry LIMIT_COUNT 1)
if(NOT latest_entry MATCHES "^tandrel \\(${TANDREL_FULL_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog begins with \"${latest_entry}\", not with version ${TANDREL_FULL_VERSION}")
endif()
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog ${TANDREL_DOCUMENTS_DIR}/changelog COPYONLY)
tandrel_compressed(${TANDREL_DOCUMENTS_DIR}/changelog)
install(FILES ${TANDREL_DOCUMENTS_DIR}/changelog.gz DESTINATION ${TANDREL_PACKAGE_DOC_DIR})

# lintian's overrides, each with its reason.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME tandrel)

# tandrel_manual_page(PROGRAM VERSION SUMMARY TERMS EDITION OTHER_PROGRAM): PROGRAM.1
# from the one page both programs share. SUMMARY is its line in NAME, TERMS how many
# terms --leibniz sums, EDITION the paragraph on what this edition does, OTHER_PROGRAM
# the program that SEE ALSO names.
function(tandrel_manual_page PROGRAM VERSION SUMMARY TERMS EDITION OTHER_PROGRAM)
  string(TOUPPER ${PROGRAM} PAGE_TITLE)
  string(CONFIGURE "${EDITION}" EDITION @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/manual-page.1.in ${TANDREL_DOCUMENTS_DIR}/${PROGRAM}.1 @ONLY)
  tandrel_compressed(${TANDREL_DOCUMENTS_DIR}/${PROGRAM}.1)
  set(compressed_documents ${compressed_documents} PARENT_SCOPE)
  install(FILES ${TANDREL_DOCUMENTS_DIR}/${PROGRAM}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

tandrel_manual_page(Tandrel ${TANDREL_FULL_VERSION}
  "approximations of Pi by the Leibniz series and Archimedes' bounds"
  "COUNT terms"
  [=[This is the full edition, version @TANDREL_FULL_VERSION@.
The earlier edition, version @TANDREL_EARLIER_VERSION@, is installed beside it as
.BR Tandrel_01 (1).]=]
  Tandrel_01)
tandrel_manual_page(Tandrel_01 ${TANDREL_EARLIER_VERSION}
  "the earlier edition of Tandrel, approximations of Pi"
  "100000000 terms (whatever COUNT says, as in this edition's window)"
  [=[This is the earlier edition, version @TANDREL_EARLIER_VERSION@.
Its windows have no icon of their own, the count arrows go from 0 to 999999999, and
a Leibniz run always has 100000000 terms, whatever count is typed.
\(lqAcerca de...\(rq shows the credits in a message box, the main window's
\(lqSalir\(rq does nothing, and the help window is modal: of its five topics only
\(lqCalculando...\(rq loads.
The full edition, version @TANDREL_FULL_VERSION@, is
.BR Tandrel (1).]=]
  Tandrel)

add_custom_target(tandrel_debian_documents ALL DEPENDS ${compressed_documents})
