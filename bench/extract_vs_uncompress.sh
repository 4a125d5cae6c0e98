#!/usr/bin/env bash
# Times upqrz extracting a 64 MiB text member and a 64 MiB binary member
# into a file against ncompress's decoder writing the same content from a
# `compress -b14` file (`uncompress.real -c F.Z > FILE`), in paired runs: each
# run times both, one right after the other (the order alternating), and the
# ratio upqrz / uncompress of every pair is taken; the median of RUNS pairs
# is reported (default 11), with the progress display on the in-memory
# screen (QRZ_SCREEN=virtual) and with none (QRZ_SCREEN=none; standard output
# is not a terminal either way). Then upqrz's peak memory for a 1 MB and a
# 1 GB archive.
#   bench/extract_vs_uncompress.sh [BUILD_DIR]     (default build/bench)
# Settings: RUNS (pairs per case), UPQRZ and PKQRZ (other binaries, say
# those of an earlier build, to compare in the same sitting), MEMORY=0 (skip
# the peak memory part, which packs a 1 GB archive).
set -euo pipefail
build=${1:-build/bench}
upqrz=$(realpath "${UPQRZ:-$build/upqrz/upqrz}")
pkqrz=$(realpath "${PKQRZ:-$build/tools/pkqrz}")
runs=${RUNS:-11}
command -v compress >/dev/null && command -v uncompress.real >/dev/null ||
  { echo "ncompress is needed (apt-get install ncompress)"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
size=$((64 * 1024 * 1024))

# Real text and real binaries from this machine, repeated up to 64 MiB.
fill() {  # fill OUTPUT FILE...
  local out=$1; shift
  : > "$out"
  while [ "$(stat -c %s "$out")" -lt $size ]; do
    for f in "$@"; do cat "$f" >> "$out" 2>/dev/null || true; done
  done
  truncate -s $size "$out"
}
mapfile -t texts < <(find /usr/include /usr/share/common-licenses -type f -size +1k 2>/dev/null | sort | head -4000)
mapfile -t binaries < <(find /usr/bin /usr/lib/x86_64-linux-gnu -maxdepth 1 -type f -size +20k 2>/dev/null | sort | head -400)
fill "$work/TEXT.DAT" "${texts[@]}"
fill "$work/BINARY.DAT" "${binaries[@]}"

# seconds CMD...: wall time of one run.
seconds() {
  local start=$EPOCHREALTIME
  "$@" >/dev/null
  echo "$EPOCHREALTIME - $start" | bc -l
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

cd "$work"
mkdir -p out
printf '%-7s %-8s %10s %10s %10s %10s %8s\n' content screen "qrz bytes" "Z bytes" "upqrz s" "unZ s" ratio
for name in TEXT BINARY; do
  "$pkqrz" "$name.qrz" "$name.DAT" >/dev/null
  compress -b14 -c "$name.DAT" > "$name.DAT.Z"
  for screen in virtual none; do
    QRZ_SCREEN=$screen "$upqrz" "$name" -path out >/dev/null
    cmp -s "out/$name.DAT" "$name.DAT" || { echo "upqrz output differs for $name"; exit 1; }
    : > times
    for i in $(seq "$runs"); do
      if [ $((i % 2)) = 1 ]; then
        tu=$(seconds env QRZ_SCREEN=$screen "$upqrz" "$name" -path out)
        tz=$(seconds sh -c "uncompress.real -c $name.DAT.Z > $name.OUT")
      else
        tz=$(seconds sh -c "uncompress.real -c $name.DAT.Z > $name.OUT")
        tu=$(seconds env QRZ_SCREEN=$screen "$upqrz" "$name" -path out)
      fi
      echo "$tu $tz $(echo "$tu / $tz" | bc -l)" >> times
    done
    printf '%-7s %-8s %10d %10d %10.3f %10.3f %8.3f\n' "$name" "$screen" "$(stat -c %s "$name.qrz")" \
      "$(stat -c %s "$name.DAT.Z")" "$(cut -d' ' -f1 times | median)" "$(cut -d' ' -f2 times | median)" \
      "$(cut -d' ' -f3 times | median)"
  done
  rm -f "out/$name.DAT" "$name.OUT"
done
echo "(ratio: median over $runs pairs of upqrz time / uncompress time; below 1 means upqrz is faster)"

[ "${MEMORY:-1}" = 0 ] && exit 0
# Peak memory: the same for a small and a large archive.
head -c 1000000 TEXT.DAT > SMALL.DAT
"$pkqrz" small.qrz SMALL.DAT >/dev/null
for i in $(seq 16); do cat TEXT.DAT; done > LARGE.DAT
"$pkqrz" large.qrz LARGE.DAT >/dev/null
rm -f LARGE.DAT
for archive in small large; do
  /usr/bin/time -f "$archive.qrz ($(stat -c %s $archive.qrz) bytes): peak memory %M kB" \
    env QRZ_SCREEN=none "$upqrz" "$archive" -path out >/dev/null
  rm -f out/*
done
