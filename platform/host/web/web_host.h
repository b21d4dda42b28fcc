// The browser host: the program runs in a worker (the window's thread may block there as on the
// desktop), and the page's own thread puts frames on the canvas and forwards pointer, key and
// focus events. Only this host's sources include Emscripten's headers.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "platform/host/host.h"
#include "platform/host/screen_placement.h"

// The browser's preferred languages, best first ("de-AT", "en"), as the page hands them over at
// the start; when they change, the page passes them in korvalo_web_language_changed.
std::vector<std::string> WebPageLanguages();
// Chooses the player's language from those (SetLanguage's rule) and tells the page, which shows
// its own texts in it from then on (korvalo_web_language_chosen).
void FollowPageLanguages(const std::vector<std::string>& preferences);

// What the page sends with korvalo_web_event. The build gives the page these numbers, with the
// modifier bits of HostEvent and the virtual-key codes, under the same names
// (tools/web/build_site.mjs): each enumerator is written NAME = NUMBER.
enum WebEvent : int {
  kWebStylusDown = 1,  // x, y: device pixels of the canvas
  kWebStylusUp = 2,
  kWebStylusMove = 3,
  kWebKeyDown = 4,  // key: virtual-key code; mods: HostEvent::Ctrl | Shift | Alt | System
  kWebKeyUp = 5,
  kWebFocusLost = 6,  // the page was hidden or the window lost the focus
  kWebFocusGained = 7,
  kWebResized = 8,  // x, y: the canvas's size in device pixels
};

// The flags of korvalo_web_settings(flags) and korvalo_web_settings_load(), the player's
// settings as the page keeps them in the site's storage (one number, these bits); copied into the
// page under the same names, as WebEvent is.
enum WebSettingsFlag : int {
  kWebSettingsSound = 1,
  kWebSettingsSpeech = 2,
  kWebSettingsHighContrast = 4,
};

// The flags of korvalo_web_state(level, black, white, flags), the game's state for the page to
// show beside the screen; copied into the page under the same names, as WebEvent is.
enum WebStateFlag : int {
  kWebStateCanUndo = 1,
  kWebStateCanRedo = 2,
  kWebStateThinking = 4,
  kWebStatePaused = 8,
  kWebStateNotKeeping = 16,
};

class CWebHost : public IHost {
 public:
  CWebHost();
  ~CWebHost() override;
  CWebHost(const CWebHost&) = delete;
  CWebHost& operator=(const CWebHost&) = delete;

  bool Open(const char* title, int width, int height, const uint32_t* iconPixels, int iconWidth,
            int iconHeight, const char** error) override;
  void Close() override;
  void Present(const uint32_t* pixels, int width, int height) override;
  bool WaitEvent(HostEvent* event, int timeoutMs) override;
  bool Wake() override;
  // Any thread: queued for the page's thread, never waited for. The state goes to the page's
  // korvalo_web_state, its board to korvalo_web_board; what is said to korvalo_web_say, the
  // sounds to korvalo_web_sound and changed settings to korvalo_web_settings.
  void ShowGameState(const HostGameState& state) override;
  void Say(const char* utf8, SayKind kind) override;
  void PlaySound(HostSound sound) override;
  // What beside the screen shows goes to the page's korvalo_web_panel(json), json the text of
  // PanelJson (platform/host/panel_json.h), one object:
  //   visible, level, black, white, levelText, discsText, sound, speech, highContrast, canUndo,
  //   canRedo, canHint, canReview: as in HostPanel;
  //   labels: {undo, redo, hint, review, help, sound, speech, contrast, panel, leave, reset, yes,
  //     no, reviewTitle, statisticsTitle}: the controls' and headings' names;
  //   hint, hintSquare, question: the hint last asked for and its square (column * 8 + row, -1
  //     for none), the question the game asks now ("" for none);
  //   review: {state: "idle" | "working" | "ready", progress (0..100), progressText, verdict
  //     (texts), moves: [{number, colour: "black" | "white", square (column * 8 + row, -1 a
  //     pass), move, cost, mark: "best" | "inaccuracy" | "mistake" | "blunder", markText, exact,
  //     text}], graph: [{margin, exact}] (black's expected final margin, the start first),
  //     turning (a move's number, 0 for none), chosen (a row of moves, -1 for none)};
  //   statistics: [{level, played, won, lost, tied, streak, bestStreak, bestMargin, helped,
  //     text}].
  // The page's controls answer with korvalo_web_intent(intent, value): HostIntent.Review, ...
  void ShowPanel(const HostPanel& panel) override;
  void SaveSettings(const HostSettings& settings) override;
  // At the start, from the page's storage (korvalo_web_settings_load), waiting for the answer.
  HostSettings LoadSettings() override;

  // The page's thread, behind the exports of the same words (korvalo_web_event,
  // korvalo_web_frame_begin, korvalo_web_frame_end): one event from the page; the newest frame
  // as RGBA bytes, the page's to read until its next FrameBegin, or null once closed.
  void Event(int kind, int x, int y, int key, int mods);
  // korvalo_web_intent: what the player means (HostIntent), with its square in the page's
  // reading order (row * 8 + column) or its level.
  void Intent(int intent, int value);
  const uint8_t* FrameBegin();
  void FrameEnd();

 private:
  void Queue(const HostEvent& event);

  // Events from the page and the coalesced wake-up, for the window's thread.
  std::mutex m_eventLock;
  std::condition_variable m_eventArrived;
  std::deque<HostEvent> m_events;
  bool m_wakeQueued = false;

  // The newest frame submitted (new until the page takes it) and the one the page reads, each
  // 0xAABBGGRR with alpha set, which is RGBA in memory. The page's buffer is touched only on the
  // page's thread once FrameBegin has handed it over.
  std::mutex m_frameLock;
  std::vector<uint32_t> m_frame;
  std::vector<uint32_t> m_pageFrame;
  bool m_frameNew = false;
  int m_width = 0;
  int m_height = 0;
  bool m_open = false;
  bool m_drawQueued = false;

  // Where the screen sits on the canvas, as the page last reported it; the page's points are
  // mapped with it as they arrive.
  std::mutex m_placementLock;
  ScreenPlacement m_placement;
};
