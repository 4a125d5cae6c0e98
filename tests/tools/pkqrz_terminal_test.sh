#!/usr/bin/env bash
# Runs pkqrz on a real terminal (a detached tmux pane, 80x24) with a large
# input and checks what a person sees: the progress line drawn while it
# packs (the member's and the overall percentage), and nothing of it left
# when it is done or when Ctrl-C ends it (then no temporary archive either).
#   pkqrz_terminal_test.sh PKQRZ
set -u
pkqrz=$1
source "$(dirname "$0")/../upqrz/support/tmux_pane.sh"
open_scratch pkqrz-test

# 24 MB in two members, varied enough that packing takes a moment, and a
# small one after them.
seq 1 2200000 | awk '{ print $1 * 7919 % 100003, $1 }' | head -c 16000000 > NUMBERS.TXT
seq 1 1000000 | sed 's/^/line /' | head -c 8000000 > LINES.TXT
printf 'small\n' > SMALL.TXT
# One core where it can be had, so that the run lasts long enough to be seen.
one_core=""
command -v taskset >/dev/null && one_core="taskset -c 0"

# pack_on_pane [WRAPPER...]: pkqrz packs the three files into kit.qrz on a
# fresh pane (through WRAPPER), all it draws copied into raw.out; then the
# screen it leaves.
pack_on_pane() { record_pane "$one_core $* '$pkqrz' kit.qrz NUMBERS.TXT LINES.TXT SMALL.TXT"; }

pack_on_pane
screen=$(final_screen)
check '[ "$screen" = "rc=0" ]' "the screen after the run holds nothing but the exit status"
check 'grep -q "NUMBERS.TXT .*%   all .*%" raw.out' "the line shows the member and the overall percentage"
check 'grep -q "LINES.TXT    100%   all  99%\|LINES.TXT    100%   all 100%" raw.out' "the second member reached 100%"
check '"$pkqrz" -t kit.qrz >/dev/null' "the archive is sound"
show_screen_if_failed "$screen"

# SIGINT (what Ctrl-C sends; to pkqrz alone, so that the pane's shell
# stays) once the line is drawn: blanked, and the temporary archive gone
# with the older archive as it was.
cp kit.qrz older.qrz
rm -f pid
printf 'echo $$ > pid\nexec "$@"\n' > interrupted.sh
pack_on_pane sh interrupted.sh
deadline=$((SECONDS + 30))
until { [ -s pid ] && grep -q "all" raw.out 2>/dev/null; } || [ $SECONDS -ge $deadline ]; do sleep 0.02; done
kill -INT "$(cat pid)"
screen=$(final_screen)
check '! grep -q "%" <<<"$screen"' "no percentage is left on the screen after the interrupt"
check 'grep -q "rc=130" <<<"$screen"' "pkqrz ended by SIGINT"
check 'cmp -s kit.qrz older.qrz' "the older archive is as it was"
check '[ -z "$(ls -A | grep tmp-)" ]' "no temporary archive is left"
show_screen_if_failed "$screen"
exit $fail
