#!/bin/bash
# The demo kit's answer files replayed by setup.exe under Wine and by the
# Linux build's setup, each on drives of its own, and the results compared.
#
#   kit_on_wine.sh setup|second-stage SCENARIO LINUX_BUILD WINDOWS_PROGRAMS KIT_SOURCE [SCREENSHOTS]
#
# SCENARIO is personal, shared, user (shared, then a User setup from the
# home's userins) or copy; or stops: the ways a replay stops, a table of
# cases (stop_case), each with a kit on K: and an answer file of its own;
# or keys: a person's Personal installation typed
# by xdotool into setup.exe's real dialogs (Tab, Space, a directory typed,
# Enter, a refused entry and its box, the disk-space box) and recorded
# (--record), with a screenshot of each dialog and box in SCREENSHOTS; the
# Linux build replays the recording, which must hold personal.ans's
# answers. LINUX_BUILD is the Linux build tree (its kit
# and run_and_wait); WINDOWS_PROGRAMS a folder with setup.exe, setup2.exe
# and, once it builds for Windows, upqrz.exe; KIT_SOURCE examples/kit.
# WINEPREFIX names a prefix made by wineboot, which is copied, so that
# tests can run side by side.
#
# "setup" compares what setup itself does: its exit code, install.ini and
# user.ini, the second stage's command line and the log lines apart from
# their times; for the stops, also the exit code the table of exit codes
# gives each case, and the lines on standard error, the last of which
# names the stop. "second-stage" compares, after every run's second stage has
# ended, the trees of files it installed: names, bytes and dates. A step
# that cannot be taken (no Linux build, no upqrz.exe for Windows) exits with
# 77, which the test counts as skipped.
set -euo pipefail

mode=$1 scenario=$2 linux=$3 programs=$4 source=$5 shots=${6:-}
# The comparisons' preamble: the skip without the Linux build, the scratch
# folder $work, fail, finish, and one time zone (TZ) for both sides.
source "$(dirname "$0")/../upqrz/support/wine_compare.sh"

need_linux_build "demo kit or run_and_wait" "$linux/kit/setup.exe" "$linux/examples/run_and_wait"
if [ "$mode" = second-stage ] && [ ! -f "$programs/upqrz.exe" ]; then
  echo "skipped: upqrz.exe does not build for Windows, so no second stage can install the kit's parts under Wine"
  exit 77
fi

source "$(dirname "$0")/../wine/prefix_copy.sh"
own_prefix "$work/prefix"
x_display=$(dirname "$0")/../wine/x_display.sh
trap 'wineserver -k 2>/dev/null || true; sh "$x_display" stop "$work/x"; rm -rf "$work"' EXIT
# Keys go to the display's focused window, and a screenshot shows the
# whole display: a person's run has a display of its own, which no other
# check's desktop shares, of the same size.
if [ "$scenario" = keys ]; then
  sh "$x_display" start "$work/x" "$(xdotool getdisplaygeometry | tr ' ' x)" > /dev/null
  DISPLAY=:$(cat "$work/x/display")
  export DISPLAY
fi

# Where the kit lies, its drive's type for each side, and the runs: the
# setup program (a drive path) and the answer file of each.
case $scenario in
  personal | keys) kit='K:\' kind=hd runs=('K:\setup.exe personal.ans') ;;
  shared) kit='D:\kit' kind=network runs=('D:\kit\setup.exe shared.ans') ;;
  user) kit='D:\kit' kind=network runs=('D:\kit\setup.exe shared.ans' 'C:\quorix\userins\setup.exe user.ans') ;;
  copy)
    kit='K:\' kind=hd runs=('K:\setup.exe copy.ans')
    # The copy is a kit only once its second stage has copied it.
    [ "$mode" = second-stage ] && runs+=('C:\kitcopy\setup.exe personal.ans')
    ;;
  stops) kit='K:\' kind=hd runs=() ;;
  *) echo "unknown scenario $scenario" >&2; exit 2 ;;
esac
letter=$(printf '%s' "${kit:0:1}" | tr 'A-Z' 'a-z')

# The answers of a Copy setup into c:\DIR, answering the image question
# with ANSWER (printf %b text, as the cases' answers).
copy_to() {
  printf '%s' "[setup type]\ntype = Copy\nbutton = OK\n[message]\nanswer = OK\n"
  printf '%s' "text = Please make sure that you copy to an empty directory.\n"
  printf '%s' "[home directory]\ndirectory = c:\\\\$1\nbutton = OK\n[message]\nanswer = ${2:-Yes}\n"
}

# stop_case NAME CODE CHANGE ANSWERS LINE: a case of the stops scenario.
# Its kit is K:\NAME, with CHANGE made to it (- for none); its answer file
# answers/NAME.ans holds ANSWERS (printf %b; no file at all for
# no-answer-file, a folder for answer-folder, a comment and 1 MB of blanks
# for large-answer-file); it installs into c:\NAME. It ends with CODE, and the
# last line setup writes on standard error starts with LINE (none for '').
declare -A case_code case_change case_answers case_line
stop_case() {
  runs+=("K:\\$1\\setup.exe $1.ans")
  case_code[$1]=$2 case_change[$1]=$3 case_answers[$1]=$4 case_line[$1]=$5
}
if [ "$scenario" = stops ]; then
  # Cancelled by the answers.
  stop_case cancel 1 - '[setup type]\nbutton = Cancel\n[message]\nanswer = Yes\ntext = Are you sure you want to exit Quorix/NT Setup now?\n' ''
  stop_case shared-cancel 1 - '[setup type]\ntype = Personal\nbutton = OK\n[message]\nanswer = Cancel\n' ''
  stop_case no-image 1 - "$(copy_to no-image No)[message]\nanswer = OK\ntext = Please run setup again.\n" ''
  stop_case quoted-blank 1 - \
    '[setup type]\ntype = Copy\nbutton = OK\n[message]\nanswer = OK\n[home directory]\ndirectory =\nbutton = OK\n[message]\nanswer = OK\ntext = "Please specify a full path name for this directory: "\n[home directory]\nbutton = Cancel\n[message]\nanswer = Yes\n' ''
  # Update, then Copy twice around a Cancel answered No: the second click
  # of Copy is taken with the rule it has then.
  stop_case click-again 1 - \
    '[setup type]\nkind = Update\n[setup type]\ntype = Copy\nbutton = Cancel\n[message]\nanswer = No\n[setup type]\ntype = Copy\n[setup type]\ntype = Personal\nbutton = Cancel\n[message]\nanswer = Yes\n' ''
  # Answers that do not fit what setup shows, or are left over.
  shows="; setup shows dialog 600 \"Quorix/NT 4.0 - Setup\""
  box="setup shows the message box \"Are you sure you want to exit Quorix/NT Setup now?\""
  stop_case another-dialog 3 - '[home directory]\nbutton = OK\n' \
    "answers/another-dialog.ans line 1: [home directory] answers dialog 100$shows"
  stop_case box-for-dialog 3 - '[message]\nanswer = OK\n' \
    "answers/box-for-dialog.ans line 1: [message] answers a message box$shows"
  stop_case dialog-for-box 3 - '[setup type]\nbutton = Cancel\n[setup type]\nbutton = OK\n' \
    "answers/dialog-for-box.ans line 3: [setup type] does not answer a message box; $box"
  stop_case unknown-key 3 - '; first\n[setup type]\ncolour = blue\nbutton = OK\n' \
    "answers/unknown-key.ans line 3: unknown key \"colour\" in [setup type]$shows"
  stop_case unknown-value 3 - '[setup type]\ntype = Network\nbutton = OK\n' \
    "answers/unknown-value.ans line 2: unknown type \"Network\"$shows"
  stop_case unknown-section 3 - '[welcome]\nbutton = OK\n' "answers/unknown-section.ans line 1: unknown section [welcome]"
  stop_case no-such-button 3 - '[setup type]\nbutton = Cancel\n[message]\nanswer = OK\n' \
    "answers/no-such-button.ans line 4: the box has no button \"OK\"; $box"
  stop_case other-text 3 - '[setup type]\nbutton = Cancel\n[message]\nanswer = Yes\ntext = Really?\n' \
    "answers/other-text.ans line 5: the box's text is not \"Really?\"; $box"
  stop_case ends-early 3 - '[setup type]\ntype = Shared\n\n' "answers/ends-early.ans line 3: the answer file ends here$shows"
  stop_case unknown-fonts 3 - \
    '[setup type]\ntype = Shared\nbutton = OK\n[home directory]\ndirectory = c:\\unknown-fonts\nbutton = OK\n[fonts]\nfonts = nothere\n' \
    "answers/unknown-fonts.ans line 8: font set \"nothere\" is not in the list; setup shows dialog 500"
  stop_case kind-after-copy 3 - '[setup type]\nkind = Update\ntype = Copy\n[setup type]\nkind = Update\n' \
    "answers/kind-after-copy.ans line 2: Update cannot be chosen now"
  stop_case left-over 3 - "$(copy_to left-over)\n[confirmation]\nbutton = Start\n[message]\nanswer = OK\n" \
    "answers/left-over.ans line 13: this answer and those after it were not used"
  # Usage errors, before any dialog.
  stop_case malformed 2 - '[setup type]\nbutton OK\n' \
    "answers/malformed.ans line 2: expected a section header or \"key = value\""
  stop_case no-answer-file 2 no-answer-file '' "cannot read the answer file answers/no-answer-file.ans"
  stop_case answer-folder 2 answer-folder '' "the answer file answers/answer-folder.ans is not a regular file"
  stop_case large-answer-file 2 large-answer-file '' "the answer file answers/large-answer-file.ans is larger than 1 MB"
  # Failures that end setup, which need no answer.
  stop_case no-script 4 no-install.ins '' 'Bad .ins file K:\no-script\install.ins: the file does not exist'
  stop_case broken-script 4 no-name '' 'Bad .ins file K:\broken-script\install.ins: [setup] NAME is missing or empty'
  stop_case no-setup2 4 no-setup2.exe "$(copy_to no-setup2)" \
    'Can'"'"'t copy K:\no-setup2\setup2.exe to c:\no-setup2\setup2.exe!'
  stop_case setup2-unusable 4 unusable-setup2.exe "$(copy_to setup2-unusable)[message]\nanswer = OK\ntext = Can't start Setup2!\n" \
    'Can'"'"'t start Setup2! c:\setup2-unusable\setup2.exe c:\setup2-unusable'
  stop_case failure-left-over 4 unusable-setup2.exe "$(copy_to failure-left-over)[message]\nanswer = OK\n[message]\nanswer = OK\n" \
    "answers/failure-left-over.ans line 14: this answer and those after it were not used"
  # A refused entry answered, and the next one taken; a folder named with
  # trailing blanks and dots is the folder without them.
  stop_case refused-entry 0 - \
    '[setup type]\ntype = Copy\nbutton = OK\n[message]\nanswer = OK\n[home directory]\ndirectory = C:REFUSED-ENTRY\nbutton = OK\n[message]\nanswer = OK\ntext = Please specify a full path name for this directory: c:refused-entry\n[home directory]\ndirectory = C:\\Refused-Entry\nbutton = OK\n[message]\nanswer = Yes\n' ''
  stop_case trailing-dots 0 - \
    '[setup type]\ntype = Copy\nbutton = OK\n[message]\nanswer = OK\n[home directory]\ndirectory = "c:\\\\trailing-dots. "\nbutton = OK\n[message]\nanswer = Yes\ntext = "An image of the setup disks will be copied to the directory:\\n\\nc:\\\\trailing-dots\\n\\nIs this correct?"\n' ''
fi
# A person's run is on a home drive with too little free space, so that
# the disk-space box comes; its replay on Linux is too.
settings=()
[ "$scenario" = keys ] && settings=(QRZ_DISK_FREE=C=20)

# The answer file of a run: the kit's example, what setup.exe recorded of a
# person's run by keys (for the Linux run), or a case's own, which both
# sides name by one relative path, so that the lines naming it are the same.
answers_of() {
  local index=$1 answers=$2
  case $scenario in
    keys) echo "$work/win-$index.ans" ;;
    stops) echo "answers/$answers" ;;
    *) echo "$source/answers/$answers" ;;
  esac
}
linux_type=$([ $kind = network ] && echo remote || echo fixed)

# The host folder of a drive path on one side: lin/c/... or the prefix's
# drive_c, win/k/...
host_of() {
  local side=$1 path=$2 drive rest
  drive=$(printf '%s' "${path:0:1}" | tr 'A-Z' 'a-z')
  rest=$(printf '%s' "${path:2}" | tr '\\' /)
  if [ "$side" = win ] && [ "$drive" = c ]; then
    echo "$WINEPREFIX/drive_c$rest"
  else
    echo "$work/$side/$drive$rest"
  fi
}

# The registry values of an earlier installation, which the dialogs
# propose; one export file for both sides.
registry=$work/registry.reg
printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Quorix\\NT]\r\n"HOMEDIR"="c:\\\\qrz-old"\r\n"USERDIR"="c:\\\\qrz-old\\\\me"\r\n' > "$registry"

place_kit() {
  local side=$1 folder
  folder=$(host_of "$side" "${2:-$kit}")
  mkdir -p "$folder"
  cp -p "$linux/kit/disk"*.qrz "$linux/kit/install.ins" "$linux/kit/setup.hlp" "$folder/"
  if [ "$side" = lin ]; then
    cp -p "$linux/kit/setup.exe" "$linux/kit/setup2.exe" "$linux/kit/upqrz.exe" "$folder/"
  else
    for program in setup.exe setup2.exe upqrz.exe; do
      if [ -f "$programs/$program" ]; then cp -p "$programs/$program" "$folder/"; fi
    done
  fi
}

# The stops scenario's answer files, in answers/ of the folder the Wine
# runs start in, and linked from the Linux runs' one.
write_case_answers() {
  local name
  mkdir -p "$work/answers" "$work/lin"
  ln -s "$work/answers" "$work/lin/answers"
  for name in "${!case_code[@]}"; do
    case ${case_change[$name]} in
      no-answer-file) ;;
      answer-folder) mkdir "$work/answers/$name.ans" ;;
      large-answer-file) { echo '; comment'; head -c $((1024 * 1024)) /dev/zero | tr '\0' ' '; } > "$work/answers/$name.ans" ;;
      *) printf '%b' "${case_answers[$name]}" > "$work/answers/$name.ans" ;;
    esac
  done
}

# The stops scenario's kits on one side, each changed as its case says.
place_case_kits() {
  local side=$1 name folder
  for name in "${!case_code[@]}"; do
    place_kit "$side" "K:\\$name"
    folder=$(host_of "$side" "K:\\$name")
    case ${case_change[$name]} in
      no-install.ins) rm "$folder/install.ins" ;;
      no-name) sed -i '/^NAME=/d' "$folder/install.ins" ;;
      no-setup2.exe) rm "$folder/setup2.exe" ;;
      # Neither system can start a text file.
      unusable-setup2.exe) echo 'not a program' > "$folder/setup2.exe" && chmod 0644 "$folder/setup2.exe" ;;
    esac
  done
}

# The Linux side: the drives as QRZ_DRIVES folders, everyone an
# administrator, as Wine counts everyone.
run_linux() {
  # Drive C: holds a users folder, as Windows' (and Wine's) does.
  mkdir -p "$work/lin/c/users" "$work/lin/config/quorix"
  cp "$registry" "$work/lin/config/quorix/registry.reg"
  place_kit lin
  [ "$scenario" != stops ] || place_case_kits lin
  local index=0 program answers
  for run in "${runs[@]}"; do
    read -r program answers <<< "$run"
    index=$((index + 1))
    local status=0
    (cd "$work/lin" &&
      QRZ_DRIVES="C=$work/lin/c:fixed,$(printf '%s' "$letter" | tr a-z A-Z)=$work/lin/$letter:$linux_type" \
      QRZ_ADMIN_GROUPS=$(id -gn) XDG_CONFIG_HOME="$work/lin/config" QRZ_REGISTRY_MACHINE="$work/lin/machine.reg" \
      QRZ_WINDIR='C:\WINDOWS' QRZ_SCREEN=none env "${settings[@]}" \
      "$linux/examples/run_and_wait" "$(host_of lin "$program")" --answers "$(answers_of "$index" "$answers")" \
        --log "$work/lin-$index.log" > "$work/lin-$index.out" 2>&1) || status=$?
    echo $status > "$work/lin-$index.code"
  done
}

# The Wine side: a copy of the prefix, the kit's drive a dosdevices link
# with its type in HKLM\Software\Wine\Drives, which Wine reads as it
# starts; the earlier installation's values imported.
run_wine() {
  copy_prefix
  mkdir -p "$work/win/$letter"
  ln -sfn "$work/win/$letter" "$WINEPREFIX/dosdevices/$letter:"
  place_kit win
  [ "$scenario" != stops ] || place_case_kits win
  printf 'REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Wine\\Drives]\r\n"%s:"="%s"\r\n' "$letter" "$kind" > "$work/drives.reg"
  wine regedit /S "$(winepath -w "$work/drives.reg")"
  wine regedit /S "$(winepath -w "$registry")"
  wineserver -w
  local index=0 program answers
  for run in "${runs[@]}"; do
    read -r program answers <<< "$run"
    index=$((index + 1))
    local status=0
    if [ "$scenario" = keys ]; then
      run_by_keys "$program" "$work/win-$index" || status=$?
    else
      # The log by a path relative to the folder the run starts in: no
      # winepath started as the server of the run before may be ending.
      answers=$(answers_of "$index" "$answers")
      [ "${answers:0:1}" != / ] || answers=$(winepath -w "$answers")
      (cd "$work" && env -u QRZ_DRIVES -u QRZ_INSTALLATION_LOCK \
        wine "$program" --answers "$answers" --log "win-$index.log" > "$work/win-$index.out" 2>&1) || status=$?
    fi
    echo $status > "$work/win-$index.code"
    # setup does not wait for its second stage; the prefix's server ends
    # when every program of the prefix has. The stops' cases have kits and
    # home directories of their own, so their second stages may overlap.
    [ "$scenario" = stops ] || wineserver -w
  done
  wineserver -w
}

# A person at the keyboard: setup.exe started without answers, its log
# read to learn which dialog is on show, the keys typed into Wine's
# desktop by xdotool, a screenshot of each dialog and box. The home
# drive reports too little free space, so the disk-space box comes, and
# Ignore goes on. The answers are personal.ans's, with a refused entry.
# The recording replaces an older file, as msvcrt's rename would not.
# Where the keys miss, the prefix's programs are ended, so that the test
# fails rather than waits.
run_by_keys() {
  local program=$1 base=$2 pid status=0
  echo '; an older recording' > "$base.ans"
  (cd "$work" && env -u QRZ_DRIVES -u QRZ_INSTALLATION_LOCK "${settings[@]}" \
    wine "$program" --log "$(winepath -w "$base.log")" --record "$(winepath -w "$base.ans")" > "$base.out" 2>&1) &
  pid=$!
  # Waits until the log holds COUNT lines that match PATTERN.
  await() {
    local count
    for _ in $(seq 300); do
      count=$(grep -c -- "$1" "$base.log" 2>/dev/null) || true
      if [ "${count:-0}" -ge "${2:-1}" ]; then sleep 0.5; return 0; fi
      sleep 0.2
    done
    fail "setup.exe never got to: $1"
    return 1
  }
  shot() {
    [ -n "$shots" ] || return 0
    mkdir -p "$shots"
    # The desktop is one colour around the windows: trimmed to a margin.
    import -window root "$shots/$1.png"
    convert "$shots/$1.png" +repage -trim +repage -bordercolor "$(convert "$shots/$1.png" -format '%[pixel:p{0,0}]' info:)" \
      -border 8 "$shots/$1.png"
    echo "screenshot: $shots/$1.png"
  }
  press() { xdotool key --delay 120 "$@"; sleep 0.3; }
  typed() { xdotool type --delay 60 "$1"; sleep 0.3; }
  # A box has no line in the log until it is answered: time to draw it.
  box() { sleep 1.5; shot "$1"; }
  {
    await ' dialog template=600 ' && shot 600-setup-type && press Return &&
      box shared-question && press n && await ' message .*answer=No' &&
      await ' dialog template=100 ' && shot 100-home-directory &&
      typed 'c:quorix' && press Return && box 100-refused-entry && press Return &&
      await ' message .*full path' && typed 'c:\quorix' && press Return &&
      await ' dialog template=200 ' && shot 200-user-directory && typed 'c:\quorix\user' && press Tab space &&
      await ' dialog template=500 ' && shot 500-fonts && press space Down Down space Return &&
      await ' dialog template=400 ' && shot 400-confirmation && press space &&
      box disk-space && press alt+i && await '^[^ ]* second-stage '
  } || wineserver -k 2>/dev/null || true
  wait "$pid" || status=$?
  return $status
}

# Wine's WritePrivateProfileStringA writes the whole file anew: every line
# ended by CR LF, blank lines left out. The Linux build keeps every byte it
# does not change. A file the profile functions wrote is the same when it
# is byte for byte, or is the Linux file as Wine rewrites it.
as_wine_rewrites() {
  awk '{ sub(/\r$/, ""); gsub(/^[ \t]+|[ \t]+$/, ""); if ($0 != "") printf "%s\r\n", $0 }' "$1"
}

compare_profile() {
  local lin=$1 win=$2
  if [ ! -f "$lin" ] || [ ! -f "$win" ]; then
    [ -f "$lin" ] || [ -f "$win" ] && fail "${lin#"$work"/} exists on one side only"
    return 0
  fi
  cmp -s "$lin" "$win" && return 0
  if cmp -s <(as_wine_rewrites "$lin") "$win"; then
    echo "same apart from Wine's rewrite of the file: ${lin#"$work"/lin/}"
    return 0
  fi
  fail "${lin#"$work"/lin/} is not the same file under Wine:"
  diff <(cat -A "$lin") <(cat -A "$win") | head -20 || true
}

# The person typed personal.ans's answers: the recording keeps what the
# person changed or pressed, so each line of a dialog's last section there
# is one of personal.ans's section, and the directories, the fonts and the
# buttons are there.
compare_recording() {
  local section line recorded
  for section in 'setup type' 'home directory' 'user directory' 'fonts' 'confirmation'; do
    recorded=$(section_lines "$section" < "$work/win-1.ans")
    while IFS= read -r line; do
      grep -qxF -- "$line" <(section_lines "$section" < "$source/answers/personal.ans") ||
        fail "the recording's [$section] has $line, which personal.ans does not"
    done <<< "$recorded"
    grep -q '^button = ' <<< "$recorded" || fail "the recording's [$section] has no button"
  done
  for line in 'directory = c:\quorix' 'directory = c:\quorix\user' 'fonts = roman mono'; do
    grep -qxF -- "$line" "$work/win-1.ans" || fail "the recording lacks $line"
  done
}

# The key lines of the last section of that name, in order.
section_lines() {
  awk -v name="[$1]" '$0 == name { lines = ""; inside = 1; next }
                      /^\[/ { inside = 0 }
                      inside && /=/ { lines = lines $0 "\n" }
                      END { printf "%s", lines }'
}

# A person presses Enter where the focus is; the replay of the recording
# clicks the button, which takes the focus: for a person's run the focus
# is left out of the log lines compared.
without_focus() {
  if [ "$scenario" = keys ]; then sed 's/ focus=[a-z]*//'; else cat; fi
}

# A log's lines without their times, nor the host path that a "Bad .ins
# file" line names (on Windows the drive path itself).
log_lines() {
  cut -d' ' -f2- "$1" | sed 's/ (host path [^)]*)//' | without_focus
}

# setup's lines on standard error in a run's output, without the host
# paths.
problems_of() {
  grep '^setup: ' "$work/$1-$2.out" | tr -d '\r' | sed 's/ (host path [^)]*)//' || true
}

# The text of the last problem line of a log, unquoted; "(none)" for none.
last_problem() {
  local line
  line=$(grep '^problem text=' <<< "$1" | tail -1)
  [ -n "$line" ] || { echo '(none)'; return 0; }
  line=${line#problem text=\"}
  line=${line%\"}
  printf '%s\n' "$line" | sed 's/\\\(.\)/\1/g'
}

# A case of the stops scenario ends as the table of exit codes says, and
# names where it stopped, on both sides.
check_stop() {
  local index=$1 name=$2 log=$3 side=$4 code line
  code=$(cat "$work/$side-$index.code")
  [ "$code" = "${case_code[$name]}" ] || fail "$name ends with $code on $side, not ${case_code[$name]}"
  line=$(last_problem "$log")
  if [ -z "${case_line[$name]}" ]; then
    [ "$line" = '(none)' ] || fail "$name on $side: a problem line, $line"
  elif [ "${line#"${case_line[$name]}"}" = "$line" ]; then
    fail "$name on $side: the last problem line is $line, not ${case_line[$name]}..."
  fi
  # A run that went to the end wrote its install.ini in c:\NAME, in the
  # spelling the field gave it, and in no other folder.
  if [ "$code" = 0 ]; then
    local made
    made=$(cd "$(host_of "$side" 'C:\')" && echo "$name"*)
    [ "$made" = "$name" ] && [ -f "$(host_of "$side" "C:\\$name\\install.ini")" ] ||
      fail "$name on $side: made $made, not c:\\$name with its install.ini"
  fi
}

compare_setup() {
  local index=0 program answers
  for run in "${runs[@]}"; do
    index=$((index + 1))
    [ "$(cat "$work/lin-$index.code")" = "$(cat "$work/win-$index.code")" ] ||
      fail "run $index ($run) ends with $(cat "$work/lin-$index.code") on Linux, $(cat "$work/win-$index.code") under Wine"
    local lin_log win_log
    lin_log=$(log_lines "$work/lin-$index.log")
    win_log=$(log_lines "$work/win-$index.log")
    if [ "$scenario" = stops ]; then
      read -r program answers <<< "$run"
      check_stop "$index" "${answers%.ans}" "$lin_log" lin
      check_stop "$index" "${answers%.ans}" "$win_log" win
      [ "$(problems_of lin "$index")" = "$(problems_of win "$index")" ] || {
        fail "run $index: the lines on standard error differ:"
        diff <(problems_of lin "$index") <(problems_of win "$index") | head -20 || true
      }
    fi
    [ "$(grep '^second-stage ' <<< "$lin_log")" = "$(grep '^second-stage ' <<< "$win_log")" ] ||
      fail "run $index: the second stage's command line differs"
    [ "$lin_log" = "$win_log" ] || {
      fail "run $index: the log lines differ:"
      diff <(echo "$lin_log") <(echo "$win_log") | head -20 || true
    }
  done
  [ "$scenario" = keys ] && compare_recording
  local files=(quorix/install.ini quorix/user/user.ini users/ann/user.ini kitcopy/install.ini)
  for name in "${!case_code[@]}"; do files+=("$name/install.ini"); done
  for file in "${files[@]}"; do
    compare_profile "$work/lin/c/$file" "$WINEPREFIX/drive_c/$file"
  done
}

# Every file and folder below the home folders, with its size and date;
# the programs (which differ between the builds) and the files setup's
# profile writes change are compared on their own.
listing() {
  (cd "$1" && for top in quorix users/ann kitcopy; do
    if [ -d "$top" ]; then
      find "$top" \( -type d -printf 'folder %p\n' \) -o \
        \( -type f ! -name '*.exe' ! -name install.ini ! -name user.ini ! -path '*/userins/install.ins' \
           -printf 'file %p %s %TY-%Tm-%Td %TH:%TM:%TS\n' \) -o \( -type f -printf 'present %p\n' \)
    fi
  done | sed 's/\.[0-9]*$//' | sort)
}

compare_second_stage() {
  local lin_list win_list
  lin_list=$(listing "$work/lin/c")
  win_list=$(listing "$WINEPREFIX/drive_c")
  [ "$lin_list" = "$win_list" ] || {
    fail "the installed files differ (names, sizes or dates):"
    diff <(echo "$lin_list") <(echo "$win_list") | head -30 || true
  }
  while read -r _ path _; do
    cmp -s "$work/lin/c/$path" "$WINEPREFIX/drive_c/$path" || fail "$path has other bytes under Wine"
  done < <(grep '^file ' <<< "$lin_list")
  compare_profile "$work/lin/c/quorix/userins/install.ins" "$WINEPREFIX/drive_c/quorix/userins/install.ins"
}

[ "$scenario" != stops ] || write_case_answers
# A person's run comes first, since the Linux build replays its recording.
if [ "$scenario" = keys ]; then
  run_wine
  run_linux
else
  run_linux
  run_wine
fi
if [ "$mode" = setup ]; then compare_setup; else compare_second_stage; fi

if [ "$failures" -gt 0 ]; then
  for out in "$work"/*.out; do
    echo "--- ${out#"$work"/}"
    cat "$out"
  done
fi
finish setup "the Windows build under Wine did what the Linux build did (${#runs[@]} run(s) of $scenario)"
