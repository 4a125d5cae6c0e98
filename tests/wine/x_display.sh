#!/bin/sh
# The X display the Windows checks run Wine's windows on: a virtual frame
# buffer (Xvfb) at $DISPLAY, started for the test run and stopped after it.
#
#   x_display.sh start|stop STATE_DIR
#
# A display that answers already (a developer's own, or one left running)
# is used as it is and left alone.
set -eu
action=$1 state=$2
pid_file=$state/xvfb.pid
case $action in
  start)
    if xdotool getdisplaygeometry >/dev/null 2>&1; then
      echo "using the X display $DISPLAY that is there"
      exit 0
    fi
    mkdir -p "$state"
    setsid Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp </dev/null >"$state/xvfb.log" 2>&1 &
    echo $! > "$pid_file"
    for _ in $(seq 50); do
      if xdotool getdisplaygeometry >/dev/null 2>&1; then echo "Xvfb on $DISPLAY"; exit 0; fi
      sleep 0.1
    done
    echo "Xvfb did not start on $DISPLAY:" >&2
    cat "$state/xvfb.log" >&2
    exit 1
    ;;
  stop)
    if [ -f "$pid_file" ]; then
      kill "$(cat "$pid_file")" 2>/dev/null || true
      rm -f "$pid_file"
    fi
    ;;
esac
