#!/usr/bin/env bash
# End-to-end test: drives the real program in a virtual X server with xdotool and
# reads the clipboard back with xclip.
#   e2e.sh <bin-folder>
set -euo pipefail

BIN_DIR=$1
PROGRAM="$BIN_DIR/brevando"
WORK=$(mktemp -d)
export XDG_RUNTIME_DIR="$WORK/run"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
export HOME="$WORK/home"
mkdir -p "$HOME"

cleanup() {
  [ -n "${APP_PID:-}" ] && kill "$APP_PID" 2>/dev/null || true
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A free display, chosen by the server itself.
exec 5>"$WORK/display"
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
for _ in $(seq 50); do
  [ -s "$WORK/display" ] && break
  sleep 0.1
done
[ -s "$WORK/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$WORK/display")"
export QT_QPA_PLATFORM=xcb

"$PROGRAM" >"$WORK/app.log" 2>&1 &
APP_PID=$!

# Waits until the number of visible windows with this exact title is $2.
windows_named() {
  xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | wc -l
}
wait_windows() {
  local title=$1 count=$2
  for _ in $(seq 100); do
    [ "$(windows_named "$title")" -eq "$count" ] && return 0
    sleep 0.1
  done
  return 1
}
type_text() {
  xdotool type --delay 60 "$1"
  sleep 0.3
}
key() {
  xdotool key --delay 80 "$@"
  sleep 0.4
}

wait_windows "Calcolo Codice Fiscale" 1 || fail "main window did not appear"
MAIN=$(xdotool search --onlyvisible --name "^Calcolo Codice Fiscale\$" | head -n1)
xdotool windowfocus --sync "$MAIN"
sleep 0.5

# Calculation mode: the focus starts in the surname field.
type_text "rossi"
key Return
type_text "mario"
key Return
type_text "m"
key Return
type_text "roma"
key Return   # with the list open, Enter moves into the list
key Return   # Enter in the list chooses ROMA
key Return   # the list is closed: on to the date
type_text "010170"
key alt+c

# Copy the code with the context menu: its first visible item is the copy command.
xdotool mousemove --window "$MAIN" 20 300 click 3
sleep 0.5
key Down Return
CODE=$(xclip -o -selection clipboard 2>/dev/null || true)
[ "$CODE" = "RSSMRA70A01H501S" ] || fail "clipboard holds '$CODE', expected RSSMRA70A01H501S"
echo "computed and copied: $CODE"

# Check mode, paste the code, check it: no message box.
key alt+f
key n
wait_windows "Controllo Codice Fiscale" 1 || fail "check mode did not start"
xdotool mousemove --window "$MAIN" 20 300 click 3
sleep 0.5
key Down Return   # "Incolla il Codice Fiscale dagli appunti"
key alt+c
sleep 1
[ "$(windows_named "Controllo Codice Fiscale")" -eq 1 ] || fail "a message box appeared for a correct code"
echo "correct code checked without messages"

# Another code with one character changed: a warning titled like the mode.
key alt+a
type_text "RSSMRA70A01H501T"
key alt+c
wait_windows "Controllo Codice Fiscale" 2 || fail "no message box for a wrong check character"
echo "wrong check character reported"
key Return
wait_windows "Controllo Codice Fiscale" 1 || fail "Enter did not close the message box"
kill -0 "$APP_PID" || fail "the program ended unexpectedly"
echo "end-to-end test passed"
