#!/usr/bin/env bash
# An administrator's update of an installed program's data, as brevando-dati and
# brevando-cli live in an installation (PREFIX/bin, PREFIX/lib/brevando): the update
# goes into PREFIX/var/lib/brevando, the program uses it, the program's own folder
# stays as it was. Hostile tables are refused and change nothing; damaged sets are a
# file error naming the file; two runs do not mix; a lost report is exit status 2.
#   aggiornamento_dati.sh <brevando-dati> <brevando-cli> <data folder of the sources> <bin folder>
set -euo pipefail

DATI_ORIG=$1
CLI_ORIG=$2
TABELLE=$3
BIN=$4
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The installation: the programs and the data they came with.
PREFISSO="$WORK/prefisso"
PROGRAMMA="$PREFISSO/lib/brevando"
AGGIORNAMENTI="$PREFISSO/var/lib/brevando"
mkdir -p "$PREFISSO/bin" "$PROGRAMMA"
cp "$DATI_ORIG" "$PREFISSO/bin/brevando-dati"
cp "$CLI_ORIG" "$PROGRAMMA/brevando-cli"
cp "$BIN"/nurvex.* "$PROGRAMMA/"
DATI="$PREFISSO/bin/brevando-dati"
cli() { "$PROGRAMMA/brevando-cli" "$@"; }
# Every file, link and folder of the installation with its content and mode.
impronta() {
  (cd "$PREFISSO" && find . -printf '%p %y %m %l\n' | sort &&
    find . -type f -exec sha256sum {} + | sort)
}
programma_prima=$(cd "$PROGRAMMA" && sha256sum -- * | sort)

# Newer tables: a municipality that the installed data do not know.
mkdir "$WORK/tabelle"
cp "$TABELLE"/*.csv "$WORK/tabelle/"
riga_comune() { # name, code, first day, last day, status
  printf '%s\n' "99999${2: -1},\"$3\",\"$4\",\"05899${2: -1}\",\"$2\",\"$1\",\"$1\",\"\",\"\",58,\"058\",\"12\",\"RM\",\"$5\",\"RM\",\"\",\"2025-01-01\",\"\""
}
riga_comune BREVANDOPOLI M999 2025-01-01 9999-12-31 A >>"$WORK/tabelle/comuni-anpr.csv"
# A name with a NUL, which no shell variable holds.
riga_nul() {
  printf '999996,"2025-01-01","9999-12-31","058996","M996","BREVANDO\000POLI","BREVANDO\000POLI","","",58,"058","12","RM","A","RM","","2025-01-01",""\n'
}
# The first n rows of ceased municipalities left out.
togli_cessati() {
  awk -F, -v n="$1" '$14 != "\"C\"" || ++tolti > n' comuni-anpr.csv >c && mv c comuni-anpr.csv
}
cli luoghi BREVANDOPOLI >/dev/null 2>&1 && fail "the installed data know the new place"

# A malformed table stops the first update before anything is written.
cp -r "$WORK/tabelle" "$WORK/rotte"
riga=$(($(wc -l <"$WORK/rotte/stati-esteri.csv") + 1))
printf '%s\n' '"ATLANTIDE,Z998,01/01/1900,31/12/9999,STATO,S,ATL,Atlantide' >>"$WORK/rotte/stati-esteri.csv"
prima=$(impronta)
if "$DATI" "$WORK/rotte" >"$WORK/out" 2>"$WORK/err"; then
  fail "a malformed table was accepted"
fi
grep -q "stati-esteri.csv: riga $riga: " "$WORK/err" || fail "message: $(cat "$WORK/err")"
[ "$(impronta)" = "$prima" ] || fail "the installation changed on failure"
rm -rf "$WORK/rotte"

# The update proper, by an administrator whose umask keeps files private.
(umask 077 && "$DATI" "$WORK/tabelle") >"$WORK/out" 2>"$WORK/err" ||
  fail "brevando-dati failed: $(cat "$WORK/err")"
grep -q '^Luoghi: ' "$WORK/out" || fail "no report: $(cat "$WORK/out")"
grep -q "^Dati installati in $AGGIORNAMENTI/dati-[0-9a-f]\{16\} (sigillo [0-9a-f]\{16\}, fonti al 01/01/2025)\.$" \
  "$WORK/out" || fail "where the data went: $(tail -1 "$WORK/out")"
[ "$(cd "$PROGRAMMA" && sha256sum -- * | sort)" = "$programma_prima" ] ||
  fail "the program's own folder changed"
insieme=$(readlink -f "$AGGIORNAMENTI/attuale")
[ "$(stat -c %a "$AGGIORNAMENTI" "$insieme" | sort -u)" = 755 ] || fail "folders not 0755"
[ "$(stat -c %a "$insieme"/* | sort -u)" = 644 ] || fail "files not 0644: $(ls -l "$insieme")"
cli luoghi BREVANDOPOLI | grep -q "^BREVANDOPOLI	RM	M999" || fail "brevando-cli does not list the new place"
codice=$(cli calcola ROSSI MARIO M 01/01/1980 BREVANDOPOLI RM)
[ "${codice:11:4}" = M999 ] || fail "calcola gave '$codice'"
cli controlla "$codice" | grep -q BREVANDOPOLI || fail "controlla $codice"
[ "$(cli calcola ROSSI MARIO M 01/01/1970 ROMA RM)" = RSSMRA70A01H501S ] || fail "ROMA"

# The package reinstalled: the update, newer, stays in use.
cp "$BIN"/nurvex.* "$PROGRAMMA/"
cli luoghi BREVANDOPOLI >/dev/null || fail "a reinstall put the packaged data back in use"

# Tables that would give data the programs refuse, or lose places: refused, and
# nothing changes.
cp -r "$WORK/tabelle" "$WORK/ostili"
# shellcheck disable=SC2016
casi=(
  'riga_comune "BREVANDO	POLI" M998 2025-01-01 9999-12-31 A >>comuni-anpr.csv|nurvex.loc, luogo [0-9]*: un carattere di controllo nel campo nome "BREVANDO<09>POLI"'
  'riga_comune "$(printf "BREVANDO\177POLI")" M998 2025-01-01 9999-12-31 A >>comuni-anpr.csv|un carattere di controllo nel campo nome "BREVANDO<7F>POLI"'
  'riga_comune "$(printf "BREVANDO\302\201POLI")" M998 2025-01-01 9999-12-31 A >>comuni-anpr.csv|un carattere di controllo nel campo nome "BREVANDO<81>POLI"'
  'riga_comune "$(printf "BREVANDO\nPOLI")" M998 2025-01-01 9999-12-31 A >>comuni-anpr.csv|un carattere di controllo nel campo nome "BREVANDO<0A>POLI"'
  'sed -i "s/^RM,ROMA,/RM,RO\x1bMA,/" province.csv|nurvex.pv, provincia [0-9]*: un carattere di controllo nel campo nome "RO<1B>MA"'
  'head -1 comuni-anpr.csv >c && mv c comuni-anpr.csv|solo 0 comuni in vigore, meno dei 7000'
  'riga_comune BREVANDOTARDI M998 2025-01-02 2025-01-01 C >>comuni-anpr.csv|nurvex.per, luogo [0-9]* (BREVANDOTARDI, RM, M998): in vigore dal 02/01/2025, dopo la fine del 01/01/2025'
  'riga_nul >>comuni-anpr.csv|un carattere di controllo nel campo nome "BREVANDO<00>POLI"'
  'togli_cessati 1000|[0-9]* luoghi invece dei [0-9]* dei dati installati'
)
prima=$(impronta)
for caso in "${casi[@]}"; do
  guasto=${caso%%|*}
  atteso=${caso#*|}
  rm -rf "$WORK/ostili" && cp -r "$WORK/tabelle" "$WORK/ostili"
  (cd "$WORK/ostili" && eval "$guasto")
  stato=0
  "$DATI" "$WORK/ostili" >"$WORK/out" 2>"$WORK/err" || stato=$?
  [ "$stato" = 1 ] || fail "$guasto: status $stato: $(cat "$WORK/err")"
  grep -q "^brevando-dati: dati rifiutati, nulla è cambiato: .*$atteso" "$WORK/err" ||
    fail "$guasto: message: $(cat "$WORK/err")"
  [ "$(impronta)" = "$prima" ] || fail "$guasto: the installation changed"
done
# A cut table given as partial on purpose is taken; the whole one then comes back.
"$DATI" --parziale "$WORK/ostili" >/dev/null 2>"$WORK/err" || fail "--parziale: $(cat "$WORK/err")"
"$DATI" "$WORK/tabelle" >/dev/null 2>"$WORK/err" || fail "the whole tables after: $(cat "$WORK/err")"
rm -rf "$WORK/ostili"

# The same tables again change nothing.
"$DATI" "$WORK/tabelle" >"$WORK/out"
grep -q "^I dati in $insieme erano già questi" "$WORK/out" || fail "again: $(tail -1 "$WORK/out")"

# Damaged or foreign files of the set in use: a file error naming the file, exit 2.
insieme=$(readlink -f "$AGGIORNAMENTI/attuale")
cp -r "$insieme" "$WORK/copia"
guasti=(
  'truncate -s -8 nurvex.lox|luoghi ROMA|nurvex.lox: troncato'
  'dd of=nurvex.cox bs=1 seek=100 conv=notrunc status=none <<<x|controlla RSSMRA70A01H501S|nurvex.cox: danneggiato'
  ': >nurvex.cod|controlla RSSMRA70A01H501S|nurvex.cod: troncato'
  "cp '$PROGRAMMA/nurvex.per' nurvex.per|calcola ROSSI MARIO M 01/03/2024 SOVIZZO VI|nurvex.per: troncato"
  'rm nurvex.per|calcola ROSSI MARIO M 01/03/2024 SOVIZZO VI|nurvex.per: mancante'
)
for caso in "${guasti[@]}"; do
  IFS='|' read -r guasto comando atteso <<<"$caso"
  (cd "$insieme" && eval "$guasto")
  stato=0
  # shellcheck disable=SC2086
  cli $comando >"$WORK/out" 2>"$WORK/err" || stato=$?
  [ "$stato" = 2 ] || fail "$guasto: status $stato: $(cat "$WORK/out" "$WORK/err")"
  grep -q "^brevando-cli: errore nei file dei dati: $atteso" "$WORK/err" ||
    fail "$guasto: $(cat "$WORK/err")"
  [ ! -s "$WORK/out" ] || fail "$guasto: answered $(cat "$WORK/out")"
  rm -rf "$insieme" && cp -r "$WORK/copia" "$insieme"
done

# A second run waits for the one holding the lock, and then does its work. The
# holder lets go once the second run has said it waits, however slow its start.
: >"$WORK/err"
rm -f "$WORK/preso"
(
  flock 9
  : >"$WORK/preso"
  for _ in $(seq 600); do
    grep -q "attendo" "$WORK/err" && break
    sleep 0.1
  done
) 9>"$AGGIORNAMENTI/.brevando-dati.blocco" &
for _ in $(seq 100); do [ -e "$WORK/preso" ] && break; sleep 0.1; done
[ -e "$WORK/preso" ] || fail "the lock was not taken"
riga_comune BREVANDOLANDIA M997 2025-01-01 9999-12-31 A >>"$WORK/tabelle/comuni-anpr.csv"
"$DATI" "$WORK/tabelle" >"$WORK/out" 2>"$WORK/err" || fail "the waiting run: $(cat "$WORK/err")"
grep -q "un'altra esecuzione di brevando-dati sta scrivendo in $AGGIORNAMENTI: attendo" "$WORK/err" ||
  fail "the second run did not say it waits: $(cat "$WORK/err")"
wait
cli luoghi BREVANDOLANDIA >/dev/null || fail "the waiting run's data are not in use"

# Destinations that are not an update folder, and a report that cannot be written.
stato=0
"$DATI" "$WORK/tabelle" "$PREFISSO/var/lib/brevand" >/dev/null 2>"$WORK/err" || stato=$?
[ "$stato" = 1 ] && grep -q "brevand: la cartella non esiste" "$WORK/err" || fail "mistyped: $(cat "$WORK/err")"
[ ! -e "$PREFISSO/var/lib/brevand" ] || fail "a mistyped destination was created"
stato=0
"$DATI" "$WORK/tabelle" "$PROGRAMMA" >/dev/null 2>"$WORK/err" || stato=$?
[ "$stato" = 1 ] && grep -q "contiene i file dei dati accanto a un programma" "$WORK/err" ||
  fail "the program's folder: $(cat "$WORK/err")"
if [ -w /dev/full ]; then
  stato=0
  "$DATI" "$WORK/tabelle" >/dev/full 2>"$WORK/err" || stato=$?
  [ "$stato" = 2 ] || fail "/dev/full: status $stato"
  grep -q "impossibile scrivere sullo standard output: spazio esaurito sul dispositivo" "$WORK/err" ||
    fail "/dev/full: $(cat "$WORK/err")"
fi
grep -qi 'error' "$WORK/err" && fail "a message in English: $(cat "$WORK/err")"

# Usage errors.
stato=0
"$DATI" >/dev/null 2>&1 || stato=$?
[ "$stato" = 2 ] || fail "a missing argument is not a usage error"
stato=0
"$DATI" --nessuna "$WORK/tabelle" >/dev/null 2>&1 || stato=$?
[ "$stato" = 2 ] || fail "an unknown option is not a usage error"

# Back to the installed data: the update folder removed.
rm -r "$AGGIORNAMENTI"
cli luoghi BREVANDOPOLI >/dev/null 2>&1 && fail "the update is still in use"
[ "$(cli calcola ROSSI MARIO M 01/01/1970 ROMA RM)" = RSSMRA70A01H501S ] || fail "ROMA at the end"
echo "Updates installed whole and used; hostile tables and damaged sets refused by name."
