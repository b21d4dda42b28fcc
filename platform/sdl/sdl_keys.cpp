// Key translation for the desktop host: letters, digits, Escape, Enter, F1-F12, the arrows,
// Backspace, Delete, Insert, Tab and Space, and the Ctrl, Shift and Alt modifiers.
#include "platform/sdl/sdl_keys.h"

#include "platform/host.h"

UINT VirtualKeyFor(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<UINT>('A' + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<UINT>('0' + (key - SDLK_0));
  // F1 to F12 are neighbours in both numberings.
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<UINT>(VK_F1 + (key - SDLK_F1));
  switch (key) {
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_UP: return VK_UP;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_TAB: return VK_TAB;
    case SDLK_SPACE: return VK_SPACE;
    default: return 0;
  }
}

int HostModifiersFor(Uint16 sdlMods) {
  return ((sdlMods & KMOD_CTRL) ? HostEvent::Ctrl : 0) |
         ((sdlMods & KMOD_SHIFT) ? HostEvent::Shift : 0) |
         ((sdlMods & KMOD_ALT) ? HostEvent::Alt : 0);
}
