#!/usr/bin/env bash
# Runs a command as it runs on a desktop with a screen reader: a virtual X server,
# a D-Bus session bus with the accessibility bus (AT-SPI) started on it and switched
# on, as a screen reader such as Orca switches it on when it starts; Qt's AT-SPI
# bridge then connects by itself.
#   sessione-accessibile.sh <command> [arguments...]
set -euo pipefail
# shellcheck source=xvfb.sh
source "$(dirname "$0")/xvfb.sh"

WORK=$(mktemp -d)
export XDG_RUNTIME_DIR="$WORK/run"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
export HOME="$WORK/home"
mkdir -p "$HOME"

cleanup() {
  ferma_xvfb
  rm -rf "$WORK"
}
trap cleanup EXIT

# A free display, chosen by the server itself.
avvia_xvfb "$WORK" || exit 1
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
