// Stylus input of the game screen: the board, the level menu and the three buttons. Points come
// in the window's device coordinates and are mapped to the 240 x 320 screen first.
#include "game/game.h"
#include "gfx/assets.h"
#include "platform/core/screen_size.h"

namespace {
// The menu takes taps inside its image but for the image's first column and row.
const int kMenuLeft = kMenuX + 1;
const int kMenuRight = kMenuX + kMenuWidth - 1;
const int kMenuTop = kMenuY + 1;
const int kMenuBottom = kMenuY + kMenuHeight - 1;
// The image's rows below the last band count for its lowest level, 1.
const int kMenuLastBandRow = kMenuY + kMenuLevels * kMenuBand - 1;

// The board's right and bottom edges: the end of the eighth square's pitch.
const int kBoardEnd = kBoardOrigin + 8 * kSquarePitch;
// The rows' tap area lies this many pixels higher than the board; the columns' lies where the
// board does.
const int kRowTapRise = 5;

// The stylus can come down beside the handheld's screen (the bands of a letterboxed window, the
// page around the game): there it touches nothing, though the buttons' hit areas reach below
// the screen's bottom edge.
bool OnScreen(POINT point) {
  return point.x >= 0 && point.x < kScreenWidth && point.y >= 0 && point.y < kScreenHeight;
}
}  // namespace

void CGame::OnPointerDown(POINT point) {
  if (!m_ready.load()) return;
  m_display.DeviceToLogical(&point);
  if (!OnScreen(point)) return;
  HideCursor();  // the stylus is in use: the keyboard's cursor would only be in the way
  const int x = point.x;
  const int y = point.y;

  if (m_menuOpen.load()) {
    // Any tap closes the menu; only a tap on a level starts a game.
    m_menuOpen.store(0);
    m_newButton.Release();
    if (x >= kMenuLeft && x <= kMenuRight && y >= kMenuTop && y <= kMenuBottom) {
      const int level = y <= kMenuLastBandRow ? kMenuLevels - (y - kMenuY) / kMenuBand : 1;
      NewGame(level);
    }
    return;
  }

  int column = 0;
  int row = 0;
  if (TapToSquare(x, y, &column, &row)) UserMove(column, row);

  // NEW opens the menu at once; PASS and X only show pressed and act when the stylus comes up.
  if (m_newButton.HitTest(x, y)) {
    m_newButton.Press();
    m_menuOpen.store(1);
  } else if (m_passButton.HitTest(x, y)) {
    m_passButton.Press();
  } else if (m_exitButton.HitTest(x, y)) {
    m_exitButton.Press();
  }
}

// A button acts only when the stylus went down on it and comes up on it; lifted beside the
// screen, it was lifted elsewhere.
void CGame::OnPointerUp(POINT point) {
  if (!m_ready.load()) return;
  m_display.DeviceToLogical(&point);
  if (OnScreen(point) && m_passButton.HitTest(point.x, point.y) && m_passButton.IsPressed()) {
    PassTurn();
  }
  m_passButton.Release();
  m_exitButton.Release();
}

int CGame::HitsExitButton(POINT point) {
  if (!m_ready.load()) return 0;
  m_display.DeviceToLogical(&point);
  return OnScreen(point) && m_exitButton.HitTest(point.x, point.y) && m_exitButton.IsPressed() ? 1
                                                                                               : 0;
}

// Rows reach 5 pixels above the board's top edge (their quotient truncates to row 0) and stop
// 5 short of its bottom edge, at y 229; columns cover x 10 to 233 (x 234 gives column 8).
int CGame::TapToSquare(int x, int y, int* column, int* row) {
  if (x < kBoardOrigin || x > kBoardEnd || y < kBoardOrigin - kRowTapRise ||
      y > kBoardEnd - kRowTapRise) {
    return 0;
  }
  *column = (x - kBoardOrigin) / kSquarePitch;
  *row = (y - kBoardOrigin) / kSquarePitch;
  return *column >= 0 && *column <= 7 && *row >= 0 ? 1 : 0;
}
