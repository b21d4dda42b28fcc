// The review of the game so far: asked for by R and at every game's end, worked out by the
// analysis engine on a thread of its own while frames, replies and keys go on; then the position
// of any reviewed move shown on the game's own screen by walking the history, and the game put
// back where it was.
#include "control/announcements.h"
#include "control/review_words.h"
#include "game/game.h"
#include "platform/core/translate.h"

namespace {
// Rows are the review's moves, one each, from the first.
bool IsRow(const analysis::GameReview& review, int row) {
  return row >= 0 && row < static_cast<int>(review.moves.size());
}
}  // namespace

void CGame::ReviewGame() {
  if (!m_ready.load()) return;
  // The computer's turn is its own: the game reviews what the player sees, once it is theirs.
  if (m_replyPending.load()) return;
  std::lock_guard<std::mutex> turn(m_turnLock);
  if (m_replyPending.load()) return;
  {
    // A reviewed move's position is on the screen: the review is that of the whole game.
    std::lock_guard<std::mutex> review(m_reviewLock);
    if (m_review.chosen >= 0) return;
  }
  StartReview(false);
}

// The caller holds the turn lock; the job never takes it, so starting one (which ends the job
// before it) never waits for more than the analysis's next look at its stop flag.
void CGame::StartReview(bool atGameEnd) {
  const std::vector<Move> moves = m_history.ShownMoves();
  GamePosition end;
  MoveFault fault;
  // A game set up from another position than the start has no record the engine can read.
  if (moves.empty() || !ReplayMoves(moves, &end, &fault)) {
    if (!atGameEnd) SayToPlayer(Tr("There is no move to review yet."));
    return;
  }
  unsigned generation = 0;
  {
    std::lock_guard<std::mutex> review(m_reviewLock);
    generation = ++m_review.generation;
    m_review.state = HostReviewState::Working;
    m_review.progress = 0;
    m_review.moves = moves;
    end.board.CopyTo(m_review.board);
    m_review.ended = GameHasEnded(end.board);
    m_review.review = analysis::GameReview();
    m_review.chosen = -1;
    m_review.returnTurns = -1;
  }
  SayToPlayer(Tr("Reviewing the game."));
  ShowPanelNow();
  m_reviewThread.Start([this, moves, generation](const std::atomic<bool>& stop) {
    int shownPercent = -1;
    const auto progress = [&](int done, int total) {
      const int percent = total > 0 ? done * 100 / total : 100;
      if (percent == shownPercent) return;
      shownPercent = percent;
      {
        std::lock_guard<std::mutex> review(m_reviewLock);
        if (m_review.generation != generation) return;
        m_review.progress = percent;
      }
      ShowPanelNow();
    };
    analysis::GameReview found;
    if (!analysis::ReviewGame(moves, analysis::Budget(), stop, progress, &found)) return;
    std::vector<std::string> verdict;
    {
      std::lock_guard<std::mutex> review(m_reviewLock);
      if (m_review.generation != generation) return;
      m_review.review = found;
      m_review.state = HostReviewState::Ready;
      verdict = VerdictLines(found, m_review.board, m_review.ended);
    }
    // Said before it shows, so that whoever sees it beside the screen has heard it.
    std::string said;
    for (const std::string& line : verdict) said += (said.empty() ? "" : " ") + line;
    SayToPlayer(said);
    ShowPanelNow();
  });
}

// A new game: the review of the old one stops and goes. The caller holds the turn lock.
void CGame::DropReview() {
  {
    std::lock_guard<std::mutex> review(m_reviewLock);
    ++m_review.generation;
    ++m_review.hintGeneration;
    m_review.state = HostReviewState::Idle;
    m_review.progress = 0;
    m_review.moves.clear();
    m_review.review = analysis::GameReview();
    m_review.chosen = -1;
    m_review.returnTurns = -1;
    m_review.hint.clear();
  }
  m_reviewThread.Stop();
  m_hintThread.Stop();
  m_bestMark.store(-1);
}

// The position in which the row's move was made, for the player's rows: the player is to move
// there, and the best move is marked. For the computer's rows the position after its move, in
// which the player was to move next, with the player's best move there.
void CGame::ChooseReviewMove(int row) {
  if (m_replyPending.load()) return;
  std::lock_guard<std::mutex> turn(m_turnLock);
  if (m_replyPending.load()) return;
  analysis::MoveReview chosen;
  Move best = kPass;
  int turns = 0;
  {
    std::lock_guard<std::mutex> review(m_reviewLock);
    const analysis::GameReview& found = m_review.review;
    if (m_review.state != HostReviewState::Ready || !IsRow(found, row)) return;
    // The history must still hold the game reviewed (the player may have played on since).
    const std::vector<Move>& played = m_history.Moves();
    if (played.size() < m_review.moves.size() ||
        !std::equal(m_review.moves.begin(), m_review.moves.end(), played.begin())) {
      return;
    }
    chosen = found.moves[static_cast<size_t>(row)];
    const bool players = chosen.colour == kBlack;
    turns = players ? row / 2 : (row + 1) / 2;
    if (players) {
      best = chosen.best;
    } else if (IsRow(found, row + 1)) {
      best = found.moves[static_cast<size_t>(row + 1)].best;
    }
    if (m_review.returnTurns < 0) m_review.returnTurns = m_history.ShownTurns();
    m_review.chosen = row;
  }
  // Walking back over the game is taking moves back: a game that goes on from here was helped.
  m_helped = true;
  TurnRecord game;
  if (m_history.GoTo(turns, &game)) ShowHistoryTurn(game);
  MarkBestMove(best == kPass ? -1 : best);
  ShowPanelNow();
  SayToPlayer(ChosenMoveSentence(chosen, best));
}

void CGame::StepReviewMove(int step) {
  int row = 0;
  {
    std::lock_guard<std::mutex> review(m_reviewLock);
    if (m_review.state != HostReviewState::Ready || m_review.review.moves.empty()) return;
    const int last = static_cast<int>(m_review.review.moves.size()) - 1;
    row = m_review.chosen < 0 ? (step > 0 ? 0 : last) : m_review.chosen + step;
    if (row < 0 || row > last) return;
  }
  ChooseReviewMove(row);
}

void CGame::StepToMistake(int direction) {
  int row = -1;
  {
    std::lock_guard<std::mutex> review(m_reviewLock);
    if (m_review.state != HostReviewState::Ready) return;
    const std::vector<analysis::MoveReview>& moves = m_review.review.moves;
    const int count = static_cast<int>(moves.size());
    int at = m_review.chosen < 0 ? (direction > 0 ? -1 : count) : m_review.chosen;
    for (at += direction; at >= 0 && at < count; at += direction) {
      const analysis::MoveReview& move = moves[static_cast<size_t>(at)];
      if (move.colour == kBlack && analysis::MarkOf(move.Cost()) != analysis::Mark::kBest) {
        row = at;
        break;
      }
    }
  }
  if (row >= 0) ChooseReviewMove(row);
}

void CGame::LeaveReview() {
  if (m_replyPending.load()) return;
  std::lock_guard<std::mutex> turn(m_turnLock);
  if (m_replyPending.load()) return;
  int turns = -1;
  {
    std::lock_guard<std::mutex> review(m_reviewLock);
    turns = m_review.returnTurns;
    m_review.returnTurns = -1;
    m_review.chosen = -1;
  }
  if (turns < 0) return;
  TurnRecord game;
  if (m_history.GoTo(turns, &game)) ShowHistoryTurn(game);
  MarkBestMove(-1);
  ShowPanelNow();
  AnnounceStanding(Tr("Back to the game."));
}

bool CGame::TakesCloseKey() const {
  if (IsMenuOpen() || m_askingReset.load()) return true;
  std::lock_guard<std::mutex> review(m_reviewLock);
  return m_review.chosen >= 0;
}

// The game after a walk along the history, as undo shows it: at once, without flips, and kept.
void CGame::ShowHistoryTurn(const TurnRecord& game) {
  KeepGame();
  game.board.CopyTo(m_board);
  m_lastTurned = game.lastTurned;
  m_moves = game.moves;
  m_status.store(game.status);
  {
    CCriticalSectionGuard sprites(m_spriteLock);
    RefreshSpritesLocked(game.lastColumn, game.lastRow, true);
  }
  ShowTurnState();
}

void CGame::MarkBestMove(int square) { m_bestMark.store(square); }
