// The whole program on the capture host: the message loop, the main window and the game, driven
// by stylus, key, focus and close events as a user would make them.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/game_app.h"
#include "app/main_frame.h"
#include "control/announcements.h"
#include "control/game_status.h"
#include "korvalo_version.h"
#include "platform/host/screen.h"
#include "platform/threads/threads.h"
#include "support/capture_host.h"
#include "support/game_probe.h"
#include "support/memory_store.h"

namespace {

using namespace std::chrono_literals;

constexpr double kFramesPerSecond = 30.0;  // the game's frame timer

template <class Condition>
bool Eventually(Condition condition, int timeoutMs = 8000) {
  for (int waited = 0; waited < timeoutMs; waited += 10) {
    if (condition()) return true;
    std::this_thread::sleep_for(10ms);
  }
  return condition();
}

// The program running on its own window thread, on a host at twice the handheld's size.
class RunningApp {
 public:
  explicit RunningApp(CaptureHostOptions options = Options()) : host(options) {
    Screen_Reset();
    Random_Seed(5);
    loop = std::thread([this] {
      exitCode = AfxWinMain(&app, &host);
      finished = true;
    });
  }
  ~RunningApp() {
    if (loop.joinable()) {
      host.CloseRequest();
      loop.join();
    }
  }
  // Waits for the first frame on the screen; the frame and its game exist from then on.
  CGame& Game() {
    EXPECT_TRUE(host.WaitForPresents(1, 10000));
    CGame& game = app.MainFrame()->Game();
    EXPECT_TRUE(Eventually([&] { return GameProbe::Ready(game) == 1; }));
    return game;
  }
  // A tap at a point of the 240 x 320 screen.
  void Tap(int x, int y) {
    host.StylusDown(2 * x, 2 * y);
    host.StylusUp(2 * x, 2 * y);
  }

  CCaptureHost host;
  CGameApp app;
  std::thread loop;
  int exitCode = -1;
  std::atomic<bool> finished{false};

  static CaptureHostOptions Options() {
    CaptureHostOptions options;
    options.scale = 2;
    return options;
  }
};

int Discs(CGame& game) {
  const CBoard board = GameProbe::SnapshotBoard(game);
  return board.CountDiscs(-1) + board.CountDiscs(1);
}

TEST(AppTest, ATapOnAHintPlaysAndTheComputerReplies) {
  RunningApp run;
  CGame& game = run.Game();
  run.Tap(106, 78);  // d3
  ASSERT_TRUE(Eventually([&] { return GameProbe::MoveCounts(game).reply == 1; }));
  EXPECT_EQ(GameProbe::SnapshotBoard(game).GetDisc(3, 2), -1);
  EXPECT_EQ(Discs(game), 6);
  EXPECT_EQ(GameProbe::Status(game), StatusYourTurn);
}

TEST(AppTest, NewOpensTheMenuAndADigitStartsAGameAtThatLevel) {
  RunningApp run;
  CGame& game = run.Game();
  run.Tap(106, 78);
  ASSERT_TRUE(Eventually([&] { return GameProbe::MoveCounts(game).reply == 1; }));
  run.Tap(30, 290);
  ASSERT_TRUE(Eventually([&] { return GameProbe::MenuOpen(game) == 1; }));
  run.Tap(30, 90);  // the band of level 6
  ASSERT_TRUE(Eventually([&] { return GameProbe::MoveCounts(game).level == 6; }));
  EXPECT_EQ(Discs(game), 4);
  EXPECT_EQ(GameProbe::MenuOpen(game), 0);
  EXPECT_EQ(GameProbe::LevelText(game), L"Level 6");
}

// The keys reach the game through the window as they come from the desktop or the browser:
// plain keys as key messages, Ctrl+Z and Ctrl+Y (and Ctrl+Shift+Z) as commands.
TEST(AppTest, KeysPlayUndoAndRedo) {
  RunningApp run;
  CGame& game = run.Game();
  run.host.KeyDown(VK_RIGHT);  // shows the cursor on d3
  run.host.KeyDown(VK_RETURN);
  ASSERT_TRUE(Eventually([&] { return GameProbe::MoveCounts(game).reply == 1; }));
  struct Step {
    UINT key;
    int mods;
    int discs;  // on the board afterwards
  } steps[] = {
      {'Z', HostEvent::Ctrl, 4},
      {'Y', HostEvent::Ctrl, 6},
      {VK_BACK, 0, 4},
      {'Z', HostEvent::Ctrl | HostEvent::Shift, 6},
      {'Z', 0, 6},
      {'Y', 0, 6},
      {'P', 0, 7},
      {VK_BACK, HostEvent::Alt, 6},
  };
  for (const Step& step : steps) {
    run.host.KeyDown(step.key, step.mods);
    EXPECT_TRUE(Eventually([&] { return Discs(game) == step.discs; }))
        << step.key << " " << step.mods;
  }
  run.host.KeyDown('N');
  run.host.KeyDown('5');
  ASSERT_TRUE(Eventually([&] { return GameProbe::MoveCounts(game).level == 5; }));
  EXPECT_EQ(Discs(game), 4);
  EXPECT_EQ(GameProbe::MenuOpen(game), 0);
}

// The controls beside the screen send what the player means; it reaches the game through the
// message loop and the window as keys do, in the same state checks, and the panel follows.
TEST(AppTest, IntentsFromBesideTheScreenActAsTheirKeys) {
  RunningApp run;
  CGame& game = run.Game();
  run.Tap(106, 78);  // d3
  ASSERT_TRUE(Eventually([&] { return GameProbe::MoveCounts(game).reply == 1; }));
  ASSERT_TRUE(Eventually([&] { return run.host.Panel().canUndo; }));
  run.host.Intent(HostIntent::Undo);
  EXPECT_TRUE(Eventually([&] { return Discs(game) == 4; }));
  run.host.Intent(HostIntent::Redo);
  EXPECT_TRUE(Eventually([&] { return Discs(game) == 6; }));
  const bool sound = run.host.Panel().sound;
  run.host.Intent(HostIntent::Sound);
  EXPECT_TRUE(Eventually([&] { return run.host.Panel().sound != sound; }));
  run.host.Intent(HostIntent::TogglePanel);
  EXPECT_TRUE(Eventually([&] { return !run.host.Panel().visible; }));
  run.host.Intent(HostIntent::TogglePanel);
  EXPECT_TRUE(Eventually([&] { return run.host.Panel().visible; }));
  run.host.Intent(HostIntent::Hint);
  EXPECT_TRUE(Eventually([&] { return !run.host.Panel().hint.empty(); }, 60000)) << "the hint";
  EXPECT_TRUE(GameProbe::Helped(game));
  run.host.Intent(HostIntent::Review);
  EXPECT_TRUE(Eventually([&] { return run.host.Panel().review == HostReviewState::Ready; }, 60000))
      << "the review of two moves";
  EXPECT_EQ(run.host.Panel().moves.size(), 2u);
  run.host.Intent(HostIntent::ChooseReviewMove, 0);  // d3: the start, with the best move marked
  EXPECT_TRUE(Eventually([&] { return Discs(game) == 4; }));
  EXPECT_TRUE(Eventually([&] { return run.host.Panel().chosen == 0; }));
  run.host.Intent(HostIntent::LeaveReview);
  EXPECT_TRUE(Eventually([&] { return Discs(game) == 6 && run.host.Panel().chosen == -1; }));
  run.host.Intent(HostIntent::AnswerReset, 0);  // no question asked: nothing, no level menu
  EXPECT_TRUE(run.host.WaitUntilIdle(5000)) << "the window's thread took the intent";
  EXPECT_EQ(GameProbe::MenuOpen(game), 0);
  run.host.Intent(HostIntent::ResetStatistics);
  EXPECT_TRUE(Eventually([&] { return !run.host.Panel().question.empty(); }));
  run.host.Intent(HostIntent::AnswerReset, 0);
  EXPECT_TRUE(Eventually([&] { return run.host.Panel().question.empty(); }));
  run.host.Intent(
      static_cast<HostIntent>(999));   // an intent the game does not know changes nothing
  run.host.Intent(HostIntent::About);  // the About box, as F1
  EXPECT_TRUE(Eventually([&] { return GameProbe::Paused(game) == 1; }));
  run.host.KeyDown(VK_ESCAPE);
  EXPECT_TRUE(Eventually([&] { return GameProbe::Paused(game) == 0; }));
  EXPECT_FALSE(run.finished.load());
}

TEST(AppTest, PassMakesTheComputerMoveAndSlidingOffCancels) {
  RunningApp run;
  CGame& game = run.Game();
  run.host.StylusDown(2 * 120, 2 * 290);
  run.host.StylusUp(2 * 120, 2 * 200);  // slid off PASS
  run.host.StylusDown(2 * 215, 2 * 290);
  run.host.StylusUp(2 * 100, 2 * 100);  // slid off X: nothing ends
  std::this_thread::sleep_for(200ms);
  EXPECT_FALSE(run.finished.load());
  EXPECT_EQ(Discs(game), 4);
  run.Tap(120, 290);
  ASSERT_TRUE(Eventually([&] { return GameProbe::MoveCounts(game).pass == 1; }));
  EXPECT_EQ(Discs(game), 5);
}

// The ways a program ends: the player's three quits, and the system ending it.
enum Way { ExitButton, CloseKey, CloseButton, SystemEnd };

void EndBy(RunningApp& run, Way way) {
  switch (way) {
    case ExitButton:
      run.Tap(215, 290);
      break;
    case CloseKey:
      run.host.KeyDown(VK_ESCAPE);
      break;
    case CloseButton:
      run.host.CloseRequest();
      break;
    case SystemEnd:
      run.host.Terminate();
      break;
  }
  run.loop.join();
}

TEST(AppTest, EachWayOfQuittingEndsTheProgramWithStatusZero) {
  for (Way way : {ExitButton, CloseKey, CloseButton}) {
    RunningApp run;
    run.Game();
    EndBy(run, way);
    EXPECT_EQ(run.exitCode, 0) << way;
    EXPECT_EQ(run.app.m_pMainWnd, nullptr) << way;  // the frame and its game are gone
  }
}

// Every end keeps the game, the player's three quits included: the next start shows it again.
TEST(AppTest, EveryEndKeepsTheGameForTheNextStart) {
  for (Way way : {ExitButton, CloseKey, CloseButton, SystemEnd}) {
    CMemoryGameStore store;
    ScopedGameStore scoped(&store);
    {
      RunningApp run;
      CGame& game = run.Game();
      run.Tap(106, 78);  // d3
      ASSERT_TRUE(Eventually([&] { return GameProbe::Status(game) == StatusYourTurn; })) << way;
      EndBy(run, way);
      EXPECT_EQ(run.exitCode, 0) << way;
    }
    std::string kept;
    EXPECT_TRUE(store.Kept(&kept)) << way;
    RunningApp next;
    CGame& game = next.Game();
    EXPECT_EQ(Discs(game), 6) << way;
    EXPECT_EQ(GameProbe::Status(game), StatusYourTurn) << way;
  }
}

// Escape with the level menu open only closes the menu, as any other key does; the game goes
// on, and the next Escape quits.
TEST(AppTest, EscapeWithTheLevelMenuOpenClosesItAndTheGameGoesOn) {
  RunningApp run;
  CGame& game = run.Game();
  run.host.KeyDown('N');
  ASSERT_TRUE(Eventually([&] { return GameProbe::MenuOpen(game); }));
  run.host.KeyDown(VK_ESCAPE);
  ASSERT_TRUE(Eventually([&] { return !GameProbe::MenuOpen(game); }));
  run.Tap(106, 78);  // d3: the game still plays
  EXPECT_TRUE(Eventually([&] { return Discs(game) == 6; }));
  EndBy(run, CloseKey);
  EXPECT_EQ(run.exitCode, 0);
}

TEST(AppTest, QuittingAtAnyMomentEndsCleanly) {
  for (int delayMs : {0, 1, 5, 20, 60, 110, 150, 400}) {
    RunningApp run;
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    run.Tap(106, 78);
    switch (delayMs % 3) {
      case 0:
        run.host.KeyDown(VK_ESCAPE);
        break;
      case 1:
        run.host.CloseRequest();
        break;
      default:
        run.Tap(215, 290);
        run.host.KeyDown(VK_ESCAPE);
        break;
    }
    run.loop.join();
    EXPECT_EQ(run.exitCode, 0) << delayMs;
  }
}

TEST(AppTest, LosingTheFocusPausesTheDrawingAndRegainingItResumes) {
  RunningApp run;
  CGame& game = run.Game();
  EXPECT_FALSE(run.host.GameState().paused);
  run.host.FocusLost();
  ASSERT_TRUE(Eventually([&] { return GameProbe::Paused(game) == 1; }));
  EXPECT_TRUE(Eventually([&] { return run.host.GameState().paused; }));
  std::this_thread::sleep_for(1300ms);  // the pause holds the window's thread for a second
  const uint64_t frames = Screen_FrameCount();
  run.host.KeyDown(VK_RIGHT);  // something new to show: the cursor
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(Screen_FrameCount(), frames);
  run.host.FocusGained();
  EXPECT_TRUE(Eventually([&] { return Screen_FrameCount() > frames; }));
  EXPECT_TRUE(Eventually([&] { return !run.host.GameState().paused; }));
}

// A window that opens without the focus shows the game's first picture first; the pause, with
// its second on the window's thread, comes after it, and the game plays on once the focus is
// back.
TEST(AppTest, AWindowOpenedWithoutTheFocusShowsItsFirstPictureBeforeItPauses) {
  CaptureHostOptions options = RunningApp::Options();
  options.focused = false;
  RunningApp run(options);
  CGame& game = run.Game();
  ASSERT_TRUE(Eventually([&] { return run.host.GameState().paused; }));
  EXPECT_EQ(GameProbe::Paused(game), 1);
  ASSERT_GE(run.host.PresentsBeforeFirstPause(), 1);
  // That picture is the game's: the board's felt, not a black screen.
  const CCaptureHost::Frame first = run.host.FrameAt(0);
  EXPECT_NE(std::count(first.pixels.begin(), first.pixels.end(), 0u),
            static_cast<std::ptrdiff_t>(first.pixels.size()));
  run.host.FocusGained();
  EXPECT_TRUE(Eventually([&] { return !run.host.GameState().paused; }));
  EXPECT_EQ(GameProbe::Paused(game), 0);
}

// The desktop's title says that the game stands still while the window is away, and that a
// second copy, which does not hold the claim on the kept game, keeps nothing.
TEST(AppTest, TheTitleSaysPausedWhileTheFocusIsAwayAndNotKeptForASecondCopy) {
  {
    CMemoryGameStore first;
    ScopedGameStore scoped(&first);
    RunningApp run;
    run.Game();
    EXPECT_TRUE(Eventually([&] { return run.host.Title() == "Korvalo"; })) << run.host.Title();
    run.host.FocusLost();
    EXPECT_TRUE(Eventually([&] { return run.host.Title() == "Korvalo \u2013 paused"; }))
        << run.host.Title();
    run.host.FocusGained();
    EXPECT_TRUE(Eventually([&] { return run.host.Title() == "Korvalo"; })) << run.host.Title();
  }
  CMemoryGameStore store;
  store.RefuseClaim(StoreProblem::HeldByAnother);
  ScopedGameStore scoped(&store);
  testing::internal::CaptureStderr();  // the copy says why on standard error too
  RunningApp second;
  second.Game();
  EXPECT_TRUE(Eventually([&] { return second.host.Title() == "Korvalo \u2013 game not kept"; }))
      << second.host.Title();
  second.host.FocusLost();
  EXPECT_TRUE(Eventually([&] {
    return second.host.Title() == "Korvalo \u2013 paused, game not kept";
  })) << second.host.Title();
  second.host.CloseRequest();
  second.loop.join();
  testing::internal::GetCapturedStderr();
}

TEST(AppTest, TheAboutBoxPausesTheGameUntilItIsClosed) {
  RunningApp run;
  CGame& game = run.Game();
  run.host.KeyDown(VK_F1);
  ASSERT_TRUE(Eventually([&] { return GameProbe::Paused(game) == 1; }));
  std::this_thread::sleep_for(1200ms);
  run.host.KeyDown(VK_ESCAPE);  // closes the box, not the game
  ASSERT_TRUE(Eventually([&] { return GameProbe::Paused(game) == 0; }));
  std::this_thread::sleep_for(200ms);
  EXPECT_FALSE(run.finished.load());
  run.Tap(106, 78);
  EXPECT_TRUE(Eventually([&] { return GameProbe::MoveCounts(game).reply == 1; }));
}

// A player who does not see the box hears it as it opens, and hears that the key closed it.
TEST(AppTest, TheAboutBoxIsReadOutAsItOpensAndItsClosingIsSaid) {
  for (UINT closer : {VK_RETURN, VK_ESCAPE}) {
    SCOPED_TRACE(closer);
    RunningApp run;
    run.Game();
    ASSERT_TRUE(Eventually([&] { return !run.host.TakeSaid().empty(); })) << "the first game";
    run.host.KeyDown(VK_F1);
    const std::string opened =
        "About Korvalo: Korvalo Version " KORVALO_VERSION ". One-player Reversi. Enter closes it.";
    std::vector<std::string> said;
    ASSERT_TRUE(Eventually([&] {
      for (const std::string& text : run.host.TakeSaid()) said.push_back(text);
      return !said.empty();
    })) << "the box read out";
    EXPECT_EQ(said, std::vector<std::string>{opened});
    // The game's keys do nothing behind the box, and are refused; a modifier or a function key
    // (a screen reader's own, say) is passed over in silence.
    for (UINT key : {UINT{'P'}, UINT{VK_LEFT}, UINT{VK_SHIFT}, UINT{VK_F2}}) run.host.KeyDown(key);
    ASSERT_TRUE(run.host.WaitUntilIdle(10000));
    std::vector<SayKind> kinds;
    EXPECT_EQ(run.host.TakeSaid(&kinds),
              std::vector<std::string>(2, "Enter closes the About box."));
    EXPECT_EQ(kinds, std::vector<SayKind>(2, SayKind::Refusal));
    EXPECT_EQ(GameProbe::MoveCounts(run.Game()).pass, 0) << "P reached nothing behind the box";
    run.host.KeyDown(closer);
    said.clear();
    ASSERT_TRUE(Eventually([&] {
      for (const std::string& text : run.host.TakeSaid()) said.push_back(text);
      return !said.empty();
    })) << "the box's closing said";
    EXPECT_EQ(said, std::vector<std::string>{"About box closed."});
    EXPECT_FALSE(run.finished.load()) << "the key closed the box, not the game";
  }
}

// F1's box is on screen within a frame or two of the key. Losing the focus to it pauses the game,
// which holds the window's thread for a second: the box is shown before that, not after.
TEST(AppTest, TheAboutBoxShowsWithinAFrameOrTwoOfTheKey) {
  RunningApp run;
  run.Game();
  ASSERT_TRUE(run.host.WaitUntilIdle(10000)) << "the first screen at rest";
  const size_t presents = run.host.PresentCount();
  const auto pressed = std::chrono::steady_clock::now();
  run.host.KeyDown(VK_F1);
  ASSERT_TRUE(Eventually([&] { return run.host.GameState().paused; })) << "the pause";
  // The game hears of the pause only once the box is on show.
  ASSERT_GT(run.host.PresentCount(), presents);
  const CCaptureHost::Frame box = run.host.FrameAt(presents);
  EXPECT_FALSE(box.pixels == run.host.FrameAt(presents - 1).pixels);
  const double frames =
      std::chrono::duration<double>(box.presentedAt - pressed).count() * kFramesPerSecond;
  ::testing::Test::RecordProperty("about_box_delay_frames", std::to_string(frames));
  // The box used to wait thirty frames behind the pause; the bound leaves a loaded machine room.
  EXPECT_LT(frames, 10.0);
}

// A window wider and taller than the screen at twice its size: bands of 40 pixels beside it and
// 60 above and below. A stylus-down in a band touches nothing, though the buttons' hit areas
// reach below the screen; a stylus-up there is a stylus lifted elsewhere.
TEST(AppTest, TheBandsAroundTheScreenTakeNoTaps) {
  CaptureHostOptions options;
  options.windowWidth = 560;
  options.windowHeight = 760;
  RunningApp run(options);
  CGame& game = run.Game();
  auto device = [](int x, int y) { return POINT{40 + 2 * x, 60 + 2 * y}; };
  const POINT bands[] = {
      {60, 720}, {280, 720}, {470, 740},  // below NEW, PASS and X
      {60, 30},  {20, 650},  {545, 650},  // above, left and right
  };
  for (const POINT& p : bands) {
    run.host.StylusDown(p.x, p.y);
    run.host.StylusUp(p.x, p.y);
  }
  const POINT pass = device(120, 290);
  run.host.StylusDown(pass.x, pass.y);
  run.host.StylusUp(pass.x, 720);  // lifted in the band below PASS: cancelled
  const POINT exit = device(215, 290);
  run.host.StylusDown(exit.x, exit.y);
  run.host.StylusUp(exit.x, 740);  // lifted in the band below X: nothing ends
  const POINT d3 = device(106, 78);
  run.host.StylusDown(d3.x, d3.y);
  run.host.StylusUp(d3.x, d3.y);
  ASSERT_TRUE(Eventually([&] { return GameProbe::MoveCounts(game).reply == 1; }));
  EXPECT_FALSE(run.finished.load());
  const GameProbe::Counts counts = GameProbe::MoveCounts(game);
  EXPECT_EQ(counts.user, 1);
  EXPECT_EQ(counts.pass, 0);
  EXPECT_EQ(counts.level, 2);
  EXPECT_EQ(GameProbe::MenuOpen(game), 0);
  EXPECT_EQ(GameProbe::NewButton(game).IsPressed(), 0);
  EXPECT_EQ(GameProbe::PassButton(game).IsPressed(), 0);
  EXPECT_EQ(GameProbe::ExitButton(game).IsPressed(), 0);
}

// What the player means, from controls beside the screen (the page's board and buttons). A
// pressed square plays that square or none, whatever the screen has open: the level menu closes,
// as any other input closes it, and the move is played after. The About box says "Enter closes
// it.": a pressed square is that Enter, and only closes it; the next press plays.
TEST(AppTest, APressedSquarePlaysThatSquareOrNoneWhateverIsOpen) {
  constexpr int f5 = squares::Square(5, 4);
  constexpr int g5 = squares::Square(6, 4);
  enum Open { Nothing, LevelMenu, AboutBox };
  struct Case {
    Open open;
    std::vector<int> pressed;
    int played;  // the square played, -1 for none
  } cases[] = {
      {Nothing, {f5}, f5},   {Nothing, {g5}, -1},      {LevelMenu, {g5}, -1},
      {LevelMenu, {f5}, f5}, {AboutBox, {f5, f5}, f5}, {AboutBox, {g5, g5}, -1},
      {AboutBox, {f5}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "open " << c.open << ", first square " << c.pressed[0]);
    RunningApp run;
    CGame& game = run.Game();
    if (c.open == LevelMenu) {
      run.Tap(30, 290);
      ASSERT_TRUE(Eventually([&] { return GameProbe::MenuOpen(game) == 1; }));
    } else if (c.open == AboutBox) {
      run.host.KeyDown(VK_F1);
      ASSERT_TRUE(Eventually([&] { return GameProbe::Paused(game) == 1; }));
    }
    ASSERT_TRUE(run.host.WaitUntilIdle(10000));
    run.host.TakeSaid();
    run.host.TakeSounds();
    for (int square : c.pressed) run.host.Intent(HostIntent::PlaySquare, square);
    if (c.played >= 0) {
      ASSERT_TRUE(Eventually([&] { return GameProbe::MoveCounts(game).reply == 1; }));
    }
    ASSERT_TRUE(run.host.WaitUntilIdle(10000));
    const CBoard board = GameProbe::SnapshotBoard(game);
    const GameProbe::Counts counts = GameProbe::MoveCounts(game);
    EXPECT_EQ(counts.user, c.played >= 0 ? 1 : 0);
    if (c.played >= 0) {
      EXPECT_EQ(board.GetDisc(squares::ColumnOf(c.played), squares::RowOf(c.played)), kBlack);
    } else {
      EXPECT_EQ(Discs(game), 4);
    }
    EXPECT_EQ(GameProbe::MenuOpen(game), 0);
    EXPECT_EQ(GameProbe::Paused(game), 0) << "the About box is closed";
    const std::vector<std::string> said = run.host.TakeSaid();
    const std::vector<HostSound> sounds = run.host.TakeSounds();
    const bool refused =
        std::find(sounds.begin(), sounds.end(), HostSound::Refused) != sounds.end();
    // The press that closed the box reached nothing behind it: it is said as the box's closing.
    const size_t pressesPlayed = c.pressed.size() - (c.open == AboutBox ? 1 : 0);
    if (c.open == AboutBox) {
      ASSERT_FALSE(said.empty());
      EXPECT_EQ(said.front(), "About box closed.");
    }
    if (pressesPlayed > 0) {
      EXPECT_EQ(GameProbe::Cursor(game), c.pressed.back()) << "the cursor is where the player is";
    }
    // Refused: the sound, and that there is no move there; the square pressed a second time
    // after a move is refused too (the computer is thinking or has answered by then).
    EXPECT_EQ(refused, (pressesPlayed > 0 && c.played < 0) || pressesPlayed > 1);
    EXPECT_EQ(std::find(said.begin(), said.end(), NoMoveAnswer(c.pressed.back())) != said.end(),
              pressesPlayed > 0 && c.played < 0);
  }
}

// The game's controls beside the screen: each does what its button or key does, named rather
// than pressed, so an open level menu closes and the control still acts.
TEST(AppTest, TheControlsIntentsDoWhatTheyName) {
  RunningApp run;
  CGame& game = run.Game();
  run.host.Intent(HostIntent::CursorTo, squares::Square(2, 3));  // c4, in one step
  ASSERT_TRUE(Eventually([&] { return GameProbe::Cursor(game) == squares::Square(2, 3); }));
  run.host.Intent(HostIntent::PlaySquare, squares::Square(2, 3));
  ASSERT_TRUE(Eventually([&] { return GameProbe::MoveCounts(game).reply == 1; }));
  struct Step {
    HostIntent intent;
    int value;
    int discs;  // on the board afterwards
  } steps[] = {
      {HostIntent::Undo, 0, 4},    {HostIntent::Redo, 0, 6},      {HostIntent::Undo, 0, 4},
      {HostIntent::Pass, 0, 5},    {HostIntent::NewGame, 7, 5},    // no such level: nothing
      {HostIntent::NewGame, 0, 5}, {HostIntent::CursorTo, 64, 5},  // no such square: nothing
      {HostIntent::None, 0, 5},
  };
  for (const Step& step : steps) {
    run.Tap(30, 290);  // the level menu open: the intent acts all the same
    ASSERT_TRUE(Eventually([&] { return GameProbe::MenuOpen(game) == 1; }));
    run.host.Intent(step.intent, step.value);
    ASSERT_TRUE(run.host.WaitUntilIdle(10000));
    EXPECT_TRUE(Eventually([&] { return Discs(game) == step.discs; }))
        << static_cast<int>(step.intent) << " " << step.value;
    EXPECT_EQ(GameProbe::MenuOpen(game), 0);
  }
  run.host.Intent(HostIntent::NewGame, 4);
  ASSERT_TRUE(Eventually([&] { return GameProbe::MoveCounts(game).level == 4; }));
  EXPECT_EQ(Discs(game), 4);
  EXPECT_TRUE(run.host.KeptSettings().sound);
  run.host.Intent(HostIntent::Sound);
  ASSERT_TRUE(Eventually([&] { return !run.host.KeptSettings().sound; }));
  // About opens the box, and asking again leaves it open; another control closes it first.
  run.host.Intent(HostIntent::About);
  ASSERT_TRUE(Eventually([&] { return GameProbe::Paused(game) == 1; }));
  run.host.Intent(HostIntent::About);
  ASSERT_TRUE(run.host.WaitUntilIdle(10000));
  EXPECT_EQ(GameProbe::Paused(game), 1);
  run.host.Intent(HostIntent::Quit);
  run.loop.join();
  EXPECT_EQ(run.exitCode, 0);
}

}  // namespace
