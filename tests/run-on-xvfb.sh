#!/usr/bin/env bash
# Runs a command on a private Xvfb display with SDL's X11 video driver, for
# tests that check real pixels. Xvfb picks a free display itself and reports
# it once it accepts clients (-displayfd), so parallel runs never race for a
# display number. The screen is CASEWICK_XVFB_SCREEN (default 1920x1080x24,
# a wide desktop). -noreset keeps the server from resetting whenever its last
# client leaves: a test that connects during such a reset cannot open the
# display.
set -u
screen=${CASEWICK_XVFB_SCREEN:-1920x1080x24}
work=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ]; then
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
pid=$!
for _ in $(seq 1 400); do
  [ -s "$work/display" ] && break
  if ! kill -0 "$pid" 2>/dev/null; then
    cat "$work/xvfb.log" >&2
    echo "run-on-xvfb: Xvfb did not start" >&2
    exit 1
  fi
  sleep 0.05
done
if [ ! -s "$work/display" ]; then
  echo "run-on-xvfb: Xvfb reported no display" >&2
  exit 1
fi
export DISPLAY=":$(head -n 1 "$work/display")"
export SDL_VIDEODRIVER=x11
# Mesa's software rasteriser otherwise starts a drawing thread per core in
# every program it serves; with several tests side by side those threads
# spend more time handing frames over than drawing them. One thread draws
# the same frames for half the processor time.
export LP_NUM_THREADS=${LP_NUM_THREADS:-0}
"$@"
exit $?
