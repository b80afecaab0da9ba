# Sourced by the tests that need an X server: a virtual one on a free display.
#   avvia_xvfb <scratch folder>   starts it, exports DISPLAY once it answers
#                                 (its log is <scratch folder>/xvfb.log)
#   ferma_xvfb                    stops it and waits until it has gone
# A server still going down from the test before may hold the display number a
# new one is given, so the display is asked until it answers.
# The server runs with -noreset: by default it resets when its last client leaves,
# here the probe that asks whether it answers, and a client connecting during the
# reset is dropped ("could not connect to display").

avvia_xvfb() {
  local cartella=$1
  # A display number that another server still going down answers for is not ours:
  # our server then gives up on it, and the display is asked for again.
  for _ in 1 2 3; do
    avvia_un_xvfb "$cartella" && return 0
    ferma_xvfb
  done
  echo "FAIL: no virtual X server could be started" >&2
  sed 's/^/Xvfb: /' "$cartella/xvfb.log" >&2 || true
  return 1
}

avvia_un_xvfb() {
  local cartella=$1
  : >"$cartella/display"
  exec 5>"$cartella/display"
  Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp -noreset >"$cartella/xvfb.log" 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do
    [ -s "$cartella/display" ] && break
    kill -0 "$XVFB_PID" 2>/dev/null || return 1
    sleep 0.1
  done
  [ -s "$cartella/display" ] || return 1
  export DISPLAY=":$(head -n1 "$cartella/display")"
  for _ in $(seq 100); do
    if xdpyinfo >/dev/null 2>&1; then
      # The answer must come from our server, alive a moment later.
      sleep 0.2
      kill -0 "$XVFB_PID" 2>/dev/null && xdpyinfo >/dev/null 2>&1 && return 0
      return 1
    fi
    kill -0 "$XVFB_PID" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

ferma_xvfb() {
  if [ -n "${XVFB_PID:-}" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=
  fi
}
