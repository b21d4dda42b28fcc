// What beside the screen shows (the desktop's panel, the page's controls), worded here from the
// game's state so that the hosts word nothing (the intents that come back are game_intents.cpp's).
#include "control/announcements.h"
#include "control/game_status.h"
#include "control/review_words.h"
#include "game/game.h"
#include "platform/core/translate.h"

static_assert(static_cast<int>(HostMark::Blunder) == static_cast<int>(analysis::Mark::kBlunder) &&
                  static_cast<int>(HostMark::Inaccuracy) ==
                      static_cast<int>(analysis::Mark::kInaccuracy),
              "the panel's marks are the engine's, in its order");

void CGame::PanelReview(HostPanel* panel) {
  ReviewState now;
  {
    std::lock_guard<std::mutex> review(m_reviewLock);
    now = m_review;
  }
  panel->hint = now.hint;
  panel->hintSquare = m_bestMark.load();
  panel->review = now.state;
  panel->chosen = now.chosen;
  if (now.state == HostReviewState::Working) {
    panel->progress = now.progress;
    panel->progressText = ReviewProgressText(now.progress);
  }
  if (now.state != HostReviewState::Ready) return;
  const analysis::GameReview& found = now.review;
  panel->verdict = VerdictLines(found, now.board, now.ended);
  panel->turning = found.turning;
  // The graph starts from the first position, worth what the first move's best was to black.
  if (!found.moves.empty()) {
    const analysis::MoveReview& first = found.moves.front();
    const int start = first.colour == kBlack ? first.bestValue : -first.bestValue;
    panel->graph.push_back(HostGraphPoint{start, first.kind == analysis::ValueKind::kExact});
  }
  for (const analysis::MoveReview& move : found.moves) {
    HostReviewRow row;
    row.number = move.number;
    row.colour = move.colour;
    row.square = move.move == kPass ? -1 : move.move;
    row.move = ReviewMoveName(move.move);
    row.cost = move.Cost() > 0 ? move.Cost() : 0;
    const analysis::Mark mark = analysis::MarkOf(move.Cost());
    row.mark = static_cast<HostMark>(static_cast<int>(mark));
    row.markText = MarkWord(mark);
    row.exact = move.kind == analysis::ValueKind::kExact;
    row.text = ReviewRowText(move);
    panel->moves.push_back(row);
    // Black's expected margin after the move: the mover's value, from black's side.
    const int margin = move.colour == kBlack ? move.value : -move.value;
    panel->graph.push_back(HostGraphPoint{margin, row.exact});
  }
}

void CGame::TogglePanel() {
  m_panelVisible.store(!m_panelVisible.load());
  ShowPanelNow();
}

// Worded from what the game showed last (never waiting for the turn lock, which the computer's
// search holds), the settings' flags, the review and the statistics, each under its own leaf
// lock; then sent if it differs from what was sent before.
void CGame::ShowPanelNow() {
  const HostGameState state = ShownState();
  HostPanel panel;
  panel.visible = m_panelVisible.load();
  panel.level = state.level;
  panel.black = state.black;
  panel.white = state.white;
  panel.levelText = LevelAnswer(state.level);
  panel.discsText = DiscsText(state.black, state.white);
  panel.sound = m_soundOn.load();
  panel.speech = m_speechOn.load();
  panel.highContrast = m_highContrast.load();
  panel.canUndo = state.canUndo;
  panel.canRedo = state.canRedo;
  panel.canHint = !state.thinking && state.hints != 0;
  panel.canReview = !state.thinking;
  panel.undoLabel = Tr("Undo");
  panel.redoLabel = Tr("Redo");
  panel.hintLabel = Tr("Hint");
  panel.reviewLabel = Tr("Review");
  panel.helpLabel = Tr("Help");
  panel.soundLabel = Tr("Sound");
  panel.speechLabel = Tr("Speech");
  panel.contrastLabel = Tr("High contrast");
  panel.panelLabel = Tr("Hide the panel");
  panel.reviewTitle = Tr("Review");
  panel.leaveLabel = Tr("Back to the game");
  panel.statisticsTitle = Tr("Statistics");
  panel.resetLabel = Tr("Reset the statistics");
  panel.yesLabel = Tr("Yes");
  panel.noLabel = Tr("No");
  PanelReview(&panel);
  PanelStatistics(&panel);
  std::lock_guard<std::mutex> guard(m_panelLock);
  if (m_panelShown && panel == m_shownPanel) return;
  m_shownPanel = panel;
  m_panelShown = true;
  ::ShowPanel(panel);
}
