// The statistics per level: read at start, a game counted once when it first ends (its record
// tells that it was, so that it is not counted again when it comes back or is undone and
// finished again), kept as carefully as the game in progress, said on T and reset after a yes.
#include <cstdio>

#include "control/game_status.h"
#include "control/keeping_messages.h"
#include "control/review_words.h"
#include "game/game.h"
#include "platform/core/translate.h"

namespace {
void Report(const std::string& line) {
  if (line.empty()) return;
  const std::string text = line + "\n";
  std::fwrite(text.data(), 1, text.size(), stderr);
}
}  // namespace

void CGame::ReportStatisticsFailure(const StoreFailure& failure) {
  Report(StatisticsFailureMessage(failure));
}

// At start, on the window's thread, before the render thread exists. Statistics that cannot be
// read are set aside whole and counting starts again; when they cannot be set aside nothing is
// kept over them this run.
void CGame::LoadStatistics() {
  if (!m_statisticsKeeper.Claim()) return;
  std::string text;
  Statistics read;
  if (m_statisticsKeeper.Load(&text, kStatisticsMaxBytes) == LoadResult::Found) {
    std::string why;
    if (!ParseStatistics(text, &read, &why)) {
      StoreFailure outcome;
      const bool setAside = m_statisticsKeeper.SetAside(&outcome);
      Report(RefusedStatisticsMessage(why, outcome));
      if (!setAside) return;
      read = Statistics();
    }
  }
  std::lock_guard<std::mutex> guard(m_statisticsLock);
  m_statistics = read;
  m_statisticsLoaded = true;
}

// After every step of the turn (the caller holds the turn lock): a game that has just ended is
// counted, once, and reviewed.
void CGame::CountGameEnd() {
  const int status = m_status.load();
  if (status != StatusYouWon && status != StatusYouLost && status != StatusTie) return;
  if (!m_counted) {
    m_counted = true;
    const int margin = m_board.CountDiscs(kBlack) - m_board.CountDiscs(kWhite);
    Statistics now;
    bool keep = false;
    {
      std::lock_guard<std::mutex> guard(m_statisticsLock);
      CountGame(&m_statistics, m_computer.GetLevel(), margin, m_helped);
      now = m_statistics;
      keep = m_statisticsLoaded;
    }
    if (keep) KeepStatistics(now);
  }
  StartReview(true);
}

void CGame::KeepStatistics(const Statistics& statistics) {
  m_statisticsKeeper.Keep(FormatStatistics(statistics));
}

void CGame::SayStatistics() {
  Statistics now;
  {
    std::lock_guard<std::mutex> guard(m_statisticsLock);
    now = m_statistics;
  }
  SayToPlayer(StatisticsSentences(now));
}

void CGame::AskToResetStatistics() {
  m_askingReset.store(true);
  ShowPanelNow();
  SayToPlayer(Tr("Reset the statistics of every level? Y for yes, any other key for no."));
}

void CGame::AnswerReset(bool yes) {
  if (yes) {
    Statistics none;
    bool keep = false;
    {
      std::lock_guard<std::mutex> guard(m_statisticsLock);
      m_statistics = none;
      keep = m_statisticsLoaded;
    }
    if (keep) KeepStatistics(none);
  }
  ShowPanelNow();
  SayToPlayer(yes ? Tr("Statistics reset.") : Tr("Statistics kept."));
}

void CGame::PanelStatistics(HostPanel* panel) {
  Statistics now;
  {
    std::lock_guard<std::mutex> guard(m_statisticsLock);
    now = m_statistics;
  }
  for (int level = 1; level <= 6; ++level) {
    const LevelStatistics& s = now.Of(level);
    if (s.Empty()) continue;
    HostStatisticsRow row;
    row.level = level;
    row.played = s.played;
    row.won = s.won;
    row.lost = s.lost;
    row.tied = s.tied;
    row.streak = s.streak;
    row.bestStreak = s.bestStreak;
    row.bestMargin = s.bestMargin;
    row.helped = s.helped;
    row.text = StatisticsLine(level, s);
    panel->statistics.push_back(row);
  }
  if (m_askingReset.load()) {
    panel->question = Tr("Reset the statistics of every level? Y for yes, any other key for no.");
  }
}
