// Threads, waiting, sleeping, the critical section and the pseudo-random source of the handheld,
// over std::thread and the Linux per-thread nice value.
#include "platform/threads.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <system_error>
#include <thread>

#include "platform/test_hooks.h"

namespace {

// What the new thread and its handle share; it outlives whichever of the two lets go first.
struct ThreadState {
  std::mutex lock;
  std::condition_variable changed;
  LPTHREAD_START_ROUTINE start = nullptr;
  void* parameter = nullptr;
  pid_t tid = 0;  // known as soon as the thread exists, before it runs any of start
  bool resumed = false;
  bool abandoned = false;  // the handle was closed before the thread was ever resumed
  bool finished = false;
};

void ThreadBody(std::shared_ptr<ThreadState> state) {
  std::unique_lock<std::mutex> guard(state->lock);
#ifdef __EMSCRIPTEN__
  // The browser schedules its workers itself: there is no thread number to set a priority on.
  state->tid = 1;
#else
  state->tid = static_cast<pid_t>(syscall(SYS_gettid));
#endif
  state->changed.notify_all();
  state->changed.wait(guard, [&] { return state->resumed || state->abandoned; });
  if (!state->abandoned) {
    guard.unlock();
    state->start(state->parameter);
    guard.lock();
  }
  // Set while the thread still exists, so its tid is never taken for another thread's.
  state->finished = true;
  state->changed.notify_all();
}

// Takes one from a failure counter of the test hooks; true when a failure was due.
bool TakeFailure(std::atomic<int>& counter) {
  int left = counter.load();
  while (left > 0) {
    if (counter.compare_exchange_weak(left, left - 1)) return true;
  }
  return false;
}

// The handheld's scale runs from 0 (most urgent) to 255 (idle) with 251 as normal. Above normal
// becomes a negative nice value, at most -5: enough to win the CPU from the window's thread,
// never real-time scheduling that could starve the desktop.
#ifndef __EMSCRIPTEN__
int NiceFor(int priority) { return std::clamp(priority - THREAD_PRIORITY_NORMAL, -5, 19); }
#endif

std::atomic<DWORD> g_nextThreadId{1};

}  // namespace

struct ThreadObject {
  std::shared_ptr<ThreadState> state;
  std::thread thread;
};

HANDLE CreateThread(void*, size_t, LPTHREAD_START_ROUTINE start, void* parameter,
                    DWORD creationFlags, DWORD* threadId) {
  if (start == nullptr || TakeFailure(TestHooks().threadCreateFailCount)) return nullptr;
  auto handle = std::make_unique<ThreadObject>();
  handle->state = std::make_shared<ThreadState>();
  handle->state->start = start;
  handle->state->parameter = parameter;
  handle->state->resumed = (creationFlags & CREATE_SUSPENDED) == 0;
  try {
    handle->thread = std::thread(ThreadBody, handle->state);
  } catch (const std::system_error&) {
    return nullptr;  // the system has no thread left for us
  }
  if (threadId != nullptr) *threadId = g_nextThreadId.fetch_add(1);
  return handle.release();
}

BOOL SetThreadPriority(HANDLE thread, int priority) {
  if (thread == nullptr) return FALSE;
  ThreadState& s = *thread->state;
  std::unique_lock<std::mutex> guard(s.lock);
  s.changed.wait(guard, [&] { return s.tid != 0; });
  if (s.finished) return TRUE;
  // A process without the right to raise its threads keeps the normal level: the game runs
  // all the same, only with less of an edge over the window's thread.
#ifndef __EMSCRIPTEN__
  setpriority(PRIO_PROCESS, static_cast<id_t>(s.tid), NiceFor(priority));
#else
  (void)priority;  // the browser's workers have no priorities to set
#endif
  return TRUE;
}

DWORD ResumeThread(HANDLE thread) {
  if (thread == nullptr) return static_cast<DWORD>(-1);
  ThreadState& s = *thread->state;
  std::lock_guard<std::mutex> guard(s.lock);
  const DWORD previousSuspendCount = s.resumed ? 0 : 1;
  s.resumed = true;
  s.changed.notify_all();
  return previousSuspendCount;
}

DWORD WaitForSingleObject(HANDLE thread, DWORD milliseconds) {
  if (thread == nullptr) return WAIT_FAILED;
  ThreadState& s = *thread->state;
  std::unique_lock<std::mutex> guard(s.lock);
  auto ended = [&] { return s.finished; };
  if (milliseconds == INFINITE) {
    s.changed.wait(guard, ended);
    return WAIT_OBJECT_0;
  }
  return s.changed.wait_for(guard, std::chrono::milliseconds(milliseconds), ended) ? WAIT_OBJECT_0
                                                                                   : WAIT_TIMEOUT;
}

BOOL CloseHandle(HANDLE thread) {
  if (thread == nullptr) return FALSE;
  bool ended;
  {
    std::lock_guard<std::mutex> guard(thread->state->lock);
    // Nobody can resume a thread whose last handle is gone: let it end without running.
    if (!thread->state->resumed) thread->state->abandoned = true;
    thread->state->changed.notify_all();
    ended = thread->state->finished || thread->state->abandoned;
  }
  // A running thread goes on by itself, as on the handheld; the state it shares stays alive.
  if (ended) {
    thread->thread.join();
  } else {
    thread->thread.detach();
  }
  delete thread;
  return TRUE;
}

void Sleep(DWORD milliseconds) {
  if (TestHooks().noSleep) return;
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

DWORD GetTickCount() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

namespace {
std::atomic<uint32_t> g_randomState{1};
}  // namespace

// The classic linear congruential generator: 15 good bits per call, the same sequence for the
// same seed on every machine.
int Random() {
  uint32_t state = g_randomState.load(std::memory_order_relaxed);
  uint32_t next;
  do {
    next = state * 1103515245u + 12345u;
  } while (!g_randomState.compare_exchange_weak(state, next, std::memory_order_relaxed));
  return static_cast<int>((next >> 16) & 0x7FFFu);
}

void Random_Seed(unsigned seed) { g_randomState.store(seed, std::memory_order_relaxed); }

CCriticalSection::CCriticalSection() = default;
CCriticalSection::~CCriticalSection() = default;

BOOL CCriticalSection::Lock() {
  m_mutex.lock();
  return TRUE;
}

BOOL CCriticalSection::Unlock() {
  m_mutex.unlock();
  return TRUE;
}
