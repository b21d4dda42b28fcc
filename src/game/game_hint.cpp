// The hint: the best move for the player now, asked for (B) and never offered, worked out on an
// analysis thread of its own, then marked on the board and its value said. Never while the
// computer thinks: the turn is the computer's then.
#include "control/announcements.h"
#include "control/review_words.h"
#include "game/game.h"
#include "platform/core/translate.h"

void CGame::Hint() {
  if (!m_ready.load()) return;
  if (m_replyPending.load()) return;
  std::lock_guard<std::mutex> turn(m_turnLock);
  if (m_replyPending.load()) return;
  if (!m_board.HasLegalMove(kBlack)) {
    SayToPlayer(Tr("You have no move."));
    return;
  }
  m_helped = true;
  KeepGame();
  GamePosition position;
  m_board.CopyTo(position.board);
  position.side = kBlack;
  unsigned generation = 0;
  {
    std::lock_guard<std::mutex> review(m_reviewLock);
    generation = ++m_review.hintGeneration;
  }
  m_hintThread.Start([this, position, generation](const std::atomic<bool>& stop) {
    const analysis::Answer answer = analysis::BestMove(position, analysis::Budget(), stop);
    if (!answer.ok) return;
    const std::string said = HintSentence(answer.best);
    {
      // The board changed meanwhile: the answer is for a position that has gone.
      std::lock_guard<std::mutex> review(m_reviewLock);
      if (m_review.hintGeneration != generation) return;
      m_review.hint = said;
      MarkBestMove(answer.best.move == kPass ? -1 : answer.best.move);
    }
    // Said before it shows, so that whoever sees it beside the screen has heard it.
    SayToPlayer(said);
    ShowPanelNow();
  });
}

// A hint holds for the position it was asked in; the caller holds the turn lock.
void CGame::BoardChanged() {
  {
    std::lock_guard<std::mutex> review(m_reviewLock);
    ++m_review.hintGeneration;
    m_review.hint.clear();
    m_bestMark.store(-1);
  }
}
