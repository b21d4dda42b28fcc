// The process's one set of failure switches; all off until a test turns one on.
#include "support/test_hooks.h"

void PlatformTestHooks::Reset() {
  flipLostCount = 0;
  timerDueCount = 0;
  keyListFailCount = 0;
  threadCreateFailCount = 0;
  noSleep = false;
}

PlatformTestHooks& TestHooks() {
  static PlatformTestHooks hooks;
  return hooks;
}

bool DecrementIfPositive(std::atomic<int>& count) {
  int left = count.load();
  while (left > 0 && !count.compare_exchange_weak(left, left - 1)) {
  }
  return left > 0;
}
