// The application framework: the application object with its message loop and command map,
// windows as rectangles on the 240 x 320 screen with message maps, the frame window loaded from
// a resource, the modal dialog, and the shell services a full-screen game uses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/win_types.h"
#include "platform/host/host.h"

class CWnd;
class CWinApp;
struct MenuTemplate;
struct AcceleratorTable;
class DialogView;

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

// Handles of a window class's cursor, icon and background brush: the resource numbers they were
// loaded from (0 for none).
typedef UINT HCURSOR;
typedef UINT HICON;
typedef UINT HBRUSH;

// Registers a window class with these values and returns its name, which stays valid for the
// whole run; the same values give the same name.
const wchar_t* AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = 0, HBRUSH background = 0,
                                   HICON icon = 0);

// The run-time class record of a framework class: its name and its base's record.
struct CRuntimeClass {
  const char* m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;
  void* (*m_pfnCreateObject)();  // null: the class cannot be made by name
  const CRuntimeClass* m_pBaseClass;
  bool IsDerivedFrom(const CRuntimeClass* base) const;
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

// The command identifier a WM_COMMAND carries in the low word of wParam.
inline UINT CommandIdOf(WPARAM wParam) { return static_cast<UINT>(wParam & 0xFFFFu); }

// What the player means, from the host's controls beside the screen (HostEvent::Intent), sent to
// the main window. wParam: the HostIntent; lParam: its value.
constexpr UINT WM_HOSTINTENT = WM_APP;

// A window: a rectangle on the screen that receives messages. Every message runs on the
// window's thread; a window may be destroyed from inside one of its own handlers.
class CWnd {
 public:
  CWnd();
  virtual ~CWnd();
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  virtual const CRuntimeClass* GetRuntimeClass() const;
  bool IsKindOf(const CRuntimeClass* runtimeClass) const;

  HWND GetSafeHwnd() const;
  bool IsWindow() const;  // created and not yet destroyed
  bool IsWindowVisible() const;

  // Runs the message through the message map (most derived first), else DefWindowProc. When the
  // window was destroyed by one of its handlers, the outermost WindowProc calls PostNcDestroy as
  // it returns; an override must not touch the window after calling this one.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual const MessageMap* GetMessageMap() const;
  // Default processing: WM_CLOSE destroys the window; everything else is dropped.
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // Default processing of the message being handled (same as DefWindowProc with its values).
  LRESULT Default();

  // Sends WM_DESTROY then WM_NCDESTROY, then PostNcDestroy. Messages posted to the window
  // afterwards are dropped. FALSE when the window was not created.
  BOOL DestroyWindow();
  // Returns whether the window was visible before.
  BOOL ShowWindow(int showCommand);
  void UpdateWindow();  // repaints at once (WM_PAINT) when visible
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  void MoveWindow(const RECT* rect, BOOL repaint = TRUE);
  void GetWindowRect(RECT* rect) const;

  // Base handlers derived classes call.
  int OnCreate(LPCREATESTRUCT create);  // 0
  void OnDestroy();  // the application's main window ends the message loop (PostQuitMessage)
  void OnLButtonDown(UINT flags, POINT point);
  void OnLButtonUp(UINT flags, POINT point);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnKillFocus(CWnd* newWindow);
  void OnSetFocus(CWnd* oldWindow);

  // Called after WM_NCDESTROY, once the window's last handler has returned; frames delete
  // themselves here.
  virtual void PostNcDestroy();

  static const CRuntimeClass classCWnd;

 protected:
  friend class WindowSystem;
  RECT m_rect;  // screen coordinates
  bool m_created;
  bool m_visible;
  UINT m_currentMessage;
  WPARAM m_currentWParam;
  LPARAM m_currentLParam;

 private:
  // Makes the window a live one at rect (before WM_CREATE is sent to it), and takes that back
  // without any message (a creation that failed); through WindowSystem.
  void Attach(const RECT& rect);
  void Detach();

  int m_dispatchDepth;      // handlers of this window now running (nested by SendMessage)
  bool m_destroying;        // DestroyWindow is under way
  bool m_ncDestroyPending;  // destroyed inside a handler: PostNcDestroy waits for its return
};

// A top-level frame loaded from a resource number: its title string, menu, accelerators and icon.
class CFrameWnd : public CWnd {
 public:
  CFrameWnd();
  ~CFrameWnd() override;

  const CRuntimeClass* GetRuntimeClass() const override;
  // Creates the window: PreCreateWindow, then WM_CREATE. Returns FALSE when either fails.
  BOOL LoadFrame(UINT resourceId, DWORD style, CWnd* parent, void* context);
  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
  const MessageMap* GetMessageMap() const override;
  void PostNcDestroy() override;  // deletes the frame
  // The frame's own destroy handling: its command bar goes too, then CWnd::OnDestroy.
  void OnDestroy();

  const std::wstring& GetTitle() const;
  UINT GetResourceId() const;
  HWND GetCommandBar() const;  // the frame's own command-bar window (a strip at the bottom)
  const MenuTemplate* GetMenu() const;
  const AcceleratorTable* GetAccelerators() const;
  HICON GetIcon() const;
  // The creation parameters as PreCreateWindow left them (while and after LoadFrame).
  const CREATESTRUCT& GetCreateStruct() const;

  static const CRuntimeClass classCFrameWnd;

 protected:
  std::wstring m_title;
  UINT m_resourceId;
  HWND m_commandBar;
  LPCREATESTRUCT m_createStruct;

 private:
  CWnd m_commandBarWindow;
  CREATESTRUCT m_createParams;
  const MenuTemplate* m_menu;
  const AcceleratorTable* m_accelerators;
  HICON m_icon;
};

// A modal dialog built from a dialog template of the resources, drawn by the window system over
// the screen.
class CDialog : public CWnd {
 public:
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);
  ~CDialog() override;
  // Shows the dialog over the screen and returns when it is closed (IDOK or IDCANCEL); -1 when
  // the template does not exist or another dialog of this object is open.
  virtual INT_PTR DoModal();
  virtual void DoDataExchange(void* exchange);
  // Once the box is on the screen, before the first input reaches it.
  virtual BOOL OnInitDialog();
  const MessageMap* GetMessageMap() const override;
  void EndDialog(INT_PTR result);
  // The OK button, Enter: EndDialog(IDOK). Escape, the window's close button: EndDialog(IDCANCEL).
  virtual void OnOK();
  virtual void OnCancel();
  // A key that plays the game behind the box (a letter, a digit, an arrow, Space, Backspace),
  // pressed while the box is open: it does nothing there, and the box may say so.
  virtual void OnKeyIgnored(UINT key);

 protected:
  friend class WindowSystem;
  UINT m_templateId;
  CWnd* m_parent;
  INT_PTR m_result;
  bool m_ended;

 private:
  std::unique_ptr<DialogView> m_view;  // while open: the layout and the drawn box
  bool m_okPressed;                    // the stylus went down on OK and is still down
};

enum : INT_PTR { IDOK = 1, IDCANCEL = 2 };
enum : int { SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOW = 5 };

// A bitmap font strip among the program's resources: its number, its type, its colour key and
// the strip of the letters it lacks.
struct FontResource {
  UINT id = 0;
  const wchar_t* type = nullptr;
  COLORREF key = 0;
  UINT moreLetters = 0;  // a further strip of letters (CGapiBitmapFont::AddStrip), 0 for none
};

// The program's resources that the window system itself draws with, named by the program: the
// resource whose string names the program and whose icon the desktop window shows, and the font
// of the dialogs. 0 where the program has none.
struct ProgramResourceIds {
  UINT program = 0;
  FontResource dialogFont;
};

// The application: one object; its InitInstance runs once on the window's thread before the
// message loop.
class CWinApp {
 public:
  explicit CWinApp(const wchar_t* appName = nullptr,
                   const ProgramResourceIds& resources = ProgramResourceIds());
  virtual ~CWinApp();
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  virtual BOOL InitInstance();
  virtual const CommandMap* GetCommandMap() const;
  // The message loop on the host that AfxWinMain set: until WM_QUIT; returns the quit
  // message's exit code.
  virtual int Run();
  // After the loop: destroys a main window that still exists; returns the exit code.
  virtual int ExitInstance();
  // Routes a command the main window leaves unhandled; false when nobody handles it.
  bool OnCmdMsg(UINT id);

  void SetDialogBkColor();            // the framework's dialog colours (the one extra set-up call)
  HICON LoadIcon(UINT id) const;      // id when the program has that icon, else 0
  HCURSOR LoadCursor(UINT id) const;  // the desktop's pointer stands for every cursor
  const ProgramResourceIds& GetResourceIds() const;

  CWnd* m_pMainWnd;
  int m_nCmdShow;

 private:
  friend class WindowSystem;
  const ProgramResourceIds m_resourceIds;
  std::vector<uint32_t> m_screenImage;   // the newest frame, without any dialog over it
  std::vector<uint32_t> m_arrivedImage;  // a frame just taken, before it is compared with that
  bool m_frameShown;                     // m_screenImage came from the screen and was presented
  CDialog* m_modalDialog;                // the open modal dialog, innermost
  bool m_hostFocused;                    // the desktop window has the keyboard focus
  bool m_frameFocused;                   // what the main window was last told (WM_SETFOCUS)
  int m_exitCode;
};

CWinApp* AfxGetApp();

// Runs the application object on the host: InitInstance, the message loop and the exit.
// Returns the process exit status; 1 with one line on stderr when the host has no display.
int AfxWinMain(CWinApp* app, IHost* host);

// Messages. PostMessage may be called from any thread; the message loop delivers it on the
// window's thread, or drops it when the window has been destroyed meanwhile. A message posted
// to no window (null) is a thread message: only WM_QUIT means something. SendMessage delivers at
// once and is for the window's thread only.
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL GetWindowRect(HWND window, RECT* rect);

// Any thread: what the player may want to read beside the screen, for the host to show (the page
// beside its canvas). The host never blocks on it; without a host nothing happens.
void ShowGameState(const HostGameState& state);
// Any thread: what the game says, its sounds and the player's settings, through the host (see
// IHost). Without a host nothing is said or heard, and the settings are the defaults.
void SayToPlayer(const std::string& utf8, SayKind kind = SayKind::Event);
void PlaySound(HostSound sound);
HostSettings LoadSettings();
void SaveSettings(const HostSettings& settings);
// Any thread: what beside the screen shows (IHost::ShowPanel); the caller sends it only when it
// changed.
void ShowPanel(const HostPanel& panel);

// The handheld's taskbar takes the top of the screen and a frame's command bar the bottom; a new
// frame gets what lies between.
enum : int { kTaskbarHeight = 26, kCommandBarHeight = 26 };

// The shell's full-screen service. The desktop has no taskbar, input-panel button or Start icon
// to hide; the shell keeps what it was asked, for tests to read.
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
// The parts the shell keeps hidden now, as SHFS_HIDE... flags (0 when all are shown).
DWORD ShellHiddenParts();

// The common controls and the command bar.
void InitCommonControls();
BOOL CommandBar_Show(HWND commandBar, BOOL show);
HWND SHFindMenuBar(HWND frame);
void SHInitExtraControls();
