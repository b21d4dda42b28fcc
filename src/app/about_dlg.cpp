// The About box has no controls of its own to exchange; the window system draws dialog 100.
#include "app/about_dlg.h"

#include "gfx/assets.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX, nullptr) {}

void CAboutDlg::DoDataExchange(void* exchange) { CDialog::DoDataExchange(exchange); }
