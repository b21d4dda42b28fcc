// The handheld's screen as the window system keeps it. The render thread submits each finished
// frame here; the window's thread takes the newest one, puts any open dialog over it and presents.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/screen_size.h"
#include "platform/core/win_types.h"

// Any thread: keeps the frame under the screen's lock and wakes the window's thread (one
// coalesced wake-up however many frames arrive before it runs). A frame with the same pixels as
// the one kept before it changes nothing and wakes nobody: a game at rest draws the same picture
// thirty times a second.
void Screen_SubmitFrame(const uint32_t* pixels, int width, int height);
// Window's thread: copies the newest submitted frame into out (kScreenWidth x kScreenHeight).
// Returns false when no frame that differs from the one before it was submitted since the last
// call.
bool Screen_TakeFrame(std::vector<uint32_t>* out);
// The number of frames submitted so far, the same ones included (for tests and figures).
uint64_t Screen_FrameCount();
// Forgets the frames (a new application run in the same process, as tests do).
void Screen_Reset();
