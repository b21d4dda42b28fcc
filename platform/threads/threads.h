// Core services of the handheld: threads created suspended with a priority, waiting, sleeping,
// the critical-section class, and the seedable pseudo-random source.
#pragma once

#include <mutex>

#include "platform/core/win_types.h"

struct ThreadObject;
typedef ThreadObject* HANDLE;

typedef DWORD (*LPTHREAD_START_ROUTINE)(void* parameter);

enum : DWORD {
  CREATE_SUSPENDED = 4,
  INFINITE = 0xFFFFFFFFu,
  WAIT_OBJECT_0 = 0,
  WAIT_TIMEOUT = 258,
  WAIT_FAILED = 0xFFFFFFFFu,
};

// Thread priorities on the handheld's scale: 0 is the most urgent, 251 normal, 255 the least.
enum : int {
  THREAD_PRIORITY_TIME_CRITICAL = 0,
  THREAD_PRIORITY_NORMAL = 251,
  THREAD_PRIORITY_LOWEST = 255,
};

// Creates a thread that runs start(parameter); with CREATE_SUSPENDED it runs no code until
// ResumeThread. Null on failure.
HANDLE CreateThread(void* security, size_t stackSize, LPTHREAD_START_ROUTINE start, void* parameter,
                    DWORD creationFlags, DWORD* threadId);
// A handle that stands for whichever thread uses it; closing it does nothing.
HANDLE GetCurrentThread();
// FALSE when the system refuses the level (on Linux, raising a thread needs a right the process
// may lack; lowering is always allowed). The thread then keeps the level it had. Never real-time.
BOOL SetThreadPriority(HANDLE thread, int priority);
// The thread's level on the handheld's scale, as near as the system keeps it.
int GetThreadPriority(HANDLE thread);
DWORD ResumeThread(HANDLE thread);
// Waits for the thread's end; a null or already-ended thread returns at once.
DWORD WaitForSingleObject(HANDLE thread, DWORD milliseconds);
// Joins (if still needed) and frees the handle.
BOOL CloseHandle(HANDLE thread);
void Sleep(DWORD milliseconds);
DWORD GetTickCount();

// Pseudo-random numbers 0 to 32767; seeded by Random_Seed (the game seeds from the clock).
int Random();
void Random_Seed(unsigned seed);

class CCriticalSection {
 public:
  CCriticalSection();
  virtual ~CCriticalSection();
  CCriticalSection(const CCriticalSection&) = delete;
  CCriticalSection& operator=(const CCriticalSection&) = delete;
  BOOL Lock();
  virtual BOOL Unlock();

 private:
  std::mutex m_mutex;
};

// Holds a critical section from its construction to the end of its scope.
class CCriticalSectionGuard {
 public:
  explicit CCriticalSectionGuard(CCriticalSection& section) : m_section(section) {
    m_section.Lock();
  }
  ~CCriticalSectionGuard() { m_section.Unlock(); }
  CCriticalSectionGuard(const CCriticalSectionGuard&) = delete;
  CCriticalSectionGuard& operator=(const CCriticalSectionGuard&) = delete;

 private:
  CCriticalSection& m_section;
};
