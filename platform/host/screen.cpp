// The screen's frame hand-off: the render thread leaves its newest frame here under a lock and the
// window's thread picks it up when it wakes. Frames that nobody took in between are overwritten,
// so a slow window thread shows the newest picture instead of falling behind.
#include "platform/host/screen.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/host/host.h"

namespace {
constexpr size_t kScreenPixels = static_cast<size_t>(kScreenWidth) * kScreenHeight;

struct ScreenState {
  std::mutex lock;
  // The newest frame, kept after it is taken so that the next one can be compared with it;
  // empty before the first.
  std::vector<uint32_t> frame;
  bool fresh = false;        // a frame that differs arrived since the last take
  bool wakePending = false;  // the window's thread has been woken and has not taken it yet
  uint64_t count = 0;
};

ScreenState& State() {
  static ScreenState state;
  return state;
}
}  // namespace

void Screen_SubmitFrame(const uint32_t* pixels, int width, int height) {
  if (pixels == nullptr || width <= 0 || height <= 0) return;
  // A game at rest hands over the same picture thirty times a second: each of them may post a
  // lost wake-up again.
  WakeAgainIfLost();
  ScreenState& s = State();
  bool wake = false;
  {
    std::lock_guard<std::mutex> guard(s.lock);
    ++s.count;
    // Only a frame of the screen's own size is compared (the display's always is): a few
    // microseconds, against a copy, a wake-up and an upload of the same picture.
    const bool wholeScreen = width == kScreenWidth && height == kScreenHeight;
    if (wholeScreen && s.frame.size() == kScreenPixels &&
        std::memcmp(s.frame.data(), pixels, kScreenPixels * sizeof(uint32_t)) == 0) {
      return;
    }
    if (wholeScreen) {
      s.frame.assign(pixels, pixels + kScreenPixels);
    } else {
      // A frame of another size keeps only what falls on the screen, on black.
      s.frame.assign(kScreenPixels, 0u);
      const int rows = std::min(height, static_cast<int>(kScreenHeight));
      const size_t rowBytes =
          static_cast<size_t>(std::min(width, static_cast<int>(kScreenWidth))) * sizeof(uint32_t);
      for (int y = 0; y < rows; ++y) {
        std::memcpy(s.frame.data() + static_cast<size_t>(y) * kScreenWidth,
                    pixels + static_cast<size_t>(y) * width, rowBytes);
      }
    }
    s.fresh = true;
    if (GetHost() != nullptr && !s.wakePending) {
      s.wakePending = true;
      wake = true;
    }
  }
  if (wake) WakeHost();
}

bool Screen_TakeFrame(std::vector<uint32_t>* out) {
  ScreenState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  s.wakePending = false;
  if (!s.fresh) return false;
  out->assign(s.frame.begin(), s.frame.end());
  s.fresh = false;
  return true;
}

uint64_t Screen_FrameCount() {
  ScreenState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.count;
}

void Screen_Reset() {
  ScreenState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  s.frame.clear();
  s.fresh = false;
  s.wakePending = false;
  s.count = 0;
}
