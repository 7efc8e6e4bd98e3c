#!/usr/bin/env bash
# Lays out dist/ as the host expects to find the plug-in: the 32-bit DLL in
# plugins/, the 64-bit DLL in plugins_x64/, and the data folder beside the
# 32-bit one (the 64-bit build finds it by dropping "_x64" from its folder).
set -euo pipefail
cd "$(dirname "$0")/.."
rm -rf dist
mkdir -p dist/plugins/yolm_data dist/plugins_x64
cp build/i686/bin/yolm.dll dist/plugins/yolm.dll
cp build/x86_64/bin/yolm.dll dist/plugins_x64/yolm.dll
if [ -d data ]; then
  find data -maxdepth 1 -type f -exec cp {} dist/plugins/yolm_data/ \;
fi
for a in i686 x86_64; do
  suffix=""; [ "$a" = x86_64 ] && suffix="_x64"
  [ -f build/$a/bin/qwenta_host.exe ] && cp build/$a/bin/qwenta_host.exe dist/qwenta_host$suffix.exe
done
if [ -d data/demo ]; then
  mkdir -p dist/models && cp -r data/demo/. dist/models/
fi
echo "dist/ laid out:"; find dist -maxdepth 2 | sort
