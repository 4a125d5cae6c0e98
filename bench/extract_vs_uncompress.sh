#!/usr/bin/env bash
# Times upqrz extracting a 64 MB text member and a 64 MB binary member (with
# the progress display on the in-memory screen) against ncompress's decoder
# writing the same content from a `compress -b14` file, and reports the
# ratio of the best of five runs. Also reports upqrz's peak memory for a
# small and a large archive.
#   bench/extract_vs_uncompress.sh [BUILD_DIR]     (default build/bench)
set -euo pipefail
build=${1:-build/bench}
upqrz=$(realpath "$build/upqrz/upqrz")
pkqrz=$(realpath "$build/tools/pkqrz")
command -v compress >/dev/null && command -v uncompress.real >/dev/null ||
  { echo "ncompress is needed (apt-get install ncompress)"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
size=$((64 * 1024 * 1024))

# Real text and real binaries from this machine, repeated up to 64 MB.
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

best() {  # best CMD...: best wall time of five runs, in seconds
  local best=999999 t
  for _ in 1 2 3 4 5; do
    local start=$(date +%s.%N)
    "$@" >/dev/null
    local end=$(date +%s.%N)
    t=$(echo "$end - $start" | bc)
    if (( $(echo "$t < $best" | bc) )); then best=$t; fi
  done
  echo "$best"
}

cd "$work"
mkdir -p out
printf '%-8s %12s %12s %14s %8s\n' content "qrz bytes" "Z bytes" "upqrz s" ratio
for name in TEXT BINARY; do
  "$pkqrz" "$name.qrz" "$name.DAT" >/dev/null
  compress -b14 -c "$name.DAT" > "$name.DAT.Z"
  tu=$(best env QRZ_SCREEN=virtual "$upqrz" "$name" -path out)
  cmp -s "out/$name.DAT" "$name.DAT" || { echo "upqrz output differs for $name"; exit 1; }
  tz=$(best sh -c "uncompress.real -c $name.DAT.Z > $name.OUT")
  printf '%-8s %12d %12d %7.3f/%-6.3f %7.2fx\n' "$name" "$(stat -c %s "$name.qrz")" \
    "$(stat -c %s "$name.DAT.Z")" "$tu" "$tz" "$(echo "$tz / $tu" | bc -l)"
done
echo "(ratio: uncompress time / upqrz time; above 1 means upqrz is faster)"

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
