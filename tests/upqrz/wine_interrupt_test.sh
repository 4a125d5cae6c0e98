#!/usr/bin/env bash
# Ctrl+C under Wine, on a console (Wine's, in a detached tmux pane, 80x24):
# upqrz.exe interrupted while it writes a member leaves its progress rows
# blank with the cursor where they began, the older file of that name
# intact and no temporary file; pkqrz.exe interrupted while it packs leaves
# the older archive as it was and no temporary archive. Both end with the
# status of a Ctrl+C, 0xC000013A, of which a shell sees the low byte, 58.
#   wine_interrupt_test.sh WINE UPQRZ_EXE PKQRZ_EXE
set -u
wine=$1
upqrz_exe=$(realpath "$2")
pkqrz_exe=$(realpath "$3")
source "$(dirname "$0")/support/tmux_pane.sh"
open_scratch wine-interrupt

yes "Quorix/NT interrupted console test line" | head -c 64M >HUGE.TXT
"$wine" "$pkqrz_exe" huge.qrz HUGE.TXT || exit 1

shopt -s nullglob dotglob

# A loaded machine may let the member end first; then the run is tried again.
sent=0
drawn=0
for attempt in 1 2 3; do
  rm -rf into && mkdir into && printf 'installed\n' >into/HUGE.TXT
  start_pane "'$wine' '$upqrz_exe' huge.qrz -path into"
  touch go
  if interrupt_when 'entries=(into/*); [ ${#entries[@]} -gt 1 ] && grep -q " [1-8][0-9]% " <<<"$shown"'; then
    sent=1
    grep -q $'\xe2\x96\x88' <<<"$shown" && drawn=1
    break
  fi
done
screen=$(final_screen)
check '[ $sent = 1 ]' "upqrz.exe was interrupted while it wrote its member"
check '[ $drawn = 1 ]' "the bar was drawn with full blocks"
check_member_interrupted "$screen" 58

sent=0
for attempt in 1 2 3; do
  rm -f packed.qrz* && printf 'older\n' >packed.qrz
  start_pane "'$wine' '$pkqrz_exe' -9 packed.qrz HUGE.TXT"
  touch go
  if interrupt_when 'entries=(packed.qrz.tmp-*); [ ${#entries[@]} -gt 0 ]'; then
    sent=1
    break
  fi
done
screen=$(final_screen)
check '[ $sent = 1 ]' "pkqrz.exe was interrupted while it packed"
check 'grep -q "rc=58$" <<<"$screen"' "pkqrz.exe ended as a Ctrl+C ends it"
entries=(packed.qrz*)
check '[ "${entries[*]}" = packed.qrz ] && [ "$(cat packed.qrz)" = older ]' \
  "the older archive stays and no temporary archive is left"
show_screen_if_failed "$screen" ls -la

[ $fail -eq 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit $fail
