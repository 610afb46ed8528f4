# SPDX-License-Identifier: MIT
# A manual page for each program, in English and in Spanish (man Tandrel in a Spanish
# locale), from the one source both programs share. They are installed as they are;
# the Debian package compresses them (dh_compress).
find_program(TANDREL_AWK awk REQUIRED)
set(TANDREL_MANUAL_LANGUAGES en es)
set(TANDREL_MANUAL_BUILD_DIR ${CMAKE_CURRENT_BINARY_DIR}/manual)
# English is the pages' default language; the others have folders of their own.
set(TANDREL_MANUAL_DIR_en ${CMAKE_INSTALL_MANDIR}/man1)
set(TANDREL_MANUAL_DIR_es ${CMAKE_INSTALL_MANDIR}/es/man1)
set(manual_pages)

# tandrel_manual_page(PROGRAM VERSION EDITION OTHER_PROGRAM): PROGRAM.1 in each language.
# EDITION (full or earlier) picks the lines of what this edition does differently,
# OTHER_PROGRAM is the program SEE ALSO names.
function(tandrel_manual_page PROGRAM VERSION EDITION OTHER_PROGRAM)
  string(TOUPPER ${PROGRAM} PAGE_TITLE)
  # The page names the command in lower case too (cmake/Install.cmake links it).
  string(TOLOWER ${PROGRAM} COMMAND)
  set(source ${TANDREL_MANUAL_BUILD_DIR}/${PROGRAM}.1.in)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/manual-page.1.in ${source} @ONLY)
  set(lines ${PROJECT_SOURCE_DIR}/cmake/manual_page_lines.awk)
  foreach(language IN LISTS TANDREL_MANUAL_LANGUAGES)
    set(folder ${TANDREL_MANUAL_BUILD_DIR}/${language})
    add_custom_command(
      OUTPUT ${folder}/${PROGRAM}.1
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND ${TANDREL_AWK} -v "tags=${EDITION} ${language}" -v "page=${folder}/${PROGRAM}.1"
              -f ${lines} ${source}
      DEPENDS ${source} ${lines}
      COMMENT "Manual page ${PROGRAM}(1) in ${language}"
      VERBATIM)
    list(APPEND manual_pages ${folder}/${PROGRAM}.1)
    install(FILES ${folder}/${PROGRAM}.1 DESTINATION ${TANDREL_MANUAL_DIR_${language}})
  endforeach()
  set(manual_pages ${manual_pages} PARENT_SCOPE)
endfunction()

tandrel_manual_page(Tandrel ${TANDREL_FULL_VERSION} full Tandrel_01)
tandrel_manual_page(Tandrel_01 ${TANDREL_EARLIER_VERSION} earlier Tandrel)

add_custom_target(tandrel_manual_pages ALL DEPENDS ${manual_pages})
