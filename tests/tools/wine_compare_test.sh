#!/usr/bin/env bash
# pkqrz.exe under Wine against the Linux build's pkqrz: the demo kit's files
# (build/default/kit-source, with their fixed dates) and a member large
# enough to be packed in parts on several threads, packed by both, plainly
# and with -9, give byte-identical archives; `pkqrz.exe -t` finds them
# sound and says what `pkqrz -t` says; packing again replaces the archive
# and leaves no temporary file; a refusal leaves the older archive as it
# was, with the same message and exit code.
#   wine_compare_test.sh WINE PKQRZ_EXE LINUX_BUILD
# Exit code 77 (skipped) when the Linux build has no pkqrz or kit files.
set -u
wine=$1
pkqrz_exe=$(realpath "$2")
linux_build=$(realpath -m "$3")
pkqrz=$linux_build/tools/pkqrz
kit_files=$linux_build/kit-source
source "$(dirname "$0")/../upqrz/support/wine_compare.sh"
need_linux_build "pkqrz or demo kit files" "$pkqrz" "$kit_files/docs"

mkdir "$work/win" "$work/linux" "$work/files"
cp -a "$kit_files"/. "$work/files/"
rm -f "$work/files/staged.stamp"
mkdir "$work/files/big"
seq 1 1500000 >"$work/files/big/NUMBERS.TXT"  # 11 MB: three parts of 4 MB
touch -d "2001-02-03 04:05:06" "$work/files/big/NUMBERS.TXT"
cd "$work/files" || exit 1
# Every file, in one order, with a change of attribute tag per folder.
members=()
tag=64
for folder in $(find . -mindepth 1 -maxdepth 1 -type d -printf '%P\n' | sort); do
  tag=$((tag + 1))
  members+=(-attr "$tag")
  for file in $(find "$folder" -type f | sort); do members+=("$file"); done
done

# pack NAME ARGS...: both pack with ARGS into NAME in their folders; the
# Windows messages without CRs.
pack() {
  local name=$1
  shift
  "$wine" "$pkqrz_exe" "$@" >"$work/$name.win-out" 2>"$work/$name.win-err"
  win_rc=$?
  "$pkqrz" "$@" >"$work/$name.linux-out" 2>"$work/$name.linux-err"
  linux_rc=$?
  tr -d '\r' <"$work/$name.win-err" >"$work/$name.win-err-lf"
}

for mode in plain tight; do
  option=()
  [ "$mode" = tight ] && option=(-9)
  pack "$mode" "${option[@]}" "$work/win/$mode.qrz" "${members[@]}"
  [ "$win_rc" = 0 ] || fail "$mode: pkqrz.exe exited with $win_rc: $(cat "$work/$mode.win-err")"
  "$pkqrz" "${option[@]}" "$work/linux/$mode.qrz" "${members[@]}" || fail "$mode: pkqrz exited with $?"
  cmp "$work/win/$mode.qrz" "$work/linux/$mode.qrz" || fail "$mode: the archives differ"
  "$wine" "$pkqrz_exe" -t "$work/win/$mode.qrz" 2>&1 | tr -d '\r' >"$work/$mode.win-test"
  [ "${PIPESTATUS[0]}" = 0 ] || fail "$mode: pkqrz.exe -t finds the archive faulty"
  "$pkqrz" -t "$work/linux/$mode.qrz" >"$work/$mode.linux-test" 2>&1
  cmp -s "$work/$mode.win-test" "$work/$mode.linux-test" || {
    fail "$mode: pkqrz.exe -t says otherwise than pkqrz -t"
    diff "$work/$mode.win-test" "$work/$mode.linux-test" | head -10
  }
done

# Packing again over the archive: replaced, and nothing else left there.
cp "$work/win/plain.qrz" "$work/expected.qrz"
"$wine" "$pkqrz_exe" "$work/win/plain.qrz" "${members[@]}" 2>/dev/null || fail "again: pkqrz.exe could not replace its archive"
cmp -s "$work/win/plain.qrz" "$work/expected.qrz" || fail "again: the replacing archive differs"
left=$(ls -A "$work/win")
[ "$left" = "$(printf 'plain.qrz\ntight.qrz')" ] || fail "again: the folder holds $left"

# A refusal (a name too long, a missing file, a folder) keeps the archive.
printf 'x' >"$work/files/TOOLONGNAME12.TXT"
for refused in TOOLONGNAME12.TXT missing.txt docs; do
  pack "refused-$refused" "$work/win/plain.qrz" docs/README.TXT "$refused"
  [ "$win_rc" = "$linux_rc" ] || fail "refused $refused: exit code $win_rc on Windows, $linux_rc on Linux"
  cmp -s "$work/refused-$refused.win-err-lf" "$work/refused-$refused.linux-err" || {
    fail "refused $refused: the messages differ"
    diff "$work/refused-$refused.win-err-lf" "$work/refused-$refused.linux-err"
  }
done
cmp -s "$work/win/plain.qrz" "$work/expected.qrz" || fail "refused: the older archive changed"
left=$(ls -A "$work/win")
[ "$left" = "$(printf 'plain.qrz\ntight.qrz')" ] || fail "refused: the folder holds $left"

finish pkqrz "pkqrz.exe and pkqrz make the same archives of ${#members[@]} arguments"
