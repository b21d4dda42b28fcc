// Keeping the game in progress: its record after every completed change, handed to the keeper,
// whose own thread writes it; at start, the kept game read back and replayed. Every end of the
// program keeps it; only a new game replaces it.
#include <cstdio>

#include "control/game_replay.h"
#include "control/game_status.h"
#include "control/keeping_messages.h"
#include "game/game.h"

namespace {
void Say(const std::string& line) {
  const std::string text = line + "\n";
  std::fwrite(text.data(), 1, text.size(), stderr);
}
}  // namespace

void CGame::ReportKeepingFailure(const StoreFailure& failure) {
  Say(KeepingFailureMessage(failure));
}

// At start, on the window's thread, before the render thread exists.
void CGame::LoadKeptGame() {
  if (!m_keeper.Claim()) return;
  std::string text;
  if (m_keeper.Load(&text, kGameRecordMaxBytes) != LoadResult::Found) return;
  std::string why;
  if (ParseGameRecord(text, &m_keptGame, &why, &m_keptReplay)) {
    m_keptGameFound = true;
    return;
  }
  // Nothing the player had is destroyed: the refused record is moved aside whole, and only then
  // does the first screen's game take its place. One that cannot be moved stays where it is, and
  // nothing is kept over it this run.
  StoreFailure outcome;
  const bool setAside = m_keeper.SetAside(&outcome);
  Say(RefusedRecordMessage(why, outcome));
  if (!setAside) return;
  GameRecord fresh;
  fresh.level = m_computer.GetLevel();
  m_keeper.Keep(FormatGameRecord(fresh));
}

// The first frame's set-up of a kept game: the position appears at rest, as after undo.
void CGame::RestoreKeptGame() {
  ReplayedGame& replayed = m_keptReplay;
  m_computer.SetLevel(m_keptGame.level);
  SetLevelText(m_keptGame.level);
  replayed.now.board.CopyTo(m_board);
  m_lastTurned = replayed.now.lastTurned;
  m_moves = replayed.now.moves;
  m_status.store(replayed.now.status);
  m_history = std::move(replayed.history);
  m_counted = m_keptGame.counted;
  m_helped = m_keptGame.helped;
  // Kept while the computer was thinking: it moves now.
  m_replyPending.store(replayed.replyPending ? 1 : 0);
  {
    CCriticalSectionGuard sprites(m_spriteLock);
    ResetSprites();
    for (int i = 0; i < static_cast<int>(m_keptGame.styles.size()); ++i) {
      SpriteAt(i % 8, i / 8).SetStyle(m_keptGame.styles[i] - '0');
    }
    RefreshSpritesLocked(replayed.now.lastColumn, replayed.now.lastRow, true);
  }
  // A game that ended while its count was still on its way to the disk counts now.
  if (!m_counted) CountGameEnd();
}

void CGame::KeepGame() {
  GameRecord record;
  record.level = m_computer.GetLevel();
  record.moves = m_history.Moves();
  record.undone = m_history.Undone();
  record.counted = m_counted;
  record.helped = m_helped;
  {
    // Row by row, as the record writes boards; the styles of flips just started included.
    CCriticalSectionGuard sprites(m_spriteLock);
    for (int row = 0; row < 8; ++row) {
      for (int column = 0; column < 8; ++column) {
        record.styles += static_cast<char>('0' + SpriteAt(column, row).GetStyle());
      }
    }
  }
  m_keeper.Keep(FormatGameRecord(record));
}
