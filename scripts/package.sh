#!/usr/bin/env bash
# Installs what is missing, builds Korvalo with Debian's build flags (hardening included) and
# makes the Debian package korvalo_VERSION_ARCH.deb at the top of the repository.
# Usage: package.sh [build folder, default build-package]
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh package
dir=${1:-build-package}

# Debian's compiler and linker flags: optimised, fortified, stack-protected, full RELRO.
flags=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)
eval "$flags"
export CFLAGS="$CPPFLAGS $CFLAGS" CXXFLAGS="$CPPFLAGS $CXXFLAGS"  # CMake reads no CPPFLAGS
# A game's programs go to /usr/games in Debian.
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
  -DKORVALO_BUILD_TESTS=OFF -DKORVALO_BUILD_BENCH=OFF >/dev/null
cmake --build "$dir" -j"$(nproc)" --target korvalo korvalo-engine korvalo_install_data
rm -f "$dir"/korvalo_*.deb
(cd "$dir" && cpack -G DEB >cpack.log 2>&1) || { cat "$dir/cpack.log"; exit 1; }
deb=$(ls "$dir"/korvalo_*.deb)
cp "$deb" .
basename "$deb"
