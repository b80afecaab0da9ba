#!/usr/bin/env bash
# Makes the Debian package of the build and checks it as Debian checks its own:
# lintian --pedantic without a tag, the protections of every program
# (hardening-check), the software centres' entry (appstreamcli), the
# dependencies that no library tells; then unpacks it into a scratch folder and
# runs the packaged programs and the completion from there.
#   pacchetto.sh <build-folder>
# Exit 77 (skipped) when a tool is missing.
set -euo pipefail

BUILD=$1
for tool in lintian dpkg-deb dpkg-shlibdeps hardening-check appstreamcli; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed"
    exit 77
  fi
done

WORK=$(mktemp -d)
cleanup() {
  [ -n "${APP_PID:-}" ] && kill "$APP_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A package of its own, away from the one a developer may have made.
(cd "$BUILD" && cpack -G DEB -B "$WORK/pacchetto" >"$WORK/cpack.log" 2>&1) ||
  { cat "$WORK/cpack.log"; fail "cpack"; }
VERSION=$(sed -n 's/^CPACK_PACKAGE_VERSION:STRING=//p; s/^CMAKE_PROJECT_VERSION:STATIC=//p' \
  "$BUILD/CMakeCache.txt" | head -1)
DEB="$WORK/pacchetto/brevando_${VERSION}_amd64.deb"
[ -f "$DEB" ] || fail "no $DEB: $(ls "$WORK/pacchetto")"

# lintian warns on stderr that it runs as root; only its tags count, every one
# of them, the pedantic ones too.
lintian --pedantic "$DEB" >"$WORK/lintian.log" 2>/dev/null || true
cat "$WORK/lintian.log"
if grep -q '^[EWIPX]: ' "$WORK/lintian.log"; then
  fail "lintian --pedantic tags the package"
fi

# The libraries' packages, found by dpkg-shlibdeps, and what no library tells:
# the platform plugins, without which the window cannot open, and Qt's Italian
# texts.
DEPENDS=$(dpkg-deb -f "$DEB" Depends)
echo "Depends: $DEPENDS"
grep -q 'libqt6widgets6' <<<"$DEPENDS" || fail "dependencies not computed"
grep -Eq '(^|, )qt6-qpa-plugins(,|$| )' <<<"$DEPENDS" || fail "Depends lacks qt6-qpa-plugins"
grep -Eq '(^|, )qt6-translations-l10n(,|$| )' <<<"$(dpkg-deb -f "$DEB" Recommends)" ||
  fail "Recommends lacks qt6-translations-l10n"
[ "$(dpkg-deb -f "$DEB" Version)" = "$VERSION" ] || fail "package version"

ROOT="$WORK/radice"
dpkg-deb -x "$DEB" "$ROOT"
METAINFO=$(ls "$ROOT"/usr/share/metainfo/*.metainfo.xml)
for f in usr/bin/brevando usr/bin/brevando-cli usr/bin/brevando-dati \
  usr/lib/brevando/nurvex.loc usr/lib/brevando/nurvex.sig usr/lib/brevando/nurvex32.hlp \
  usr/share/applications/brevando.desktop usr/share/icons/hicolor/48x48/apps/brevando.png \
  usr/share/doc/brevando/copyright usr/share/brevando/tabelle/comuni-anpr.csv \
  usr/share/bash-completion/completions/brevando-cli "${METAINFO#"$ROOT/"}"; do
  [ -s "$ROOT/$f" ] || fail "missing $f"
done

# Every program built with the protections of Debian's build flags: PIE, stack
# protector, checked C library functions, read-only relocations bound at start.
# Not the control-flow mark: Debian 12's C library start files lack it, and a
# program linked with them never has it, whatever it is compiled with.
for program in usr/lib/brevando/brevando usr/lib/brevando/brevando-cli usr/bin/brevando-dati; do
  hardening-check --nocfprotection "$ROOT/$program" || fail "$program lacks a protection"
done

# The software centres' entry: valid without a note (the addresses are not
# fetched), for the packaged menu entry and this version.
appstreamcli validate --pedantic --no-net "$METAINFO" >"$WORK/appstream.log" 2>&1 ||
  { cat "$WORK/appstream.log"; fail "appstreamcli validate"; }
cat "$WORK/appstream.log"
grep -q '^[EWIP]: ' "$WORK/appstream.log" && fail "appstreamcli validate --pedantic notes"
grep -q '<launchable type="desktop-id">brevando.desktop</launchable>' "$METAINFO" ||
  fail "the metainfo does not name the menu entry"
grep -q "<release version=\"$VERSION\"" "$METAINFO" || fail "the metainfo's release"

# The packaged completion completes the commands.
completato=$(bash -c 'source "$1"; COMP_WORDS=(brevando-cli con); COMP_CWORD=1; _brevando_cli
  echo "${COMPREPLY[*]}"' completamento "$ROOT/usr/share/bash-completion/completions/brevando-cli")
[ "$completato" = controlla ] || fail "brevando-cli con<Tab> gives '$completato'"
for page in brevando brevando-cli brevando-dati; do
  zcat "$ROOT/usr/share/man/man1/$page.1.gz" | grep -q '^\.SH DESCRIZIONE' ||
    fail "man page of $page"
done

# The package's removal takes what a stopped update left, its purge the updates: its
# postrm, run over a /var/lib of its own (a private mount namespace), where one can be had.
dpkg-deb -e "$DEB" "$WORK/controllo"
[ -x "$WORK/controllo/postrm" ] || fail "the package has no postrm"
if unshare --mount true 2>/dev/null; then
  unshare --mount sh -euc '
    mount -t tmpfs prova /var/lib
    mkdir -p /var/lib/brevando/dati-1 /var/lib/brevando/.nuovo-7
    ln -s dati-1 /var/lib/brevando/attuale
    ln -s dati-1 /var/lib/brevando/.attuale-7
    "$1" remove
    [ -d /var/lib/brevando/dati-1 ] && [ -L /var/lib/brevando/attuale ] || exit 3
    [ ! -e /var/lib/brevando/.nuovo-7 ] && [ ! -L /var/lib/brevando/.attuale-7 ] || exit 4
    "$1" upgrade
    [ -d /var/lib/brevando/dati-1 ] || exit 5
    "$1" purge
    [ ! -e /var/lib/brevando ] || exit 6' postrm "$WORK/controllo/postrm" ||
    fail "postrm (status $?)"
else
  echo "postrm not run: no private mount namespace here"
fi

# The packaged command-line program, from a folder that is not its own.
cd "$WORK"
codice=$("$ROOT/usr/bin/brevando-cli" calcola ROSSI MARIO M 01/01/80 ROMA)
[ "$codice" = RSSMRA80A01H501U ] || fail "brevando-cli calcola gave '$codice'"
"$ROOT/usr/bin/brevando-cli" controlla RSSMRA80A01H501U | grep -q ROMA || fail "brevando-cli controlla"
"$ROOT/usr/bin/brevando-dati" --help | grep -q '^Uso: brevando-dati' || fail "brevando-dati --help"
[ "$("$ROOT/usr/bin/brevando-cli" --version)" = "brevando-cli $VERSION" ] || fail "brevando-cli --version"

# The packaged window program: it opens its place file from the unpacked
# folder when its window shows, and keeps running.
mkdir -m 700 "$WORK/run"
XDG_RUNTIME_DIR="$WORK/run" QT_QPA_PLATFORM=offscreen "$ROOT/usr/bin/brevando" &
APP_PID=$!
for _ in $(seq 150); do
  if ls -l "/proc/$APP_PID/fd" 2>/dev/null | grep -q "$ROOT/usr/lib/brevando/nurvex.loc"; then
    break
  fi
  kill -0 "$APP_PID" 2>/dev/null || fail "the program ended at start"
  sleep 0.1
done
ls -l "/proc/$APP_PID/fd" | grep -q "$ROOT/usr/lib/brevando/nurvex.loc" ||
  fail "the program did not open its data files"
sleep 1
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended after showing"
echo "Package $DEB: lintian --pedantic, hardening-check and appstreamcli without a note;"
echo "programs started from the unpacked folder."
