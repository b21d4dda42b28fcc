// Threads, waiting, sleeping, the critical section and the pseudo-random source of the handheld,
// over std::thread and the Linux per-thread nice value.
#include "platform/threads/threads.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <thread>

#include "platform/threads/kernel.h"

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

#ifdef __EMSCRIPTEN__
// The browser schedules its workers itself: there are no thread numbers, and no priorities to set
// or read; every thread runs at the normal level.
pid_t CallingThreadId() { return 1; }
int SetNice(pid_t, int) { return 0; }
bool GetNice(pid_t, int*) { return false; }
#else
pid_t CallingThreadId() { return static_cast<pid_t>(syscall(SYS_gettid)); }
int SetNice(pid_t tid, int nice) { return setpriority(PRIO_PROCESS, static_cast<id_t>(tid), nice); }
bool GetNice(pid_t tid, int* nice) {
  errno = 0;
  *nice = getpriority(PRIO_PROCESS, static_cast<id_t>(tid));
  return errno == 0;
}
#endif

void ThreadBody(std::shared_ptr<ThreadState> state) {
  std::unique_lock<std::mutex> guard(state->lock);
  state->tid = CallingThreadId();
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

// The handheld's scale runs from 0 (most urgent) to 255 (idle) with 251 as normal. Above normal
// becomes a negative nice value, at most -5: enough to win the CPU from the window's thread,
// never real-time scheduling that could starve the desktop.
int NiceFor(int priority) { return std::clamp(priority - THREAD_PRIORITY_NORMAL, -5, 19); }
int PriorityFor(int nice) { return std::clamp(THREAD_PRIORITY_NORMAL + nice, 0, 255); }

std::atomic<DWORD> g_nextThreadId{1};

}  // namespace

struct ThreadObject {
  std::shared_ptr<ThreadState> state;  // none for the calling-thread handle
  std::thread thread;
};

namespace {
ThreadObject g_callingThread;
}  // namespace

HANDLE GetCurrentThread() { return &g_callingThread; }

HANDLE CreateThread(void*, size_t, LPTHREAD_START_ROUTINE start, void* parameter,
                    DWORD creationFlags, DWORD* threadId) {
  if (start == nullptr) return nullptr;
  auto handle = std::make_unique<ThreadObject>();
  handle->state = std::make_shared<ThreadState>();
  handle->state->start = start;
  handle->state->parameter = parameter;
  handle->state->resumed = (creationFlags & CREATE_SUSPENDED) == 0;
  std::shared_ptr<ThreadState> state = handle->state;
  if (!Kernel().StartThread([state] { ThreadBody(state); }, &handle->thread)) return nullptr;
  if (threadId != nullptr) *threadId = g_nextThreadId.fetch_add(1);
  return handle.release();
}

namespace {
// Runs use(tid) with the system's id of the thread while that id is surely still the thread's
// (a thread that has ended gives its id back); false, without running it, once it has ended.
template <class Use>
bool WithThreadId(HANDLE thread, Use use) {
  if (thread == &g_callingThread) {
    use(CallingThreadId());
    return true;
  }
  ThreadState& s = *thread->state;
  std::unique_lock<std::mutex> guard(s.lock);
  s.changed.wait(guard, [&] { return s.tid != 0; });
  if (s.finished) return false;
  use(s.tid);
  return true;
}
}  // namespace

BOOL SetThreadPriority(HANDLE thread, int priority) {
  if (thread == nullptr) return FALSE;
  int result = 0;
  WithThreadId(thread, [&](pid_t tid) { result = SetNice(tid, NiceFor(priority)); });
  return result == 0 ? TRUE : FALSE;  // an ended thread takes any level
}

int GetThreadPriority(HANDLE thread) {
  int priority = THREAD_PRIORITY_NORMAL;
  if (thread == nullptr) return priority;
  WithThreadId(thread, [&](pid_t tid) {
    int nice = 0;
    if (GetNice(tid, &nice)) priority = PriorityFor(nice);
  });
  return priority;
}

DWORD ResumeThread(HANDLE thread) {
  if (thread == nullptr || thread == &g_callingThread) return static_cast<DWORD>(-1);
  ThreadState& s = *thread->state;
  std::lock_guard<std::mutex> guard(s.lock);
  const DWORD previousSuspendCount = s.resumed ? 0 : 1;
  s.resumed = true;
  s.changed.notify_all();
  return previousSuspendCount;
}

DWORD WaitForSingleObject(HANDLE thread, DWORD milliseconds) {
  if (thread == nullptr || thread == &g_callingThread) return WAIT_FAILED;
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
  if (thread == &g_callingThread) return TRUE;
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
  IKernel& kernel = Kernel();
  kernel.SleepUntilNs(kernel.NowNs() + static_cast<int64_t>(milliseconds) * 1000000);
}

// Wraps around after about 49 days, as the handheld's count does.
DWORD GetTickCount() { return static_cast<DWORD>(Kernel().NowNs() / 1000000); }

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
