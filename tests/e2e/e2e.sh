#!/usr/bin/env bash
# End-to-end test: drives the real program in a virtual X server with xdotool and
# reads the clipboard back with xclip.
#   e2e.sh <bin-folder>
set -euo pipefail
# shellcheck source=xvfb.sh
source "$(dirname "$0")/xvfb.sh"

BIN_DIR=$1
PROGRAM="$BIN_DIR/brevando"
WORK=$(mktemp -d)
export XDG_RUNTIME_DIR="$WORK/run"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
export HOME="$WORK/home"
mkdir -p "$HOME"

cleanup() {
  [ -n "${APP_PID:-}" ] && kill "$APP_PID" 2>/dev/null || true
  ferma_xvfb
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  # What the program said, so that a failure far from here can be told apart.
  [ -s "$WORK/app.log" ] && sed 's/^/brevando: /' "$WORK/app.log" >&2
  [ -s "$WORK/xvfb.log" ] && sed 's/^/Xvfb: /' "$WORK/xvfb.log" >&2
  exit 1
}

# A free display, chosen by the server itself.
avvia_xvfb "$WORK" || exit 1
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

# Closes the message boxes a calculation may show (a change note, a warning).
close_boxes() {
  for _ in $(seq 5); do
    sleep 0.5
    [ "$(windows_named "Calcolo Codice Fiscale")" -gt 1 ] || return 0
    key Return
  done
}
# The code on screen, copied with the context menu's first item.
copy_code() {
  printf '' | xclip -i -selection clipboard
  xdotool mousemove --window "$MAIN" 20 300 click 3
  sleep 0.5
  key Down Return
  xclip -o -selection clipboard 2>/dev/null || true
}
person_at_armo() {
  key alt+a
  type_text "rossi"
  key Return
  type_text "mario"
  key Return
  type_text "m"
  key Return
  type_text "armo"
  key Return   # into the list: ARMO (IM), then ARMO (TN)
}

key alt+f
key c
wait_windows "Calcolo Codice Fiscale" 1 || fail "calculation mode did not come back"

# Two places named ARMO, both in force in 1925: a code on screen belongs to the place on screen.
person_at_armo
key Down
key Return   # ARMO (TN)
key Return   # on to the date
type_text "01011925"
key alt+c
close_boxes
CODE=$(copy_code)
[ "$CODE" = "RSSMRA25A01A417S" ] || fail "ARMO (TN) gave '$CODE'"
key shift+Tab shift+Tab shift+Tab   # from "Altro Codice" back to the place field
key ctrl+a BackSpace
type_text "armo"
key alt+c    # with the list open: the code of the kept ARMO (TN)
close_boxes
CODE=$(copy_code)
[ "$CODE" = "RSSMRA25A01A417S" ] || fail "Alt+C with the list open gave '$CODE'"
key Return   # the list has the focus: ARMO (IM) is chosen, the TN code withdrawn
key alt+f
key t        # "Stampa &tesserino" is disabled: no print dialog opens
sleep 1
[ "$(xdotool search --onlyvisible --name '^(Stampa|Print)$' 2>/dev/null | wc -l)" -eq 0 ] ||
  fail "printing still enabled after choosing the other ARMO"
key Escape   # closes the menu
key alt+c
close_boxes
CODE=$(copy_code)
[ "$CODE" = "RSSMRA25A01A418U" ] || fail "after choosing ARMO (IM) the code is '$CODE'"
echo "a code always belongs to the place on screen"

# Escape closes the list without choosing: the place stays the one chosen last.
person_at_armo
key Down     # on ARMO (TN)
key Escape   # the list closes, the focus is back in the place field
key Return   # the list is closed: on to the date
type_text "01011925"
key alt+c
close_boxes
CODE=$(copy_code)
[ "$CODE" = "RSSMRA25A01A418U" ] || fail "after Escape in the list the code is '$CODE'"
echo "Escape closed the list without choosing"

# A clerk's pace, 10 ms a key with no pause between keys: the access key acts at once,
# so the surname typed right after Alt+A lands whole; Tab from the place chooses its
# row and the date's digits follow; the year has four digits.
at_pace() {
  xdotool "$@"
  sleep 0.3
}
# ROSSI MARIO, M, born on date (typed as it stands) at the place typed, then Tab:
# the code computed, or the failure told.
person_at_pace() {
  local place=$1 date=$2 expected=$3 case=$4
  at_pace key alt+a type --delay 10 "rossi"
  at_pace key Return type --delay 10 "mario"
  at_pace key Return type --delay 10 "m"
  at_pace key Return type --delay 10 "$place"
  at_pace key Tab type --delay 10 "$date"
  key alt+c
  close_boxes
  CODE=$(copy_code)
  [ "$CODE" = "$expected" ] || fail "$case, the code is '$CODE'"
  echo "$case: $expected"
}
person_at_pace roma 15031985 RSSMRA85C15H501R \
  "Alt+A then a surname at 10 ms a key, Tab from the place, a four-digit year"
# Born 1920 at LONGARONE: two digits would mean 2020; four give the place of then.
person_at_pace longarone 15031920 RSSMRA20C15E672J "a 1920 birth at LONGARONE"
# The place typed without its accent: CANTU finds CANTÙ (CO), which Tab chooses.
person_at_pace cantu 15031985 RSSMRA85C15B639L "CANTU typed plain, for CANTÙ (CO)"

# A second start brings the running window forward and ends at once: here from
# behind the help window, which has the focus.
key F1
wait_windows "Guida di Brevando" 1 || fail "the help did not open"
[ "$(xdotool getwindowfocus)" != "$MAIN" ] || fail "the help window did not take the focus"
timeout 10 "$PROGRAM" >"$WORK/second.log" 2>&1 || fail "a second start ended with $? ($(cat "$WORK/second.log"))"
sleep 0.5
[ "$(xdotool getwindowfocus)" = "$MAIN" ] || fail "the running window did not come to the front"
echo "a second start called the running copy"

kill -0 "$APP_PID" || fail "the program ended unexpectedly"
echo "end-to-end test passed"
