#!/usr/bin/env bash
# An administrator's update of an installed program's data: brevando-dati
# rebuilds the data files from a modified copy of the source tables into a
# folder that holds brevando-cli and the old data files, and brevando-cli
# reads the new place; a malformed table leaves that folder as it was.
#   aggiornamento_dati.sh <brevando-dati> <brevando-cli> <data folder of the sources> <bin folder>
set -euo pipefail

DATI=$1
CLI=$2
TABELLE=$3
BIN=$4
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The program folder of an installation: the program and the old data.
mkdir "$WORK/programma"
cp "$CLI" "$WORK/programma/brevando-cli"
cp "$BIN"/nurvex.* "$WORK/programma/"
impronta() { (cd "$WORK/programma" && sha256sum -- * | sort); }

# Newer tables: a municipality that the old data do not know.
mkdir "$WORK/tabelle"
cp "$TABELLE"/*.csv "$WORK/tabelle/"
printf '%s\n' '999999,"2025-01-01","9999-12-31","058999","M999","BREVANDOPOLI","BREVANDOPOLI","","",58,"058","12","RM","A","RM","","2025-01-01",""' \
  >>"$WORK/tabelle/comuni-anpr.csv"
"$WORK/programma/brevando-cli" luoghi BREVANDOPOLI >/dev/null 2>&1 && fail "the old data know the new place"

# A malformed copy: a quote left open on a known line.
cp -r "$WORK/tabelle" "$WORK/rotte"
riga=$(($(wc -l <"$WORK/rotte/stati-esteri.csv") + 1))
printf '%s\n' '"ATLANTIDE,Z998,01/01/1900,31/12/9999,STATO,S,ATL,Atlantide' >>"$WORK/rotte/stati-esteri.csv"
prima=$(impronta)
if "$DATI" "$WORK/rotte" "$WORK/programma" >"$WORK/out" 2>"$WORK/err"; then
  fail "a malformed table was accepted"
fi
grep -q "stati-esteri.csv: riga $riga: " "$WORK/err" || fail "message: $(cat "$WORK/err")"
[ "$(impronta)" = "$prima" ] || fail "the program folder changed on failure"
[ "$(ls -A "$WORK" | sort | tr '\n' ' ')" = "err out programma rotte tabelle " ] ||
  fail "left behind: $(ls -A "$WORK")"

# The update proper.
"$DATI" "$WORK/tabelle" "$WORK/programma" >"$WORK/out" || fail "brevando-dati failed"
grep -q '^Luoghi: ' "$WORK/out" || fail "no report: $(cat "$WORK/out")"
[ -x "$WORK/programma/brevando-cli" ] || fail "the program was removed"
"$WORK/programma/brevando-cli" luoghi BREVANDOPOLI | grep -q "^BREVANDOPOLI	RM	M999" ||
  fail "brevando-cli does not list the new place"
codice=$("$WORK/programma/brevando-cli" calcola ROSSI MARIO M 01/01/1980 BREVANDOPOLI RM)
[ "${codice:11:4}" = M999 ] || fail "calcola gave '$codice'"
"$WORK/programma/brevando-cli" controlla "$codice" | grep -q BREVANDOPOLI || fail "controlla $codice"

# Usage errors.
set +e
"$DATI" "$WORK/tabelle" >/dev/null 2>&1
[ $? -eq 2 ] || fail "a missing argument is not a usage error"
echo "Data rebuilt from modified tables and read by brevando-cli; a malformed table changed nothing."
