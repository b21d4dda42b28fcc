// The system's kernel, and the one in use.
#include "platform/threads/kernel.h"

#include <atomic>
#include <chrono>
#include <system_error>

namespace {

using Clock = std::chrono::steady_clock;

// Serves the clock, sleeping and thread starts through one replaceable pointer: while g_kernel is
// null, Kernel() falls back to the system's kernel, so callers need no set-up.
class CSystemKernel : public IKernel {
 public:
  int64_t NowNs() override {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
  }
  void SleepUntilNs(int64_t deadlineNs) override {
    std::this_thread::sleep_until(Clock::time_point(std::chrono::nanoseconds(deadlineNs)));
  }
  bool StartThread(std::function<void()> body, std::thread* thread) override {
    try {
      *thread = std::thread(std::move(body));
    } catch (const std::system_error&) {
      return false;  // the system has no thread left for us
    }
    return true;
  }
};

std::atomic<IKernel*> g_kernel{nullptr};

}  // namespace

IKernel& SystemKernel() {
  // Built on the first call, so it is ready even for code that runs during static initialisation.
  static CSystemKernel kernel;
  return kernel;
}

IKernel& Kernel() {
  IKernel* kernel = g_kernel.load(std::memory_order_acquire);
  return kernel != nullptr ? *kernel : SystemKernel();
}

// The release pairs with the acquire in Kernel(). Only the pointer is kept, so the caller's kernel
// must outlive its use.
void SetKernel(IKernel* kernel) { g_kernel.store(kernel, std::memory_order_release); }
