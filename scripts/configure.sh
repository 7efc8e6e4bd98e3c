#!/usr/bin/env bash
# configure.sh <arch> [build folder]
# Makes the build folder of one architecture (default build/<arch>) ready for
# `cmake --build`: Ninja and the architecture's toolchain file. The toolchain
# file is given to a new folder only; CMake keeps it in the folder's cache (and
# warns when it is given again). A configured folder is left to `cmake --build`,
# which configures again by itself when a CMake file has changed.
set -euo pipefail
cd "$(dirname "$0")/.."
arch=$1
build=${2:-build/$arch}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="cmake/toolchain-$arch.cmake" >/dev/null
elif [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" >/dev/null  # a configure that stopped half-way
fi
