#!/usr/bin/env bash
# Builds the form-layer demo (x86_64) and runs it under Wine on a virtual
# display, in the project's own Wine prefix (scripts/wine_prefix.sh). It shows
# a small category form and the colour dialog and leaves their pictures in
# out/forms_demo.png and out/colour_dialog.png.
# BUILD may name another configured build folder (default build/x86_64).
set -euo pipefail
cd "$(dirname "$0")/.."
yolm_root=$(pwd)
bash scripts/setup.sh
build=${BUILD:-build/x86_64}
bash scripts/configure.sh x86_64 "$build"
cmake --build "$build" --target forms_demo
mkdir -p out
rm -f out/forms_demo.png out/colour_dialog.png
. scripts/wine_prefix.sh
wine_prefix_ready
out=$(winepath -w "$(pwd)/out")
exe=$(find "$build" -name forms_demo.exe -newer forms/demo/forms_demo.cpp | head -n 1)
[ -n "$exe" ] || { echo "forms_demo.exe not found under $build" >&2; exit 1; }
if [ -n "${DISPLAY:-}" ]; then
  wine "$exe" "$out"
else
  wine_on_virtual_display wine "$exe" "$out"
fi
ls -l out/forms_demo.png out/colour_dialog.png
