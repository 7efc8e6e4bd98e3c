#!/usr/bin/env bash
# Runs the plug-in's benchmark of each build under Wine on a virtual display
# and prints its table. Arguments: the model sizes (default 10^4, 10^5, 10^6).
set -euo pipefail
cd "$(dirname "$0")/.."
export WINEDEBUG=-all
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi
wineserver -k 2>/dev/null || true  # a server left from another display cannot open windows here
status=0
for a in i686 x86_64; do
  loader=wine
  # Wine's 64-bit loader runs 64-bit programs directly.
  [ "$a" = x86_64 ] && [ -x /usr/lib/wine/wine64 ] && loader=/usr/lib/wine/wine64
  echo "=== plug-in benchmark, $a build ==="
  "$loader" "build/$a/bin/plugin_bench.exe" "$@" || status=1
done
wineserver -k 2>/dev/null || true  # bound to the display that just ended
exit $status
