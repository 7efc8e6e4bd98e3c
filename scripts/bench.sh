#!/usr/bin/env bash
# Runs the plug-in's benchmark of each build under Wine on a virtual display,
# in the project's own Wine prefix (scripts/wine_prefix.sh), and prints its
# table. Arguments: the model sizes (default 10^4, 10^5, 10^6).
set -euo pipefail
cd "$(dirname "$0")/.."
yolm_root=$(pwd)
. scripts/wine_prefix.sh
own_virtual_display "$0" "$@"
wine_prefix_ready
wine_prefix_stop
status=0
for a in i686 x86_64; do
  loader=wine
  # Wine's 64-bit loader runs 64-bit programs directly.
  [ "$a" = x86_64 ] && [ -x /usr/lib/wine/wine64 ] && loader=/usr/lib/wine/wine64
  echo "=== plug-in benchmark, $a build ==="
  "$loader" "build/$a/bin/plugin_bench.exe" "$@" || status=1
done
wine_prefix_stop
exit $status
