// The application object and the program's run on a host: opening the screen window, the
// start-up, the message loop, the exit.
#include <atomic>
#include <cstdio>
#include <string>

#include "platform/core/resources.h"
#include "platform/core/translate.h"
#include "platform/framework/framework.h"
#include "platform/framework/shell_resources.h"
#include "platform/framework/window_system.h"
#include "platform/gapi/image_decode.h"
#include "platform/host/host.h"
#include "platform/host/screen.h"

namespace {

std::atomic<CWinApp*> g_currentApp{nullptr};

// The title for the desktop window, in UTF-8: the first field of the program's document
// string, in the player's language.
std::string ProgramTitle(UINT programResource) {
  const wchar_t* text = FindStringResource(programResource);
  std::wstring title;
  for (; text != nullptr && *text != L'\0' && *text != L'\n'; ++text) title.push_back(*text);
  return Narrow(TrW(title.c_str()));
}

}  // namespace

CWinApp::CWinApp(const wchar_t*, const ProgramResourceIds& resources)
    : m_pMainWnd(nullptr),
      m_nCmdShow(SW_SHOWNORMAL),
      m_resourceIds(resources),
      m_frameShown(false),
      m_modalDialog(nullptr),
      m_hostFocused(true),
      m_frameFocused(true),
      m_exitCode(0) {
  g_currentApp.store(this);
}

CWinApp::~CWinApp() {
  CWinApp* self = this;
  g_currentApp.compare_exchange_strong(self, nullptr);
}

CWinApp* AfxGetApp() { return g_currentApp.load(); }

BOOL CWinApp::InitInstance() { return TRUE; }

const CommandMap* CWinApp::GetCommandMap() const { return nullptr; }

int CWinApp::Run() {
  WindowSystem::Pump(this, nullptr, &m_exitCode);
  return m_exitCode;
}

int CWinApp::ExitInstance() {
  // The loop may have ended on a quit that left the main window up (the X button): close it
  // now, so its destroy handling runs and the frame is released.
  if (m_pMainWnd != nullptr) {
    CWnd* window = m_pMainWnd;
    if (window->IsWindow()) {
      window->DestroyWindow();
    } else {
      // A frame whose creation failed was never a window; it is finished all the same.
      m_pMainWnd = nullptr;
      window->PostNcDestroy();
    }
  }
  m_pMainWnd = nullptr;
  return m_exitCode;
}

bool CWinApp::OnCmdMsg(UINT id) {
  const CommandMap* map = GetCommandMap();
  if (map == nullptr) return false;
  for (size_t i = 0; i < map->count; ++i) {
    if (map->entries[i].id == id) {
      map->entries[i].handler(this);
      return true;
    }
  }
  return false;
}

// Dialogs are drawn in the window system's own colours; there is nothing to choose.
void CWinApp::SetDialogBkColor() {}

HICON CWinApp::LoadIcon(UINT id) const {
  return FindEmbeddedResource(AfxGetResourceHandle(), id, L"ICON") != nullptr ? id : 0;
}

HCURSOR CWinApp::LoadCursor(UINT id) const { return id; }

const ProgramResourceIds& CWinApp::GetResourceIds() const { return m_resourceIds; }

void ShowGameState(const HostGameState& state) {
  if (IHost* host = GetHost()) host->ShowGameState(state);
}

void SayToPlayer(const std::string& utf8, SayKind kind) {
  if (IHost* host = GetHost()) host->Say(utf8.c_str(), kind);
}

void PlaySound(HostSound sound) {
  if (IHost* host = GetHost()) host->PlaySound(sound);
}

HostSettings LoadSettings() {
  IHost* host = GetHost();
  return host != nullptr ? host->LoadSettings() : HostSettings();
}

void SaveSettings(const HostSettings& settings) {
  if (IHost* host = GetHost()) host->SaveSettings(settings);
}

void ShowPanel(const HostPanel& panel) {
  if (IHost* host = GetHost()) host->ShowPanel(panel);
}

int AfxWinMain(CWinApp* app, IHost* host) {
  if (app == nullptr) return 1;
  g_currentApp.store(app);
  SetHost(host);
  WindowSystem::BeginRun(app);

  std::vector<uint32_t> icon;
  int iconWidth = 0;
  int iconHeight = 0;
  const UINT program = app->GetResourceIds().program;
  const bool hasIcon = LoadIconPixels(program, &icon, &iconWidth, &iconHeight);
  const char* error = "no host to show it on";
  if (host == nullptr ||
      !host->Open(ProgramTitle(program).c_str(), kScreenWidth, kScreenHeight,
                  hasIcon ? icon.data() : nullptr, iconWidth, iconHeight, &error)) {
    std::fprintf(stderr,
                 "korvalo: cannot open a display (%s); run it on a desktop, or headless with: "
                 "xvfb-run korvalo\n",
                 error != nullptr ? error : "unknown reason");
    SetHost(nullptr);
    return 1;
  }

  const bool started = app->InitInstance() != FALSE;
  if (started) app->Run();
  const int exitCode = app->ExitInstance();
  host->Close();
  SetHost(nullptr);
  return started ? exitCode : 1;
}
