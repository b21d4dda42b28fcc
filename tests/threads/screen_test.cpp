// What reaches the host while a game is played: the window system runs on its own thread, the test
// draws the game's frames one at a time as the render thread would, and after each step checks
// what the window's thread presented.
#include "platform/host/screen.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/game_app.h"
#include "platform/framework/dialog_view.h"
#include "platform/framework/framework.h"
#include "platform/framework/shell_resources.h"
#include "platform/threads/threads.h"
#include "support/capture_host.h"
#include "support/game_probe.h"

namespace {

constexpr int kWaitMs = 10000;

// A program with a plain frame and the About box: the game is drawn by the test.
class ShowingApp : public CWinApp {
 public:
  ShowingApp() : CWinApp(nullptr, KorvaloResourceIds()) {}
  BOOL InitInstance() override {
    CFrameWnd* frame = new CFrameWnd;
    m_pMainWnd = frame;
    frame->LoadFrame(128, FWS_ADDTOTITLE, nullptr, nullptr);
    frame->ShowWindow(m_nCmdShow);
    return TRUE;
  }
  const CommandMap* GetCommandMap() const override {
    static const CommandMapEntry entries[] = {
        {ID_APP_ABOUT,
         [](CWinApp*) {
           CDialog about(100);
           about.DoModal();
         }},
    };
    static const CommandMap map = {entries, std::size(entries)};
    return &map;
  }
};

class ScreenShowingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Random_Seed(8);
    loop = std::thread([this] { AfxWinMain(&app, &host); });
    // Started: the loop waits for its first event.
    ASSERT_TRUE(host.WaitUntilIdle(kWaitMs));
    frames = std::make_unique<FrameDriver>(game);  // draws the first frame
    Settle();
  }
  void TearDown() override {
    host.CloseRequest();
    loop.join();
  }

  void Settle() { ASSERT_TRUE(host.WaitUntilIdle(kWaitMs)); }

  // The picture the host shows now, as the model has it: the last frame shown, with the box over
  // it while it is open.
  std::vector<uint32_t> Expected() const {
    std::vector<uint32_t> picture = onShow;
    if (aboutOpen) about.DrawOver(picture.data(), false);
    return picture;
  }

  // Draws one frame and checks what the window's thread made of it: presented once when it
  // differs from the frame on show, else neither presented nor even woken for.
  void Frame(const std::string& step) {
    SCOPED_TRACE(step);
    const size_t presents = host.PresentCount();
    const size_t wakes = host.WakeCount();
    frames->Frame();
    const CGapiSurface& back = GameProbe::BackBuffer(game);
    const std::vector<uint32_t> drawn(back.GetPixels(), back.GetPixels() + 240 * 320);
    Settle();
    if (drawn == onShow) {
      ++same;
      EXPECT_EQ(host.WakeCount(), wakes);
      EXPECT_EQ(host.PresentCount(), presents);
      return;
    }
    ++changed;
    onShow = drawn;
    ASSERT_EQ(host.PresentCount(), presents + 1);
    EXPECT_TRUE(host.LastFrame().pixels == Expected());
  }
  // Frames until the game rests (no flip turning, no reply pending), then two more.
  void FramesUntilIdle(const std::string& step) {
    for (int i = 0; i < 60 && (GameProbe::Animating(game) || GameProbe::ReplyPending(game)); ++i) {
      Frame(step + ", frame " + std::to_string(i));
    }
    Frame(step + ", at rest");
    Frame(step + ", at rest again");
  }
  // An event after which the picture on show goes to the host once more.
  void ExpectShownAgain(const std::string& step, void (CCaptureHost::*event)()) {
    SCOPED_TRACE(step);
    const size_t presents = host.PresentCount();
    (host.*event)();
    Settle();
    ASSERT_EQ(host.PresentCount(), presents + 1);
    EXPECT_TRUE(host.LastFrame().pixels == Expected());
  }
  void Tap(int x, int y) {
    game.OnPointerDown(POINT{x, y});
    game.OnPointerUp(POINT{x, y});
  }

  CCaptureHost host;
  ShowingApp app;
  std::thread loop;
  CGame game;
  std::unique_ptr<FrameDriver> frames;
  const DialogView about{*FindDialogTemplate(100), KorvaloResourceIds().dialogFont};
  std::vector<uint32_t> onShow;
  bool aboutOpen = false;
  int changed = 0;
  int same = 0;
};

TEST_F(ScreenShowingTest, EveryChangedFrameIsShownOnceAndAnUnchangedOneNeverAgain) {
  // The first frame went to the host as it was drawn.
  const CGapiSurface& back = GameProbe::BackBuffer(game);
  onShow.assign(back.GetPixels(), back.GetPixels() + 240 * 320);
  ASSERT_EQ(host.PresentCount(), 1u);
  EXPECT_TRUE(host.LastFrame().pixels == onShow);
  FramesUntilIdle("the first screen");

  Tap(106, 78);  // d3: its flip, the computer's reply and its flips, the new hints
  FramesUntilIdle("a move and the reply");
  game.OnKeyDown(VK_DOWN);  // the keyboard's cursor appears
  FramesUntilIdle("the cursor");
  game.OnKeyDown(VK_RIGHT);
  FramesUntilIdle("the cursor moved");
  Tap(30, 290);  // NEW: the level menu opens, the button pressed
  FramesUntilIdle("the level menu");
  Tap(30, 180);  // level 3: the status line, a new game's flips
  FramesUntilIdle("a new game at level 3");
  Tap(106, 78);
  FramesUntilIdle("another move");
  game.Undo();
  FramesUntilIdle("undo");
  game.Redo();
  FramesUntilIdle("redo");

  // The box goes over the picture on show, and a frame that changes under it shows with it.
  {
    SCOPED_TRACE("the About box opens");
    const size_t presents = host.PresentCount();
    host.KeyDown(VK_F1);
    Settle();
    aboutOpen = true;
    ASSERT_EQ(host.PresentCount(), presents + 1);
    EXPECT_TRUE(host.LastFrame().pixels == Expected());
    EXPECT_FALSE(host.LastFrame().pixels == onShow);
  }
  Frame("under the box, unchanged");
  game.OnKeyDown(VK_UP);
  Frame("under the box, the cursor moved");
  ExpectShownAgain("exposed with the box open", &CCaptureHost::Exposed);
  {
    SCOPED_TRACE("the About box closes");
    const size_t presents = host.PresentCount();
    host.KeyDown(VK_ESCAPE);
    Settle();
    aboutOpen = false;
    ASSERT_EQ(host.PresentCount(), presents + 1);
    EXPECT_TRUE(host.LastFrame().pixels == onShow);
  }
  Frame("after the box");

  ExpectShownAgain("exposed", &CCaptureHost::Exposed);
  ExpectShownAgain("resized", &CCaptureHost::Resized);
  Frame("after the resize");

  // The script drew both kinds of frame in number.
  EXPECT_GT(changed, 40);
  EXPECT_GE(same, 18);
}

// A wake-up the host could not post (its event queue full) leaves neither the picture nor a
// posted message waiting for the player's next input: the next frame handed over, even the same
// picture again, posts it once more.
TEST(ScreenHandOff, AWakeUpTheHostCouldNotPostIsPostedAgainByTheNextFrame) {
  CCaptureHost host;
  ShowingApp app;
  std::atomic<bool> ended{false};
  std::thread loop([&] {
    AfxWinMain(&app, &host);
    ended = true;
  });
  ASSERT_TRUE(host.WaitUntilIdle(kWaitMs));
  const std::vector<uint32_t> grey(240 * 320, 0x808080u);
  host.LoseWakeUps(1);
  Screen_SubmitFrame(grey.data(), 240, 320);
  ASSERT_TRUE(host.WaitUntilIdle(kWaitMs));
  EXPECT_EQ(host.PresentCount(), 0u);         // nothing woke the window's thread
  Screen_SubmitFrame(grey.data(), 240, 320);  // a game at rest draws the same picture
  ASSERT_TRUE(host.WaitForPresents(1, kWaitMs)) << "the frame whose wake-up was lost";
  EXPECT_TRUE(host.LastFrame().pixels == grey);
  ASSERT_TRUE(host.WaitUntilIdle(kWaitMs));  // back to waiting, with nothing posted

  host.LoseWakeUps(1);
  PostQuitMessage(0);
  ASSERT_TRUE(host.WaitUntilIdle(kWaitMs));
  EXPECT_FALSE(ended.load());
  Screen_SubmitFrame(grey.data(), 240, 320);
  loop.join();  // the quit was taken
  EXPECT_EQ(host.PresentCount(), 1u);
}

// The render thread's hand-off alone: an unchanged frame is not handed over and wakes nobody,
// and the first frame goes even when it is all black, like the screen before it.
TEST(ScreenHandOff, AnUnchangedFrameWakesNobodyAndTheFirstIsShownWhateverItHolds) {
  CCaptureHost host;
  ShowingApp app;
  std::thread loop([&] { AfxWinMain(&app, &host); });
  ASSERT_TRUE(host.WaitUntilIdle(kWaitMs));
  const std::vector<uint32_t> black(240 * 320, 0u);
  std::vector<uint32_t> grey(240 * 320, 0x808080u);
  Screen_SubmitFrame(black.data(), 240, 320);
  ASSERT_TRUE(host.WaitUntilIdle(kWaitMs));
  EXPECT_EQ(host.PresentCount(), 1u);
  EXPECT_TRUE(host.LastFrame().pixels == black);
  const size_t wakes = host.WakeCount();
  for (int i = 0; i < 5; ++i) Screen_SubmitFrame(black.data(), 240, 320);
  EXPECT_EQ(host.WakeCount(), wakes);
  grey[240 * 319 + 239] = 0u;  // one pixel differs from what follows: the last one
  Screen_SubmitFrame(grey.data(), 240, 320);
  ASSERT_TRUE(host.WaitUntilIdle(kWaitMs));
  grey[240 * 319 + 239] = 0x808080u;
  Screen_SubmitFrame(grey.data(), 240, 320);
  ASSERT_TRUE(host.WaitUntilIdle(kWaitMs));
  EXPECT_EQ(host.WakeCount(), wakes + 2);
  ASSERT_EQ(host.PresentCount(), 3u);
  EXPECT_TRUE(host.LastFrame().pixels == grey);
  EXPECT_EQ(Screen_FrameCount(), 8u);
  host.CloseRequest();
  loop.join();
}

}  // namespace
