# A program on a real terminal, for the tests that look at what a person
# sees (sourced): a detached tmux pane of 80x24 on the server $server, in
# the folder $work, UTF-8; the checks count into $fail.

# open_scratch NAME: skipped (77) without tmux; else a scratch folder
# $work, made the current one, and a tmux server $server of this run's
# own, both gone when the script exits.
open_scratch() {
  command -v tmux >/dev/null || { echo "skipped: tmux is not installed"; exit 77; }
  work=$(mktemp -d)
  server="$1-$$"
  trap 'tmux -L "$server" kill-server 2>/dev/null; rm -rf "$work"' EXIT
  cd "$work" || exit 1
}

# start_pane COMMAND: a fresh pane that runs COMMAND on a cleared screen
# once `go` exists, then shows its exit status.
start_pane() {
  tmux -L "$server" kill-server 2>/dev/null
  rm -f go
  tmux -L "$server" -f /dev/null new-session -d -x 80 -y 24 \
    "cd '$work'; export LANG=C.UTF-8 LC_ALL=C.UTF-8; while [ ! -e go ]; do sleep 0.05; done; clear; $1; echo \"rc=\$?\"; sleep 60"
}
screen_text() { tmux -L "$server" capture-pane -p; }
# The pane's text once the exit status is shown (a shell may echo ^C
# before it), its trailing blank lines dropped.
final_screen() {
  local deadline=$((SECONDS + 60)) screen=""
  while [ $SECONDS -lt $deadline ]; do
    screen=$(screen_text)
    grep -q 'rc=[0-9]' <<<"$screen" && break
    sleep 0.1
  done
  sed -e :a -e '/^\n*$/{$d;N;ba' -e '}' <<<"$screen"
}

fail=0
check() { if ! eval "$1"; then echo "FAILED: $2"; fail=1; fi; }
banner=$'\nPacked Decompression Utility Version 4.0\nQuorix/NT installation kit archive unpacker\n'

# check_member_interrupted SCREEN STATUS: what an interrupt while a member
# was written leaves: the progress rows blank and the cursor where they
# began (the banner, then the shell's STATUS), the older into/HUGE.TXT
# intact and no temporary file beside it.
check_member_interrupted() {
  local screen=$1 expected="$banner"$'\n'"rc=$2" entries=(into/*)
  check '[ "$screen" = "$expected" ]' "the progress rows are blank and the cursor where they began"
  check '[ "${entries[*]}" = into/HUGE.TXT ] && [ "$(cat into/HUGE.TXT)" = installed ]' \
    "the older file stays and no temporary file is left"
  if [ $fail -ne 0 ]; then echo "--- screen ---"; printf '%s\n' "$screen"; ls -la into; fi
}
