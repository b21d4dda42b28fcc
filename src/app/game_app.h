// The application: makes the main window, gives it the whole screen and starts the game.
#pragma once

#include "platform/framework/framework.h"

class CMainFrame;

class CGameApp : public CWinApp {
 public:
  CGameApp();
  ~CGameApp() override;
  BOOL InitInstance() override;
  const CommandMap* GetCommandMap() const override;
  void OnAppAbout();

  CMainFrame* MainFrame() const;
};
