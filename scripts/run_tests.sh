#!/usr/bin/env bash
# Runs the CTest suites of the given builds under Wine on a virtual X display,
# in the project's own Wine prefix (scripts/wine_prefix.sh), and prints one
# summary line per build. Fails if any build has a failing test.
set -u
cd "$(dirname "$0")/.."
yolm_root=$(pwd)
. scripts/wine_prefix.sh
archs=("$@")
[ ${#archs[@]} -gt 0 ] || archs=(i686 x86_64)

run() {
  wine_prefix_ready
  # Start Wine's server and services first, with no test's output attached,
  # so that the tests do not pay for them. (Should services start again under
  # a test, they hold only its output file: see wine_test.sh.)
  wine_prefix_stop
  wineserver -p >/dev/null 2>&1 </dev/null || true
  wineboot >/dev/null 2>&1 </dev/null || true
  local status=0 summary=()
  for a in "${archs[@]}"; do
    echo "=== tests of the $a build ==="
    if ctest --test-dir "build/$a" --output-on-failure -j 4; then
      summary+=("$a: all tests passed")
    else
      summary+=("$a: FAILED"); status=1
    fi
  done
  printf '%s\n' "${summary[@]}"
  wine_prefix_stop
  return $status
}

# Windows need a display: the tests run on a virtual one of their own.
own_virtual_display "$0" "${archs[@]}"
run
