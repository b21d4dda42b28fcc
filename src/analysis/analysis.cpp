// The parts of the analysis that stand on the searches: marks, the names of kinds, the thread.
#include "analysis/analysis.h"

#include <system_error>
#include <utility>

namespace analysis {

Mark MarkOf(int cost) {
  if (cost <= 0) return Mark::kBest;
  if (cost <= 4) return Mark::kInaccuracy;
  if (cost <= 10) return Mark::kMistake;
  return Mark::kBlunder;
}

const char* KindName(ValueKind kind) { return kind == ValueKind::kExact ? "exact" : "estimate"; }

std::string SignedMargin(int margin) {
  // Zero takes the plus sign; -8 becomes "-" followed by the digits of 8.
  return (margin < 0 ? "-" : "+") + std::to_string(margin < 0 ? -margin : margin);
}

CAnalysisThread::CAnalysisThread()
    : CAnalysisThread([](std::function<void()> body) { return std::thread(std::move(body)); }) {}

CAnalysisThread::CAnalysisThread(StartThread start) : m_start(std::move(start)) {}

CAnalysisThread::~CAnalysisThread() {
  m_stop.store(true);
  {
    // Changed under the lock so that Run cannot miss the wake-up between testing its condition and
    // going to sleep.
    std::lock_guard<std::mutex> guard(m_lock);
    m_quit = true;
    m_job = nullptr;
  }
  m_changed.notify_all();
  if (m_thread.joinable()) m_thread.join();
}

void CAnalysisThread::Start(std::function<void(const std::atomic<bool>& stop)> job) {
  Stop();
  {
    std::lock_guard<std::mutex> guard(m_lock);
    // Stop has already waited for the old job, so lowering the flag here cannot set it going
    // again.
    m_stop.store(false);
    m_job = std::move(job);
    if (!m_thread.joinable()) {
      try {
        // Run blocks on m_lock until this scope ends, then finds the job already in place.
        m_thread = m_start([this] { Run(); });
      } catch (const std::system_error&) {
        // The system has no thread left for us: the job is not done, as if stopped at once.
        m_job = nullptr;
      }
    }
  }
  m_changed.notify_all();
}

void CAnalysisThread::Stop() {
  m_stop.store(true);
  std::unique_lock<std::mutex> lock(m_lock);
  m_job = nullptr;
  // Depends on m_running alone, so with no job begun it returns without waiting for the thread to
  // come up.
  m_changed.wait(lock, [this] { return !m_running; });
}

bool CAnalysisThread::Busy() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_running || m_job != nullptr;
}

void CAnalysisThread::Run() {
  std::unique_lock<std::mutex> lock(m_lock);
  for (;;) {
    m_changed.wait(lock, [this] { return m_quit || m_job != nullptr; });
    if (m_quit) return;
    const std::function<void(const std::atomic<bool>& stop)> job = std::move(m_job);
    m_job = nullptr;
    // Set in the same lock hold that empties m_job, so Busy sees no gap between the two states.
    m_running = true;
    // Held through the job, the lock would make Busy block until the job returned.
    lock.unlock();
    job(m_stop);
    lock.lock();
    m_running = false;
    m_changed.notify_all();
  }
}

}  // namespace analysis
