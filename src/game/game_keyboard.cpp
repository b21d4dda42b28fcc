// Play from the keyboard: a cursor over the board moved by the arrows, Enter or Space to play on
// its square, N for the level menu and 1 to 6 in it, P for PASS, Backspace to undo. Each key
// does what the stylus does at the same place. The keys of the player's questions and settings
// are game_speech.cpp's.
#include <algorithm>

#include "control/announcements.h"
#include "game/game.h"
#include "rules/square_set.h"

namespace {
const int kHidden = squares::kNoSquare;
}  // namespace

void CGame::OnKeyDown(UINT key) {
  if (!m_ready.load()) return;
  if (IsMenuOpen()) {
    // With the menu open a digit chooses a level, as a tap in its band does; any other key
    // only closes it.
    if (key >= '1' && key <= '6') {
      CloseMenu();
      NewGame(static_cast<int>(key - '0'));
    } else {
      CloseMenuUnchosen();
    }
    return;
  }
  // The reset's question takes the next key as its answer, and that key does nothing else.
  if (m_askingReset.exchange(false)) return AnswerReset(key == 'Y');
  const int cursor = m_cursor.load();
  switch (key) {
    case VK_LEFT:
      MoveCursor(-1, 0);
      break;
    case VK_RIGHT:
      MoveCursor(1, 0);
      break;
    case VK_UP:
      MoveCursor(0, -1);
      break;
    case VK_DOWN:
      MoveCursor(0, 1);
      break;
    case VK_RETURN:
    case VK_SPACE:
      // Before the cursor is shown the player cannot know where a move would land.
      if (cursor == kHidden) {
        ShowCursorOnFirstHint();
      } else {
        UserMove(squares::ColumnOf(cursor), squares::RowOf(cursor));
      }
      break;
    case 'N':
      OpenMenu();
      break;
    case 'P':  // as the stylus going down and coming up on PASS
      PassTurn();
      ReleasePassAndExit();
      break;
    case VK_BACK:
      Undo();
      break;
    case 'R':
      ReviewGame();
      break;
    case 'J':  // the review's next move, its position shown
      StepReviewMove(1);
      break;
    case 'K':  // the one before
      StepReviewMove(-1);
      break;
    case VK_ESCAPE:  // only while the game takes the close key: a reviewed move's position shown
      LeaveReview();
      break;
    case 'B':
      Hint();
      break;
    case 'T':
      SayStatistics();
      break;
    case kResetStatisticsKey:
      AskToResetStatistics();
      break;
    case kPanelKey:
      TogglePanel();
      break;
    default:
      // A digit chooses a level only in the open menu; without it, the player hears how to open it.
      if (key >= '0' && key <= '9') return Refuse(NoLevelMenuAnswer());
      AnswerKey(key);
      break;
  }
}

// The first arrow only shows the cursor; the next ones move it, stopping at the board's edges,
// where the arrow is refused: the square said again would sound like a step taken.
void CGame::MoveCursor(int columnStep, int rowStep) {
  const int cursor = m_cursor.load();
  if (cursor == kHidden) {
    ShowCursorOnFirstHint();
    return;
  }
  const int column = std::min(7, std::max(0, squares::ColumnOf(cursor) + columnStep));
  const int row = std::min(7, std::max(0, squares::RowOf(cursor) + rowStep));
  if (squares::Square(column, row) == cursor) return Refuse(EdgeAnswer());
  m_cursor.store(squares::Square(column, row));
  ShowCursor();
}

// The cursor appears where the user can play: the first square with a hint dot in reading order
// (rows top to bottom, each from the left), or the top-left square when there is none. The dots
// are read from the sprites, which never wait for the computer's search as the board would.
void CGame::ShowCursorOnFirstHint() {
  int square = kHidden;
  {
    CCriticalSectionGuard sprites(m_spriteLock);
    for (int row = 0; row < 8 && square == kHidden; ++row) {
      for (int column = 0; column < 8 && square == kHidden; ++column) {
        if (SpriteAt(column, row).GetState() == SpriteHint) square = squares::Square(column, row);
      }
    }
  }
  m_cursor.store(square == kHidden ? squares::Square(0, 0) : square);
  ShowCursor();
}

// Closes the level menu if it is open; true when it was.
bool CGame::CloseMenu() {
  if (!m_menuOpen.load()) return false;
  m_menuOpen.store(0);
  m_newButton.Release();
  return true;
}

// A key or tap that closes the menu without choosing a level does nothing else; the player hears
// that the menu went, so that the next key is not taken for one in it.
bool CGame::CloseMenuUnchosen() {
  if (!CloseMenu()) return false;
  SayToPlayer(LevelMenuAnnouncement(false));
  return true;
}

void CGame::OpenMenu() {
  m_newButton.Press();
  m_menuOpen.store(1);
  SayToPlayer(LevelMenuAnnouncement(true));
}

void CGame::HideCursor() {
  if (m_cursor.exchange(kHidden) != kHidden) ShowCursor();
}
