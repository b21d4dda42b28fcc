// The parts of the analysis that stand on the searches: marks, the names of kinds, the thread.
#include "analysis/analysis.h"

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
  return (margin < 0 ? "-" : "+") + std::to_string(margin < 0 ? -margin : margin);
}

CAnalysisThread::~CAnalysisThread() { Stop(); }

void CAnalysisThread::Start(std::function<void(const std::atomic<bool>& stop)> job) {
  Stop();
  m_stop.store(false);
  m_busy.store(true);
  m_thread = std::thread([this, work = std::move(job)] {
    work(m_stop);
    m_busy.store(false);
  });
}

void CAnalysisThread::Stop() {
  m_stop.store(true);
  if (m_thread.joinable()) m_thread.join();
}

bool CAnalysisThread::Busy() const { return m_busy.load(); }

}  // namespace analysis
