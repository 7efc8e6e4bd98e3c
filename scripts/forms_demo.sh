#!/usr/bin/env bash
# Builds the form-layer demo (x86_64) and runs it under Wine on a virtual
# display. It shows a small category form and the colour dialog and leaves
# their pictures in out/forms_demo.png and out/colour_dialog.png.
# BUILD may name another configured build folder (default build/x86_64).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=${BUILD:-build/x86_64}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-x86_64.cmake >/dev/null
fi
cmake --build "$build" --target forms_demo
mkdir -p out
rm -f out/forms_demo.png out/colour_dialog.png
export WINEDEBUG=-all
out=$(winepath -w "$(pwd)/out")
exe=$(find "$build" -name forms_demo.exe -newer forms/demo/forms_demo.cpp | head -n 1)
[ -n "$exe" ] || { echo "forms_demo.exe not found under $build" >&2; exit 1; }
if [ -n "${DISPLAY:-}" ]; then
  wine "$exe" "$out"
else
  # A Wine server left from another display cannot open windows on this one.
  wineserver -k 2>/dev/null || true
  xvfb-run -a -s "-screen 0 1280x1024x24" wine "$exe" "$out"
  wineserver -k 2>/dev/null || true
fi
ls -l out/forms_demo.png out/colour_dialog.png
