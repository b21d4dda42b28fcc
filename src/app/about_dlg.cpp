// The About box has no controls of its own to exchange; the window system draws dialog 100. A
// player who does not see it hears what it says as it opens, and hears it go: the key that
// closes it (Enter, Escape) would otherwise seem to have done nothing.
#include "app/about_dlg.h"

#include "control/announcements.h"
#include "gfx/assets.h"
#include "korvalo_version.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX, nullptr) {}

void CAboutDlg::DoDataExchange(void* exchange) { CDialog::DoDataExchange(exchange); }

BOOL CAboutDlg::OnInitDialog() {
  SayToPlayer(AboutBoxAnnouncement(KORVALO_VERSION));
  return CDialog::OnInitDialog();
}

void CAboutDlg::OnOK() {
  CDialog::OnOK();
  SayToPlayer(AboutBoxClosedAnnouncement());
}

void CAboutDlg::OnCancel() {
  CDialog::OnCancel();
  SayToPlayer(AboutBoxClosedAnnouncement());
}

// A key of the game's while the box is open is refused, as any key that does nothing: the player
// hears how to get back to the game.
void CAboutDlg::OnKeyIgnored(UINT) { SayToPlayer(AboutBoxKeyAnswer(), SayKind::Refusal); }
