// The About box: dialog 100, with the icon, the version line and the program's notice. It is
// read out as it opens, and its closing is said.
#pragma once

#include "platform/framework/framework.h"

class CAboutDlg : public CDialog {
 public:
  CAboutDlg();
  void DoDataExchange(void* exchange) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnKeyIgnored(UINT key) override;
};
