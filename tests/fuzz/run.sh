#!/usr/bin/env bash
# Runs each fuzz target for a given time, all at once (one process each),
# and reports its executions and findings.
#
#   cmake --preset fuzz && cmake --build --preset fuzz
#   tests/fuzz/run.sh SECONDS [TARGET...]      (default: every target)
#
# Settings: QRZ_FUZZ_BUILD (default build/fuzz), QRZ_FUZZ_FLAGS (more
# libFuzzer options). Each target's corpus grows in BUILD/fuzz-corpus/NAME,
# starting from tests/fuzz/seeds/NAME and tests/fuzz/regressions/NAME; inputs
# that crash, leak, hang or trip a sanitizer land in BUILD/fuzz-findings/NAME,
# the log in BUILD/fuzz-logs/NAME.log. A finding is fixed and its input kept
# in tests/fuzz/regressions/NAME, which the normal test suite replays.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${QRZ_FUZZ_BUILD:-build/fuzz}
seconds=${1:?usage: tests/fuzz/run.sh SECONDS [TARGET...]}
shift
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for d in "$here"/seeds/*/; do targets+=("$(basename "$d")"); done
fi

# Longest input per target: archives need room for a directory and streams.
max_len() {
  case $1 in
    archive) echo 8192 ;;
    *) echo 4096 ;;
  esac
}

pids=()
for t in "${targets[@]}"; do
  program="$build/tests/fuzz/fuzz_$t"
  [ -x "$program" ] || { echo "no $program: cmake --preset fuzz && cmake --build --preset fuzz" >&2; exit 1; }
  corpus="$build/fuzz-corpus/$t" findings="$build/fuzz-findings/$t"
  mkdir -p "$corpus" "$findings" "$build/fuzz-logs"
  # A target without findings yet has no regressions folder.
  inputs=("$corpus" "$here/seeds/$t")
  [ -d "$here/regressions/$t" ] && inputs+=("$here/regressions/$t")
  # A run goes on after a finding (-fork with -ignore_crashes), so that one
  # fault does not hide the next; each finding is kept as a file.
  # shellcheck disable=SC2086
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$program" "${inputs[@]}" \
    -max_total_time="$seconds" -max_len="$(max_len "$t")" -timeout=30 -rss_limit_mb=4096 \
    -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    -artifact_prefix="$findings/" -print_final_stats=1 ${QRZ_FUZZ_FLAGS:-} \
    > "$build/fuzz-logs/$t.log" 2>&1 &
  pids+=($!)
done
status=0
for p in "${pids[@]}"; do wait "$p" || status=1; done

printf '%-10s %14s %9s %8s\n' target executions corpus findings
for t in "${targets[@]}"; do
  log="$build/fuzz-logs/$t.log"
  # -fork prints cumulative "#N ... exec/s" lines; the last one counts.
  runs=$(grep -oE '^#[0-9]+' "$log" | tail -1 | tr -d '#')
  found=$(find "$build/fuzz-findings/$t" -type f | wc -l)
  printf '%-10s %14s %9s %8s\n' "$t" "${runs:-?}" "$(find "$build/fuzz-corpus/$t" -type f | wc -l)" "$found"
done
exit $status
