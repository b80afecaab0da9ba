# Run by the build (cmake -P): writes one man page, compressed as Debian wants.
#   PAGINA    the page in roff, or empty to make it with help2man from PROGRAMMA's --help
#   PROGRAMMA NOME DESCRIZIONE VERSIONE INCLUDI HELP2MAN   for help2man
#   USCITA    the .1.gz to write
# help2man writes its headings in English unless an Italian locale is installed
# on the building machine, which a clean one lacks: they are put in Italian here.

get_filename_component(cartella "${USCITA}" DIRECTORY)
string(REGEX REPLACE "\\.gz$" "" roff "${USCITA}")

if(NOT PAGINA)
  execute_process(
    COMMAND "${HELP2MAN}" --no-info --locale=C.UTF-8 --section=1 "--name=${DESCRIZIONE}"
            "--manual=Comandi utente" "--source=Brevando ${VERSIONE}"
            "--include=${INCLUDI}" "--output=${roff}" "${PROGRAMMA}"
    RESULT_VARIABLE esito
    ERROR_VARIABLE errori)
  if(NOT esito EQUAL 0)
    message(FATAL_ERROR "help2man ${PROGRAMMA}: ${errori}")
  endif()
  file(READ "${roff}" testo)
  foreach(coppia "NAME;NOME" "SYNOPSIS;SINTASSI" "DESCRIPTION;DESCRIZIONE" "OPTIONS;OPZIONI")
    list(GET coppia 0 inglese)
    list(GET coppia 1 italiano)
    string(REPLACE "\n.SH ${inglese}\n" "\n.SH ${italiano}\n" testo "${testo}")
  endforeach()
  # The synopsis comes from the include file: the help's own first line would
  # say it again.
  string(REGEX REPLACE "(\n\\.SH DESCRIZIONE\n)Uso: [^\n]*\n" "\\1" testo "${testo}")
  # The date in the heading, as a number rather than an English month; the
  # build's SOURCE_DATE_EPOCH, when set, makes the page reproducible.
  string(TIMESTAMP oggi "%Y-%m-%d" UTC)
  string(REGEX REPLACE "(\n\\.TH [^ ]+ \"1\") \"[^\"]*\"" "\\1 \"${oggi}\"" testo "${testo}")
  file(WRITE "${roff}" "'\\\" -*- coding: UTF-8 -*-\n${testo}")
else()
  configure_file("${PAGINA}" "${roff}" COPYONLY)
endif()

execute_process(COMMAND gzip -9nf "${roff}" RESULT_VARIABLE esito)
if(NOT esito EQUAL 0)
  message(FATAL_ERROR "gzip ${roff} failed")
endif()
