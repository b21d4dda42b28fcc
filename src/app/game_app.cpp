// Start-up: the main window grown over the whole screen, then the game's render thread.
#include "app/game_app.h"

#include "app/about_dlg.h"
#include "app/main_frame.h"
#include "gfx/assets.h"

namespace {
// The casts are unchecked: this table fits only a CGameApp. Undo and redo also reach the game
// through the main window, so they need InitInstance to have stored it.
const CommandMapEntry kCommands[] = {
    {ID_APP_ABOUT, [](CWinApp* app) { static_cast<CGameApp*>(app)->OnAppAbout(); }},
    {ID_EDIT_UNDO, [](CWinApp* app) { static_cast<CGameApp*>(app)->MainFrame()->Game().Undo(); }},
    {ID_EDIT_REDO, [](CWinApp* app) { static_cast<CGameApp*>(app)->MainFrame()->Game().Redo(); }},
};
}  // namespace

const ProgramResourceIds& KorvaloResourceIds() {
  // Built on the first call, so it is ready even when a global CGameApp is constructed before main
  // runs.
  static const ProgramResourceIds ids = {IDR_MAINFRAME,
                                         {IDR_FONT, KORVALO_FONT_TYPE, kFontKey, IDR_FONT_MORE}};
  return ids;
}

CGameApp::CGameApp() : CWinApp(nullptr, KorvaloResourceIds()) {}

CGameApp::~CGameApp() {}

const CommandMap* CGameApp::GetCommandMap() const {
  // The count follows the array, so a new entry needs no other change.
  static const CommandMap map = {kCommands, sizeof kCommands / sizeof kCommands[0]};
  return &map;
}

BOOL CGameApp::InitInstance() {
  InitCommonControls();
  SetDialogBkColor();

  CMainFrame* frame = new CMainFrame;
  // Stored before the window is loaded and shown, so MainFrame() already finds it during those
  // calls.
  m_pMainWnd = frame;
  frame->LoadFrame(IDR_MAINFRAME, FWS_ADDTOTITLE, nullptr, nullptr);
  frame->ShowWindow(m_nCmdShow);
  frame->UpdateWindow();

  SHFullScreen(frame->GetSafeHwnd(), SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON | SHFS_HIDESTARTICON);
  RECT rect;
  frame->GetWindowRect(&rect);
  CommandBar_Show(frame->GetCommandBar(), FALSE);
  // Grown over the taskbar above it and the command bar below it: the whole screen.
  frame->MoveWindow(rect.left, rect.top - kTaskbarHeight, rect.right - rect.left,
                    rect.bottom - rect.top + kTaskbarHeight + kCommandBarHeight, TRUE);
  // Started last, once the window has its final size.
  frame->StartGame();
  return TRUE;
}

// DoModal returns only when the box is closed, so the dialog can live on the stack.
void CGameApp::OnAppAbout() {
  CAboutDlg about;
  about.DoModal();
}

CMainFrame* CGameApp::MainFrame() const { return static_cast<CMainFrame*>(m_pMainWnd); }
