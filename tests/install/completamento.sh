#!/usr/bin/env bash
# The bash completion of brevando-cli, called as bash calls it on <Tab>: the
# words typed so far in COMP_WORDS, the one being completed at COMP_CWORD.
#   completamento.sh <completion-file>
set -uo pipefail

source "$1" || { echo "FAIL: $1 does not load"; exit 1; }
complete -p brevando-cli | grep -q -- '-F _brevando_cli' ||
  { echo "FAIL: brevando-cli has no completion"; exit 1; }

# A folder with CSV files, another file and a sub-folder, as the current one.
DIR=$(mktemp -d)
trap 'rm -rf "$DIR"' EXIT
cd "$DIR"
touch persone.csv codici.CSV note.txt "con spazio.csv"
mkdir archivio

errori=0
# completa EXPECTED WORD...: completes the last WORD; EXPECTED is the sorted
# offers, one blank between them, with blanks inside an offer written as '_'.
completa() {
  local atteso=$1
  shift
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _brevando_cli
  local ottenuto
  ottenuto=$(printf '%s\n' "${COMPREPLY[@]}" | tr ' ' _ | LC_ALL=C sort | tr '\n' ' ')
  ottenuto=${ottenuto% }
  if [ "$ottenuto" != "$atteso" ]; then
    echo "FAIL: '$*' completes to '$ottenuto', expected '$atteso'"
    errori=$((errori + 1))
  fi
}

completa "controlla" brevando-cli con
completa "calcola controlla" brevando-cli c
completa "--help --version" brevando-cli --
completa "calcola controlla luoghi varianti" brevando-cli ""
completa "varianti" brevando-cli --version va
# The options of each command, and nothing where the user's own data go.
completa "--codifica --csv" brevando-cli calcola --c
completa "--codifica --csv --help --separatore --uscita" brevando-cli controlla -
completa "--righe" brevando-cli luoghi --r
completa "--help" brevando-cli varianti -
completa "" brevando-cli calcola ROSSI MA
completa "" brevando-cli luoghi -n ""
# CSV files, folders that may hold one, and - for the standard input.
completa "- archivio codici.CSV con_spazio.csv persone.csv" brevando-cli calcola --csv ""
completa "persone.csv" brevando-cli controlla --csv pe
completa "archivio" brevando-cli calcola --csv ar
completa "persone.csv" brevando-cli calcola --csv = pe
completa "" brevando-cli calcola --csv note
# The values of the CSV options, the semicolon quoted for the shell.
completa "';' ," brevando-cli calcola --csv persone.csv --separatore ""
completa "';'" brevando-cli controlla --separatore "'"
completa "utf-8 windows-1252" brevando-cli calcola --codifica ""
completa "windows-1252" brevando-cli controlla --csv codici.csv --codifica = w
completa "utf-8" brevando-cli calcola --uscita ""
completa "" brevando-cli calcola --uscita w

[ "$errori" -eq 0 ] || exit 1
echo "The completion offers the commands, their options and CSV files."
