// The main window's set-up and its message handlers.
#include "app/main_frame.h"

#include "gfx/assets.h"

namespace {
POINT PointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }
CMainFrame* Frame(CWnd* window) { return static_cast<CMainFrame*>(window); }

const MessageMapEntry kEntries[] = {
    {WM_CREATE,
     [](CWnd* w, WPARAM, LPARAM l) -> LRESULT {
       return Frame(w)->OnCreate(reinterpret_cast<LPCREATESTRUCT>(l));
     }},
    {WM_SETFOCUS,
     [](CWnd* w, WPARAM wp, LPARAM) -> LRESULT {
       Frame(w)->OnSetFocus(reinterpret_cast<CWnd*>(wp));
       return 0;
     }},
    {WM_DESTROY,
     [](CWnd* w, WPARAM, LPARAM) -> LRESULT {
       Frame(w)->OnDestroy();
       return 0;
     }},
    {WM_CLOSE,
     [](CWnd* w, WPARAM, LPARAM) -> LRESULT {
       Frame(w)->OnClose();
       return 0;
     }},
    {WM_KILLFOCUS,
     [](CWnd* w, WPARAM wp, LPARAM) -> LRESULT {
       Frame(w)->OnKillFocus(reinterpret_cast<CWnd*>(wp));
       return 0;
     }},
    {WM_KEYDOWN,
     [](CWnd* w, WPARAM wp, LPARAM l) -> LRESULT {
       Frame(w)->OnKeyDown(static_cast<UINT>(wp), static_cast<UINT>(l & 0xFFFF),
                           static_cast<UINT>((static_cast<uint32_t>(l) >> 16) & 0xFFFF));
       return 0;
     }},
    {WM_LBUTTONDOWN,
     [](CWnd* w, WPARAM wp, LPARAM l) -> LRESULT {
       Frame(w)->OnLButtonDown(static_cast<UINT>(wp), PointOf(l));
       return 0;
     }},
    {WM_LBUTTONUP,
     [](CWnd* w, WPARAM wp, LPARAM l) -> LRESULT {
       Frame(w)->OnLButtonUp(static_cast<UINT>(wp), PointOf(l));
       return 0;
     }},
    {WM_HOSTINTENT,
     [](CWnd* w, WPARAM wp, LPARAM l) -> LRESULT {
       Frame(w)->OnIntent(static_cast<HostIntent>(wp), static_cast<int>(l));
       return 0;
     }},
};
}  // namespace

const MessageMap* CMainFrame::GetMessageMap() const {
  static const MessageMap map = {CFrameWnd::GetMessageMap(), kEntries,
                                 sizeof kEntries / sizeof kEntries[0]};
  return &map;
}

// Declared dynamic: its run-time class can be asked for, but it is not made by name.
const CRuntimeClass CMainFrame::classCMainFrame = {"CMainFrame", sizeof(CMainFrame), 0xFFFF,
                                                   nullptr, &CFrameWnd::classCFrameWnd};

const CRuntimeClass* CMainFrame::GetRuntimeClass() const { return &classCMainFrame; }

CMainFrame::CMainFrame() {}

CMainFrame::~CMainFrame() {}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
  if (!CFrameWnd::PreCreateWindow(cs)) return FALSE;
  cs.dwExStyle &= ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
  // Redrawn whenever the size changes, the arrow cursor, the program's icon, no background brush.
  cs.lpszClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, IDC_ARROW, 0, IDR_MAINFRAME);
  return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT create) {
  if (CFrameWnd::OnCreate(create) == -1) return -1;
  SHInitExtraControls();
  SHFindMenuBar(GetSafeHwnd());
  GXOpenInput();
  return 0;
}

int CMainFrame::StartGame() { return m_game.Start(GetSafeHwnd()); }

void CMainFrame::OnSetFocus(CWnd*) { m_game.Resume(); }

void CMainFrame::OnKillFocus(CWnd* newWindow) {
  m_game.Pause();
  CFrameWnd::OnKillFocus(newWindow);
}

// The close key and the window's own close button: the player quits. The game stays kept, as at
// every end, and comes back at the next start.
void CMainFrame::OnClose() {
  m_game.Stop();
  Default();
}

void CMainFrame::OnDestroy() {
  m_game.Stop();
  SHFullScreen(GetSafeHwnd(), SHFS_SHOWTASKBAR | SHFS_SHOWSIPBUTTON | SHFS_SHOWSTARTICON);
  GXCloseInput();
  CFrameWnd::OnDestroy();
}

void CMainFrame::OnLButtonDown(UINT flags, POINT point) {
  m_game.OnPointerDown(point);
  CFrameWnd::OnLButtonDown(flags, point);
}

// X acts when the stylus comes up on it: the render thread ends first, then the loop.
void CMainFrame::OnLButtonUp(UINT /*flags*/, POINT point) {
  if (m_game.HitsExitButton(point)) {
    m_game.Stop();
    PostMessage(GetSafeHwnd(), WM_QUIT, 0, 0);
  } else {
    m_game.OnPointerUp(point);
  }
  Default();
}

// What the player means through the controls beside the screen: quitting and the About box are
// the window's, as the close key and F1 are; the rest is the game's. These controls name what
// they do, so an open level menu does not take them as the keys would be taken.
void CMainFrame::OnIntent(HostIntent intent, int value) {
  switch (intent) {
    case HostIntent::Quit:
      m_game.Stop();
      PostMessage(GetSafeHwnd(), WM_CLOSE, 0, 0);
      break;
    case HostIntent::About:
      WindowProc(WM_COMMAND, ID_APP_ABOUT, 0);
      break;
    default:
      m_game.OnIntent(intent, value);
      break;
  }
}

// The close key is the sixth entry of the key list; the game plays with the others. An open level
// menu takes every key first, the close key too, and only closes; so do the reset's question
// (answered no) and a reviewed move's position (left, the game back where it was).
void CMainFrame::OnKeyDown(UINT key, UINT /*repeat*/, UINT /*flags*/) {
  GDKEYLIST keys = {};
  if (m_input.GetKeyList(&keys) < 0) return;
  if (key == keys.vkClose && !m_game.TakesCloseKey()) {
    m_game.Stop();
    PostMessage(GetSafeHwnd(), WM_CLOSE, 0, 0);
  } else {
    m_game.OnKeyDown(key);
  }
  Default();
}
