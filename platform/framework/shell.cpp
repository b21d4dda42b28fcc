// The shell's services for a full-screen program: what the full-screen call hid, the common
// controls and the frame's command bar.
#include <atomic>

#include "platform/framework/framework.h"
#include "platform/framework/window_system.h"

namespace {
// The parts of the shell now hidden (SHFS_HIDE... flags). The desktop has no taskbar to hide,
// so this is what a handheld would now show, kept for the program's tests.
std::atomic<DWORD> g_hiddenParts{0};
}  // namespace

BOOL SHFullScreen(HWND window, DWORD state) {
  if (WindowSystem::SerialOf(window) == 0) return FALSE;
  static const DWORD kPairs[][2] = {{SHFS_SHOWTASKBAR, SHFS_HIDETASKBAR},
                                    {SHFS_SHOWSIPBUTTON, SHFS_HIDESIPBUTTON},
                                    {SHFS_SHOWSTARTICON, SHFS_HIDESTARTICON}};
  DWORD hidden = g_hiddenParts.load();
  for (const auto& pair : kPairs) {
    if (state & pair[1]) hidden |= pair[1];
    if (state & pair[0]) hidden &= ~pair[1];
  }
  g_hiddenParts.store(hidden);
  return TRUE;
}

DWORD ShellHiddenParts() { return g_hiddenParts.load(); }

bool IsShellTaskbarShown() { return (ShellHiddenParts() & SHFS_HIDETASKBAR) == 0; }

void WindowSystem::ResetShell() { g_hiddenParts.store(0); }

// The desktop's controls need no loading: the window system draws all there is.
void InitCommonControls() {}
void SHInitExtraControls() {}

BOOL CommandBar_Show(HWND commandBar, BOOL show) {
  if (WindowSystem::SerialOf(commandBar) == 0) return FALSE;
  commandBar->ShowWindow(show ? SW_SHOW : SW_HIDE);
  return TRUE;
}

HWND SHFindMenuBar(HWND frame) {
  if (WindowSystem::SerialOf(frame) == 0 || !frame->IsKindOf(&CFrameWnd::classCFrameWnd)) {
    return nullptr;
  }
  return static_cast<CFrameWnd*>(frame)->GetCommandBar();
}
