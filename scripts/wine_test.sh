#!/bin/sh
# wine_test.sh <wine loader> <test program> [arguments...]
# Runs one test program under Wine for CTest, in the project's own Wine prefix
# (see wine_prefix.sh; created on first use), so that a ctest run by hand
# uses it as well. The program writes into a file, which is copied to CTest
# once the program has ended: Wine's services, started by whichever Wine
# program comes first on a server, inherit that program's output, and would
# keep CTest's pipe open (and CTest waiting) long after the test itself ended.
yolm_root=$(cd "$(dirname "$0")/.." && pwd) || exit 1
. "$yolm_root/scripts/wine_prefix.sh"
wine_prefix_ready || exit 1
out=$(mktemp) || exit 1
"$@" >"$out" 2>&1 </dev/null
status=$?
cat "$out"
rm -f "$out"
exit $status
