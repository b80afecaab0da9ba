# Sourced by the tests that need an X server: a virtual one on a free display.
#   avvia_xvfb <scratch folder>   starts it, exports DISPLAY once it answers
#   ferma_xvfb                    stops it and waits until it has gone
# A server still going down from the test before may hold the display number a
# new one is given, so the display is asked until it answers.

avvia_xvfb() {
  local cartella=$1
  exec 5>"$cartella/display"
  Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp >"$cartella/xvfb.log" 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do
    [ -s "$cartella/display" ] && break
    sleep 0.1
  done
  [ -s "$cartella/display" ] || { echo "FAIL: Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$(head -n1 "$cartella/display")"
  for _ in $(seq 100); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "FAIL: display $DISPLAY does not answer" >&2
  return 1
}

ferma_xvfb() {
  if [ -n "${XVFB_PID:-}" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
  fi
}
