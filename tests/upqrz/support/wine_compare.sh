# What the comparisons of a Windows program under Wine with its Linux build
# share (sourced): the skip when the Linux build lacks what is compared, a
# scratch folder, the count of differences, and one time zone for both.

# need_linux_build WHAT PATH...: skips the test (exit 77) unless every PATH
# exists.
need_linux_build() {
  local what=$1
  shift
  for path in "$@"; do
    if [ ! -e "$path" ]; then
      echo "skipped: the Linux build has no $what ($path); run cmake --workflow --preset default first"
      exit 77
    fi
  done
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# Both turn DOS times into host times in one zone, five hours west of UTC,
# so that a time-zone slip shows.
export TZ=EST5

# finish PROGRAM TEXT: the verdict, from the count of differences.
finish() {
  if [ "$failures" -gt 0 ]; then
    echo "$failures differences between $1.exe and $1"
    exit 1
  fi
  echo "$2"
}
