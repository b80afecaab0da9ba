# Run by the build (cmake -P): writes one man page, compressed as Debian wants.
#   PAGINA    the page in roff, or empty to make it with help2man from PROGRAMMA's --help
#   PROGRAMMA NOME DESCRIZIONE VERSIONE DATA INCLUDI HELP2MAN   for help2man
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
  # The description is the help's text: its usage line goes, since the
  # synopsis comes from the include file, and each of its lines keeps its own
  # line, where roff would run them into one paragraph.
  string(FIND "${testo}" "\n.SH DESCRIZIONE\n" inizio)
  if(inizio GREATER_EQUAL 0)
    math(EXPR inizio "${inizio} + 1")
    string(SUBSTRING "${testo}" 0 ${inizio} prima)
    string(SUBSTRING "${testo}" ${inizio} -1 sezione)
    string(FIND "${sezione}" "\n.SH " fine)
    if(fine LESS 0)
      set(dopo "")
    else()
      string(SUBSTRING "${sezione}" ${fine} -1 dopo)
      string(SUBSTRING "${sezione}" 0 ${fine} sezione)
    endif()
    string(REGEX REPLACE "\nUso: [^\n]*" "" sezione "${sezione}")
    set(precedente "")
    while(NOT sezione STREQUAL precedente)
      set(precedente "${sezione}")
      string(REGEX REPLACE "(\n[^.\n][^\n]*)\n([^.\n])" "\\1\n.br\n\\2" sezione "${sezione}")
    endwhile()
    set(testo "${prima}${sezione}${dopo}")
  endif()
  # The date in the heading: the version's, as a number rather than an
  # English month.
  string(REGEX REPLACE "(\n\\.TH [^ ]+ \"1\") \"[^\"]*\"" "\\1 \"${DATA}\"" testo "${testo}")
  file(WRITE "${roff}" "'\\\" -*- coding: UTF-8 -*-\n${testo}")
else()
  configure_file("${PAGINA}" "${roff}" COPYONLY)
endif()

execute_process(COMMAND gzip -9nf "${roff}" RESULT_VARIABLE esito)
if(NOT esito EQUAL 0)
  message(FATAL_ERROR "gzip ${roff} failed")
endif()
