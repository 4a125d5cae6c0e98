#!/usr/bin/env bash
# Times upqrz extracting archives of many one-byte members into one empty
# folder: 2,000, 16,384 and 65,535 members (the most a directory holds),
# packed by pkqrz. For each count it reports the median wall time over RUNS
# runs (default 3), the peak memory (GNU time) and the time per 1,000
# members, and at the end how the time grows from the second count to the
# last: the members' work is the same each, so the ratio of the times
# should be about the ratio of the counts (4 from 16,384 to 65,535).
#   bench/extract_many_members.sh [BUILD_DIR]     (default build/bench)
# Settings: RUNS (runs per count), UPQRZ and PKQRZ (other binaries, say
# those of an earlier build, to compare in the same sitting), LIMIT
# (seconds a run may take before it is stopped and reported as not
# finished; default 300), COUNTS (the member counts, blank-separated).
set -euo pipefail
build=${1:-build/bench}
upqrz=$(realpath "${UPQRZ:-$build/upqrz/upqrz}")
pkqrz=$(realpath "${PKQRZ:-$build/tools/pkqrz}")
runs=${RUNS:-3}
limit=${LIMIT:-300}
read -r -a counts <<< "${COUNTS:-2000 16384 65535}"
[ -x /usr/bin/time ] || { echo "GNU time is needed (apt-get install time)"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

largest=0
for count in "${counts[@]}"; do
  if [ "$count" -gt "$largest" ]; then largest=$count; fi
done
mkdir in
names=()
for i in $(seq "$largest"); do
  printf -v name 'M%05d.DAT' "$i"
  printf x > "in/$name"
  names+=("$name")
done

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

printf '%9s %10s %10s %16s\n' members "wall s" "peak kB" "s per 1000"
declare -A seconds
for count in "${counts[@]}"; do
  (cd in && "$pkqrz" "../many$count.qrz" "${names[@]:0:$count}" >/dev/null)
  : > times
  peak=0
  finished=1
  for run in $(seq "$runs"); do
    rm -rf out && mkdir out
    sync  # so that writing back the run before does not weigh on this one
    start=$EPOCHREALTIME
    if ! timeout "$limit" /usr/bin/time -f %M -o measured \
        env QRZ_SCREEN=none "$upqrz" "many$count" -path out >/dev/null; then
      finished=0
      break
    fi
    echo "$EPOCHREALTIME - $start" | bc -l >> times
    [ "$(find out -type f | wc -l)" = "$count" ] || { echo "upqrz left other than $count files"; exit 1; }
    kilobytes=$(tail -n 1 measured)
    if [ "$kilobytes" -gt "$peak" ]; then peak=$kilobytes; fi
  done
  if [ $finished = 0 ]; then
    printf '%9d %10s %10s %16s\n' "$count" "> $limit" - -
    continue
  fi
  wall=$(median < times)
  seconds[$count]=$wall
  printf '%9d %10.2f %10d %16.4f\n' "$count" "$wall" "$peak" "$(echo "$wall * 1000 / $count" | bc -l)"
done
rm -rf out

if [ ${#counts[@]} -ge 2 ]; then
  before=${counts[-2]}
  last=${counts[-1]}
  if [ -n "${seconds[$before]:-}" ] && [ -n "${seconds[$last]:-}" ]; then
    printf 'time for %d members / time for %d: %.2f (counts %.2f)\n' "$last" "$before" \
      "$(echo "${seconds[$last]} / ${seconds[$before]}" | bc -l)" "$(echo "$last / $before" | bc -l)"
  fi
fi
