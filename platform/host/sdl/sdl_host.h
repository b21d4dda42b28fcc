// The desktop host: the handheld's 240 x 320 screen as an SDL2 window at an integer scale,
// letterboxed when the window is resized, with the mouse as the stylus and the keyboard's keys.
// Only this host's sources include SDL; this header does not, so the program's main needs none.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "platform/host/host.h"
#include "platform/host/screen_placement.h"
#include "platform/host/sdl/desktop_speech.h"
#include "platform/host/sdl/sdl_sound.h"
#include "platform/host/sdl/settings_file.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

class CSdlHost : public IHost {
 public:
  // windowClass names the program to the desktop (the X11 class, the Wayland application id),
  // which matches the window to its menu entry and icon.
  explicit CSdlHost(const char* windowClass);
  ~CSdlHost() override;
  CSdlHost(const CSdlHost&) = delete;
  CSdlHost& operator=(const CSdlHost&) = delete;

  bool Open(const char* title, int width, int height, const uint32_t* iconPixels, int iconWidth,
            int iconHeight, const char** error) override;
  void Close() override;
  void Present(const uint32_t* pixels, int width, int height) override;
  bool WaitEvent(HostEvent* event, int timeoutMs) override;
  bool Wake() override;
  // Any thread: the window's title follows the game (WindowTitle); set on the window's thread.
  void ShowGameState(const HostGameState& state) override;

  // What the game says, spoken while speech is on; its sounds; the player's settings, kept in
  // $XDG_CONFIG_HOME/korvalo/settings (sdl_host_voice.cpp). The file is read once, as the window
  // opens, and written on the thread that changes a setting (the window's), never on the render
  // thread: LoadSettings gives what was read.
  void Say(const char* utf8, SayKind kind) override;
  void PlaySound(HostSound sound) override;
  HostSettings LoadSettings() override;
  void SaveSettings(const HostSettings& settings) override;
  // Speech on from the start of this run, whatever was kept (the option --speak).
  void SpeakFromStart();
  // How many bytes of the game's sounds wait to be played.
  uint32_t SoundWaiting() { return m_sound.Waiting(); }

 private:
  void UpdatePlacement();
  bool Translate(const SDL_Event& sdlEvent, HostEvent* event);
  void PutOnScreen(POINT windowPixel, HostEvent* event) const;
  void ShowTitle();     // window's thread
  void ReadSettings();  // window's thread, as the window opens
  bool Fail(const char* what, const char** error);

  SDL_Window* m_window = nullptr;
  SDL_Renderer* m_renderer = nullptr;
  SDL_Texture* m_texture = nullptr;
  int m_width = 0;  // the handheld's screen, in its own pixels
  int m_height = 0;
  uint32_t m_wakeEventType = 0;
  bool m_stylusDown = false;
  std::string m_error;
  std::string m_windowClass;
  std::thread::id m_windowThread;

  // The program's name, the title the game's state asks for and whether the window shows it yet.
  std::mutex m_titleLock;
  std::string m_programTitle;
  std::string m_title;
  bool m_titleChanged = false;

  // Any thread: the wake-up that is queued and not yet taken, and whether SDL is up to take one.
  std::mutex m_wakeLock;
  bool m_open = false;
  std::atomic<bool> m_wakeQueued{false};
  // Wakes the window's thread when a signal asks the program to end; asleep otherwise.
  std::thread m_signalWatcher;
  std::atomic<bool> m_watcherStop{false};

  // Where the screen sits, as of the last size change taken from the event queue (window's
  // thread only): the mouse's points are mapped with it as they are taken, so each is mapped
  // with the placement the window had when it was pressed.
  ScreenPlacement m_windowPlacement;  // in window coordinates, which the mouse reports
  ScreenPlacement m_outputPlacement;  // in the renderer's output pixels

  CDesktopSpeech m_speech{MakeSpeechDispatcher()};
  CSdlSound m_sound;
  CSettingsFile m_settingsFile;
  std::mutex m_settingsLock;    // a leaf: guards m_settings, never held while the file is used
  HostSettings m_settings;      // as read when the window opened
  bool m_settingsRead = false;  // window's thread
  bool m_speakFromStart = false;
  bool m_settingsFailed = false;  // a failure to write them was said
};
