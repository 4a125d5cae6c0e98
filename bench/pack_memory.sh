#!/usr/bin/env bash
# pkqrz's peak memory (maximum resident set, GNU time's %M) for one member of
# 64 MiB, 256 MiB and 1 GiB, on all the process's cores and on one
# (`taskset -c 0`), beside the bound it is meant to keep: 64 MB and 8 MB per
# thread coding parts (one per core). The members are the C headers under
# /usr/include and the programs in /usr/bin, 8 MiB of each by turns (the
# first 64 MiB of each, then again), so that every member holds both and
# its parts clear as on real kits.
#   bench/pack_memory.sh [BUILD_DIR]     (default build/bench)
# Settings: PKQRZ (another pkqrz, say an earlier build's), SIZES (in MiB,
# default "64 256 1024"), WORK (a folder for the inputs, default a new one
# under /tmp; they are removed at the end).
set -euo pipefail
build=${1:-build/bench}
pkqrz=$(realpath "${PKQRZ:-$build/tools/pkqrz}")
[ -x "$pkqrz" ] || { echo "no $pkqrz: cmake --preset bench && cmake --build --preset bench" >&2; exit 1; }
sizes=${SIZES:-64 256 1024}
work=$(mktemp -d "${WORK:-/tmp}/pack_memory.XXXXXX")
trap 'rm -rf "$work"' EXIT
piece=$((64 * 1024 * 1024))

find /usr/include -type f -name '*.h' -print0 | sort -z | xargs -0 cat 2>/dev/null | head -c $piece >"$work/text" || true
find /usr/bin -maxdepth 1 -type f -size +100k -print0 | sort -z | xargs -0 cat 2>/dev/null | head -c $piece >"$work/bin" || true

# The two by turns, 8 MiB at a time: 128 MiB.
for ((i = 0; i < 8; i++)); do
  for set in text bin; do dd if="$work/$set" bs=8M skip=$i count=1 status=none; done
done >"$work/mix"
rm -f "$work/text" "$work/bin"

# member MIB: the member file of that many MiB, the mix over and over.
member() {
  local out=$work/MEMBER.DAT
  while cat "$work/mix" 2>/dev/null; do :; done | head -c $(($1 * 1024 * 1024)) >"$out" || true
  echo "$out"
}

cores=$(nproc)
printf '%-9s %-6s %8s %12s %12s %8s\n' member cores threads 'peak kB' 'bound kB' seconds
for mib in $sizes; do
  file=$(member "$mib")
  for run in all one; do
    if [ $run = all ]; then threads=$cores; prefix=(); else threads=1; prefix=(taskset -c 0); fi
    bound=$(((64 + 8 * threads) * 1000))
    /usr/bin/time -f '%M %e' -o "$work/time" "${prefix[@]}" "$pkqrz" "$work/m.qrz" "$file" </dev/null
    read -r peak seconds <"$work/time"
    printf '%-9s %-6s %8d %12d %12d %8s\n' "${mib} MiB" $run "$threads" "$peak" "$bound" "$seconds"
    rm -f "$work/m.qrz"
  done
  rm -f "$file"
done
echo "(peak kB: GNU time's maximum resident set; bound: 64 MB + 8 MB per thread)"
