#!/usr/bin/env bash
# Runs the README's commands for an install without the package, as written but
# for the build folder (build-release there) and the prefix (~/.local there):
# install, the place-data update, uninstall. The installed brevando-cli must
# work from the PATH, with its man page and its completion; the uninstall must
# leave the prefix empty.
#   leggimi.sh <source-folder> <build-folder>
set -euo pipefail

SOURCE=$1
BUILD=$2
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
PREFIX="$WORK/prefisso con spazio"
mkdir "$PREFIX"

# The README's command lines that start with $1, indented as code, comments
# left out; the build folder and the prefix put in.
comandi() {
  grep -E "^    $1" "$SOURCE/README.md" | sed -E 's/^    //; s/[[:space:]]+#.*$//' |
    sed -e "s|build-release|\"$BUILD\"|g" -e "s|~/.local|\"$PREFIX\"|g"
}
esegui() {
  local righe
  righe=$(comandi "$1")
  [ -n "$righe" ] || fail "the README has no command '$1'"
  echo "+ $righe"
  (cd "$WORK" && eval "$righe") >"$WORK/uscita.log" 2>&1 || {
    cat "$WORK/uscita.log"
    fail "$righe"
  }
}

esegui "cmake --install build-release --prefix ~/.local"

# From the PATH, in a folder of its own, as a user runs it.
export PATH="$PREFIX/bin:$PATH"
cd "$WORK"
[ "$(command -v brevando-cli)" = "$PREFIX/bin/brevando-cli" ] || fail "brevando-cli is not on the PATH"
codice=$(brevando-cli calcola ROSSI MARIO M 01/01/1970 ROMA RM)
[ "$codice" = RSSMRA70A01H501S ] || fail "brevando-cli calcola gave '$codice'"
[ "$(brevando-cli --version)" = "$(brevando-dati --version | sed 's/dati/cli/')" ] ||
  fail "brevando-cli and brevando-dati tell different versions"
if command -v man >/dev/null; then
  pagina=$(env -u MANPATH man -w brevando-cli) || fail "man does not find brevando-cli from the PATH"
  [ "$pagina" = "$PREFIX/share/man/man1/brevando-cli.1.gz" ] || fail "man found $pagina"
fi
if [ -f /usr/share/bash-completion/bash_completion ]; then
  # bash-completion finds the completion where it looks for /usr/local and ~/.local.
  risposta=$(XDG_DATA_DIRS="$PREFIX/share" bash -c '
    source /usr/share/bash-completion/bash_completion
    __load_completion brevando-cli || exit 1
    COMP_WORDS=(brevando-cli con); COMP_CWORD=1; _brevando_cli; echo "${COMPREPLY[*]}"') ||
    fail "bash-completion does not load the completion"
  [ "$risposta" = controlla ] || fail "brevando-cli con<Tab> gave '$risposta'"
fi

# The update of the place data, from a newer archive: the installed one with a
# municipality more.
cp "$PREFIX/share/brevando/tabelle/comuni-anpr.csv" "$WORK/ANPR_archivio_comuni.csv"
printf '%s\n' '999999,"2025-01-01","9999-12-31","058999","M999","BREVANDOPOLI","BREVANDOPOLI","","",58,"058","12","RM","A","RM","","2025-01-01",""' \
  >>"$WORK/ANPR_archivio_comuni.csv"
comandi "cp -r ~/.local/share/brevando/tabelle" >"$WORK/aggiorna.sh"
comandi "cp ANPR_archivio_comuni.csv" | head -1 >>"$WORK/aggiorna.sh"
comandi "~/.local/bin/brevando-dati" >>"$WORK/aggiorna.sh"
[ "$(wc -l <"$WORK/aggiorna.sh")" -eq 3 ] || fail "the README's update: $(cat "$WORK/aggiorna.sh")"
aggiorna() {
  rm -rf "$WORK/tabelle"
  (cd "$WORK" && bash -euo pipefail aggiorna.sh) >"$WORK/aggiorna.log" 2>&1 || {
    cat "$WORK/aggiorna.log"
    fail "the README's update of the place data"
  }
}
aggiorna
[ -L "$PREFIX/var/lib/brevando/attuale" ] || fail "the update is not in the update folder"
brevando-cli luoghi BREVANDOPOLI | grep -q "^BREVANDOPOLI	RM	M999" || fail "the update is not in use"
codice=$(brevando-cli calcola ROSSI MARIO M 01/01/1970 ROMA RM)
[ "$codice" = RSSMRA70A01H501S ] || fail "after the update brevando-cli calcola gave '$codice'"

# Back to the installed data, then an update again, which the uninstall takes away.
esegui "rm -r ~/.local/var/lib/brevando"
brevando-cli luoghi BREVANDOPOLI >/dev/null 2>&1 && fail "the update is in use after its removal"
aggiorna

esegui "cmake --build build-release --target uninstall"
rimasto=$(find "$PREFIX" -mindepth 1)
[ -z "$rimasto" ] || fail "left after the uninstall: $rimasto"
echo "The README's install, update and uninstall work into $PREFIX."
