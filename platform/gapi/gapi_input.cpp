// The key list (which desktop keys stand for the handheld's game keys) and the game input API.
#include <atomic>

#include "platform/gapi/gapi.h"

namespace {
std::atomic<int> g_inputOpenCount{0};
}  // namespace

CGapiInput::CGapiInput() = default;

CGapiInput::~CGapiInput() = default;

HRESULT CGapiInput::GetKeyList(GDKEYLIST* keys) {
  if (keys == nullptr) return GDERR_INVALIDPARAMS;
  keys->vkUp = VK_UP;
  keys->vkDown = VK_DOWN;
  keys->vkLeft = VK_LEFT;
  keys->vkRight = VK_RIGHT;
  keys->vkStart = VK_RETURN;
  keys->vkClose = VK_ESCAPE;
  keys->vkA = 'A';
  keys->vkB = 'B';
  return GD_OK;
}

int GXOpenInput() {
  ++g_inputOpenCount;
  return 1;
}

int GXCloseInput() {
  // A close without an open has nothing to give back.
  int open = g_inputOpenCount.load();
  while (open > 0 && !g_inputOpenCount.compare_exchange_weak(open, open - 1)) {
  }
  return 1;
}

int GXInputOpenCount() { return g_inputOpenCount.load(); }
