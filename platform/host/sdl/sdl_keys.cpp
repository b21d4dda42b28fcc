// Key translation for the desktop host: letters, digits, Escape, Enter, F1-F12, the arrows,
// Backspace, Delete, Insert, Tab and Space, and the Ctrl, Shift, Alt and system-key modifiers.
#include "platform/host/sdl/sdl_keys.h"

#include "platform/host/host.h"

namespace {
struct NamedKey {
  SDL_Keycode sdl;
  UINT virtualKey;
};
const NamedKey kNamedKeys[] = {
    {SDLK_ESCAPE, VK_ESCAPE}, {SDLK_RETURN, VK_RETURN},  {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_LEFT, VK_LEFT},     {SDLK_RIGHT, VK_RIGHT},    {SDLK_UP, VK_UP},
    {SDLK_DOWN, VK_DOWN},     {SDLK_BACKSPACE, VK_BACK}, {SDLK_DELETE, VK_DELETE},
    {SDLK_INSERT, VK_INSERT}, {SDLK_TAB, VK_TAB},        {SDLK_SPACE, VK_SPACE},
};
}  // namespace

UINT VirtualKeyFor(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<UINT>('A' + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<UINT>('0' + (key - SDLK_0));
  // F1 to F12 are neighbours in both numberings.
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<UINT>(VK_F1 + (key - SDLK_F1));
  for (const NamedKey& named : kNamedKeys) {
    if (named.sdl == key) return named.virtualKey;
  }
  return 0;
}

int HostModifiersFor(Uint16 sdlMods) {
  return ((sdlMods & KMOD_CTRL) ? HostEvent::Ctrl : 0) |
         ((sdlMods & KMOD_SHIFT) ? HostEvent::Shift : 0) |
         ((sdlMods & KMOD_ALT) ? HostEvent::Alt : 0) |
         ((sdlMods & KMOD_GUI) ? HostEvent::System : 0);
}
