// The frame window: made from one resource number (title string, menu, accelerators, icon), with
// a command bar of its own, and the routing of commands it leaves to the application.
#include <iterator>

#include "platform/core/resources.h"
#include "platform/framework/framework.h"
#include "platform/framework/shell_resources.h"
#include "platform/framework/window_system.h"
#include "platform/host/screen.h"

namespace {

// The first line of a document string is the frame's title.
std::wstring FirstField(const wchar_t* text) {
  if (text == nullptr) return std::wstring();
  const std::wstring all(text);
  return all.substr(0, all.find(L'\n'));
}

const MessageMapEntry kFrameEntries[] = {
    {WM_DESTROY,
     [](CWnd* w, WPARAM, LPARAM) -> LRESULT {
       static_cast<CFrameWnd*>(w)->OnDestroy();
       return 0;
     }},
    // The main window hands the commands it has no entry for to the application object.
    {WM_COMMAND,
     [](CWnd* w, WPARAM wParam, LPARAM) -> LRESULT {
       CWinApp* app = AfxGetApp();
       if (app != nullptr && app->m_pMainWnd == w) app->OnCmdMsg(CommandIdOf(wParam));
       return 0;
     }},
};

}  // namespace

const CRuntimeClass CFrameWnd::classCFrameWnd = {"CFrameWnd", sizeof(CFrameWnd), 0xFFFF, nullptr,
                                                 &CWnd::classCWnd};

CFrameWnd::CFrameWnd()
    : m_resourceId(0),
      m_commandBar(nullptr),
      m_createStruct(nullptr),
      m_createParams{},
      m_menu(nullptr),
      m_accelerators(nullptr),
      m_icon(0) {}

CFrameWnd::~CFrameWnd() = default;

const CRuntimeClass* CFrameWnd::GetRuntimeClass() const { return &classCFrameWnd; }

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, void* context) {
  if (m_created) return FALSE;
  m_resourceId = resourceId;
  m_title = FirstField(FindStringResource(resourceId));
  m_menu = FindMenuTemplate(resourceId);
  m_accelerators = FindAcceleratorTable(resourceId);
  CWinApp* app = AfxGetApp();
  m_icon = app != nullptr ? app->LoadIcon(resourceId) : 0;

  CREATESTRUCT cs{};
  cs.lpCreateParams = context;
  cs.hInstance = AfxGetInstanceHandle();
  cs.hMenu = m_menu != nullptr ? resourceId : 0;
  cs.hwndParent = parent;
  cs.x = 0;
  cs.y = kTaskbarHeight;
  cs.cx = kScreenWidth;
  cs.cy = kScreenHeight - kTaskbarHeight - kCommandBarHeight;
  cs.style = static_cast<LONG>(style);
  cs.lpszName = m_title.c_str();
  if (!PreCreateWindow(cs)) return FALSE;
  if (cs.lpszName != m_title.c_str()) m_title = cs.lpszName != nullptr ? cs.lpszName : L"";
  cs.lpszName = m_title.c_str();
  m_createParams = cs;
  m_createStruct = &m_createParams;

  WindowSystem::Attach(this, RECT{cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy});
  WindowSystem::Attach(&m_commandBarWindow,
                       RECT{0, kScreenHeight - kCommandBarHeight, kScreenWidth, kScreenHeight});
  m_commandBarWindow.ShowWindow(SW_SHOW);
  m_commandBar = &m_commandBarWindow;
  if (WindowProc(WM_CREATE, 0, reinterpret_cast<LPARAM>(m_createStruct)) == -1) {
    // The frame is not made; the object stays for its owner to delete.
    WindowSystem::Detach(&m_commandBarWindow);
    m_commandBar = nullptr;
    WindowSystem::Detach(this);
    return FALSE;
  }
  return TRUE;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // A frame gets a sunken client edge and the framework's frame class unless asked otherwise.
  cs.dwExStyle |= WS_EX_CLIENTEDGE;
  if (cs.lpszClass == nullptr) {
    CWinApp* app = AfxGetApp();
    cs.lpszClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW,
                                       app != nullptr ? app->LoadCursor(IDC_ARROW) : 0, 0, m_icon);
  }
  return TRUE;
}

const MessageMap* CFrameWnd::GetMessageMap() const {
  static const MessageMap map = {CWnd::GetMessageMap(), kFrameEntries, std::size(kFrameEntries)};
  return &map;
}

void CFrameWnd::PostNcDestroy() { delete this; }

void CFrameWnd::OnDestroy() {
  if (m_commandBarWindow.IsWindow()) m_commandBarWindow.DestroyWindow();
  m_commandBar = nullptr;
  CWnd::OnDestroy();
}

const std::wstring& CFrameWnd::GetTitle() const { return m_title; }
UINT CFrameWnd::GetResourceId() const { return m_resourceId; }
HWND CFrameWnd::GetCommandBar() const { return m_commandBar; }
const MenuTemplate* CFrameWnd::GetMenu() const { return m_menu; }
const AcceleratorTable* CFrameWnd::GetAccelerators() const { return m_accelerators; }
HICON CFrameWnd::GetIcon() const { return m_icon; }
const CREATESTRUCT& CFrameWnd::GetCreateStruct() const { return m_createParams; }
