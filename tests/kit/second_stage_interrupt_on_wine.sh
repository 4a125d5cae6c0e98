#!/usr/bin/env bash
# Ctrl+C under Wine, on a console (Wine's, in a detached tmux pane, 80x24):
# setup2.exe stopped while the kit's upqrz.exe expands its first part. The
# unpacker, in the same console, gets the Ctrl+C itself and leaves nothing
# of its member; setup2.exe waits for it, begins nothing more, names every
# part not installed, lets the installation lock go and ends with the status
# of a Ctrl+C, 0xC000013A, of which a shell sees the low byte, 58.
#   second_stage_interrupt_on_wine.sh WINE PROGRAMS
# PROGRAMS holds setup2.exe, upqrz.exe and pkqrz.exe; WINEPREFIX names a
# prefix made by wineboot, which is copied.
set -u
wine=$1
programs=$(realpath "$2")
for program in setup2.exe upqrz.exe pkqrz.exe; do
  [ -f "$programs/$program" ] || { echo "skipped: $program does not build for Windows"; exit 77; }
done
# start_pane, screen_text, final_screen, interrupt_when, check.
source "$(dirname "$0")/../upqrz/support/tmux_pane.sh"
source "$(dirname "$0")/../wine/prefix_copy.sh"
open_scratch setup2-interrupt 'wineserver -k 2>/dev/null'
own_prefix "$work/prefix"

# A prefix of its own, the kit on drive K:.
copy_prefix
mkdir k
ln -sfn "$work/k" "$WINEPREFIX/dosdevices/k:"
cp "$programs/setup2.exe" "$programs/upqrz.exe" k/

# One disk: a large member for the program (A), small ones for the library
# (B) and the misc fonts (M).
yes "Quorix/NT interrupted second stage test line" | head -c 64M >QUORIX.EXE
printf 'library\r\n' >QRZCORE.DLL
printf 'cursor\r\n' >CURSOR.FNT
"$wine" "$programs/pkqrz.exe" k/disk1.qrz -attr 65 QUORIX.EXE -attr 66 QRZCORE.DLL -attr 77 CURSOR.FNT >/dev/null || exit 1

# What a Shared setup hands over for them.
home=$WINEPREFIX/drive_c/quorix
mkdir -p "$home"
printf '%s\r\n' '[setup]' 'NAME=Quorix/NT' '[version]' 'setup=4.0' '[server]' 'program=12A' 'library=16B' \
  '[FONTS]' 'misc=4M' '[DIRECTORIES]' 'g3=c:\quorix\fonts\' \
  '[INSTALL]' 'FONTSDOVECTOR=M' 'DOVECTOR=AB' 'MISCINFO=1HCS10' 'SRCDIR=K:\' >"$home/install.ini"

# A loaded machine may let the member end first; then the run is tried again.
sent=0
for attempt in 1 2 3; do
  rm -rf "$home/fonts" "$home"/QUORIX.EXE "$home"/QRZCORE.DLL "$home"/.upqrz-*
  start_pane "'$wine' 'K:\\setup2.exe' 'c:\\quorix'"
  touch go
  # upqrz.exe writes the member under a temporary name, its rows show how far.
  if interrupt_when 'compgen -G "$home/.upqrz-*" >/dev/null && grep -q " [1-8][0-9]% " <<<"$shown"'; then
    sent=1
    break
  fi
done
screen=$(final_screen)
# The console breaks a long line at its width.
joined=$(tr -d '\n' <<<"$screen")

check '[ $sent = 1 ]' "setup2.exe was interrupted while upqrz.exe wrote the program's member"
check 'grep -q "^setup2: interrupted by Ctrl+C" <<<"$screen"' "setup2.exe says that Ctrl+C stopped it"
check 'grep -qF "setup2: not installed: component program (A), component library (B), font set misc (M)rc=58" <<<"$joined"' \
  "setup2.exe names every part not installed"
check '! grep -q "Installing component library" <<<"$screen"' "no further part was begun"
check 'grep -q "^rc=58" <<<"$screen"' "setup2.exe ends with the status of a Ctrl+C"
check '[ ! -e "$home/QUORIX.EXE" ] && ! compgen -G "$home/.upqrz-*" >/dev/null' "nothing of the member is left"
check '[ ! -e "$home/install.ini.lock" ]' "the installation lock is let go"
show_screen_if_failed "$screen"
[ $fail = 0 ] || exit 1
echo "setup2.exe stopped on Ctrl+C as setup2 stops on SIGINT"
