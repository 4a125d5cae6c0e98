#!/usr/bin/env bash
# Runs upqrz in a real terminal (a detached tmux pane, 80x24, UTF-8) and
# checks what the user is left with: the progress rows blank, the output
# clean, the files extracted; and that the bar was really drawn. Then the
# same when a SIGTERM ends upqrz while it writes a member: the rows blank,
# the cursor where they began, the older file of that name intact and no
# temporary file left.
#   terminal_run_test.sh UPQRZ PKQRZ
set -u
upqrz=$1
pkqrz=$2
source "$(dirname "$0")/support/tmux_pane.sh"
open_scratch upqrz-test
mkdir src
# Varied enough that the expansion takes a moment.
for i in $(seq 60000); do echo "Quorix/NT terminal test line $i $((i * 7919 % 10007))"; done > src/BIG.TXT
printf 'small\n' > src/SMALL.TXT
"$pkqrz" kit.qrz src/BIG.TXT src/SMALL.TXT >/dev/null || exit 1


record_pane "'$upqrz' KIT"
screen=$(final_screen)
check '[ "$screen" = "$banner"$'"'"'\n\nrc=0'"'"' ]' "the screen after the run reads cleanly"
check '! grep -q "%" <<<"$screen"' "no percentage is left on the screen"
check 'cmp -s src/BIG.TXT BIG.TXT && cmp -s src/SMALL.TXT SMALL.TXT' "the members are extracted"
check 'grep -q $'"'"'\xe2\x96\x88'"'"' raw.out' "the bar was drawn with full blocks"
check 'grep -q "100%" raw.out' "the member percentage reached 100%"
show_screen_if_failed "$screen"

# The interrupted run: upqrz is stopped once its temporary file is seen,
# and sent SIGTERM only if the file is still there (a loaded machine may
# let a member end first; then the run is tried again).
yes "Quorix/NT interrupted terminal test line" | head -c 64M > src/HUGE.TXT
"$pkqrz" huge.qrz src/HUGE.TXT >/dev/null || exit 1
rm src/HUGE.TXT
printf 'echo $$ > pid\nexec "$1" huge -path into\n' > interrupted.sh
shopt -s nullglob dotglob
stopped() { local state; read -r _ _ state _ < "/proc/$1/stat" 2>/dev/null; [ "$state" = T ]; }
sent=0
for attempt in 1 2 3; do
  rm -rf into pid && mkdir into && printf 'installed\n' > into/HUGE.TXT
  start_pane "sh interrupted.sh '$upqrz'"
  touch go
  while [ ! -s pid ]; do sleep 0.01; done
  pid=$(cat pid)
  while kill -0 "$pid" 2>/dev/null; do
    entries=(into/*)  # dot-names too
    [ ${#entries[@]} -eq 1 ] && continue
    kill -STOP "$pid"
    while kill -0 "$pid" 2>/dev/null && ! stopped "$pid"; do :; done
    entries=(into/*)
    if [ ${#entries[@]} -gt 1 ]; then kill -TERM "$pid"; sent=1; fi
    kill -CONT "$pid"
    break
  done
  [ $sent = 1 ] && break
done
screen=$(final_screen | sed '/^Terminated$/d')  # what some shells print after such an end
check '[ $sent = 1 ]' "upqrz was interrupted while it wrote its member"
check_member_interrupted "$screen" 143

[ $fail -eq 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit $fail
