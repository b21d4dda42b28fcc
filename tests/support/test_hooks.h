// Switches by which tests make the platform fail in the ways the game must survive.
#pragma once

#include <atomic>

#include "platform/core/win_types.h"

struct PlatformTestHooks {
  std::atomic<int> flipLostCount{0};       // next N Flip calls return GDERR_BACKBUFFERLOST
  std::atomic<int> timerDueCount{0};       // next N WaitForNextFrame calls return GDINFO_FRAMEDUE
  std::atomic<int> keyListFailCount{0};    // next N GetKeyList calls return a negative code
  std::atomic<int> threadCreateFailCount{0};  // next N CreateThread calls fail
  std::atomic<bool> noSleep{false};        // Sleep returns at once (fast tests of timed paths)
  void Reset();
};

PlatformTestHooks& TestHooks();
// Takes one from a count when it is above zero, safely against other threads; true when it did
// (for a hook: this call is to fail).
bool DecrementIfPositive(std::atomic<int>& count);
