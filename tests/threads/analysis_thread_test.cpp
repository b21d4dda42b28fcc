// The analysis on its own thread: a stop ends even a solve that would never end, and the thread
// takes new jobs after it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "analysis/analysis.h"
#include "rules/move_record.h"
#include "support/boards.h"

namespace {

using analysis::Answer;

TEST(AnalysisThread, StopEndsALongSolveAtOnce) {
  analysis::CAnalysisThread thread;
  std::atomic<bool> started{false};
  std::atomic<bool> answered{false};
  Answer answer;
  answer.ok = true;
  thread.Start([&](const std::atomic<bool>& stop) {
    started = true;
    answer = analysis::Solve(StartPosition(), &stop);  // the whole game: never ends
    answered = true;
  });
  // Waits (at most 10 s) for the job to be under way.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!started && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  ASSERT_TRUE(started.load()) << "the job did not start within 10 s";
  EXPECT_TRUE(thread.Busy());
  thread.Stop();
  EXPECT_TRUE(answered.load());
  EXPECT_FALSE(answer.ok);
  EXPECT_FALSE(thread.Busy());

  // A new job after a stop runs to its end.
  std::atomic<int> value{99};
  thread.Start([&](const std::atomic<bool>& stop) {
    GamePosition position;
    position.board =
        BoardFromRows("XXXXXXXX XXXXXXXX XXXXXXXX XXXXXXXX OOOOOOOO OOOOOOOO OOOOOOOO OOOOOO..");
    position.side = kBlack;
    value = analysis::Solve(position, &stop).best.margin;
  });
  thread.Stop();  // may stop it before it starts: then its answer is not ok
  thread.Start([&](const std::atomic<bool>&) { value = 7; });
  thread.Stop();
  EXPECT_EQ(value.load(), 7);
}

}  // namespace
