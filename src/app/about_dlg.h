// The About box: dialog 100, with the icon, the version line and the program's notice.
#pragma once

#include "platform/framework/framework.h"

class CAboutDlg : public CDialog {
 public:
  CAboutDlg();
  void DoDataExchange(void* exchange) override;
};
