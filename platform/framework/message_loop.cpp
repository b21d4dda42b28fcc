// The message loop on the window's thread: posted messages and the host's events become window
// messages, new frames reach the screen, and an open modal dialog takes the input for itself.
#include "platform/framework/dialog_view.h"
#include "platform/framework/framework.h"
#include "platform/framework/shell_resources.h"
#include "platform/framework/window_system.h"
#include "platform/host/host.h"
#include "platform/host/screen.h"

namespace {

// The host's modifier keys as an accelerator table names them.
int AcceleratorModifiers(int hostMods) {
  return ((hostMods & HostEvent::Ctrl) ? FCONTROL : 0) |
         ((hostMods & HostEvent::Shift) ? FSHIFT : 0) | ((hostMods & HostEvent::Alt) ? FALT : 0);
}

// A key held with these belongs to a shortcut: an accelerator's, or else the desktop's or one
// the program does not have. The game never hears it as the plain key; Shift alone makes no
// shortcut.
constexpr int kShortcutMods = HostEvent::Ctrl | HostEvent::Alt | HostEvent::System;

// The keys that play the game behind a box: a modal box takes them and does nothing with them.
// Modifiers, function keys and a screen reader's own keys are none of them.
bool PlaysTheGame(UINT key) {
  return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9') ||
         (key >= VK_LEFT && key <= VK_DOWN) || key == VK_SPACE || key == VK_BACK;
}

// The command a key stands for: the frame's accelerators (which cannot name the system key), then
// F1 alone as the help key; 0 for none.
UINT KeyCommandFor(CWnd* main, const HostEvent& event) {
  if ((event.mods & HostEvent::System) != 0) return 0;
  const AcceleratorTable* table = main->IsKindOf(&CFrameWnd::classCFrameWnd)
                                      ? static_cast<CFrameWnd*>(main)->GetAccelerators()
                                      : nullptr;
  const UINT command = FindAcceleratorCommand(table, event.key, AcceleratorModifiers(event.mods));
  if (command != 0) return command;
  if (event.key == VK_F1 && (event.mods & kShortcutMods) == 0) return ID_APP_ABOUT;
  return 0;
}

// wParam of a command that came from a key: the command's id, 1 in the high word.
WPARAM KeyCommand(UINT id) { return static_cast<WPARAM>(id) | (static_cast<WPARAM>(1) << 16); }

// lParam of a key message: repeat count 1; a release also has the previous-state and transition
// bits set.
constexpr LPARAM kKeyDownLParam = 1;
constexpr LPARAM kKeyUpLParam = static_cast<LPARAM>(0xC0000001u);

bool IsLive(const CWnd* window) { return WindowSystem::SerialOf(window) != 0; }

}  // namespace

void WindowSystem::BeginRun(CWinApp* app) {
  ClearPosted();
  Screen_Reset();
  ResetShell();
  app->m_screenImage.assign(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0u);
  app->m_frameShown = false;
  app->m_modalDialog = nullptr;
  app->m_hostFocused = true;
  app->m_frameFocused = true;
  app->m_exitCode = 0;
}

bool WindowSystem::Pump(CWinApp* app, CDialog* dialog, int* exitCode) {
  IHost* host = GetHost();
  for (;;) {
    // An ended dialog returns before anything else is handled: what follows is for the loop
    // around it.
    if (dialog != nullptr && dialog->m_ended) return false;
    Posted message;
    if (TakePosted(&message)) {
      // A quit ends the loop whatever window it names.
      if (message.message == WM_QUIT) {
        *exitCode = static_cast<int>(message.wParam);
        return true;
      }
      if (message.window != nullptr && SerialOf(message.window) == message.serial) {
        message.window->WindowProc(message.message, message.wParam, message.lParam);
      }
      continue;
    }
    if (host == nullptr) {
      // Nothing can arrive any more: without a host there are no events and no wake-ups.
      *exitCode = -1;
      return true;
    }
    HostEvent event;
    if (host->WaitEvent(&event, -1)) HandleEvent(app, event);
  }
}

void WindowSystem::HandleEvent(CWinApp* app, const HostEvent& event) {
  switch (event.kind) {
    case HostEvent::Wake:
      // The screen hands over only a frame that differs from the one submitted before it, which
      // can still be the picture on show (when the frame between them was never taken). Showing
      // it again would cost the desktop an upload and the page a copy for nothing.
      if (Screen_TakeFrame(&app->m_arrivedImage) &&
          (!app->m_frameShown || app->m_arrivedImage != app->m_screenImage)) {
        const bool first = !app->m_frameShown;
        app->m_screenImage.swap(app->m_arrivedImage);
        app->m_frameShown = true;
        PresentScreen(app);
        // The focus the window lost before its first picture is told now that the picture is
        // on the screen: the pause that follows holds this thread for a second.
        if (first && app->m_modalDialog == nullptr) {
          SetFrameFocus(app, app->m_hostFocused, nullptr);
        }
      }
      return;
    case HostEvent::Resized:
    case HostEvent::Exposed:
      PresentScreen(app);
      return;
    case HostEvent::Terminate:
      // The loop ends as at a quit, whatever is open, and no window is asked to close: closing
      // is the player's way out, and the game keeps its game when the system ends it.
      PostQuitMessage(0);
      return;
    case HostEvent::FocusLost:
    case HostEvent::FocusGained:
      app->m_hostFocused = event.kind == HostEvent::FocusGained;
      // The first picture comes first: a focus lost before it is told once it is shown. An open
      // dialog holds the focus within our screen; the frame gets it back when it closes.
      if (app->m_frameShown && app->m_modalDialog == nullptr) {
        SetFrameFocus(app, app->m_hostFocused, nullptr);
      }
      return;
    default:
      break;
  }
  if (app->m_modalDialog != nullptr) {
    HandleDialogEvent(app, app->m_modalDialog, event);
    return;
  }
  CWnd* main = app->m_pMainWnd;
  if (!IsLive(main)) {
    // A program without a window can still be closed.
    if (event.kind == HostEvent::CloseRequest) PostQuitMessage(0);
    return;
  }
  switch (event.kind) {
    case HostEvent::StylusDown:
      main->WindowProc(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(event.x, event.y));
      break;
    case HostEvent::StylusUp:
      main->WindowProc(WM_LBUTTONUP, 0, MAKELPARAM(event.x, event.y));
      break;
    case HostEvent::StylusMove:
      // A stylus only moves while it touches the screen.
      main->WindowProc(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(event.x, event.y));
      break;
    case HostEvent::KeyDown: {
      const UINT command = KeyCommandFor(main, event);
      if (command != 0) {
        main->WindowProc(WM_COMMAND, KeyCommand(command), 0);
      } else if ((event.mods & kShortcutMods) == 0) {
        main->WindowProc(WM_KEYDOWN, event.key, kKeyDownLParam);
      }
      break;
    }
    case HostEvent::KeyUp:
      if ((event.mods & kShortcutMods) == 0) main->WindowProc(WM_KEYUP, event.key, kKeyUpLParam);
      break;
    case HostEvent::CloseRequest:
      main->WindowProc(WM_CLOSE, 0, 0);
      break;
    case HostEvent::Intent:
      main->WindowProc(WM_HOSTINTENT, static_cast<WPARAM>(event.intent),
                       static_cast<LPARAM>(event.value));
      break;
    default:
      break;
  }
}

void WindowSystem::HandleDialogEvent(CWinApp* app, CDialog* dialog, const HostEvent& event) {
  const POINT point{event.x, event.y};
  switch (event.kind) {
    case HostEvent::StylusDown:
      if (dialog->m_view->HitsOk(point)) {
        dialog->m_okPressed = true;
        PresentScreen(app);
      }
      break;
    case HostEvent::StylusUp:
      // OK acts when the stylus comes up on it after going down on it.
      if (dialog->m_okPressed) {
        dialog->m_okPressed = false;
        if (dialog->m_view->HitsOk(point)) {
          dialog->WindowProc(WM_COMMAND, IDOK, 0);
        } else {
          PresentScreen(app);
        }
      }
      break;
    case HostEvent::KeyDown:
      if (event.key == VK_RETURN) {
        dialog->WindowProc(WM_COMMAND, KeyCommand(IDOK), 0);
      } else if (event.key == VK_ESCAPE) {
        dialog->WindowProc(WM_COMMAND, KeyCommand(IDCANCEL), 0);
      } else if ((event.mods & kShortcutMods) == 0 && PlaysTheGame(event.key)) {
        dialog->OnKeyIgnored(event.key);
      }
      break;
    case HostEvent::CloseRequest:
      // Closing the program's window closes the box, then the program.
      dialog->WindowProc(WM_COMMAND, IDCANCEL, 0);
      if (IsLive(app->m_pMainWnd)) PostMessage(app->m_pMainWnd, WM_CLOSE, 0, 0);
      break;
    case HostEvent::Intent:
      // The controls beside the screen lie outside the box: using one leaves it, and what the
      // player meant goes to the window behind it once it is closed. Asking for the box that
      // is open leaves it open. A pressed square is the box's own Enter (the square's Enter, or
      // a tap on it, is how the board beside the screen answers a box that says "Enter closes
      // it."): it closes the box and nothing else, so no square is played or refused unseen.
      if (event.intent == HostIntent::About) break;
      if (event.intent == HostIntent::PlaySquare) {
        dialog->WindowProc(WM_COMMAND, KeyCommand(IDOK), 0);
        break;
      }
      dialog->WindowProc(WM_COMMAND, IDCANCEL, 0);
      if (IsLive(app->m_pMainWnd)) {
        PostMessage(app->m_pMainWnd, WM_HOSTINTENT, static_cast<WPARAM>(event.intent),
                    static_cast<LPARAM>(event.value));
      }
      break;
    default:
      break;  // the game behind the box hears nothing while it is open
  }
}

void WindowSystem::PresentScreen(CWinApp* app) {
  IHost* host = GetHost();
  if (host == nullptr) return;
  CDialog* dialog = app->m_modalDialog;
  if (dialog == nullptr) {
    // Before the game's first picture there is nothing to show: a black screen would only be
    // taken for it.
    if (!app->m_frameShown) return;
    host->Present(app->m_screenImage.data(), kScreenWidth, kScreenHeight);
    return;
  }
  std::vector<uint32_t> composed = app->m_screenImage;
  dialog->m_view->DrawOver(composed.data(), dialog->m_okPressed);
  host->Present(composed.data(), kScreenWidth, kScreenHeight);
}

void WindowSystem::SetFrameFocus(CWinApp* app, bool focused, CWnd* other) {
  // Each change is told once: losing the focus pauses the game for a second, so a repeated
  // notice would cost another second for nothing.
  if (app->m_frameFocused == focused) return;
  app->m_frameFocused = focused;
  CWnd* main = app->m_pMainWnd;
  if (IsLive(main))
    main->WindowProc(focused ? WM_SETFOCUS : WM_KILLFOCUS, reinterpret_cast<WPARAM>(other), 0);
}

CDialog* WindowSystem::OpenDialog(CWinApp* app, CDialog* dialog) {
  Attach(dialog, dialog->m_view->Box());
  dialog->ShowWindow(SW_SHOW);
  CDialog* outer = app->m_modalDialog;
  app->m_modalDialog = dialog;
  // The box goes on screen before the frame hears that it lost the focus: the game's pause
  // holds this thread for a second, and the box would wait behind it.
  PresentScreen(app);
  if (outer == nullptr) SetFrameFocus(app, false, dialog);
  return outer;
}

void WindowSystem::CloseDialog(CWinApp* app, CDialog* dialog, CDialog* outer) {
  app->m_modalDialog = outer;
  dialog->DestroyWindow();
  PresentScreen(app);
  if (outer == nullptr && app->m_hostFocused) SetFrameFocus(app, true, dialog);
}
