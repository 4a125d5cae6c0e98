#!/bin/sh
# The demo kit on drives in a folder of the build tree:
#
#   demo.sh KIT DRIVES RUN_AND_WAIT [ANSWERS]
#
# KIT is the assembled kit (drive K:), DRIVES a folder made anew for drive
# C: and the settings, RUN_AND_WAIT the program that waits for the second
# stage too. With ANSWERS, setup runs unattended from that answer file with
# its log on standard error; without, it runs on this terminal for a person.
# Afterwards the installed files and install.ini and user.ini are shown.
set -eu
answers=${4:-}
# Drive folders must be absolute paths.
kit=$(cd "$1" && pwd)
rm -rf "$2"
mkdir -p "$2/c" "$2/config"
drives=$(cd "$2" && pwd)
case $3 in
  /*) runner=$3 ;;
  *) runner=$(pwd)/$3 ;;
esac
case $answers in
  /* | '') ;;
  *) answers=$(pwd)/$answers ;;
esac
export QRZ_DRIVES="C=$drives/c:fixed,K=$kit:fixed"
# Everyone is an administrator here (root always is), so every run sees the
# same dialogs and boxes: the answer files answer the shared-installation
# question that administrators are asked.
QRZ_ADMIN_GROUPS=$(id -gn 2>/dev/null || true)
export QRZ_ADMIN_GROUPS
export XDG_CONFIG_HOME="$drives/config"
export QRZ_REGISTRY_MACHINE="$drives/machine.reg"
export QRZ_WINDIR='C:\WINDOWS'

echo "Drive C: is $drives/c, drive K: is the kit $kit"
if [ -n "$answers" ]; then
  echo "K:\\setup.exe --answers $answers --log -"
  echo
  if "$runner" "$kit/setup.exe" --answers "$answers" --log -; then status=0; else status=$?; fi
else
  if "$runner" "$kit/setup.exe"; then status=0; else status=$?; fi
  # The second stage's last lines stay on the screen until the person
  # has read them.
  printf '\nPress Enter to see the installed files. '
  read -r _ || true
fi

echo
echo "Files on drive C: ($drives/c):"
(cd "$drives/c" && find . -type f -printf '  %TY-%Tm-%Td %TH:%TM %8s  %P\n' | sort -k4)
for ini in $(cd "$drives/c" && find . -name install.ini -o -name user.ini | sort); do
  echo
  echo "C:$(echo "${ini#.}" | tr / '\\'):"
  tr -d '\r' < "$drives/c/$ini" | sed -n '/^\[\(INSTALL\|DIRECTORIES\)\]/,/^$/p' | sed 's/^/  /'
done
exit "$status"
