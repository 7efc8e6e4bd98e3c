#!/usr/bin/env bash
# Runs the plug-in in the simulated host: the 64-bit host from dist/ with the
# 64-bit plug-in, on the bundled model (data/demo; the sample 4walls1floorSite
# model when no bundled one is there: in ../shared/fixtures beside the clone,
# or in the folder YOLM_FIXTURES_DIR names), driven by scripts/demo.script, whose
# first line is replaced by the "open" of that model.
# Screenshots, the state dump and the host's messages land in out/.
set -euo pipefail
cd "$(dirname "$0")/.."
export WINEDEBUG=-all

host=dist/qwenta_host_x64.exe
# Wine's 64-bit loader runs the 64-bit host directly (the generic wine would
# start the 32-bit loader and hand the program over).
wine64=wine
[ -x /usr/lib/wine/wine64 ] && wine64=/usr/lib/wine/wine64
plugin=dist/plugins_x64/yolm.dll
for f in "$host" "$plugin"; do
  [ -f "$f" ] || { echo "demo: $f is missing; run make dist" >&2; exit 1; }
done

model=$(find dist/models -maxdepth 1 -name '*.ifc' 2>/dev/null | sort | head -n 1 || true)
[ -n "$model" ] || model="${YOLM_FIXTURES_DIR:-../shared/fixtures}/ifc/4walls1floorSite.ifc"
[ -f "$model" ] || { echo "demo: no model to open" >&2; exit 1; }

rm -rf out && mkdir -p out
# The first line of the script stands for the model; line numbers in the
# host's messages are those of scripts/demo.script.
{ echo "open \"$model\""; tail -n +2 scripts/demo.script; } > out/demo.script
echo "demo: $host with $plugin on $model"
status=0
wineserver -k 2>/dev/null || true  # a server left from another display cannot open windows here
xvfb-run -a -s "-screen 0 1280x1024x24" timeout 300 \
  "$wine64" "$host" --plugin "$plugin" --script out/demo.script 2> >(tee out/host_messages.txt >&2) || status=$?
wineserver -k 2>/dev/null || true  # bound to the display that just ended
if [ "$status" -ne 0 ]; then
  echo "demo: the host ended with $status (see out/host_messages.txt)" >&2
  exit "$status"
fi
echo "demo: done; in out/:"
ls -1 out
