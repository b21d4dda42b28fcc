// The posted-message queue: any thread posts, the window's thread takes them in order. A posted
// message remembers its window's serial, so it is dropped if that window is gone by delivery.
#include <deque>
#include <mutex>

#include "platform/framework/framework.h"
#include "platform/framework/window_system.h"
#include "platform/host/host.h"

namespace {

struct Queue {
  std::mutex lock;
  std::deque<WindowSystem::Posted> messages;
};

Queue& ThePostedQueue() {
  static Queue queue;
  return queue;
}

}  // namespace

void WindowSystem::Post(const Posted& message) {
  {
    Queue& q = ThePostedQueue();
    std::lock_guard<std::mutex> guard(q.lock);
    q.messages.push_back(message);
  }
  // The loop may be waiting for the host's events; one coalesced wake-up makes it look here.
  WakeHost();
}

bool WindowSystem::TakePosted(Posted* message) {
  Queue& q = ThePostedQueue();
  std::lock_guard<std::mutex> guard(q.lock);
  if (q.messages.empty()) return false;
  *message = q.messages.front();
  q.messages.pop_front();
  return true;
}

void WindowSystem::ClearPosted() {
  Queue& q = ThePostedQueue();
  std::lock_guard<std::mutex> guard(q.lock);
  q.messages.clear();
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  uint64_t serial = 0;
  if (window != nullptr) {
    serial = WindowSystem::SerialOf(window);
    if (serial == 0) return FALSE;  // no such window (any more)
  }
  WindowSystem::Post({window, serial, message, wParam, lParam});
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  WindowSystem::Post({nullptr, 0, WM_QUIT, static_cast<WPARAM>(exitCode), 0});
}
