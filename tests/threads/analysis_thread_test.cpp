// The analysis on its own thread: a stop ends even a solve that would never end, and the thread
// takes new jobs after it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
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
  thread.Stop();  // may stop it before it starts: then it never runs
  thread.Start([&](const std::atomic<bool>&) { value = 7; });
  // Waits (at most 10 s) for the job to end.
  const auto ended = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (thread.Busy() && std::chrono::steady_clock::now() < ended) std::this_thread::yield();
  EXPECT_EQ(value.load(), 7) << "the job did not end within 10 s";
}

// As in a browser, where a new thread waits for a worker of its own to load: the thread here
// comes up only when the test lets it. Stopping never waits for it, a job stopped before it
// began never runs, and the job handed over last runs once the thread is up.
TEST(AnalysisThread, StartAndStopNeverWaitForTheThreadToComeUp) {
  std::promise<void> comeUp;
  std::shared_future<void> mayComeUp = comeUp.get_future().share();
  int made = 0;
  analysis::CAnalysisThread thread([&](std::function<void()> body) {
    ++made;
    return std::thread([mayComeUp, body = std::move(body)] {
      mayComeUp.wait();
      body();
    });
  });
  std::atomic<int> ran{0};
  auto stopping = std::async(std::launch::async, [&] {
    thread.Start([&](const std::atomic<bool>&) { ran += 1; });
    thread.Stop();
    thread.Start([&](const std::atomic<bool>&) { ran += 10; });
  });
  const bool returned = stopping.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  comeUp.set_value();
  ASSERT_TRUE(returned) << "Start and Stop waited 10 s for the thread to come up";
  EXPECT_TRUE(thread.Busy());
  // Waits (at most 10 s) for the last job to end.
  const auto ended = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (thread.Busy() && std::chrono::steady_clock::now() < ended) std::this_thread::yield();
  EXPECT_EQ(ran.load(), 10);
  EXPECT_EQ(made, 1) << "one thread for every job";
}

}  // namespace
