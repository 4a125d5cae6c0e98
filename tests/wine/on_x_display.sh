#!/bin/sh
# Runs a command on the test run's X display (x_display.sh), which only
# exists once the run has started.
#
#   on_x_display.sh STATE_DIR COMMAND [ARGUMENT...]
set -eu
state=$1
shift
if [ ! -s "$state/display" ]; then
  echo "no X display in $state: the x_display fixture has not run" >&2
  exit 1
fi
DISPLAY=:$(cat "$state/display")
export DISPLAY
exec "$@"
