#!/bin/sh
# The X display the Windows checks run Wine's windows on: a virtual frame
# buffer (Xvfb) of the test run's own, started before the first check and
# stopped after the last.
#
#   x_display.sh start STATE_DIR SIZE | stop STATE_DIR
#
# SIZE (WIDTHxHEIGHT) is the size of the prefix's virtual desktop, so that
# a screenshot of the whole screen is one of the desktop.
# Xvfb picks a display number no other X server holds (-displayfd), so
# that test runs of other build trees on the same machine each have their
# own; the number is kept in STATE_DIR/display for on_x_display.sh.
set -eu
action=$1 state=$2 size=${3:-1024x768}
pid_file=$state/xvfb.pid
case $action in
  start)
    mkdir -p "$state"
    rm -f "$state/display"
    setsid Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp \
      3>"$state/display" </dev/null >"$state/xvfb.log" 2>&1 &
    echo $! > "$pid_file"
    for _ in $(seq 100); do
      if [ -s "$state/display" ] && DISPLAY=:$(cat "$state/display") xdotool getdisplaygeometry >/dev/null 2>&1; then
        echo "Xvfb on :$(cat "$state/display")"
        exit 0
      fi
      sleep 0.1
    done
    echo "Xvfb did not start:" >&2
    cat "$state/xvfb.log" >&2
    exit 1
    ;;
  stop)
    if [ -f "$pid_file" ]; then
      kill "$(cat "$pid_file")" 2>/dev/null || true
      rm -f "$pid_file" "$state/display"
    fi
    ;;
esac
