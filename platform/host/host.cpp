// The one host the window system runs on, set at start-up (or by a test) and read from any thread.
#include "platform/host/host.h"

#include <atomic>

namespace {
std::atomic<IHost*> g_host{nullptr};
std::atomic<bool> g_wakeLost{false};
}  // namespace

void SetHost(IHost* host) {
  g_wakeLost.store(false);
  g_host.store(host, std::memory_order_release);
}

IHost* GetHost() { return g_host.load(std::memory_order_acquire); }

void WakeHost() {
  IHost* host = GetHost();
  if (host != nullptr && !host->Wake()) g_wakeLost.store(true);
}

void WakeAgainIfLost() {
  if (g_wakeLost.exchange(false)) WakeHost();
}
