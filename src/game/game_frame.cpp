// One frame of the game screen: the first frame's loading, then background, sprites, the
// computer's reply, buttons, score bar, status line and the level menu, flipped to the screen.
#include <algorithm>
#include <cstring>

#include "control/game_status.h"
#include "game/game.h"
#include "gfx/assets.h"
#include "platform/core/resources.h"
#include "platform/core/screen_size.h"
#include "platform/core/translate.h"
#include "view/best_move_mark.h"
#include "view/square_cursor.h"

namespace {
GDBLTFASTFX Opaque() {
  GDBLTFASTFX opaque = {};
  opaque.dwOpacity = 255;
  return opaque;
}

int SquareLeft(int column) { return kBoardOrigin + kSquarePitch * column; }
int SquareTop(int row) { return kBoardOrigin + kSquarePitch * row; }
}  // namespace

// Every turn of the loop runs the reply step and keeps the pace; only a frame that can differ
// from the one on the screen is composed and flipped. A game at rest thus costs a look at what
// it shows, thirty times a second.
void CGame::RenderFrame() {
  if (m_firstFrame) LoadOnFirstFrame();
  FollowLanguage();
  bool animating = false;
  const bool boardDrawn = DrawBoard(&animating);
  // The reply comes after the sprites: its disc shows from the next frame, while the score bar
  // and the status line below already tell the new state.
  ReplyStep(animating ? 1 : 0);
  const bool composed = DrawControls(boardDrawn);
  FlipAndPace(composed);
}

void CGame::LoadOnFirstFrame() {
  // The window's thread is still making the frame full-screen: let it finish before the first
  // picture is drawn over it.
  Sleep(100);
  m_font.CreateSurface(AfxGetInstanceHandle(), IDR_FONT, KORVALO_FONT_TYPE);
  m_font.SetColorKey(kFontKey);
  GDFONTFX fontFx = {};
  fontFx.dwSpacing = 1;
  m_font.CreateFont(GDFONT_STRIP, &fontFx);
  m_font.AddStrip(AfxGetInstanceHandle(), IDR_FONT_MORE);
  m_display.GetBackBuffer(&m_backBuffer);
  m_timer.StartTimer(30);
  m_firstFrame = 0;
  m_background.CreateSurface(AfxGetInstanceHandle(), IDB_BACKGROUND, nullptr);
  m_exitButton.Load(IDB_EXIT_BUTTON, kExitButtonX, kButtonY);
  m_newButton.Load(IDB_NEW_BUTTON, kNewButtonX, kButtonY);
  m_passButton.Load(IDB_PASS_BUTTON, kPassButtonX, kButtonY);
  m_scoreBar.Load(IDB_SCORE_RAMP, kScoreBarX, kScoreBarY);
  m_levelMenu.CreateSurface(AfxGetInstanceHandle(), IDB_LEVEL_MENU, nullptr);
  m_contrastMarks.LoadImages();
  m_boardLayer.CreateSurface(kScreenWidth, kScreenHeight);
  // Last, as it tells the host that the game is there: input may act from then on.
  SetUpFirstGame();
  // From here on the words follow the language chosen now; the level text was worded when the
  // game was made, perhaps before the language was chosen.
  m_languageChanges = LanguageChanges();
  RewordLevelText();
}

// The player's language may change while the game runs (the browser's preferences change): the
// next frame shows the NEW and PASS buttons of the new language, pressed as they were, and the
// level text in its words, and the squares and the score are worded in it for beside the screen,
// and the panel beside it too.
void CGame::FollowLanguage() {
  const unsigned changes = LanguageChanges();
  if (changes == m_languageChanges) return;
  m_languageChanges = changes;
  m_newButton.Reload(IDB_NEW_BUTTON);
  m_passButton.Reload(IDB_PASS_BUTTON);
  RewordLevelText();
  RewordState();
  ShowPanelNow();
}

bool CGame::BoardPicture::operator==(const BoardPicture& o) const {
  return std::memcmp(sprites, o.sprites, sizeof sprites) == 0 && cursor == o.cursor &&
         best == o.best && highContrast == o.highContrast;
}

bool CGame::ControlsPicture::operator==(const ControlsPicture& o) const {
  return std::equal(pressed, pressed + 3, o.pressed) && share == o.share && status == o.status &&
         levelText == o.levelText && menuOpen == o.menuOpen && languageChanges == o.languageChanges;
}

// A sprite's picture follows from its state, frame and style; only a turning one changes as it
// is drawn.
CGame::BoardPicture CGame::BoardPictureLocked(int cursor, int best, bool highContrast) {
  BoardPicture picture{};
  for (int square = 0; square < 64; ++square) {
    const CDiscSprite& sprite = m_sprites[square];
    picture.sprites[square][0] = sprite.GetState();
    picture.sprites[square][1] = sprite.GetFrame();
    picture.sprites[square][2] = sprite.GetStyle();
  }
  picture.cursor = cursor;
  picture.best = best;
  picture.highContrast = highContrast;
  return picture;
}

// What the controls show is read before they are drawn: a change that lands while they are drawn
// differs from what was read, so the next frame is composed again.
CGame::ControlsPicture CGame::ControlsPictureNow() {
  ControlsPicture picture{};
  picture.pressed[0] = m_newButton.IsPressed();
  picture.pressed[1] = m_passButton.IsPressed();
  picture.pressed[2] = m_exitButton.IsPressed();
  picture.share = m_scoreBar.GetShare();
  picture.status = m_status.load();
  if (picture.status == StatusLevel) picture.levelText = LevelText();
  picture.menuOpen = m_menuOpen.load() != 0;
  picture.languageChanges = m_languageChanges;
  return picture;
}

bool CGame::DrawBoard(bool* animating) {
  const bool highContrast = m_highContrast.load();
  const int cursor = m_cursor.load();
  const int best = m_bestMark.load();
  if (!m_composeAll) {
    CCriticalSectionGuard sprites(m_spriteLock);
    // Nothing turns and nothing changed: drawing would paint the same board.
    bool turning = false;
    for (const CDiscSprite& sprite : m_sprites) turning = turning || sprite.IsAnimating() != 0;
    if (!turning && BoardPictureLocked(cursor, best, highContrast) == m_boardShown) return false;
  }

  GDBLTFASTFX opaque = Opaque();
  m_backBuffer.FillRect(nullptr, 0, 0, nullptr);
  m_backBuffer.BltFast(0, 0, &m_background, nullptr, GDBLTFAST_OPAQUE, &opaque);

  // Drawing a sprite advances its flip; once one is found animating the rest are not asked.
  *animating = false;
  {
    CCriticalSectionGuard sprites(m_spriteLock);
    m_boardShown = BoardPictureLocked(cursor, best, highContrast);
    for (int column = 0; column < 8; ++column) {
      for (int row = 0; row < 8; ++row) {
        CDiscSprite& sprite = SpriteAt(column, row);
        sprite.Draw(&m_backBuffer, SquareLeft(column), SquareTop(row));
        if (highContrast) {
          m_contrastMarks.Draw(&m_backBuffer, SquareLeft(column), SquareTop(row),
                               sprite.GetState());
        }
        if (!*animating) *animating = sprite.IsAnimating() != 0;
      }
    }
  }
  // The best move asked for (a hint, a reviewed position's best), marked inside its square.
  if (best >= 0) {
    DrawBestMoveMark(&m_backBuffer, SquareLeft(squares::ColumnOf(best)),
                     SquareTop(squares::RowOf(best)));
  }
  if (cursor >= 0) {
    DrawSquareCursor(&m_backBuffer, SquareLeft(squares::ColumnOf(cursor)),
                     SquareTop(squares::RowOf(cursor)));
  }
  // Kept for a frame whose controls alone change: the board under them stays as drawn here.
  m_boardLayer.BltFast(0, 0, &m_backBuffer, nullptr, GDBLTFAST_OPAQUE, &opaque);
  return true;
}

bool CGame::DrawControls(bool boardDrawn) {
  const ControlsPicture picture = ControlsPictureNow();
  GDBLTFASTFX opaque = Opaque();
  if (!boardDrawn) {
    if (!m_composeAll && picture == m_controlsShown) return false;
    m_backBuffer.BltFast(0, 0, &m_boardLayer, nullptr, GDBLTFAST_OPAQUE, &opaque);
  }
  m_controlsShown = picture;
  m_newButton.Draw(&m_backBuffer);
  m_passButton.Draw(&m_backBuffer);
  m_exitButton.Draw(&m_backBuffer);
  m_scoreBar.Draw(&m_backBuffer);
  DrawStatus();
  if (m_menuOpen.load()) {
    m_backBuffer.BltFast(kMenuX, kMenuY, &m_levelMenu, nullptr, GDBLTFAST_OPAQUE, &opaque);
  }
  return true;
}

// A frame not composed is not flipped: the screen shows it already. The back buffer is asked
// after all, so that one lost meanwhile is replaced and the next frame composed whole.
void CGame::FlipAndPace(bool composed) {
  m_composeAll = false;
  const HRESULT shown = composed ? m_display.Flip() : m_display.CheckBackBuffer();
  if (shown == GDERR_BACKBUFFERLOST) {
    m_display.GetBackBuffer(&m_backBuffer);
    m_composeAll = true;
  }
  // An overdue frame gives the processor away for a moment: the render thread runs at the most
  // urgent priority and, frame after overdue frame, would starve the window's thread.
  if (m_timer.WaitForNextFrame() == GDINFO_FRAMEDUE) Sleep(1);
}

void CGame::DrawStatus() {
  const int status = m_status.load();
  std::wstring text;
  if (status == StatusLevel) {
    text = LevelText();
  } else if (const wchar_t* message = StatusMessage(status)) {
    text = message;
  } else {
    return;  // no message for this code
  }
  const LONG x = static_cast<LONG>(m_backBuffer.GetWidth() / 2);
  m_backBuffer.DrawTextW(x, kStatusTop, text.c_str(), &m_font, GDDRAWTEXT_CENTER, nullptr, nullptr);
}

// The level text is the status line's while a game has not begun: a new game on the window's
// thread rewrites it while the render thread draws it. It is worded under the lock (Tr's own
// lock is a leaf), so that a text worded while the language changes is worded again after it:
// either before the render thread's RewordLevelText, or after the render thread saw the change.
void CGame::SetLevelText(int level) {
  std::lock_guard<std::mutex> lock(m_textLock);
  m_levelTextLevel = level;
  m_levelText = LevelMessage(level);
}

void CGame::RewordLevelText() {
  std::lock_guard<std::mutex> lock(m_textLock);
  m_levelText = LevelMessage(m_levelTextLevel);
}

std::wstring CGame::LevelText() {
  std::lock_guard<std::mutex> lock(m_textLock);
  return m_levelText;
}
