#!/bin/bash
# Compares pkqrz with Debian's ncompress on the same files: archive size
# against `compress -b14` and `compress -b16`, packing time against
# `compress -b14` (the ratio of the two as well), the same for `pkqrz -9`,
# and the expander (`pkqrz -t`, which expands every member in memory)
# against `uncompress.real -c > /dev/null`. Times are the best of three
# runs, in seconds.
#
#   bench/compare_compress.sh [BUILD_DIR]     (default build/bench)
# PKQRZ= names another pkqrz (say an earlier build's), to compare in the
# same sitting.
#
# Data sets, all from this machine, in name order:
#   text64    the first 64 MB of the C headers under /usr/include, one file
#   bin64     the first 64 MB of the programs above 100 kB in /usr/bin, one file
#   licenses  every file of /usr/share/common-licenses, one member each
#   programs  the first 40 programs above 100 kB in /usr/bin, one member each
# For the sets of files, compress's size is the sum of its .Z files, and
# pkqrz's the whole archive (header and directory included).
set -euo pipefail

build=${1:-build/bench}
pkqrz=$(realpath "${PKQRZ:-$build/tools/pkqrz}")
[ -x "$pkqrz" ] || { echo "no $pkqrz: cmake --preset bench && cmake --build --preset bench" >&2; exit 1; }
command -v compress > /dev/null && [ -x /usr/bin/uncompress.real ] ||
  { echo "needs ncompress (compress, uncompress.real)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
size64=$((64 * 1024 * 1024))

# best_of3 COMMAND...: prints the best wall time of three runs.
best_of3() {
  local best="" t start end
  for _ in 1 2 3; do
    start=$(date +%s.%N)
    "$@" > /dev/null 2>&1 || true
    end=$(date +%s.%N)
    t=$(echo "$end - $start" | bc -l)
    if [ -z "$best" ] || [ "$(echo "$t < $best" | bc -l)" = 1 ]; then best=$t; fi
  done
  printf '%.3f' "$best"
}

mkdir -p "$work/text64" "$work/bin64" "$work/licenses" "$work/programs"
find /usr/include -type f -name '*.h' -print0 | sort -z | xargs -0 cat 2> /dev/null |
  head -c "$size64" > "$work/text64/TEXT64.TXT" || true
find /usr/bin -maxdepth 1 -type f -size +100k -print0 | sort -z | xargs -0 cat 2> /dev/null |
  head -c "$size64" > "$work/bin64/BIN64.BIN" || true
n=0
for f in /usr/share/common-licenses/*; do
  [ -f "$f" ] || continue
  n=$((n + 1)); cp "$f" "$work/licenses/$(printf 'L%04d.TXT' $n)"
done
n=0
while IFS= read -r -d '' f; do
  n=$((n + 1)); cp "$f" "$work/programs/$(printf 'P%04d.BIN' $n)"
  [ $n -ge 40 ] && break
done < <(find /usr/bin -maxdepth 1 -type f -size +100k -print0 | sort -z)

printf '%-9s %10s %10s %10s %10s %7s %7s %8s %8s %6s %10s %7s %8s %6s %8s %8s\n' set input compress14 compress16 pkqrz \
  'x b14' 'x b16' 't b14' 't pkqrz' 'x t' 'pkqrz -9' 'x b14' 't -9' 'x t' 't unZ' 't -t'
for set in text64 bin64 licenses programs; do
  dir="$work/$set"
  input=$(cat "$dir"/* | wc -c)
  z14=0; z16=0
  for f in "$dir"/*; do
    z14=$((z14 + $(compress -b14 -c "$f" | wc -c)))
    z16=$((z16 + $(compress -b16 -c "$f" | wc -c)))
  done
  (cd "$dir" && "$pkqrz" "$work/$set.qrz" *)
  qrz=$(wc -c < "$work/$set.qrz")
  (cd "$dir" && "$pkqrz" -9 "$work/$set-9.qrz" *)
  qrz9=$(wc -c < "$work/$set-9.qrz")
  "$pkqrz" -t "$work/$set.qrz" > /dev/null || { echo "pkqrz -t failed on $set" >&2; exit 1; }
  cat "$dir"/* | compress -b14 -c > "$work/$set.Z"
  t14=$(best_of3 sh -c "for f in '$dir'/*; do compress -b14 -c \"\$f\"; done")
  tpk=$(best_of3 sh -c "cd '$dir' && '$pkqrz' '$work/time.qrz' *")
  tpk9=$(best_of3 sh -c "cd '$dir' && '$pkqrz' -9 '$work/time.qrz' *")
  tun=$(best_of3 sh -c "uncompress.real -c '$work/$set.Z'")
  tt=$(best_of3 "$pkqrz" -t "$work/$set.qrz")
  printf '%-9s %10d %10d %10d %10d %7.3f %7.3f %8s %8s %6.2f %10d %7.3f %8s %6.2f %8s %8s\n' "$set" "$input" \
    "$z14" "$z16" "$qrz" "$(echo "$qrz / $z14" | bc -l)" "$(echo "$qrz / $z16" | bc -l)" "$t14" "$tpk" \
    "$(echo "$tpk / $t14" | bc -l)" "$qrz9" "$(echo "$qrz9 / $z14" | bc -l)" "$tpk9" \
    "$(echo "$tpk9 / $t14" | bc -l)" "$tun" "$tt"
done
echo
echo "x b14, x b16: pkqrz's archive size divided by compress's; t: seconds, best of 3;"
echo "x t: pkqrz's packing time divided by compress -b14's"
echo "(t unZ: uncompress.real -c of the whole set compressed as one file with -b14;"
echo " t -t: pkqrz -t on the archive, expanding every member in memory)"
