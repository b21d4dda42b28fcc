#!/usr/bin/env bash
# Installs the Debian packages that are missing for building and playing Korvalo ("game"), for
# building the browser version ("web"), for making its Debian package as well ("package"), or
# for building and running every test, the package's checks and the browser version's tests in
# Chromium included ("test").
# Usage: setup.sh [game | web | package | test], game unless given
set -euo pipefail

what=${1:-game}
case $what in
  game | web | package | test) ;;
  *)
    echo "setup.sh: unknown mode '$what' (game, web, package or test)" >&2
    exit 2
    ;;
esac
packages=(build-essential cmake pkg-config libstb-dev gettext python3)
# The desktop's panel finds its fonts through fontconfig: DejaVu Sans for Latin and Cyrillic,
# Noto Sans CJK for Japanese, Korean and Chinese.
[ "$what" = web ] || packages+=(libsdl2-dev libx11-dev libspeechd-dev libfontconfig-dev
  fonts-dejavu-core fonts-noto-cjk libgtest-dev libbenchmark-dev)
if [ "$what" = package ] || [ "$what" = test ]; then
  packages+=(dpkg-dev)
fi
if [ "$what" = test ]; then
  packages+=(xvfb xauth xdotool x11-utils imagemagick desktop-file-utils appstream lintian chromium
    speech-dispatcher
    clang-format shellcheck git)
fi
if [ "$what" = web ] || [ "$what" = test ]; then
  # esbuild bundles the page's modules into the page's one script.
  packages+=(emscripten esbuild)
  # zopflipng packs the browser's images smaller, with the same pixels.
  packages+=(zopfli)
  # Node.js and npm from Debian unless the machine already has them from elsewhere.
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ "${#missing[@]}" -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
"${as_root[@]}" apt-get update -qq
# Through env, as sudo would drop the setting from its own environment.
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
