# A program on a real terminal, for the tests that look at what a person
# sees (sourced): a detached tmux pane of 80x24 on the server $server, in
# the folder $work, UTF-8; the checks count into $fail.

# open_scratch NAME [CLEANUP]: skipped (77) without tmux; else a scratch
# folder $work, made the current one, and a tmux server $server of this
# run's own, both gone when the script exits (after the command CLEANUP).
open_scratch() {
  command -v tmux >/dev/null || { echo "skipped: tmux is not installed"; exit 77; }
  work=$(mktemp -d)
  server="$1-$$"
  trap "${2:+$2; }"'tmux -L "$server" kill-server 2>/dev/null; rm -rf "$work"' EXIT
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
# record_pane COMMAND: start_pane, with all the pane draws copied into
# raw.out, and the run begun.
record_pane() {
  rm -f raw.out
  start_pane "$1"
  tmux -L "$server" pipe-pane -o "cat >> '$work/raw.out'"
  touch go
}
screen_text() { tmux -L "$server" capture-pane -p; }

# interrupt_when TEST: sends Ctrl+C once TEST holds, before the run ends;
# false when it ended first. TEST sees the screen in $shown.
interrupt_when() {
  local deadline=$((SECONDS + 60))
  while [ $SECONDS -lt $deadline ]; do
    shown=$(screen_text)
    grep -q 'rc=[0-9]' <<<"$shown" && return 1
    if eval "$1"; then
      tmux -L "$server" send-keys C-c
      return 0
    fi
    sleep 0.02
  done
  return 1
}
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
# show_screen_if_failed SCREEN [COMMAND...]: once a check has failed, the
# screen, then what COMMAND prints.
show_screen_if_failed() {
  [ $fail -eq 0 ] && return
  echo "--- screen ---"
  printf '%s\n' "$1"
  shift
  "$@"
}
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
  show_screen_if_failed "$screen" ls -la into
}
