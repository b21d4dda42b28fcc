// The window system through the capture host: message maps, posting across threads, destroyed
// windows, the two ways out of the program, keys to commands, the About box and the focus, the
// screen, and the start without a display.
#include "platform/framework/framework.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/game_app.h"
#include "korvalo_version.h"
#include "platform/framework/dialog_view.h"
#include "platform/framework/shell_resources.h"
#include "platform/host/screen.h"
#include "platform/host/screen_placement.h"
#include "platform/host/window_title.h"
#include "support/capture_host.h"

namespace {

constexpr UINT kPing = 0x8001;  // a message of the test's own

struct Recorder {
  std::vector<std::string> events;
  void Add(const std::string& e) { events.push_back(e); }
  bool Has(const std::string& e) const {
    for (const std::string& x : events) {
      if (x == e) return true;
    }
    return false;
  }
};

// A frame as a game would write one: it records what reaches it.
class TestFrame : public CFrameWnd {
 public:
  explicit TestFrame(Recorder* recorder) : m_recorder(recorder) {}
  ~TestFrame() override { m_recorder->Add("deleted"); }
  const MessageMap* GetMessageMap() const override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override {
    if (!CFrameWnd::PreCreateWindow(cs)) return FALSE;
    cs.dwExStyle &= ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
    return TRUE;
  }
  static TestFrame* Of(CWnd* w) { return static_cast<TestFrame*>(w); }

  Recorder* m_recorder;
  bool m_failCreate = false;
  bool m_recordClose = false;
  std::function<void(TestFrame*)> m_onPing;
};

const MessageMapEntry kTestFrameEntries[] = {
    {WM_CREATE,
     [](CWnd* w, WPARAM, LPARAM l) -> LRESULT {
       TestFrame* f = TestFrame::Of(w);
       f->m_recorder->Add("create");
       if (f->CFrameWnd::OnCreate(reinterpret_cast<LPCREATESTRUCT>(l)) == -1) return -1;
       return f->m_failCreate ? -1 : 0;
     }},
    {WM_SETFOCUS,
     [](CWnd* w, WPARAM, LPARAM) -> LRESULT {
       TestFrame::Of(w)->m_recorder->Add("setfocus");
       return 0;
     }},
    {WM_KILLFOCUS,
     [](CWnd* w, WPARAM, LPARAM) -> LRESULT {
       TestFrame::Of(w)->m_recorder->Add("killfocus");
       return w->Default();
     }},
    {WM_DESTROY,
     [](CWnd* w, WPARAM, LPARAM) -> LRESULT {
       TestFrame::Of(w)->m_recorder->Add("destroy");
       SHFullScreen(w, SHFS_SHOWTASKBAR | SHFS_SHOWSIPBUTTON | SHFS_SHOWSTARTICON);
       TestFrame::Of(w)->CFrameWnd::OnDestroy();
       return 0;
     }},
    {WM_LBUTTONDOWN,
     [](CWnd* w, WPARAM wp, LPARAM lp) -> LRESULT {
       TestFrame::Of(w)->m_recorder->Add("down " + std::to_string(wp) + " " +
                                         std::to_string(GET_X_LPARAM(lp)) + "," +
                                         std::to_string(GET_Y_LPARAM(lp)));
       return 0;
     }},
    {WM_LBUTTONUP,
     [](CWnd* w, WPARAM wp, LPARAM lp) -> LRESULT {
       TestFrame::Of(w)->m_recorder->Add("up " + std::to_string(wp) + " " +
                                         std::to_string(GET_X_LPARAM(lp)) + "," +
                                         std::to_string(GET_Y_LPARAM(lp)));
       return 0;
     }},
    {WM_KEYDOWN,
     [](CWnd* w, WPARAM wp, LPARAM lp) -> LRESULT {
       TestFrame::Of(w)->m_recorder->Add("key " + std::to_string(wp) + " " + std::to_string(lp));
       return w->Default();
     }},
    {WM_CLOSE,
     [](CWnd* w, WPARAM, LPARAM) -> LRESULT {
       if (TestFrame::Of(w)->m_recordClose) TestFrame::Of(w)->m_recorder->Add("close");
       return w->Default();
     }},
    {kPing,
     [](CWnd* w, WPARAM, LPARAM) -> LRESULT {
       TestFrame* f = TestFrame::Of(w);
       f->m_recorder->Add("ping");
       if (f->m_onPing) f->m_onPing(f);
       return 0;
     }},
};

const MessageMap* TestFrame::GetMessageMap() const {
  static const MessageMap map = {CFrameWnd::GetMessageMap(), kTestFrameEntries,
                                 std::size(kTestFrameEntries)};
  return &map;
}

// An application that starts as the game does: the frame from resource 128, shown, full screen,
// its command bar hidden and grown over the whole screen.
class TestApp : public CWinApp {
 public:
  explicit TestApp(Recorder* recorder)
      : CWinApp(nullptr, KorvaloResourceIds()), m_recorder(recorder) {}

  BOOL InitInstance() override {
    InitCommonControls();
    SetDialogBkColor();
    m_frame = new TestFrame(m_recorder);
    m_frame->m_failCreate = m_failCreate;
    m_frame->m_recordClose = m_recordClose;
    m_frame->m_onPing = m_onPing;
    m_pMainWnd = m_frame;
    m_frame->LoadFrame(128, FWS_ADDTOTITLE, nullptr, nullptr);
    m_frame->GetWindowRect(&m_rectAtLoad);
    m_frame->ShowWindow(m_nCmdShow);
    m_frame->UpdateWindow();
    SHFullScreen(m_frame, SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON | SHFS_HIDESTARTICON);
    m_hiddenAtStart = ShellHiddenParts();
    RECT rect;
    ::GetWindowRect(m_frame, &rect);
    CommandBar_Show(SHFindMenuBar(m_frame), FALSE);
    m_frame->MoveWindow(rect.left, rect.top - 26, rect.right - rect.left,
                        rect.bottom - rect.top + 52);
    if (m_afterStart) m_afterStart(this);
    return TRUE;
  }

  const CommandMap* GetCommandMap() const override {
    static const CommandMapEntry entries[] = {
        {ID_APP_ABOUT, [](CWinApp* app) { static_cast<TestApp*>(app)->OnAbout(); }},
        {ID_FILE_NEW, [](CWinApp* app) { static_cast<TestApp*>(app)->m_recorder->Add("new"); }},
        {ID_EDIT_UNDO, [](CWinApp* app) { static_cast<TestApp*>(app)->m_recorder->Add("undo"); }},
        {ID_EDIT_REDO, [](CWinApp* app) { static_cast<TestApp*>(app)->m_recorder->Add("redo"); }},
    };
    static const CommandMap map = {entries, std::size(entries)};
    return &map;
  }

  void OnAbout() {
    if (m_beforeAbout) m_beforeAbout(this);
    CDialog about(100);
    m_recorder->Add("about " + std::to_string(about.DoModal()));
  }

  Recorder* m_recorder;
  TestFrame* m_frame = nullptr;
  bool m_failCreate = false;
  bool m_recordClose = false;
  RECT m_rectAtLoad{};
  DWORD m_hiddenAtStart = 0;
  std::function<void(TestApp*)> m_afterStart;
  std::function<void(TestApp*)> m_beforeAbout;
  std::function<void(TestFrame*)> m_onPing;
};

class Framework : public ::testing::Test {
 protected:
  Framework() : app(&recorder) {}
  int Run() { return AfxWinMain(&app, &host); }

  Recorder recorder;
  CCaptureHost host;
  TestApp app;
};

TEST_F(Framework, StartsFullScreenAndClosesFromTheWindowsCloseButton) {
  host.CloseRequest();
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(host.Title(), "Korvalo");
  EXPECT_EQ(host.OpenWidth(), 240);
  EXPECT_EQ(host.OpenHeight(), 320);
  EXPECT_GT(host.IconWidth(), 0);
  EXPECT_FALSE(host.IsOpen());
  // Between the taskbar and the command bar at first, then over the whole screen.
  EXPECT_EQ(app.m_rectAtLoad.left, 0);
  EXPECT_EQ(app.m_rectAtLoad.top, 26);
  EXPECT_EQ(app.m_rectAtLoad.right, 240);
  EXPECT_EQ(app.m_rectAtLoad.bottom, 294);
  EXPECT_EQ(app.m_hiddenAtStart,
            static_cast<DWORD>(SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON | SHFS_HIDESTARTICON));
  // Closing gave the shell back, destroyed the frame and deleted it, once.
  EXPECT_EQ(ShellHiddenParts(), 0u);
  EXPECT_TRUE(IsShellTaskbarShown());
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"create", "destroy", "deleted"}));
  EXPECT_EQ(app.m_pMainWnd, nullptr);
}

TEST_F(Framework, FrameIsMadeFromResource128) {
  app.m_afterStart = [](TestApp* a) {
    TestFrame* f = a->m_frame;
    EXPECT_TRUE(f->IsWindow());
    EXPECT_EQ(f->GetTitle(), L"Korvalo");
    EXPECT_NE(f->GetMenu(), nullptr);
    EXPECT_NE(f->GetAccelerators(), nullptr);
    EXPECT_EQ(f->GetIcon(), 128u);
    const CREATESTRUCT& cs = f->GetCreateStruct();
    EXPECT_EQ(cs.dwExStyle & WS_EX_CLIENTEDGE, 0u);  // the frame's own PreCreateWindow ran
    EXPECT_NE(cs.lpszClass, nullptr);
    EXPECT_EQ(cs.style, static_cast<LONG>(FWS_ADDTOTITLE));
    EXPECT_TRUE(f->IsKindOf(&CFrameWnd::classCFrameWnd));
    RECT r;
    EXPECT_TRUE(GetWindowRect(f, &r));
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.bottom, 320);
    // The command bar was hidden; the frame keeps it until it goes.
    HWND bar = SHFindMenuBar(f);
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->IsWindowVisible());
    PostMessage(f, WM_CLOSE, 0, 0);
  };
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(recorder.Has("deleted"));
}

// Two maps chained as a derived window class and its base: the derived entries win, what they
// leave goes to the base's entries, and what neither has to the default processing.
class BaseWnd : public CFrameWnd {
 public:
  const MessageMap* GetMessageMap() const override;
  std::vector<std::string> m_heard;
};
class DerivedWnd : public BaseWnd {
 public:
  const MessageMap* GetMessageMap() const override;
  void PostNcDestroy() override { m_heard.push_back("postncdestroy"); }
};
const MessageMapEntry kBaseEntries[] = {
    {kPing,
     [](CWnd* w, WPARAM, LPARAM) -> LRESULT {
       static_cast<BaseWnd*>(w)->m_heard.push_back("base ping");
       return 1;
     }},
    {kPing + 1,
     [](CWnd* w, WPARAM, LPARAM) -> LRESULT {
       static_cast<BaseWnd*>(w)->m_heard.push_back("base ping+1");
       return 2;
     }},
};
const MessageMapEntry kDerivedEntries[] = {
    {kPing,
     [](CWnd* w, WPARAM, LPARAM) -> LRESULT {
       static_cast<BaseWnd*>(w)->m_heard.push_back("derived ping");
       return 3;
     }},
    {WM_DESTROY,
     [](CWnd* w, WPARAM, LPARAM) -> LRESULT {
       static_cast<BaseWnd*>(w)->m_heard.push_back("destroy");
       return w->Default();
     }},
};
const MessageMap* BaseWnd::GetMessageMap() const {
  static const MessageMap map = {CFrameWnd::GetMessageMap(), kBaseEntries, std::size(kBaseEntries)};
  return &map;
}
const MessageMap* DerivedWnd::GetMessageMap() const {
  static const MessageMap map = {BaseWnd::GetMessageMap(), kDerivedEntries,
                                 std::size(kDerivedEntries)};
  return &map;
}

TEST(FrameworkMaps, DerivedEntriesFirstThenBaseThenDefault) {
  DerivedWnd window;
  ASSERT_TRUE(window.LoadFrame(128, FWS_ADDTOTITLE, nullptr, nullptr));
  EXPECT_EQ(SendMessage(&window, kPing, 0, 0), 3);
  EXPECT_EQ(SendMessage(&window, kPing + 1, 0, 0), 2);
  EXPECT_EQ(SendMessage(&window, kPing + 2, 0, 0), 0);  // nobody's: dropped
  EXPECT_EQ(window.m_heard, (std::vector<std::string>{"derived ping", "base ping+1"}));
  // WM_CLOSE is in no map: the default processing destroys the window.
  SendMessage(&window, WM_CLOSE, 0, 0);
  EXPECT_FALSE(window.IsWindow());
  EXPECT_EQ(window.m_heard.back(), "postncdestroy");
  EXPECT_EQ(window.m_heard[window.m_heard.size() - 2], "destroy");
  // A destroyed window hears nothing more.
  EXPECT_EQ(SendMessage(&window, kPing, 0, 0), 0);
  EXPECT_FALSE(PostMessage(&window, kPing, 0, 0));
  EXPECT_FALSE(GetWindowRect(&window, nullptr));
}

TEST_F(Framework, MessagePostedFromAnotherThreadIsDeliveredOnTheLoopsThread) {
  const std::thread::id loopThread = std::this_thread::get_id();
  std::thread::id deliveredOn;
  std::thread poster;
  app.m_onPing = [&](TestFrame* f) {
    deliveredOn = std::this_thread::get_id();
    PostMessage(f, WM_CLOSE, 0, 0);
  };
  app.m_afterStart = [&](TestApp* a) {
    TestFrame* frame = a->m_frame;
    poster = std::thread([frame] { PostMessage(frame, kPing, 0, 0); });
  };
  EXPECT_EQ(Run(), 0);
  poster.join();
  EXPECT_EQ(deliveredOn, loopThread);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"create", "ping", "destroy", "deleted"}));
}

TEST_F(Framework, MessagesToADestroyedWindowAreDropped) {
  // The close is handled first and deletes the frame; the ping queued behind it must not reach
  // the freed frame (AddressSanitizer would see it if it did).
  app.m_afterStart = [](TestApp* a) {
    PostMessage(a->m_frame, WM_CLOSE, 0, 0);
    PostMessage(a->m_frame, kPing, 0, 0);
  };
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"create", "destroy", "deleted"}));
}

TEST_F(Framework, QuitLeavesTheLoopAndExitInstanceDestroysTheFrame) {
  // The X button's way out: the quit ends the loop at once; the frame still hears its end.
  app.m_afterStart = [](TestApp* a) { PostMessage(a->m_frame, WM_QUIT, 0, 0); };
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"create", "destroy", "deleted"}));
  EXPECT_EQ(ShellHiddenParts(), 0u);
}

TEST_F(Framework, ExitCodeOfTheQuitIsTheProgramsStatus) {
  app.m_afterStart = [](TestApp*) { PostQuitMessage(3); };
  EXPECT_EQ(Run(), 3);
}

TEST_F(Framework, FailedFrameCreationStillEndsCleanly) {
  app.m_failCreate = true;
  app.m_afterStart = [](TestApp* a) { EXPECT_FALSE(a->m_frame->IsWindow()); };
  host.CloseRequest();
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"create", "deleted"}));
}

// The host maps the window's pixels onto the screen as it takes them: at twice the size, the
// frame hears half the window's coordinates.
TEST_F(Framework, StylusAndKeysReachTheFrameInScreenPoints) {
  CCaptureHost scaled(CaptureHostOptions{2, false});
  scaled.StylusDown(30, 41);
  scaled.StylusMove(31, 41);
  scaled.StylusUp(33, 45);
  scaled.KeyDown(VK_ESCAPE);
  scaled.KeyDown('N');  // without Ctrl it is no accelerator
  scaled.CloseRequest();
  EXPECT_EQ(AfxWinMain(&app, &scaled), 0);
  EXPECT_EQ(recorder.events,
            (std::vector<std::string>{"create", "down 1 15,20", "up 0 16,22", "key 27 1",
                                      "key 78 1", "destroy", "deleted"}));
}

// A key reaches the game alone or with Shift; with Ctrl, Alt or the system key held it is an
// accelerator's command or nothing at all, never the plain key.
TEST_F(Framework, KeysWithCtrlAltOrTheSystemKeyAreCommandsOrNothing) {
  constexpr int kCtrl = HostEvent::Ctrl, kShift = HostEvent::Shift, kAlt = HostEvent::Alt,
                kSystem = HostEvent::System;
  struct KeyCase {
    UINT key;
    int mods;
    std::vector<std::string> heard;  // by the frame and the application's commands
  };
  const std::vector<std::string> aboutBox = {"killfocus", "setfocus", "about 2"};
  const KeyCase cases[] = {
      {'P', 0, {"key 80 1"}},
      {'P', kShift, {"key 80 1"}},
      {VK_LEFT, kShift, {"key 37 1"}},
      {'P', kCtrl, {}},           // not the computer's move
      {'N', kCtrl | kShift, {}},  // not the level menu
      {'C', kCtrl | kShift, {}},
      {'P', kAlt, {}},
      {VK_RETURN, kAlt, {}},
      {VK_LEFT, kCtrl, {}},
      {'P', kSystem, {}},
      {VK_DOWN, kSystem | kShift, {}},
      {'Z', kCtrl, {"undo"}},
      {VK_BACK, kAlt, {"undo"}},
      {'Y', kCtrl, {"redo"}},
      {'Z', kCtrl | kShift, {"redo"}},
      {'Z', kCtrl | kSystem, {}},  // no accelerator names the system key
      {'N', kCtrl, {"new"}},
      {VK_INSERT, kShift, {}},  // paste: nobody handles it
      {VK_F6, 0, {}},           // next pane
      {VK_F1, 0, aboutBox},     // the help key; the window's close button closes the box
      {VK_F1, kShift, aboutBox},
      {VK_F1, kCtrl, {}},
      {VK_F1, kAlt, {}},
      {VK_F1, kSystem, {}},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.key) + " with mods " + std::to_string(c.mods));
    Recorder r;
    TestApp a(&r);
    CCaptureHost h;
    h.KeyDown(c.key, c.mods);
    h.KeyUp(c.key, c.mods);
    h.CloseRequest();
    EXPECT_EQ(AfxWinMain(&a, &h), 0);
    std::vector<std::string> expected = {"create"};
    expected.insert(expected.end(), c.heard.begin(), c.heard.end());
    expected.push_back("destroy");
    expected.push_back("deleted");
    EXPECT_EQ(r.events, expected);
  }
}

// How the About box is closed, and what it answers.
struct AboutCase {
  const char* name;
  std::function<void(CCaptureHost&)> close;
  INT_PTR result;
};

TEST_F(Framework, AboutBoxPausesTheGameAndIsClosedByOkEnterOrEscape) {
  DialogView view(*FindDialogTemplate(100), KorvaloResourceIds().dialogFont);
  const RECT ok = view.OkButton();
  const int okX = (ok.left + ok.right) / 2;
  const int okY = (ok.top + ok.bottom) / 2;
  const AboutCase cases[] = {
      {"enter", [](CCaptureHost& h) { h.KeyDown(VK_RETURN); }, IDOK},
      {"escape", [](CCaptureHost& h) { h.KeyDown(VK_ESCAPE); }, IDCANCEL},
      {"tap on OK",
       [&](CCaptureHost& h) {
         h.StylusDown(okX * 2, okY * 2);
         h.StylusUp(okX * 2, okY * 2);
       },
       IDOK},
  };
  for (const AboutCase& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder r;
    TestApp a(&r);
    CCaptureHost h(CaptureHostOptions{2, false});
    h.KeyDown(VK_F1);
    // Input for the game while the box is open goes nowhere: not even the Escape that closes it.
    h.StylusDown(20, 20);
    h.StylusUp(20, 20);
    h.StylusDown(okX * 2, okY * 2);  // down on OK, up elsewhere: nothing
    h.StylusUp(4, 4);
    h.KeyDown('A');
    c.close(h);
    h.CloseRequest();
    EXPECT_EQ(AfxWinMain(&a, &h), 0);
    EXPECT_EQ(r.events, (std::vector<std::string>{"create", "killfocus", "setfocus",
                                                  "about " + std::to_string(c.result), "destroy",
                                                  "deleted"}));
  }
}

TEST_F(Framework, AboutBoxIsDrawnOverTheScreenAndTakenAwayAgain) {
  // The game's frame arrives first; the keys follow it in the host's queue.
  app.m_afterStart = [this](TestApp*) {
    std::vector<uint32_t> green(240 * 320, 0x00FF00u);
    Screen_SubmitFrame(green.data(), 240, 320);
    host.KeyDown(VK_F1);
  };
  app.m_beforeAbout = [this](TestApp*) {
    host.KeyDown(VK_RETURN);
    host.CloseRequest();
  };
  ASSERT_EQ(Run(), 0);
  DialogView view(*FindDialogTemplate(100), KorvaloResourceIds().dialogFont);
  const RECT box = view.Box();
  // Frames shown: the game's frame with the box over it while it was open, then without.
  bool boxShown = false;
  for (size_t i = 0; i < host.PresentCount(); ++i) {
    const CCaptureHost::Frame f = host.FrameAt(i);
    ASSERT_EQ(f.pixels.size(), 240u * 320u);
    const uint32_t centre =
        f.pixels[((box.top + box.bottom) / 2) * 240 + (box.left + box.right) / 2];
    const uint32_t corner = f.pixels[0];
    if (corner == 0x00FF00u && centre != 0x00FF00u) boxShown = true;
  }
  EXPECT_TRUE(boxShown);
  const CCaptureHost::Frame last = host.LastFrame();
  EXPECT_EQ(last.pixels, std::vector<uint32_t>(240 * 320, 0x00FF00u));
  // The box is centred and fits the screen.
  EXPECT_GE(box.left, 0);
  EXPECT_LE(box.right, 240);
  EXPECT_EQ(box.left + box.right, 240 - (box.right - box.left) % 2);
  EXPECT_LT(box.top, box.bottom);
}

TEST_F(Framework, QuitArrivingWhileTheAboutBoxIsOpenEndsBoth) {
  app.m_beforeAbout = [](TestApp*) { PostQuitMessage(5); };
  host.KeyDown(VK_F1);
  EXPECT_EQ(Run(), 5);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"create", "killfocus", "setfocus", "about 2",
                                                       "destroy", "deleted"}));
}

TEST_F(Framework, ClosingTheWindowWhileTheAboutBoxIsOpenClosesBoth) {
  host.KeyDown(VK_F1);
  host.CloseRequest();
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"create", "killfocus", "setfocus", "about 2",
                                                       "destroy", "deleted"}));
}

TEST_F(Framework, SystemEndingTheProgramEndsItWithoutAskingTheWindowToClose) {
  struct Case {
    const char* name;
    bool terminate;  // else the window's close button
    bool aboutOpen;
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {"close button", false, false, {"create", "close", "destroy", "deleted"}},
      {"system", true, false, {"create", "destroy", "deleted"}},
      {"close button over the About box",
       false,
       true,
       {"create", "killfocus", "setfocus", "about 2", "close", "destroy", "deleted"}},
      {"system over the About box",
       true,
       true,
       {"create", "killfocus", "setfocus", "about 2", "destroy", "deleted"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder r;
    TestApp a(&r);
    a.m_recordClose = true;
    CCaptureHost h;
    if (c.aboutOpen) h.KeyDown(VK_F1);
    if (c.terminate) {
      h.Terminate();
    } else {
      h.CloseRequest();
    }
    EXPECT_EQ(AfxWinMain(&a, &h), 0);
    EXPECT_EQ(r.events, c.heard);
    EXPECT_FALSE(h.IsOpen());
    EXPECT_EQ(a.m_pMainWnd, nullptr);
  }
}

TEST_F(Framework, FocusChangesAreToldOnce) {
  app.m_afterStart = [&](TestApp*) {
    const std::vector<uint32_t> picture(240 * 320, 0x123456u);
    Screen_SubmitFrame(picture.data(), 240, 320);  // the first picture, before everything
    host.FocusLost();
    host.FocusLost();
    host.KeyDown(VK_F1);      // the box opens while the desktop window is in the background
    host.KeyDown(VK_ESCAPE);  // and closes: the frame stays without the focus
    host.FocusGained();
    host.FocusGained();
    host.CloseRequest();
  };
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"create", "killfocus", "about 2", "setfocus",
                                                       "destroy", "deleted"}));
}

TEST_F(Framework, NewestFrameIsPresentedAndShownAgainOnResize) {
  std::thread renderer;
  app.m_afterStart = [&](TestApp* a) {
    TestFrame* frame = a->m_frame;
    renderer = std::thread([this, frame] {
      std::vector<uint32_t> pixels(240 * 320, 0x123456u);
      Screen_SubmitFrame(pixels.data(), 240, 320);
      EXPECT_TRUE(host.WaitForPresents(1, 10000));
      HostEvent resized;
      resized.kind = HostEvent::Resized;
      host.PushEvent(resized);
      EXPECT_TRUE(host.WaitForPresents(2, 10000));
      PostMessage(frame, WM_CLOSE, 0, 0);
    });
  };
  EXPECT_EQ(Run(), 0);
  renderer.join();
  ASSERT_EQ(host.PresentCount(), 2u);
  EXPECT_EQ(host.FrameAt(0).pixels, std::vector<uint32_t>(240 * 320, 0x123456u));
  EXPECT_EQ(host.FrameAt(1).pixels, host.FrameAt(0).pixels);
}

TEST_F(Framework, WithoutADisplayTheProgramSaysHowToRunItAndFails) {
  CCaptureHost headless(CaptureHostOptions{1, true});
  bool started = false;
  app.m_afterStart = [&](TestApp*) { started = true; };
  testing::internal::CaptureStderr();
  EXPECT_EQ(AfxWinMain(&app, &headless), 1);
  const std::string message = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(started);
  EXPECT_NE(message.find("cannot open a display"), std::string::npos);
  EXPECT_NE(message.find("xvfb-run"), std::string::npos);
  ASSERT_FALSE(message.empty());
  EXPECT_EQ(message.find('\n'), message.size() - 1);  // one line
}

// The desktop window's letterbox: whole scales only, centred, and window pixels back to screen
// pixels, with points beside the screen left outside it.
TEST(FrameworkScreenPlacement, LargestWholeScaleCentredAndMappedBack) {
  struct Case {
    int areaWidth, areaHeight;
    int x, y, scale;
  };
  const Case cases[] = {
      {240, 320, 0, 0, 1},     {720, 960, 0, 0, 3},     {700, 700, 110, 30, 2},
      {1000, 500, 380, 90, 1}, {200, 300, -20, -10, 1}, {480, 760, 0, 60, 2},
  };
  for (const Case& c : cases) {
    const ScreenPlacement p = PlaceScreen(c.areaWidth, c.areaHeight, 240, 320);
    EXPECT_EQ(p.x, c.x) << c.areaWidth << "x" << c.areaHeight;
    EXPECT_EQ(p.y, c.y) << c.areaWidth << "x" << c.areaHeight;
    EXPECT_EQ(p.scale, c.scale) << c.areaWidth << "x" << c.areaHeight;
  }
  const ScreenPlacement twice = PlaceScreen(700, 700, 240, 320);
  struct Point {
    POINT window, screen;
  };
  const Point points[] = {
      {{110, 30}, {0, 0}},      {{111, 31}, {0, 0}},   {{589, 669}, {239, 319}},
      {{590, 670}, {240, 320}}, {{109, 29}, {-1, -1}}, {{0, 0}, {-55, -15}},
      {{210, 186}, {50, 78}},
  };
  for (const Point& pt : points) {
    const POINT got = WindowToScreen(pt.window, twice);
    EXPECT_EQ(got.x, pt.screen.x) << pt.window.x << "," << pt.window.y;
    EXPECT_EQ(got.y, pt.screen.y) << pt.window.x << "," << pt.window.y;
  }
  // A window taller than the screen: the bands above and below map outside rows 0 to 319
  // (the band below is where the buttons' hit areas would otherwise reach).
  const ScreenPlacement tall = PlaceScreen(480, 760, 240, 320);
  const Point tallPoints[] = {
      {{60, 59}, {30, -1}},   {{60, 60}, {30, 0}},    {{60, 699}, {30, 319}},
      {{60, 700}, {30, 320}}, {{60, 720}, {30, 330}}, {{479, 759}, {239, 349}},
  };
  for (const Point& pt : tallPoints) {
    const POINT got = WindowToScreen(pt.window, tall);
    EXPECT_EQ(got.x, pt.screen.x) << pt.window.x << "," << pt.window.y;
    EXPECT_EQ(got.y, pt.screen.y) << pt.window.x << "," << pt.window.y;
  }
}

// The window and its frame (title bar, borders) fit the desktop's usable area at the scale a new
// window starts at; one pixel short is the next scale down.
TEST(FrameworkScreenPlacement, NewWindowTakesTheLargestScaleUpToThreeThatFitsWithItsFrame) {
  struct Case {
    int usableWidth, usableHeight;
    WindowFrameSize frame;
    int scale;
  };
  const Case cases[] = {
      {1920, 1080, kTypicalWindowFrame, 3},
      {3840, 2160, kTypicalWindowFrame, 3},
      {1366, 768, kTypicalWindowFrame, 2},
      {1280, 1024, kTypicalWindowFrame, 3},
      {1280, 1024, {8, 70}, 2},
      {720, 960, {0, 0}, 3},
      {720, 960, kTypicalWindowFrame, 2},
      {728, 1008, {8, 48}, 3},
      {728, 1007, {8, 48}, 2},  // just too short once the title bar is counted
      {727, 1008, {8, 48}, 2},  // just too narrow once the borders are counted
      {488, 688, {8, 48}, 2},
      {488, 687, {8, 48}, 1},
      {800, 600, kTypicalWindowFrame, 1},
      {200, 200, kTypicalWindowFrame, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseWindowScale(c.usableWidth, c.usableHeight, c.frame, 240, 320), c.scale)
        << c.usableWidth << "x" << c.usableHeight << " with a frame of " << c.frame.width << "x"
        << c.frame.height;
  }
}

// KORVALO_SCALE names a whole scale from 1 to 3; anything else is refused and the window takes
// the scale that fits.
TEST(FrameworkScreenPlacement, OnlyAWholeScaleFromOneToThreeIsTakenFromTheEnvironment) {
  struct Case {
    const char* text;
    int scale;  // 0: refused
  };
  const Case cases[] = {
      {"1", 1},
      {"2", 2},
      {"3", 3},
      {"0", 0},
      {"4", 0},
      {"5", 0},
      {"-2", 0},
      {"", 0},
      {"two", 0},
      {"2x", 0},
      {"2.5", 0},
      {" ", 0},
      {"99999999999999999999", 0},
  };
  for (const Case& c : cases) {
    int scale = 0;
    EXPECT_EQ(ParseWindowScale(c.text, &scale), c.scale != 0) << "'" << c.text << "'";
    EXPECT_EQ(scale, c.scale) << "'" << c.text << "'";
  }
  EXPECT_FALSE(ParseWindowScale(nullptr, nullptr));
}

// The desktop says in the window's title what the screen does not: the game stands still, or
// this copy (a second one) keeps nothing.
TEST(FrameworkWindowTitle, TheTitleSaysWhenTheGameIsPausedOrNotKept) {
  struct Case {
    bool paused, keeping;
    const char* title;
  };
  const Case cases[] = {
      {false, true, "Korvalo"},
      {true, true, "Korvalo \u2013 paused"},
      {false, false, "Korvalo \u2013 game not kept"},
      {true, false, "Korvalo \u2013 paused, game not kept"},
  };
  for (const Case& c : cases) {
    HostGameState state;
    state.paused = c.paused;
    state.keeping = c.keeping;
    state.thinking = true;  // the screen says that itself
    EXPECT_EQ(WindowTitle("Korvalo", state), c.title) << c.paused << c.keeping;
  }
}

TEST(FrameworkResources, ShellTablesHoldTheAboutBoxMenuAcceleratorsAndStrings) {
  const DialogTemplate* about = FindDialogTemplate(100);
  ASSERT_NE(about, nullptr);
  EXPECT_STREQ(about->caption, L"About Korvalo");
  EXPECT_EQ(about->cx, 125);
  EXPECT_EQ(about->cy, 55);
  EXPECT_EQ(about->style, 0x80C800C0u);
  EXPECT_EQ(about->exStyle, 0x80000000u);
  ASSERT_EQ(about->itemCount, 3u);
  EXPECT_EQ(about->items[0].style & SS_TYPEMASK, static_cast<DWORD>(SS_ICON));
  EXPECT_EQ(about->items[0].iconId, 128u);
  // The version line follows the project's one version number.
  EXPECT_STREQ(about->items[1].text, L"Korvalo Version " KORVALO_VERSION);
  EXPECT_EQ(FindDialogTemplate(101), nullptr);

  const MenuTemplate* menu = FindMenuTemplate(128);
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->popupCount, 3u);
  EXPECT_EQ(menu->popups[1].items[1].text, nullptr);  // the separator after Undo
  EXPECT_EQ(menu->popups[2].items[0].command, static_cast<UINT>(ID_APP_ABOUT));

  const AcceleratorTable* keys = FindAcceleratorTable(128);
  EXPECT_EQ(FindAcceleratorCommand(keys, 'Z', FCONTROL), static_cast<UINT>(ID_EDIT_UNDO));
  EXPECT_EQ(FindAcceleratorCommand(keys, VK_BACK, FALT), static_cast<UINT>(ID_EDIT_UNDO));
  EXPECT_EQ(FindAcceleratorCommand(keys, VK_F6, FSHIFT), static_cast<UINT>(ID_PREV_PANE));
  EXPECT_EQ(FindAcceleratorCommand(keys, 'Z', 0), 0u);
  EXPECT_EQ(FindAcceleratorCommand(keys, 'Y', FCONTROL), static_cast<UINT>(ID_EDIT_REDO));
  EXPECT_EQ(FindAcceleratorCommand(keys, 'Z', FCONTROL | FSHIFT), static_cast<UINT>(ID_EDIT_REDO));

  EXPECT_STREQ(FindStringResource(128),
               L"Korvalo\n\nKorvalo\n\n\nKorvalo.Document\nKorvalo Document");
  EXPECT_NE(FindStringResource(57345), nullptr);
  EXPECT_EQ(FindStringResource(999), nullptr);
}

}  // namespace
