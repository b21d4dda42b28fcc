// Windows: the registry of live windows, message maps and their dispatch, default processing,
// destruction, and a window's place on the screen.
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/framework/framework.h"
#include "platform/framework/window_system.h"

namespace {

struct Registry {
  std::mutex lock;
  std::unordered_map<const CWnd*, uint64_t> live;
  uint64_t nextSerial = 1;
};

Registry& Windows() {
  static Registry registry;
  return registry;
}

const MessageMapEntry kWindowEntries[] = {
    {WM_DESTROY,
     [](CWnd* w, WPARAM, LPARAM) -> LRESULT {
       w->OnDestroy();
       return 0;
     }},
};
const MessageMap kWindowMap = {nullptr, kWindowEntries, 1};

}  // namespace

void WindowSystem::Register(CWnd* window) {
  Registry& r = Windows();
  std::lock_guard<std::mutex> guard(r.lock);
  r.live[window] = r.nextSerial++;
}

void WindowSystem::Unregister(CWnd* window) {
  Registry& r = Windows();
  std::lock_guard<std::mutex> guard(r.lock);
  r.live.erase(window);
}

uint64_t WindowSystem::SerialOf(const CWnd* window) {
  if (window == nullptr) return 0;
  Registry& r = Windows();
  std::lock_guard<std::mutex> guard(r.lock);
  auto it = r.live.find(window);
  return it != r.live.end() ? it->second : 0;
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
  for (const CRuntimeClass* c = this; c != nullptr; c = c->m_pBaseClass) {
    if (c == base) return true;
  }
  return false;
}

const CRuntimeClass CWnd::classCWnd = {"CWnd", sizeof(CWnd), 0xFFFF, nullptr, nullptr};

CWnd::CWnd()
    : m_rect{0, 0, 0, 0},
      m_created(false),
      m_visible(false),
      m_currentMessage(0),
      m_currentWParam(0),
      m_currentLParam(0),
      m_dispatchDepth(0),
      m_destroying(false),
      m_ncDestroyPending(false) {}

CWnd::~CWnd() {
  // A window deleted without DestroyWindow leaves no trace a later message could reach.
  if (m_created) WindowSystem::Unregister(this);
  CWinApp* app = AfxGetApp();
  if (app != nullptr && app->m_pMainWnd == this) app->m_pMainWnd = nullptr;
}

const CRuntimeClass* CWnd::GetRuntimeClass() const { return &classCWnd; }

bool CWnd::IsKindOf(const CRuntimeClass* runtimeClass) const {
  return GetRuntimeClass()->IsDerivedFrom(runtimeClass);
}

HWND CWnd::GetSafeHwnd() const { return m_created ? const_cast<CWnd*>(this) : nullptr; }
bool CWnd::IsWindow() const { return m_created; }
bool CWnd::IsWindowVisible() const { return m_created && m_visible; }

void CWnd::Attach(const RECT& rect) {
  m_rect = rect;
  m_created = true;
  m_destroying = false;
  WindowSystem::Register(this);
}

void CWnd::Detach() {
  m_created = false;
  m_visible = false;
  WindowSystem::Unregister(this);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Handlers nest (a handler may send messages, or run a dialog's loop), so the message being
  // handled is kept for Default() and given back afterwards.
  const UINT outerMessage = m_currentMessage;
  const WPARAM outerWParam = m_currentWParam;
  const LPARAM outerLParam = m_currentLParam;
  m_currentMessage = message;
  m_currentWParam = wParam;
  m_currentLParam = lParam;
  ++m_dispatchDepth;

  LRESULT result = 0;
  const MessageMapEntry* found = nullptr;
  for (const MessageMap* map = GetMessageMap(); map != nullptr && found == nullptr;
       map = map->base) {
    for (size_t i = 0; i < map->count; ++i) {
      if (map->entries[i].message == message) {
        found = &map->entries[i];
        break;
      }
    }
  }
  result = found != nullptr ? found->handler(this, wParam, lParam)
                            : DefWindowProc(message, wParam, lParam);

  m_currentMessage = outerMessage;
  m_currentWParam = outerWParam;
  m_currentLParam = outerLParam;
  // A window that destroyed itself in one of its handlers is finished only now, when no handler
  // of it is running any more: PostNcDestroy may delete it.
  if (--m_dispatchDepth == 0 && m_ncDestroyPending) {
    m_ncDestroyPending = false;
    PostNcDestroy();
  }
  return result;
}

const MessageMap* CWnd::GetMessageMap() const { return &kWindowMap; }

LRESULT CWnd::DefWindowProc(UINT message, WPARAM, LPARAM) {
  if (message == WM_CLOSE) DestroyWindow();
  return 0;
}

LRESULT CWnd::Default() {
  return DefWindowProc(m_currentMessage, m_currentWParam, m_currentLParam);
}

BOOL CWnd::DestroyWindow() {
  if (!m_created || m_destroying) return FALSE;
  m_destroying = true;
  // The window stays live while it hears of its end, so its handlers may still use it.
  WindowProc(WM_DESTROY, 0, 0);
  WindowProc(WM_NCDESTROY, 0, 0);
  Detach();
  CWinApp* app = AfxGetApp();
  if (app != nullptr && app->m_pMainWnd == this) app->m_pMainWnd = nullptr;
  if (m_dispatchDepth > 0) {
    m_ncDestroyPending = true;
  } else {
    PostNcDestroy();
  }
  return TRUE;
}

BOOL CWnd::ShowWindow(int showCommand) {
  const bool wasVisible = m_visible;
  m_visible = showCommand != SW_HIDE;
  return wasVisible ? TRUE : FALSE;
}

void CWnd::UpdateWindow() {
  if (m_created && m_visible) WindowProc(WM_PAINT, 0, 0);
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
  m_rect = RECT{x, y, x + width, y + height};
  if (repaint) UpdateWindow();
}

void CWnd::MoveWindow(const RECT* rect, BOOL repaint) {
  if (rect != nullptr)
    MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

void CWnd::GetWindowRect(RECT* rect) const {
  if (rect != nullptr) *rect = m_rect;
}

int CWnd::OnCreate(LPCREATESTRUCT) { return 0; }

void CWnd::OnDestroy() {
  // The program lives as long as its main window.
  CWinApp* app = AfxGetApp();
  if (app != nullptr && app->m_pMainWnd == this) PostQuitMessage(0);
}

void CWnd::OnLButtonDown(UINT, POINT) {}
void CWnd::OnLButtonUp(UINT, POINT) {}
void CWnd::OnKeyDown(UINT, UINT, UINT) {}
void CWnd::OnKillFocus(CWnd*) {}
void CWnd::OnSetFocus(CWnd*) {}
void CWnd::PostNcDestroy() {}

BOOL GetWindowRect(HWND window, RECT* rect) {
  if (rect == nullptr || WindowSystem::SerialOf(window) == 0) return FALSE;
  window->GetWindowRect(rect);
  return TRUE;
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (WindowSystem::SerialOf(window) == 0) return 0;
  return window->WindowProc(message, wParam, lParam);
}

const wchar_t* AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon) {
  static std::mutex lock;
  static std::set<std::wstring> names;  // a set's strings never move: the names stay valid
  const std::wstring name = L"Korvalo:" + std::to_wstring(classStyle) + L":" +
                            std::to_wstring(cursor) + L":" + std::to_wstring(background) + L":" +
                            std::to_wstring(icon);
  std::lock_guard<std::mutex> guard(lock);
  return names.insert(name).first->c_str();
}
