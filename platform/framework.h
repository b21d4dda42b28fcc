// The application framework: the application object with its message loop and command map,
// windows as rectangles on the 240 x 320 screen with message maps, the frame window loaded from
// a resource, the modal dialog, and the shell services a full-screen game uses.
#pragma once

#include <cstddef>
#include <string>

#include "platform/win_types.h"

class CWnd;
class CWinApp;
class IHost;

struct CREATESTRUCT {
  void* lpCreateParams;
  HINSTANCE hInstance;
  UINT hMenu;  // menu resource number, 0 for none
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  const wchar_t* lpszName;
  const wchar_t* lpszClass;
  DWORD dwExStyle;
};
typedef CREATESTRUCT* LPCREATESTRUCT;

// Window and class styles the program names.
enum : DWORD {
  WS_EX_CLIENTEDGE = 0x00000200,
  FWS_ADDTOTITLE = 0x00008000,
  CS_VREDRAW = 0x0001,
  CS_HREDRAW = 0x0002,
  IDC_ARROW = 32512,
};

// A message map: entries tried in order, then the base class's map.
typedef LRESULT (*MessageHandler)(CWnd* window, WPARAM wParam, LPARAM lParam);
struct MessageMapEntry {
  UINT message;
  MessageHandler handler;
};
struct MessageMap {
  const MessageMap* base;
  const MessageMapEntry* entries;
  size_t count;
};

// A command map entry of the application object.
typedef void (*CommandHandler)(CWinApp* app);
struct CommandMapEntry {
  UINT id;
  CommandHandler handler;
};
struct CommandMap {
  const CommandMapEntry* entries;
  size_t count;
};

// A window: a rectangle on the screen that receives messages.
class CWnd {
 public:
  CWnd();
  virtual ~CWnd();
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND GetSafeHwnd() const;
  bool IsWindow() const;  // created and not yet destroyed

  // Runs the message through the message map (most derived first), else DefWindowProc.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual const MessageMap* GetMessageMap() const;
  // Default processing: WM_CLOSE destroys the window; everything else is dropped.
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // Default processing of the message being handled (same as DefWindowProc with its values).
  LRESULT Default();

  BOOL DestroyWindow();
  BOOL ShowWindow(int showCommand);
  void UpdateWindow();
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  void MoveWindow(const RECT* rect, BOOL repaint = TRUE);
  void GetWindowRect(RECT* rect) const;

  // Base handlers derived classes call.
  int OnCreate(LPCREATESTRUCT create);
  void OnDestroy();
  void OnLButtonDown(UINT flags, POINT point);
  void OnLButtonUp(UINT flags, POINT point);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnKillFocus(CWnd* newWindow);
  void OnSetFocus(CWnd* oldWindow);

  // Called after WM_NCDESTROY; frames delete themselves here.
  virtual void PostNcDestroy();

 protected:
  friend class WindowSystem;
  RECT m_rect;  // screen coordinates
  bool m_created;
  bool m_visible;
  UINT m_currentMessage;
  WPARAM m_currentWParam;
  LPARAM m_currentLParam;
};

// A top-level frame loaded from a resource number: its title string, menu, accelerators and icon.
class CFrameWnd : public CWnd {
 public:
  CFrameWnd();
  ~CFrameWnd() override;

  // Creates the window: PreCreateWindow, then WM_CREATE. Returns FALSE when either fails.
  BOOL LoadFrame(UINT resourceId, DWORD style, CWnd* parent, void* context);
  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
  const MessageMap* GetMessageMap() const override;
  void PostNcDestroy() override;  // deletes the frame

  const std::wstring& GetTitle() const;
  UINT GetResourceId() const;
  HWND GetCommandBar() const;  // the frame's own command-bar window (a strip at the bottom)

 protected:
  std::wstring m_title;
  UINT m_resourceId;
  HWND m_commandBar;
  LPCREATESTRUCT m_createStruct;
};

// A modal dialog built from a dialog template of the resources.
class CDialog : public CWnd {
 public:
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);
  ~CDialog() override;
  // Shows the dialog over the screen and returns when it is closed (IDOK or IDCANCEL).
  virtual INT_PTR DoModal();
  virtual void DoDataExchange(void* exchange);
  const MessageMap* GetMessageMap() const override;
  void EndDialog(INT_PTR result);

 protected:
  UINT m_templateId;
  CWnd* m_parent;
  INT_PTR m_result;
  bool m_ended;
};

enum : INT_PTR { IDOK = 1, IDCANCEL = 2 };
enum : int { SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOW = 5 };

// The application: one object; its InitInstance runs once on the window's thread before the
// message loop.
class CWinApp {
 public:
  explicit CWinApp(const wchar_t* appName = nullptr);
  virtual ~CWinApp();
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  virtual BOOL InitInstance();
  virtual const CommandMap* GetCommandMap() const;
  // The message loop: until WM_QUIT; returns the quit message's exit code.
  virtual int Run();
  // After the loop: destroys a main window that still exists.
  virtual int ExitInstance();
  // Routes a command the main window leaves unhandled; false when nobody handles it.
  bool OnCmdMsg(UINT id);

  void SetDialogBkColor();  // the framework's dialog colours (the one extra set-up call)

  CWnd* m_pMainWnd;
  int m_nCmdShow;
};

CWinApp* AfxGetApp();

// Runs the application object on the host: InitInstance, the message loop and the exit.
// Returns the process exit status.
int AfxWinMain(CWinApp* app, IHost* host);

// Messages. PostMessage may be called from any thread; the message loop delivers it on the
// window's thread. SendMessage delivers at once on the calling (window's) thread.
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL GetWindowRect(HWND window, RECT* rect);

// The shell's full-screen service.
enum : DWORD {
  SHFS_SHOWTASKBAR = 0x0001,
  SHFS_HIDETASKBAR = 0x0002,
  SHFS_SHOWSIPBUTTON = 0x0004,
  SHFS_HIDESIPBUTTON = 0x0008,
  SHFS_SHOWSTARTICON = 0x0010,
  SHFS_HIDESTARTICON = 0x0020,
};
BOOL SHFullScreen(HWND window, DWORD state);
bool IsShellTaskbarShown();  // what the last SHFullScreen call left

// The common controls and the command bar.
void InitCommonControls();
BOOL CommandBar_Show(HWND commandBar, BOOL show);
HWND SHFindMenuBar(HWND frame);
void SHInitExtraControls();
