// A kernel for tests, in force for its lifetime: the system's own until told otherwise, then
// with sleeps that return at once (the clock jumps to their deadline) and thread starts that
// fail, so the paths that wait long or that a machine seldom takes run quickly and on demand.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/threads/kernel.h"

class CTestKernel : public IKernel {
 public:
  CTestKernel();            // puts itself in force
  ~CTestKernel() override;  // puts back the kernel that was in force before
  CTestKernel(const CTestKernel&) = delete;
  CTestKernel& operator=(const CTestKernel&) = delete;

  void SkipSleeps(bool skip);
  // Moves the clock on without sleeping.
  void Advance(int64_t ns);
  // The next count thread starts fail.
  void FailThreadStarts(int count);
  int ThreadStartFailuresLeft() const;

  int64_t NowNs() override;
  void SleepUntilNs(int64_t deadlineNs) override;
  bool StartThread(std::function<void()> body, std::thread* thread) override;

 private:
  IKernel* m_previous;
  std::atomic<bool> m_skipSleeps{false};
  std::atomic<int> m_failStarts{0};
  std::atomic<int64_t> m_skippedNs{0};  // added to the system's clock by skipped sleeps
};
