# Man pages in Italian, written into build/man as NAME.1.gz: brevando-cli's and
# brevando-dati's are made by help2man from their --help, so they never fall
# behind the programs; the window program has no options and its page is
# written by hand (resources/packaging/man/brevando.1.in). The target
# brevando_man makes them; Install.cmake installs the list BREVANDO_MAN_PAGES.

set(BREVANDO_MAN_DIR "${CMAKE_BINARY_DIR}/man")
set(BREVANDO_MAN_SOURCES "${PROJECT_SOURCE_DIR}/resources/packaging/man")
set(BREVANDO_MAN_PAGES)
find_program(BREVANDO_HELP2MAN help2man)

function(brevando_man_from_help target descrizione)
  set(pagina "${BREVANDO_MAN_DIR}/${target}.1.gz")
  add_custom_command(
    OUTPUT "${pagina}"
    COMMAND ${CMAKE_COMMAND} "-DHELP2MAN=${BREVANDO_HELP2MAN}" "-DPROGRAMMA=$<TARGET_FILE:${target}>"
            "-DDESCRIZIONE=${descrizione}" "-DVERSIONE=${PROJECT_VERSION}"
            "-DDATA=${BREVANDO_VERSION_DATE}"
            "-DINCLUDI=${BREVANDO_MAN_SOURCES}/${target}.h2m" "-DUSCITA=${pagina}"
            -P "${PROJECT_SOURCE_DIR}/cmake/GeneraMan.cmake"
    DEPENDS ${target} "${BREVANDO_MAN_SOURCES}/${target}.h2m"
            "${PROJECT_SOURCE_DIR}/cmake/GeneraMan.cmake"
    COMMENT "Writing the man page of ${target}"
    VERBATIM)
  set(BREVANDO_MAN_PAGES ${BREVANDO_MAN_PAGES} "${pagina}" PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY "${BREVANDO_MAN_DIR}")
if(BREVANDO_HELP2MAN)
  if(TARGET brevando-cli)
    brevando_man_from_help(brevando-cli
      "calcolo e controllo del codice fiscale dalla riga di comando")
  endif()
  if(TARGET brevando-dati)
    brevando_man_from_help(brevando-dati
      "costruisce i file dei luoghi di Brevando dalle tabelle dell'ANPR")
  endif()
else()
  message(WARNING "help2man not found: the man pages of brevando-cli and brevando-dati "
                  "are not made (Debian package help2man)")
endif()

if(TARGET brevando)
  set(BREVANDO_MAN_DATA "${BREVANDO_VERSION_DATE}")
  configure_file("${BREVANDO_MAN_SOURCES}/brevando.1.in" "${CMAKE_BINARY_DIR}/man-src/brevando.1"
                 @ONLY)
  set(pagina "${BREVANDO_MAN_DIR}/brevando.1.gz")
  add_custom_command(
    OUTPUT "${pagina}"
    COMMAND ${CMAKE_COMMAND} "-DPAGINA=${CMAKE_BINARY_DIR}/man-src/brevando.1"
            "-DUSCITA=${pagina}" -P "${PROJECT_SOURCE_DIR}/cmake/GeneraMan.cmake"
    DEPENDS "${CMAKE_BINARY_DIR}/man-src/brevando.1" "${PROJECT_SOURCE_DIR}/cmake/GeneraMan.cmake"
    COMMENT "Writing the man page of brevando"
    VERBATIM)
  list(APPEND BREVANDO_MAN_PAGES "${pagina}")
endif()

add_custom_target(brevando_man ALL DEPENDS ${BREVANDO_MAN_PAGES})
