// The render thread: started suspended at the most urgent priority, drawing frames until stopped,
// idling in 100 ms steps while the window has lost the focus.
#include "game/game.h"

int CGame::Start(HWND window) {
  m_display.OpenDisplay(window, GDDISPLAY_FULLSCREEN);
  m_display.SetDisplayMode(GDDISPLAY_PORTRAIT);
  m_running.store(1);
  m_paused.store(0);
  ShowPaused(false);
  {
    std::lock_guard<std::mutex> guard(m_startReadLock);
    m_startReading = true;
  }
  // Suspended, so that no frame is drawn before the priority is set.
  m_thread = CreateThread(nullptr, 0, &CGame::ThreadProc, this, CREATE_SUSPENDED, nullptr);
  if (m_thread != nullptr) {
    // Where the system will not raise the render thread, the window's thread steps down instead
    // (lowering is always allowed), so frames and the computer's reply still come before input.
    if (!SetThreadPriority(m_thread, THREAD_PRIORITY_TIME_CRITICAL)) {
      SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_LOWEST);
    }
    ResumeThread(m_thread);
  } else {
    m_running.store(0);
  }
  // Read while the render thread makes its first wait (in a browser each read asks the page's
  // thread, which may be busy): the first frame's set-up waits for them.
  LoadStatistics();
  LoadKeptGame();
  m_settings = LoadSettings();
  m_settingsRead = true;
  ShowKeeping();
  {
    std::lock_guard<std::mutex> guard(m_startReadLock);
    m_startReading = false;
  }
  m_startRead.notify_all();
  return m_thread != nullptr ? 1 : 0;
}

// Safe to call any number of times: later calls find the thread ended.
void CGame::Stop() {
  m_running.store(0);
  WaitForSingleObject(m_thread, INFINITE);
  // The last flipped frame may still be on its way to the screen: give it that moment before
  // the caller takes the window and the display down.
  Sleep(100);
}

void CGame::Pause() {
  m_paused.store(1);
  ShowPaused(true);
  // Whoever took the focus gets the machine for a second: the render thread finishes its frame
  // and goes idle meanwhile, and the window's thread stays out of the way.
  Sleep(1000);
}

void CGame::Resume() {
  m_paused.store(0);
  ShowPaused(false);
}

int CGame::IsRunning() { return m_running.load(); }

// A frame once begun is always finished; the flags are looked at between frames only.
DWORD CGame::ThreadProc(void* parameter) {
  CGame* game = static_cast<CGame*>(parameter);
  while (game->IsRunning()) {
    game->RenderFrame();
    // Paused, the thread looks at its flags ten times a second: cheap, and a resume or a stop is
    // seen within 100 ms.
    while (game->IsRunning() && game->m_paused.load()) Sleep(100);
  }
  return 0;
}
