// What the core services take from the machine: the steady clock, sleeping, and new threads.
// The program runs on the system's own kernel; a test may put one of its own in its place (sleeps
// that return at once, thread starts that fail) to reach paths the machine seldom takes.
#pragma once

#include <cstdint>
#include <functional>
#include <thread>

class IKernel {
 public:
  virtual ~IKernel() = default;
  // Nanoseconds of a steady clock: never goes back, unrelated to the time of day.
  virtual int64_t NowNs() = 0;
  // Returns once NowNs() has reached the deadline.
  virtual void SleepUntilNs(int64_t deadlineNs) = 0;
  // Runs body on a new thread held by *thread; false when the machine has no thread to give.
  virtual bool StartThread(std::function<void()> body, std::thread* thread) = 0;
};

// The system's kernel: std::chrono's steady clock and std::thread.
IKernel& SystemKernel();
// The kernel every core service uses. Set it only while no other thread of ours runs; null puts
// the system's kernel back.
IKernel& Kernel();
void SetKernel(IKernel* kernel);
