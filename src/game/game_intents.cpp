// What the player means through the controls beside the screen (the page's board and buttons,
// read by a screen reader): each names what it wants, so the game never has to guess it from
// keys. The game does what its state allows and says what it did, or why it did nothing.
#include "control/announcements.h"
#include "game/game.h"
#include "platform/core/translate.h"

void CGame::OnIntent(HostIntent intent, int value) {
  if (!m_ready.load()) return;
  // The controls stand outside the level menu: the menu closes, as at any other input, and
  // what they name is done all the same.
  CloseMenu();
  const bool onBoard = value >= 0 && value < 64;
  switch (intent) {
    case HostIntent::CursorTo:
      if (onBoard) MoveCursorTo(value);
      break;
    case HostIntent::PlaySquare:
      if (onBoard) PlaySquare(value);
      break;
    case HostIntent::Pass:
    case HostIntent::Undo:
    case HostIntent::Redo:
      // While the computer is to reply the turn is its own (each refuses then, and says why).
      if (intent == HostIntent::Pass) {
        PassTurn();
      } else if (intent == HostIntent::Undo) {
        Undo();
      } else {
        Redo();
      }
      break;
    case HostIntent::NewGame:
      if (value >= 1 && value <= 6) NewGame(value);
      break;
    case HostIntent::Sound:
      ToggleSound();
      break;
    // The review, the hint, the statistics and the panel: each does what its key does, in the
    // same checks of the game's state.
    case HostIntent::Review:
      ReviewGame();
      break;
    case HostIntent::LeaveReview:
      LeaveReview();
      break;
    case HostIntent::ChooseReviewMove:
      ChooseReviewMove(value);
      break;
    case HostIntent::NextMistake:
      StepToMistake(1);
      break;
    case HostIntent::PreviousMistake:
      StepToMistake(-1);
      break;
    case HostIntent::Hint:
      Hint();
      break;
    case HostIntent::Statistics:
      SayStatistics();
      break;
    case HostIntent::ResetStatistics:
      AskToResetStatistics();
      break;
    case HostIntent::AnswerReset:
      // An answer with no question asked is no answer at all.
      if (m_askingReset.exchange(false)) AnswerReset(value == 1);
      break;
    case HostIntent::TogglePanel:
      TogglePanel();
      break;
    case HostIntent::Speech:
      ToggleSetting(&HostSettings::speech, Tr("Speech on."), Tr("Speech off."));
      break;
    case HostIntent::Contrast:
      ToggleSetting(&HostSettings::highContrast, Tr("High contrast on."), Tr("High contrast off."));
      break;
    default:
      break;  // not the game's (the window's own, or one this game does not know)
  }
}

void CGame::MoveCursorTo(int square) {
  if (m_cursor.exchange(square) != square) ShowCursor();
}

// The cursor goes to the pressed square, where the player's focus is, and the move is played
// there or nowhere. Whether there is a move is read from what the player was shown (the dots,
// the computer thinking), which never waits for the computer's search; the move itself is
// decided again under the turn lock, as every move is.
void CGame::PlaySquare(int square) {
  MoveCursorTo(square);
  const HostGameState state = ShownState();
  if (state.thinking) return Refuse(ThinkingAnswer());
  if (((state.hints >> square) & 1) == 0) return Refuse(NoMoveAnswer(square));
  UserMove(squares::ColumnOf(square), squares::RowOf(square));
}
