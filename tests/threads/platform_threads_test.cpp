// The handheld's thread services: suspended start, priority, waiting, the failure hook, the
// critical section and the seeded random source, as the render thread relies on them.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <set>
#include <vector>

#include "platform/threads/threads.h"
#include "support/test_kernel.h"

namespace {

class PlatformThreads : public ::testing::Test {
 protected:
  CTestKernel kernel;
};

DWORD SetFlag(void* parameter) {
  static_cast<std::atomic<int>*>(parameter)->store(1);
  return 0;
}

TEST_F(PlatformThreads, SuspendedThreadRunsNothingUntilResumed) {
  std::atomic<int> ran{0};
  DWORD id = 0;
  HANDLE thread = CreateThread(nullptr, 0, SetFlag, &ran, CREATE_SUSPENDED, &id);
  ASSERT_NE(thread, nullptr);
  EXPECT_NE(id, 0u);
  EXPECT_EQ(WaitForSingleObject(thread, 50), static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_EQ(ran.load(), 0);
  EXPECT_EQ(ResumeThread(thread), 1u);
  EXPECT_EQ(WaitForSingleObject(thread, INFINITE), static_cast<DWORD>(WAIT_OBJECT_0));
  EXPECT_EQ(ran.load(), 1);
  EXPECT_EQ(ResumeThread(thread), 0u);  // no longer suspended
  // An ended thread answers every wait at once.
  EXPECT_EQ(WaitForSingleObject(thread, INFINITE), static_cast<DWORD>(WAIT_OBJECT_0));
  EXPECT_EQ(WaitForSingleObject(thread, 0), static_cast<DWORD>(WAIT_OBJECT_0));
  EXPECT_TRUE(CloseHandle(thread));
}

TEST_F(PlatformThreads, ThreadWithoutSuspendRunsAtOnce) {
  std::atomic<int> ran{0};
  HANDLE thread = CreateThread(nullptr, 0, SetFlag, &ran, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  EXPECT_EQ(WaitForSingleObject(thread, INFINITE), static_cast<DWORD>(WAIT_OBJECT_0));
  EXPECT_EQ(ran.load(), 1);
  EXPECT_TRUE(CloseHandle(thread));
}

TEST_F(PlatformThreads, ClosingANeverResumedThreadEndsItWithoutRunningIt) {
  std::atomic<int> ran{0};
  HANDLE thread = CreateThread(nullptr, 0, SetFlag, &ran, CREATE_SUSPENDED, nullptr);
  ASSERT_NE(thread, nullptr);
  EXPECT_TRUE(CloseHandle(thread));
  EXPECT_EQ(ran.load(), 0);
}

TEST_F(PlatformThreads, NullHandlesFailAtOnce) {
  EXPECT_EQ(WaitForSingleObject(nullptr, INFINITE), static_cast<DWORD>(WAIT_FAILED));
  EXPECT_FALSE(SetThreadPriority(nullptr, 0));
  EXPECT_FALSE(CloseHandle(nullptr));
}

DWORD RecordNice(void* parameter) {
  static_cast<std::atomic<int>*>(parameter)->store(getpriority(PRIO_PROCESS, 0));
  return 0;
}

// The render thread must start at its raised level: the priority is in place before the first
// line of the thread's body runs. Raising fails, and says so, only where the process may not
// raise a thread; lowering never fails.
TEST_F(PlatformThreads, PriorityTakesEffectBeforeTheBodyRunsAndFailsOnlyWhenRefused) {
  const int callerNice = getpriority(PRIO_PROCESS, 0);
  const bool mayRaise = setpriority(PRIO_PROCESS, 0, callerNice - 1) == 0;
  if (mayRaise) setpriority(PRIO_PROCESS, 0, callerNice);
  std::atomic<int> seen{100};
  HANDLE thread = CreateThread(nullptr, 0, RecordNice, &seen, CREATE_SUSPENDED, nullptr);
  ASSERT_NE(thread, nullptr);
  EXPECT_EQ(SetThreadPriority(thread, THREAD_PRIORITY_TIME_CRITICAL), mayRaise ? TRUE : FALSE);
  ResumeThread(thread);
  WaitForSingleObject(thread, INFINITE);
  EXPECT_LE(seen.load(), callerNice);
  if (mayRaise) {
    EXPECT_LT(seen.load(), callerNice);
  }
  // Every level, and an ended thread, are accepted.
  for (int priority : {0, 100, 250, 251, 255}) EXPECT_TRUE(SetThreadPriority(thread, priority));
  CloseHandle(thread);
}

TEST_F(PlatformThreads, AThreadTheMachineCannotGiveFailsThatCreationOnly) {
  kernel.FailThreadStarts(2);
  std::atomic<int> ran{0};
  EXPECT_EQ(CreateThread(nullptr, 0, SetFlag, &ran, CREATE_SUSPENDED, nullptr), nullptr);
  EXPECT_EQ(CreateThread(nullptr, 0, SetFlag, &ran, CREATE_SUSPENDED, nullptr), nullptr);
  EXPECT_EQ(kernel.ThreadStartFailuresLeft(), 0);
  HANDLE thread = CreateThread(nullptr, 0, SetFlag, &ran, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  EXPECT_EQ(ran.load(), 1);
}

struct Counter {
  CCriticalSection lock;
  int value = 0;  // a plain int: only the lock keeps the threads' updates apart
};

DWORD CountUnderLock(void* parameter) {
  Counter& counter = *static_cast<Counter*>(parameter);
  for (int i = 0; i < 20000; ++i) {
    counter.lock.Lock();
    ++counter.value;
    counter.lock.Unlock();
  }
  return 0;
}

TEST_F(PlatformThreads, CriticalSectionKeepsUpdatesApart) {
  Counter counter;
  std::vector<HANDLE> threads;
  for (int i = 0; i < 4; ++i) {
    threads.push_back(CreateThread(nullptr, 0, CountUnderLock, &counter, 0, nullptr));
    ASSERT_NE(threads.back(), nullptr);
  }
  for (HANDLE thread : threads) {
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
  }
  EXPECT_EQ(counter.value, 4 * 20000);
}

DWORD SleepAnHour(void*) {
  Sleep(3600u * 1000u);
  return 0;
}

// Sleep and the tick count both go by the kernel's clock: a skipped hour still counts as one.
TEST_F(PlatformThreads, SkippedSleepReturnsAtOnceAndTheTickCountMovesOn) {
  kernel.SkipSleeps(true);
  const DWORD before = GetTickCount();
  HANDLE thread = CreateThread(nullptr, 0, SleepAnHour, nullptr, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  EXPECT_EQ(WaitForSingleObject(thread, 30000), static_cast<DWORD>(WAIT_OBJECT_0));
  CloseHandle(thread);
  EXPECT_GE(static_cast<DWORD>(GetTickCount() - before), 3600u * 1000u);
}

TEST_F(PlatformThreads, TickCountAdvancesAcrossASleep) {
  const DWORD before = GetTickCount();
  Sleep(20);
  EXPECT_GE(static_cast<DWORD>(GetTickCount() - before), 20u);
}

TEST_F(PlatformThreads, RandomRepeatsForASeedAndStaysInRange) {
  auto draw = [](unsigned seed) {
    Random_Seed(seed);
    std::vector<int> values;
    for (int i = 0; i < 200; ++i) values.push_back(Random());
    return values;
  };
  const std::vector<int> first = draw(1234);
  EXPECT_EQ(draw(1234), first);
  EXPECT_NE(draw(4321), first);
  std::set<int> lowBits;
  for (int v : first) {
    EXPECT_GE(v, 0);
    EXPECT_LE(v, 32767);
    lowBits.insert(v & 3);
  }
  EXPECT_EQ(lowBits.size(), 4u);  // the flip styles take the two lowest bits: all four occur
}

DWORD DrawRandoms(void* parameter) {
  int& sum = *static_cast<int*>(parameter);
  for (int i = 0; i < 5000; ++i) sum += Random() & 1;
  return 0;
}

TEST_F(PlatformThreads, RandomIsSafeFromTwoThreads) {
  Random_Seed(7);
  int sums[2] = {0, 0};
  HANDLE a = CreateThread(nullptr, 0, DrawRandoms, &sums[0], 0, nullptr);
  HANDLE b = CreateThread(nullptr, 0, DrawRandoms, &sums[1], 0, nullptr);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  WaitForSingleObject(a, INFINITE);
  WaitForSingleObject(b, INFINITE);
  CloseHandle(a);
  CloseHandle(b);
  // Both threads drew from one sequence: 10000 draws, about half of them odd.
  EXPECT_GT(sums[0] + sums[1], 4000);
  EXPECT_LT(sums[0] + sums[1], 6000);
}

}  // namespace
