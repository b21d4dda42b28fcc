// The modal dialog: made from a dialog template, shown over the screen while a nested message
// loop runs, and ended by OK or Cancel.
#include <iterator>

#include "platform/framework/dialog_view.h"
#include "platform/framework/framework.h"
#include "platform/framework/shell_resources.h"
#include "platform/framework/window_system.h"
#include "platform/host/host.h"

namespace {

const MessageMapEntry kDialogEntries[] = {
    {WM_COMMAND,
     [](CWnd* w, WPARAM wParam, LPARAM) -> LRESULT {
       CDialog* dialog = static_cast<CDialog*>(w);
       if (CommandIdOf(wParam) == IDOK) dialog->OnOK();
       if (CommandIdOf(wParam) == IDCANCEL) dialog->OnCancel();
       return 0;
     }},
    // A modal dialog is closed by ending it, never by destroying it under its own loop.
    {WM_CLOSE,
     [](CWnd* w, WPARAM, LPARAM) -> LRESULT {
       static_cast<CDialog*>(w)->OnCancel();
       return 0;
     }},
};

}  // namespace

CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_templateId(templateId),
      m_parent(parent),
      m_result(IDCANCEL),
      m_ended(false),
      m_okPressed(false) {}

CDialog::~CDialog() = default;

INT_PTR CDialog::DoModal() {
  CWinApp* app = AfxGetApp();
  const DialogTemplate* dialogTemplate = FindDialogTemplate(m_templateId);
  if (app == nullptr || GetHost() == nullptr || dialogTemplate == nullptr || m_view != nullptr) {
    return -1;
  }
  m_view = std::make_unique<DialogView>(*dialogTemplate, app->GetResourceIds().dialogFont);
  m_result = IDCANCEL;
  m_ended = false;
  m_okPressed = false;
  DoDataExchange(nullptr);

  CDialog* outer = WindowSystem::OpenDialog(app, this);
  OnInitDialog();
  int exitCode = 0;
  const bool quit = WindowSystem::Pump(app, this, &exitCode);
  WindowSystem::CloseDialog(app, this, outer);
  m_view.reset();
  // The quit that ended the box is the program's: the outer loop must see it too.
  if (quit) PostQuitMessage(exitCode);
  return m_result;
}

void CDialog::DoDataExchange(void*) {}

BOOL CDialog::OnInitDialog() { return TRUE; }

const MessageMap* CDialog::GetMessageMap() const {
  static const MessageMap map = {CWnd::GetMessageMap(), kDialogEntries, std::size(kDialogEntries)};
  return &map;
}

void CDialog::EndDialog(INT_PTR result) {
  m_result = result;
  m_ended = true;
}

void CDialog::OnOK() {
  DoDataExchange(nullptr);
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::OnKeyIgnored(UINT) {}
