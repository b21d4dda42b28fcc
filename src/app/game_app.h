// The application: makes the main window, gives it the whole screen and starts the game.
#pragma once

#include "platform/framework/framework.h"

class CMainFrame;

// What the window system draws from the game's resources: the frame's title and icon, and the
// About box's font.
const ProgramResourceIds& KorvaloResourceIds();

class CGameApp : public CWinApp {
 public:
  CGameApp();
  ~CGameApp() override;
  BOOL InitInstance() override;
  const CommandMap* GetCommandMap() const override;
  void OnAppAbout();

  CMainFrame* MainFrame() const;
};
