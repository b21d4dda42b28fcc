// A host for tests: no window, every presented frame kept in memory, and input events that tests
// inject from any thread, so the whole window system runs headless and can be checked pixel by
// pixel.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "platform/host/host.h"

struct CaptureHostOptions {
  int scale = 1;           // device pixels per screen pixel, undone as stylus points arrive
  bool noDisplay = false;  // Open fails as it does on a machine without a display
  // A window of this size (device pixels) holds the screen letterboxed as on the desktop, at
  // the largest whole scale that fits; 0 and 0: the window is exactly the screen at `scale`.
  int windowWidth = 0;
  int windowHeight = 0;
  bool focused = true;  // false: the window opens without the focus (its first event says so)
};

class CCaptureHost : public IHost {
 public:
  struct Frame {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0x00BBGGRR
    std::chrono::steady_clock::time_point presentedAt;
  };

  CCaptureHost();
  explicit CCaptureHost(const CaptureHostOptions& options);
  ~CCaptureHost() override;

  // IHost.
  bool Open(const char* title, int width, int height, const uint32_t* iconPixels, int iconWidth,
            int iconHeight, const char** error) override;
  void Close() override;
  void Present(const uint32_t* pixels, int width, int height) override;
  bool WaitEvent(HostEvent* event, int timeoutMs) override;
  bool Wake() override;
  bool TakeDisplayLoss() override;
  void ShowGameState(const HostGameState& state) override;
  void Say(const char* utf8, SayKind kind) override;
  void PlaySound(HostSound sound) override;
  HostSettings LoadSettings() override;
  void SaveSettings(const HostSettings& settings) override;
  void ShowPanel(const HostPanel& panel) override;

  // Injection, from any thread. The stylus's points are device pixels, put on the screen as they
  // arrive, as a real host does; PushEvent takes an event as the window system receives it.
  void PushEvent(const HostEvent& event);
  void StylusDown(int x, int y);
  void StylusUp(int x, int y);
  void StylusMove(int x, int y);
  void KeyDown(UINT key, int mods = 0);
  void KeyUp(UINT key, int mods = 0);
  void FocusLost();
  void FocusGained();
  void CloseRequest();
  void Terminate();  // the system ends the program, as a signal does on the desktop
  void Resized();
  void Exposed();
  void Intent(HostIntent intent, int value = 0);  // from controls beside the screen

  // The next count wake-ups are lost, as on a full event queue: nothing is queued and Wake
  // answers false (any thread).
  void LoseWakeUps(int count);
  // The display is taken away at each of the next count flips (any thread).
  void LoseDisplayAtFlips(int count);
  int DisplayLossesLeft() const;

  // What the window system did.
  bool IsOpen() const;
  std::string Title() const;  // the window's title now, as the game's state made it
  int OpenWidth() const;
  int OpenHeight() const;
  int IconWidth() const;
  int IconHeight() const;
  size_t PresentCount() const;
  Frame LastFrame() const;  // empty when nothing was presented
  Frame FrameAt(size_t index) const;
  // The frames presented before the game state first said paused (none yet: -1).
  int PresentsBeforeFirstPause() const;
  // Waits until at least count frames were presented in all; false on timeout.
  bool WaitForPresents(size_t count, int timeoutMs) const;
  // Waits until the window's thread waits for an event with none queued: everything pushed
  // before (a wake-up for a submitted frame too) has been handled. False on timeout.
  bool WaitUntilIdle(int timeoutMs) const;
  // Releases the frames kept so far (the count goes on).
  void DropFrames();
  size_t WakeCount() const;  // Wake calls that queued a wake-up (coalesced ones not counted)
  size_t PendingEvents() const;
  // The game's state as it was last shown, and how many times one was shown.
  HostGameState GameState() const;
  size_t GameStatesShown() const;
  // Everything the game said and every sound it played, in order; TakeSaid and TakeSounds hand
  // them over and start the lists again.
  // kinds, when given, gets what each text was about, in the same order.
  std::vector<std::string> TakeSaid(std::vector<SayKind>* kinds = nullptr);
  std::vector<HostSound> TakeSounds();
  // What beside the screen showed last, and how many times it was sent.
  HostPanel Panel() const;
  size_t PanelsShown() const;
  // Waits until a panel that `test` accepts was shown; false on timeout.
  template <class Test>
  bool WaitForPanel(Test test, int timeoutMs) const {
    std::unique_lock<std::mutex> guard(m_lock);
    return m_changed.wait_for(guard, std::chrono::milliseconds(timeoutMs),
                              [&] { return m_panelsShown > 0 && test(m_panel); });
  }
  // The settings the game finds kept at its start, and those it kept last.
  void SetKeptSettings(const HostSettings& settings);
  HostSettings KeptSettings() const;

  // Saves the last presented frame, enlarged scale times; false when there is none.
  bool SaveLastFrame(const char* path, int scale) const;

 private:
  HostEvent StylusEvent(HostEvent::Kind kind, int x, int y) const;

  const CaptureHostOptions m_options;
  std::atomic<int> m_displayLosses{0};
  mutable std::mutex m_lock;
  mutable std::condition_variable m_changed;
  std::deque<HostEvent> m_events;
  bool m_wakeQueued = false;
  bool m_waiting = false;  // a WaitEvent is blocked on an empty queue
  size_t m_wakeCount = 0;
  int m_wakeUpsToLose = 0;
  std::vector<Frame> m_frames;
  int m_presentsBeforeFirstPause = -1;
  size_t m_firstKept = 0;  // index of m_frames[0] among all presented frames
  bool m_open = false;
  std::string m_programTitle;
  std::string m_title;  // as the game's state last made it
  int m_width = 0;
  int m_height = 0;
  int m_iconWidth = 0;
  int m_iconHeight = 0;
  HostGameState m_gameState;
  size_t m_gameStatesShown = 0;
  std::vector<std::string> m_said;
  std::vector<SayKind> m_saidKinds;
  std::vector<HostSound> m_sounds;
  HostSettings m_settings;
  HostPanel m_panel;
  size_t m_panelsShown = 0;
};
