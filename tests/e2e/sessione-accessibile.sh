#!/usr/bin/env bash
# Runs a command as it runs on a desktop with a screen reader: a virtual X server,
# a D-Bus session bus with the accessibility bus (AT-SPI) started on it and switched
# on, as a screen reader such as Orca switches it on when it starts; Qt's AT-SPI
# bridge then connects by itself.
#   sessione-accessibile.sh <command> [arguments...]
set -euo pipefail

WORK=$(mktemp -d)
export XDG_RUNTIME_DIR="$WORK/run"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
export HOME="$WORK/home"
mkdir -p "$HOME"

cleanup() {
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

# A free display, chosen by the server itself.
exec 5>"$WORK/display"
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
for _ in $(seq 50); do
  [ -s "$WORK/display" ] && break
  sleep 0.1
done
[ -s "$WORK/display" ] || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$WORK/display")"
export QT_QPA_PLATFORM=xcb

# Asking the session bus for the accessibility bus starts it. dbus-run-session ends
# the bus and what it started.
# shellcheck disable=SC2016
dbus-run-session -- bash -c '
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress >/dev/null || { echo "FAIL: no accessibility bus" >&2; exit 1; }
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
    variant:boolean:true >/dev/null || { echo "FAIL: accessibility not switched on" >&2; exit 1; }
  "$@"' sessione "$@"
