#!/usr/bin/env bash
# What a built program carries.
#   engine BINARY: the engine tool links neither SDL nor a window system library, and holds no
#                  code of the platform (window system, graphics library, hosts, kept games).
#   game BINARY:   the shipped game holds no test-only code: no capture host, test kernel, test
#                  probes, PNG writer, temporary folders or reference engine.
# Neither ships test-only code.
# Each also looks for one symbol that must be there, so a stripped binary cannot pass unseen.
set -euo pipefail
kind=$1
binary=$2

symbols=$(nm -C "$binary")
fail() {
  echo "$binary: $*"
  exit 1
}
must_have() { grep -q -- "$1" <<<"$symbols" || fail "no symbol matching '$1' (stripped?)"; }
test_code='CCaptureHost|CTestKernel|GameProbe|FrameDriver|TestHook|WritePng|stbi_write|baseline::|TempFolder'
must_not_have() {
  local found
  found=$(grep -E -- "$1" <<<"$symbols" | head -5 || true)
  [ -z "$found" ] || fail "holds what it must not:"$'\n'"$found"
}

case $kind in
  engine)
    must_have 'CBoard::'
    libraries=$(ldd "$binary")
    if grep -Ei 'libSDL|libX11|libxcb|libwayland|libGL|libEGL|libvulkan|libdrm' <<<"$libraries"; then
      fail "links a window system or SDL"
    fi
    must_not_have 'SDL_|CWnd|CWinApp|CGapi|IHost|Screen_|GameStore|CGameKeeper'
    must_not_have "$test_code"
    ;;
  game)
    must_have 'CGame::RenderFrame'
    must_not_have "$test_code"
    ;;
  *)
    fail "unknown kind '$kind' (engine or game)"
    ;;
esac
echo "$binary: as it should be"
