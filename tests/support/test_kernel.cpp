// The test kernel: the system's clock moved on by the sleeps it skipped.
#include "support/test_kernel.h"

CTestKernel::CTestKernel() : m_previous(&Kernel()) { SetKernel(this); }

CTestKernel::~CTestKernel() { SetKernel(m_previous == &SystemKernel() ? nullptr : m_previous); }

void CTestKernel::SkipSleeps(bool skip) { m_skipSleeps.store(skip); }

void CTestKernel::Advance(int64_t ns) {
  if (ns > 0) m_skippedNs.fetch_add(ns);
}

void CTestKernel::FailThreadStarts(int count) { m_failStarts.store(count); }

int CTestKernel::ThreadStartFailuresLeft() const { return m_failStarts.load(); }

int64_t CTestKernel::NowNs() { return SystemKernel().NowNs() + m_skippedNs.load(); }

void CTestKernel::SleepUntilNs(int64_t deadlineNs) {
  if (m_skipSleeps.load()) {
    // With the clock at 100 and a deadline of 250, it moves on by 150. A deadline already past
    // gives a negative step, which Advance ignores.
    Advance(deadlineNs - NowNs());
    return;
  }
  // The deadline is on this kernel's clock, ahead of the system's by the time skipped;
  // unconverted, the sleep would last that much too long.
  SystemKernel().SleepUntilNs(deadlineNs - m_skippedNs.load());
}

bool CTestKernel::StartThread(std::function<void()> body, std::thread* thread) {
  int left = m_failStarts.load();
  while (left > 0) {
    // A lost exchange reloads left, so two threads cannot use up the same failure.
    if (m_failStarts.compare_exchange_weak(left, left - 1)) return false;
  }
  return SystemKernel().StartThread(std::move(body), thread);
}
