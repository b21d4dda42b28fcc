// The main window: the whole screen, owner of the game and of the key list, and the router of
// focus, stylus and key messages to the game.
#pragma once

#include "game/game.h"
#include "platform/framework/framework.h"
#include "platform/gapi/gapi.h"

class CMainFrame : public CFrameWnd {
 public:
  CMainFrame();
  ~CMainFrame() override;

  const CRuntimeClass* GetRuntimeClass() const override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  const MessageMap* GetMessageMap() const override;
  int StartGame();

  int OnCreate(LPCREATESTRUCT create);
  void OnSetFocus(CWnd* oldWindow);
  void OnClose();
  void OnDestroy();
  void OnKillFocus(CWnd* newWindow);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnLButtonDown(UINT flags, POINT point);
  void OnLButtonUp(UINT flags, POINT point);
  void OnIntent(HostIntent intent, int value);

  CGame& Game() { return m_game; }

  static const CRuntimeClass classCMainFrame;

 private:
  CGapiInput m_input;
  CGame m_game;
};
