#!/usr/bin/env bash
# Makes the Debian package of the build, checks it with lintian (no errors),
# unpacks it into a scratch folder and runs the packaged programs from there.
#   pacchetto.sh <build-folder>
# Exit 77 (skipped) when lintian or dpkg-deb is missing.
set -euo pipefail

BUILD=$1
for tool in lintian dpkg-deb dpkg-shlibdeps; do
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

# lintian warns on stderr that it runs as root; only its tags count.
lintian "$DEB" >"$WORK/lintian.log" 2>/dev/null || true
cat "$WORK/lintian.log"
if grep -q '^E: ' "$WORK/lintian.log"; then
  fail "lintian reports errors"
fi

dpkg-deb -f "$DEB" Depends | grep -q 'libqt6widgets6' || fail "dependencies not computed"
ROOT="$WORK/radice"
dpkg-deb -x "$DEB" "$ROOT"
for f in usr/bin/brevando usr/bin/brevando-cli usr/bin/brevando-dati \
  usr/lib/brevando/nurvex.loc usr/lib/brevando/nurvex32.hlp \
  usr/share/applications/brevando.desktop usr/share/icons/hicolor/48x48/apps/brevando.png \
  usr/share/doc/brevando/copyright usr/share/brevando/tabelle/comuni-anpr.csv; do
  [ -s "$ROOT/$f" ] || fail "missing $f"
done
for page in brevando brevando-cli brevando-dati; do
  zcat "$ROOT/usr/share/man/man1/$page.1.gz" | grep -q '^\.SH DESCRIZIONE' ||
    fail "man page of $page"
done

# The packaged command-line program, from a folder that is not its own.
cd "$WORK"
codice=$("$ROOT/usr/bin/brevando-cli" calcola ROSSI MARIO M 01/01/80 ROMA)
[ "$codice" = RSSMRA80A01H501U ] || fail "brevando-cli calcola gave '$codice'"
"$ROOT/usr/bin/brevando-cli" controlla RSSMRA80A01H501U | grep -q ROMA || fail "brevando-cli controlla"
"$ROOT/usr/bin/brevando-dati" --help | grep -q '^Uso: brevando-dati' || fail "brevando-dati --help"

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
echo "Package $DEB: lintian without errors, programs started from the unpacked folder."
