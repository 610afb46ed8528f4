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

# The manual pages, in English and in Spanish (man Tandrel in a Spanish locale).
find_program(TANDREL_AWK awk REQUIRED)
set(TANDREL_MANUAL_LANGUAGES en es)

# tandrel_manual_page(PROGRAM VERSION EDITION OTHER_PROGRAM): PROGRAM.1 in each language
# from the one source both programs share. EDITION (full or earlier) picks the lines of
# what this edition does differently, OTHER_PROGRAM is the program SEE ALSO names.
function(tandrel_manual_page PROGRAM VERSION EDITION OTHER_PROGRAM)
  string(TOUPPER ${PROGRAM} PAGE_TITLE)
  set(source ${TANDREL_DOCUMENTS_DIR}/${PROGRAM}.1.in)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/manual-page.1.in ${source} @ONLY)
  set(lines ${PROJECT_SOURCE_DIR}/cmake/manual_page_lines.awk)
  foreach(language IN LISTS TANDREL_MANUAL_LANGUAGES)
    set(folder ${TANDREL_DOCUMENTS_DIR}/${language})
    add_custom_command(
      OUTPUT ${folder}/${PROGRAM}.1
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND ${TANDREL_AWK} -v "tags=${EDITION} ${language}" -v "page=${folder}/${PROGRAM}.1"
              -f ${lines} ${source}
      DEPENDS ${source} ${lines}
      COMMENT "Manual page ${PROGRAM}(1) in ${language}"
      VERBATIM)
    tandrel_compressed(${folder}/${PROGRAM}.1)
    # English is the pages' default language; the others have folders of their own.
    if(language STREQUAL en)
      set(destination ${CMAKE_INSTALL_MANDIR}/man1)
    else()
      set(destination ${CMAKE_INSTALL_MANDIR}/${language}/man1)
    endif()
    install(FILES ${folder}/${PROGRAM}.1.gz DESTINATION ${destination})
  endforeach()
  set(compressed_documents ${compressed_documents} PARENT_SCOPE)
endfunction()

tandrel_manual_page(Tandrel ${TANDREL_FULL_VERSION} full Tandrel_01)
tandrel_manual_page(Tandrel_01 ${TANDREL_EARLIER_VERSION} earlier Tandrel)

add_custom_target(tandrel_debian_documents ALL DEPENDS ${compressed_documents})
