// Whole frames of the game screen, composed on the test's thread and taken from the screen as
// the window system would show them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "control/game_status.h"
#include "gfx/assets.h"
#include "platform/core/resources.h"
#include "platform/core/translate.h"
#include "platform/host/host.h"
#include "platform/host/screen.h"
#include "platform/threads/threads.h"
#include "support/capture_host.h"
#include "support/game_probe.h"

namespace {

const COLORREF kTrough = 0x365C5C;  // (92, 92, 54)

struct Image {
  explicit Image(DWORD id) { surface.CreateSurface(GetModuleHandle(nullptr), id, nullptr); }
  COLORREF At(int x, int y) const { return surface.GetPixel(x, y); }
  CGapiSurface surface;
};

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override { Random_Seed(3); }

  // The newest frame on the screen; one the same as the frame before it is not handed over
  // again, so the last one taken stands for it.
  std::vector<uint32_t> Shown() {
    Screen_TakeFrame(&m_shown);
    EXPECT_EQ(m_shown.size(), 240u * 320u);
    return m_shown;
  }
  static COLORREF At(const std::vector<uint32_t>& frame, int x, int y) {
    return frame[y * 240 + x];
  }

  // The status strip as it must look: the background with the text centred at x 120, top 236.
  void ExpectStatusLine(const std::vector<uint32_t>& frame, const wchar_t* text) {
    Image expected(IDB_BACKGROUND);
    if (text != nullptr) {
      CGapiBitmapFont font;
      font.CreateSurface(GetModuleHandle(nullptr), IDR_FONT, KORVALO_FONT_TYPE);
      font.SetColorKey(kFontKey);
      GDFONTFX fx = {};
      fx.dwSpacing = 1;
      font.CreateFont(GDFONT_STRIP, &fx);
      expected.surface.DrawTextW(120, kStatusTop, text, &font, GDDRAWTEXT_CENTER, nullptr, nullptr);
    }
    int differing = 0;
    for (int y = 232; y < 258; ++y) {
      for (int x = 0; x < 240; ++x) differing += At(frame, x, y) != expected.At(x, y);
    }
    EXPECT_EQ(differing, 0) << "status line differs in " << differing << " pixels";
  }

  static int BarWidth(const std::vector<uint32_t>& frame) {
    int width = 0;
    while (width < 200 && At(frame, kScoreBarX + width, kScoreBarY + 5) != kTrough) ++width;
    return width;
  }

  CGame game;
  FrameDriver frames{game};
  std::vector<uint32_t> m_shown;
};

TEST_F(FrameTest, TheFirstFrameShowsTheStartingGame) {
  const std::vector<uint32_t> frame = Shown();
  ASSERT_EQ(frame.size(), 240u * 320u);
  Image background(IDB_BACKGROUND), hint(IDB_HINT), ramp(IDB_SCORE_RAMP), newButton(IDB_NEW_BUTTON),
      passButton(IDB_PASS_BUTTON), exitButton(IDB_EXIT_BUTTON);

  EXPECT_EQ(At(frame, 36, 100), background.At(36, 100));  // a grid line
  EXPECT_EQ(At(frame, 5, 300), background.At(5, 300));    // the wooden panel
  for (auto square : {std::pair<int, int>{3, 2}, {2, 3}, {4, 5}, {5, 4}}) {
    const int x = 10 + 28 * square.first, y = 10 + 28 * square.second;
    EXPECT_EQ(At(frame, x + 12, y + 12), hint.At(12, 12)) << square.first << "," << square.second;
  }
  EXPECT_EQ(At(frame, 10 + 12, 10 + 12), background.At(22, 22));  // an empty square shows nothing
  for (int x = 0; x < 80; x += 7) EXPECT_EQ(At(frame, 10 + x, 275 + 17), newButton.At(x, 17));
  for (int x = 0; x < 85; x += 7) EXPECT_EQ(At(frame, 91 + x, 275 + 20), passButton.At(x, 20));
  for (int x = 0; x < 35; x += 5) EXPECT_EQ(At(frame, 200 + x, 275 + 10), exitButton.At(x, 10));
  EXPECT_EQ(BarWidth(frame), 100);
  EXPECT_EQ(At(frame, 20 + 50, 263 + 5), ramp.At(50, 5));
  ExpectStatusLine(frame, L"Level 2");
}

TEST_F(FrameTest, AStatusCodeWithoutAMessageLeavesTheLineEmpty) {
  for (int code : {6, 9, -1, 1000}) {
    GameProbe::SetStatus(game, code);
    frames.Frame();
    ExpectStatusLine(Shown(), nullptr);
  }
  GameProbe::SetStatus(game, StatusYouLost);
  frames.Frame();
  ExpectStatusLine(Shown(), L"Sorry. You lost.");
}

// The reply is made after the sprites are drawn: its frame still shows the board before it, while
// the score bar and the status line already tell the state after it.
TEST_F(FrameTest, TheReplysFrameShowsTheBoardBeforeAndTheScoreAfter) {
  game.OnPointerDown(POINT{106, 78});
  std::vector<uint32_t> before, frame;
  for (int i = 0; i < 30 && GameProbe::ReplyPending(game); ++i) {
    before = frame.empty() ? Shown() : frame;
    frames.Frame();
    frame = Shown();
  }
  ASSERT_EQ(GameProbe::ReplyPending(game), 0);
  CBoard& board = GameProbe::Board(game);
  for (int y = 10; y < 231; ++y) {
    for (int x = 10; x < 231; ++x) ASSERT_EQ(At(frame, x, y), At(before, x, y)) << x << "," << y;
  }
  ExpectStatusLine(frame, L"It's your turn.");
  const int user = board.CountDiscs(-1), total = user + board.CountDiscs(1);
  EXPECT_EQ(BarWidth(frame), static_cast<int>(static_cast<double>(user) / total * 200));
  EXPECT_NE(BarWidth(before), BarWidth(frame));

  frames.Frame();  // the computer's disc appears from the next frame on
  const std::vector<uint32_t> next = Shown();
  int changed = 0;
  for (int y = 10; y < 231; ++y) {
    for (int x = 10; x < 231; ++x) changed += At(next, x, y) != At(frame, x, y);
  }
  EXPECT_GT(changed, 0);
}

// Relative luminance of a 0x00BBGGRR pixel, as contrast ratios count it (0 black, 1 white).
double Luminance(COLORREF pixel) {
  const auto linear = [](int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(pixel & 0xFF) + 0.7152 * linear((pixel >> 8) & 0xFF) +
         0.0722 * linear((pixel >> 16) & 0xFF);
}

double Contrast(COLORREF a, COLORREF b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The high-contrast look rings the hints and the last move in light and dark, which any eye
// tells from the felt and the discs by brightness; H turns it on and off again.
TEST_F(FrameTest, TheHighContrastLookMarksHintsAndTheLastMoveByBrightness) {
  Image hint(IDB_HINT), hintRing(IDB_HINT_RING), lastBlackRing(IDB_LAST_BLACK_RING),
      background(IDB_BACKGROUND);
  const int x = 10 + 28 * 2, y = 10 + 28 * 3;  // C4, a hint at the start
  game.OnKeyDown('H');
  frames.Frame();
  std::vector<uint32_t> frame = Shown();
  EXPECT_EQ(At(frame, x + 12, y + 12), hintRing.At(12, 12));
  EXPECT_GT(Contrast(At(frame, x + 12, y + 12), background.At(x + 1, y + 1)), 4.5)
      << "the dot against the felt";
  EXPECT_GT(Contrast(At(frame, x + 12, y + 12), At(frame, x + 12 + 6, y + 12)), 4.5)
      << "the dot against its ring";
  // The specified dot is a blue that the felt's green hardly outshines.
  EXPECT_LT(Contrast(hint.At(12, 12), background.At(x + 1, y + 1)), 2.0);

  game.UserMove(3, 2);  // D3: black's last move, on a dark disc
  frames.Frame();
  frame = Shown();
  const int dx = 10 + 28 * 3, dy = 10 + 28 * 2;
  EXPECT_EQ(At(frame, dx + 16, dy + 12), lastBlackRing.At(16, 12));
  EXPECT_GT(Contrast(At(frame, dx + 16, dy + 12), At(frame, dx + 12, dy + 12)), 4.5)
      << "the ring against the disc it lies on";

  frames.UntilIdle();
  game.OnKeyDown('H');
  game.NewGame(2);
  frames.Frame();
  EXPECT_EQ(At(Shown(), x + 12, y + 12), hint.At(12, 12)) << "the specified look again";
}

TEST_F(FrameTest, TheOpenLevelMenuIsDrawnLastOverEverything) {
  game.OnPointerDown(POINT{30, 290});
  frames.Frame();
  const std::vector<uint32_t> frame = Shown();
  Image menu(IDB_LEVEL_MENU);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 50; ++x)
      ASSERT_EQ(At(frame, 10 + x, 75 + y), menu.At(x, y)) << x << "," << y;
  }
  Image newButton(IDB_NEW_BUTTON);
  EXPECT_EQ(At(frame, 10 + 40, 275 + 17), newButton.At(40, 35 + 17));  // NEW shows pressed
}

// A flip that reports the back buffer lost makes the game fetch it again, so the next frame is
// drawn where it will be shown.
TEST_F(FrameTest, AfterALostBackBufferTheNextFrameIsDrawnIntoTheNewOne) {
  Image background(IDB_BACKGROUND);
  CCaptureHost host;
  SetHost(&host);
  host.LoseDisplayAtFlips(1);
  frames.Frame();
  Shown();
  frames.Frame();
  SetHost(nullptr);
  const std::vector<uint32_t> frame = Shown();
  EXPECT_EQ(At(frame, 36, 100), background.At(36, 100));
  EXPECT_EQ(At(frame, 5, 300), background.At(5, 300));
  ExpectStatusLine(frame, L"Level 2");
}

// What reaches the screen after each frame of a scripted game, as a hash of its pixels: the
// first frames, the user's moves by stylus and by keyboard with their flips and the computer's
// replies, the level menu opened and closed, PASS held down and let go, the cursor, the
// high-contrast marks on and off, another language and back, a pause, lost back buffers (at
// rest and during flips), undo and redo, a best move's mark, a new game from the menu.
std::vector<uint64_t> ScreenOfScriptedGame(bool composeEveryFrame, uint64_t* submitted) {
  CCaptureHost host;
  SetHost(&host);
  Random_Seed(11);
  std::vector<uint64_t> shown;
  {
    CGame game;
    FrameDriver frames(game);
    uint64_t onScreen = 0;
    std::vector<uint32_t> pixels;
    const auto run = [&](int count) {
      for (int i = 0; i < count; ++i) {
        if (composeEveryFrame) GameProbe::ComposeWhole(game);
        frames.Frame();
        if (Screen_TakeFrame(&pixels)) {
          onScreen = 1469598103934665603ull;  // FNV-1a over the pixels
          for (uint32_t pixel : pixels) onScreen = (onScreen ^ pixel) * 1099511628211ull;
        }
        shown.push_back(onScreen);
      }
    };
    const auto tap = [&](int x, int y) {
      game.OnPointerDown(POINT{x, y});
      run(2);
      game.OnPointerUp(POINT{x, y});
    };
    run(15);
    tap(106, 78);  // D3
    run(40);
    game.OnKeyDown(VK_RIGHT);  // the cursor shows on the first hint
    run(3);
    game.OnKeyDown(VK_DOWN);
    run(3);
    game.OnKeyDown(VK_RETURN);
    run(40);
    game.OnPointerDown(POINT{30, 290});  // NEW: the menu opens
    run(3);
    game.OnPointerUp(POINT{30, 290});
    run(3);
    game.OnKeyDown('Q');  // any key closes it
    run(3);
    game.OnPointerDown(POINT{130, 290});  // PASS held down, then let go elsewhere
    run(3);
    game.OnPointerUp(POINT{130, 100});
    run(3);
    game.OnKeyDown('H');
    run(3);
    game.OnKeyDown(VK_RETURN);
    run(40);
    game.OnKeyDown('H');
    run(3);
    SetLanguage({"de"});
    run(3);
    SetLanguage({});
    run(3);
    game.Pause();
    game.Resume();
    run(3);
    host.LoseDisplayAtFlips(1);  // at rest
    run(3);
    game.OnKeyDown(VK_LEFT);
    game.OnKeyDown(VK_RETURN);
    host.LoseDisplayAtFlips(2);  // while discs turn
    run(40);
    game.Undo();
    run(3);
    game.Redo();
    run(3);
    GameProbe::MarkBest(game, squares::Square(2, 3));  // a hint's mark, then none
    run(3);
    GameProbe::MarkBest(game, -1);
    run(3);
    tap(30, 290);
    tap(30, 150);  // level 4 from the menu: a new game
    run(20);
    *submitted = Screen_FrameCount();
  }
  SetHost(nullptr);
  return shown;
}

// A frame is composed only when something it shows can have changed; the screen shows the very
// same pictures, frame by frame, as when every frame is composed, and a game at rest hands the
// screen nothing.
TEST(FrameComposition, TheScreenIsTheSameFrameByFrameAsWithEveryFrameComposed) {
  uint64_t submittedWhole = 0, submitted = 0;
  const std::vector<uint64_t> whole = ScreenOfScriptedGame(true, &submittedWhole);
  const std::vector<uint64_t> asNeeded = ScreenOfScriptedGame(false, &submitted);
  ASSERT_EQ(asNeeded.size(), whole.size());
  for (size_t i = 0; i < whole.size(); ++i) ASSERT_EQ(asNeeded[i], whole[i]) << "frame " << i;
  // The script shows many pictures, not one.
  std::vector<uint64_t> distinct = whole;
  std::sort(distinct.begin(), distinct.end());
  EXPECT_GT(std::unique(distinct.begin(), distinct.end()) - distinct.begin(), 30);
  EXPECT_EQ(submittedWhole, whole.size() + 1 - 3);  // every frame but the three lost ones
  EXPECT_LT(submitted, submittedWhole / 2);
}

}  // namespace
