// The desktop keyboard's keys as the handheld's virtual-key codes.
#pragma once

#include <SDL.h>

#include "platform/core/win_types.h"

// 0 for a key the game platform has no code for.
UINT VirtualKeyFor(SDL_Keycode key);
// SDL's modifier state as HostEvent::Ctrl | Shift | Alt | System.
int HostModifiersFor(Uint16 sdlMods);
