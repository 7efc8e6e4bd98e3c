#!/usr/bin/env bash
# Installs what building and testing need on a Debian 12 machine: the MinGW-w64
# cross compilers, Wine (64- and 32-bit), Xvfb, CMake, Ninja and GoogleTest's
# sources. Safe to run again: it does nothing when everything is there.
# The project's Wine prefix is made by the first script that runs Wine
# (scripts/wine_prefix.sh).
set -euo pipefail

need=()
have_cmd() { command -v "$1" >/dev/null 2>&1; }
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

for p in cmake ninja-build make mingw-w64 g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix \
         googletest wine wine64 xvfb xauth; do
  have_pkg "$p" || need+=("$p")
done
have_pkg wine32:i386 || need+=("wine32:i386")

if [ ${#need[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $SUDO dpkg --add-architecture i386
  fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}"
fi
