#!/usr/bin/env bash
# upqrz.exe under Wine against the Linux build's upqrz, on the demo kit's
# disks, the fuzz seeds and regression archives, and damaged archives made
# here: the same listings, the same messages and exit codes, the same files
# with the same bytes and dates. Then what only extraction over older files
# shows: a file replaced, in the spelling it had; a read-only file refused;
# a hidden file replaced and still hidden; a link of a member's name never
# written through.
#   wine_compare_test.sh WINE UPQRZ_EXE LINUX_BUILD SOURCE_DIR
# Exit code 77 (skipped) when the Linux build has no upqrz or demo kit.
set -u
wine=$1
upqrz_exe=$(realpath "$2")
linux_build=$(realpath -m "$3")
source_dir=$(realpath "$4")
upqrz=$linux_build/upqrz/upqrz
source "$(dirname "$0")/support/wine_compare.sh"
need_linux_build "upqrz or demo kit" "$upqrz" "$linux_build/kit/disk1.qrz"

# run_both NAME ARGS...: runs both programs in $work/win and $work/linux
# (made beforehand) with the same arguments; the Windows output without its
# CRs. Sets win_rc and linux_rc.
run_both() {
  local name=$1
  shift
  (cd "$work/win" && "$wine" "$upqrz_exe" "$@" | tr -d '\r' >"$work/$name.win"; exit "${PIPESTATUS[0]}")
  win_rc=$?
  (cd "$work/linux" && "$upqrz" "$@" >"$work/$name.linux")
  linux_rc=$?
}

# same_run NAME ARGS...: both give the same output and exit code.
same_run() {
  local name=$1
  run_both "$@"
  if [ "$win_rc" != "$linux_rc" ]; then
    fail "$name: exit code $win_rc on Windows, $linux_rc on Linux"
  fi
  if ! cmp -s "$work/$name.win" "$work/$name.linux"; then
    fail "$name: the output differs"
    diff "$work/$name.win" "$work/$name.linux" | head -20
  fi
}

# same_files NAME: the two folders hold the same names, bytes and dates.
same_files() {
  local name=$1
  (cd "$work/win" && find . -type f -printf '%P %s %T@\n' | sort) >"$work/$name.win-files"
  (cd "$work/linux" && find . -type f -printf '%P %s %T@\n' | sort) >"$work/$name.linux-files"
  if ! cmp -s "$work/$name.win-files" "$work/$name.linux-files"; then
    fail "$name: the files differ in name, size or date"
    diff "$work/$name.win-files" "$work/$name.linux-files" | head -20
  fi
  if ! diff -r "$work/win" "$work/linux" >/dev/null; then
    fail "$name: the files' bytes differ"
  fi
}

fresh_folders() {
  rm -rf "$work/win" "$work/linux"
  mkdir "$work/win" "$work/linux"
}

# Damaged archives: cut at several places, a wrong signature, no entries.
mkdir "$work/archives"
archives=("$linux_build"/kit/disk*.qrz "$source_dir"/tests/fuzz/seeds/archive/*.qrz
          "$source_dir"/tests/fuzz/regressions/archive/*)
disk=${archives[0]}
size=$(stat -c %s "$disk")
for cut in 3 5 20 $((size / 3)) $((size - 3)); do
  head -c "$cut" "$disk" >"$work/archives/cut-$cut.qrz"
  archives+=("$work/archives/cut-$cut.qrz")
done
{ printf 'XXXX'; tail -c +5 "$disk"; } >"$work/archives/signature.qrz"
printf '\x28\x16\x27\x93\x00\x00' >"$work/archives/empty.qrz"
archives+=("$work/archives/signature.qrz" "$work/archives/empty.qrz")

checked=0
for archive in "${archives[@]}"; do
  name=$(basename "$archive")
  cp "$archive" "$work/$name.qrz"
  fresh_folders
  for option in -dir -directory -attrlist; do
    same_run "$name$option" "../$name.qrz" "$option"
  done
  same_run "$name-extract" "../$name.qrz"
  same_files "$name-extract"
  checked=$((checked + 1))
done

# Over the files of the run before: each replaced whole, keeping the
# spelling the older file has.
fresh_folders
same_run extract-first "$disk"
for folder in win linux; do
  for file in "$work/$folder"/*; do
    rm "$file"
    printf 'older\n' >"$work/$folder/$(basename "$file" | tr 'A-Z' 'a-z')"
  done
done
same_run extract-again "$disk"
same_files extract-again

# A read-only file of a member's name is refused, and stays as it was.
fresh_folders
first=$(cd "$work/linux" && "$upqrz" "$disk" -dir | awk 'NF >= 4 && $1 ~ /\./ {print $1; exit}')
for folder in win linux; do
  printf 'keep\n' >"$work/$folder/$first"
  chmod a-w "$work/$folder/$first"
done
same_run read-only "$disk"
for folder in win linux; do
  [ "$(cat "$work/$folder/$first")" = keep ] || fail "read-only: $folder wrote over $first"
done
chmod -R u+w "$work/win" "$work/linux"

# A hidden file replaced stays hidden, as a file written over in place.
fresh_folders
shown=$(cd "$work/win" && "$wine" "$upqrz_exe" "$disk" >/dev/null && "$wine" cmd /c attrib +h "$first" &&
        "$wine" "$upqrz_exe" "$disk" >/dev/null && "$wine" cmd /c attrib "$first" | tr -d '\r')
grep -q '^A *H ' <<<"$shown" || fail "hidden: after the replacement attrib shows '$shown'"

# A link of a member's name: whatever Wine makes of it, what it leads to
# is never written.
fresh_folders
printf 'outside\n' >"$work/outside"
ln -s ../outside "$work/win/$first"
(cd "$work/win" && "$wine" "$upqrz_exe" "$disk" >/dev/null)
[ "$(cat "$work/outside")" = outside ] || fail "link: upqrz.exe wrote through a link"

finish upqrz "upqrz.exe and upqrz agree on $checked archives"
