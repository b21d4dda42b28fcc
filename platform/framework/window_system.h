// The window system's inner workings that the framework's files share: the registry of live
// windows, the posted-message queue, and the message loop with its screen and modal dialogs.
#pragma once

#include <cstdint>

#include "platform/framework/framework.h"

struct HostEvent;

class WindowSystem {
 public:
  // The registry. A live window has a serial number that no later window gets, so a message
  // posted to a window that is gone is never delivered to another one at the same address.
  static void Register(CWnd* window);
  static void Unregister(CWnd* window);
  static uint64_t SerialOf(const CWnd* window);  // 0 when the window is not live
  // Makes a window live at rect (before its WM_CREATE), or takes that back without a message.
  static void Attach(CWnd* window, const RECT& rect) { window->Attach(rect); }
  static void Detach(CWnd* window) { window->Detach(); }

  // The posted-message queue (any thread in, the window's thread out).
  struct Posted {
    CWnd* window;
    uint64_t serial;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  static void Post(const Posted& message);
  static bool TakePosted(Posted* message);
  static void ClearPosted();

  // Runs messages and host events until WM_QUIT (true, with its exit code) or, when a dialog is
  // given, until that dialog has ended (false).
  static bool Pump(CWinApp* app, CDialog* dialog, int* exitCode);
  // Shows the newest frame with the open dialog over it.
  static void PresentScreen(CWinApp* app);
  // Opens a modal dialog on the screen, taking the focus from the main window, and returns the
  // dialog it opens over (null for none); closing gives that one, or the main window, the focus.
  static CDialog* OpenDialog(CWinApp* app, CDialog* dialog);
  static void CloseDialog(CWinApp* app, CDialog* dialog, CDialog* outer);
  // Prepares the application for a run: an empty queue, a black screen, the focus on the frame,
  // the shell showing all its parts.
  static void BeginRun(CWinApp* app);
  static void ResetShell();

 private:
  static void HandleEvent(CWinApp* app, const HostEvent& event);
  static void HandleDialogEvent(CWinApp* app, CDialog* dialog, const HostEvent& event);
  static void SetFrameFocus(CWinApp* app, bool focused, CWnd* other);
};
