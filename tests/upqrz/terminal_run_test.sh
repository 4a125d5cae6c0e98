#!/usr/bin/env bash
# Runs upqrz in a real terminal (a detached tmux pane, 80x24, UTF-8) and
# checks what the user is left with: the progress rows blank, the output
# clean, the files extracted; and that the bar was really drawn.
#   terminal_run_test.sh UPQRZ PKQRZ
set -u
upqrz=$1
pkqrz=$2
command -v tmux >/dev/null || { echo "tmux is not installed"; exit 77; }

work=$(mktemp -d)
server="upqrz-test-$$"
cleanup() { tmux -L "$server" kill-server 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

cd "$work" || exit 1
mkdir src
# Varied enough that the expansion takes a moment.
for i in $(seq 60000); do echo "Quorix/NT terminal test line $i $((i * 7919 % 10007))"; done > src/BIG.TXT
printf 'small\n' > src/SMALL.TXT
"$pkqrz" kit.qrz src/BIG.TXT src/SMALL.TXT >/dev/null || exit 1

tmux -L "$server" -f /dev/null new-session -d -x 80 -y 24 \
  "cd '$work'; export LANG=C.UTF-8 LC_ALL=C.UTF-8; while [ ! -e go ]; do sleep 0.05; done; clear; '$upqrz' KIT; echo \"rc=\$?\"; sleep 60"
tmux -L "$server" pipe-pane -o "cat >> '$work/raw.out'"
touch go

deadline=$((SECONDS + 60))
screen=""
while [ $SECONDS -lt $deadline ]; do
  screen=$(tmux -L "$server" capture-pane -p)
  grep -q '^rc=' <<<"$screen" && break
  sleep 0.1
done

fail=0
check() { if ! eval "$1"; then echo "FAILED: $2"; fail=1; fi; }

expected=$'\nPacked Decompression Utility Version 4.0\nQuorix/NT installation kit archive unpacker\n\n\nrc=0'
shown=$(sed -e :a -e '/^\n*$/{$d;N;ba' -e '}' <<<"$screen")
check '[ "$shown" = "$expected" ]' "the screen after the run reads cleanly"
check '! grep -q "%" <<<"$screen"' "no percentage is left on the screen"
check 'cmp -s src/BIG.TXT BIG.TXT && cmp -s src/SMALL.TXT SMALL.TXT' "the members are extracted"
check 'grep -q $'"'"'\xe2\x96\x88'"'"' raw.out' "the bar was drawn with full blocks"
check 'grep -q "100%" raw.out' "the member percentage reached 100%"

if [ $fail -ne 0 ]; then
  echo "--- screen ---"; printf '%s\n' "$screen"
fi
[ $fail -eq 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit $fail
