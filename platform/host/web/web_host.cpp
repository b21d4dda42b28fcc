// The browser host. The window's thread runs in a worker and blocks on the event queue; the
// page's thread (the only one that may touch the canvas) is asked to draw with one coalesced
// call per frame and copies the newest frame itself, so a slow page drops frames instead of
// queueing them.
#include "platform/host/web/web_host.h"

#include <emscripten.h>
#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "platform/core/translate.h"
#include "platform/host/panel_json.h"

namespace {

std::atomic<CWebHost*> g_webHost{nullptr};

// A thread that may be cancelled waits in the browser in slices of 100 ms, to look for its
// cancellation between them: ten wake-ups a second for every thread at rest. No thread of the
// game is ever cancelled, so each one starts with cancellation off and waits in one go.
struct ThreadStart {
  void* (*body)(void*);
  void* argument;
};

void* StartUncancellable(void* start) {
  const ThreadStart thread = *static_cast<ThreadStart*>(start);
  std::free(start);
  pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, nullptr);
  return thread.body(thread.argument);
}

}  // namespace

// Every pthread_create of the program, the C++ library's and main's own included, comes here
// (the link's --wrap=pthread_create).
extern "C" int __real_pthread_create(pthread_t* thread, const pthread_attr_t* attributes,
                                     void* (*body)(void*), void* argument);
extern "C" int __wrap_pthread_create(pthread_t* thread, const pthread_attr_t* attributes,
                                     void* (*body)(void*), void* argument) {
  auto* start = static_cast<ThreadStart*>(std::malloc(sizeof(ThreadStart)));
  if (start == nullptr) return EAGAIN;
  *start = ThreadStart{body, argument};
  const int failed = __real_pthread_create(thread, attributes, &StartUncancellable, start);
  if (failed != 0) std::free(start);
  return failed;
}

CWebHost::CWebHost() { g_webHost.store(this); }

CWebHost::~CWebHost() {
  Close();
  CWebHost* self = this;
  g_webHost.compare_exchange_strong(self, nullptr);
}

bool CWebHost::Open(const char* title, int width, int height, const uint32_t*, int, int,
                    const char** error) {
  {
    std::lock_guard<std::mutex> guard(m_frameLock);
    m_width = width;
    m_height = height;
    m_frame.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0xFF000000u);
    m_pageFrame = m_frame;
    m_frameNew = false;
    m_drawQueued = false;
    m_open = true;
  }
  {
    std::lock_guard<std::mutex> guard(m_placementLock);
    m_placement = PlaceScreen(width, height, width, height);
  }
  // The page sizes its canvas and starts to listen; it answers 0 when it has no canvas.
  const int opened = MAIN_THREAD_EM_ASM_INT(
      { return Module.korvalo_web_open ? Module.korvalo_web_open(UTF8ToString($0), $1, $2) : 0; },
      title, width, height);
  if (opened == 0) {
    if (error != nullptr) *error = "the page has no screen canvas";
    std::lock_guard<std::mutex> guard(m_frameLock);
    m_open = false;
    return false;
  }
  return true;
}

void CWebHost::Close() {
  {
    std::lock_guard<std::mutex> guard(m_frameLock);
    if (!m_open) return;
    m_open = false;  // a draw the page still has queued finds nothing to show
  }
  // The page stops listening and tells the player that the program has ended.
  MAIN_THREAD_EM_ASM({
    if (Module.korvalo_web_closed) Module.korvalo_web_closed();
  });
}

void CWebHost::Present(const uint32_t* pixels, int width, int height) {
  bool ask = false;
  {
    std::lock_guard<std::mutex> guard(m_frameLock);
    if (!m_open || pixels == nullptr || width != m_width || height != m_height) return;
    // 0x00BBGGRR is R, G, B, 0 in memory: with the top byte set it is the canvas's RGBA.
    for (size_t i = 0; i < m_frame.size(); ++i) m_frame[i] = pixels[i] | 0xFF000000u;
    m_frameNew = true;
    ask = !m_drawQueued;
    m_drawQueued = true;
  }
  if (ask) {
    MAIN_THREAD_ASYNC_EM_ASM({
      if (Module.korvalo_web_draw) Module.korvalo_web_draw(HEAPU8);
    });
  }
}

// The page reads the frame it is given outside the lock, while the render thread may already
// submit the next: that one goes into the other buffer, which changes places with the page's only
// here, on the page's thread.
const uint8_t* CWebHost::FrameBegin() {
  std::lock_guard<std::mutex> guard(m_frameLock);
  m_drawQueued = false;
  if (!m_open) return nullptr;
  if (m_frameNew) {
    m_frame.swap(m_pageFrame);
    m_frameNew = false;
  }
  return reinterpret_cast<const uint8_t*>(m_pageFrame.data());
}

// The page has put the frame on its canvas; the buffer stays the page's until the next
// FrameBegin.
void CWebHost::FrameEnd() {}

bool CWebHost::WaitEvent(HostEvent* event, int timeoutMs) {
  std::unique_lock<std::mutex> lock(m_eventLock);
  const auto ready = [this] { return m_wakeQueued || !m_events.empty(); };
  if (timeoutMs < 0) {
    m_eventArrived.wait(lock, ready);
  } else if (!m_eventArrived.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready)) {
    return false;
  }
  *event = HostEvent{};
  // A new frame goes on screen before the input that arrived meanwhile is handled, as the
  // desktop's event order has it when the frame was submitted first; either order is sound.
  if (m_wakeQueued) {
    m_wakeQueued = false;
    event->kind = HostEvent::Wake;
    return true;
  }
  *event = m_events.front();
  m_events.pop_front();
  return true;
}

bool CWebHost::Wake() {
  {
    std::lock_guard<std::mutex> guard(m_eventLock);
    m_wakeQueued = true;
  }
  m_eventArrived.notify_one();
  return true;  // a flag, never a full queue
}

void CWebHost::ShowGameState(const HostGameState& state) {
  const int flags =
      (state.canUndo ? kWebStateCanUndo : 0) | (state.canRedo ? kWebStateCanRedo : 0) |
      (state.thinking ? kWebStateThinking : 0) | (state.paused ? kWebStatePaused : 0) |
      (state.keeping ? 0 : kWebStateNotKeeping);
  // A page without the function (an older one still cached) simply shows nothing beside the
  // screen. The game's words (the score said and shown, the six levels' names) cross one a line,
  // copied for the page's thread, which frees them once read.
  std::string said = state.scoreWords + '\n' + state.scoreLine;
  for (const std::string& name : state.levelNames) said += '\n' + name;
  char* score = strdup(said.c_str());
  if (score == nullptr) return;
  MAIN_THREAD_ASYNC_EM_ASM(
      {
        const words = UTF8ToString($4).split("\n");
        Module._korvalo_web_text_done($4);
        if (!Module.korvalo_web_state) return;
        Module.korvalo_web_state($0, $1, $2, $3, words[0], words[1], words.slice(2, 8));
      },
      state.level, state.black, state.white, flags, score);
  // The board in reading order (row by row from the top, each from the left): 'b' black, 'w'
  // white, '+' empty where the player may move, '.' empty. It crosses as three square sets
  // (bit column * 8 + row), each in two halves, and the page spells it out.
  uint64_t black = 0;
  uint64_t white = 0;
  for (int square = 0; square < 64; ++square) {
    if (state.squares[square] < 0) black |= uint64_t{1} << square;
    if (state.squares[square] > 0) white |= uint64_t{1} << square;
  }
  const auto reading = [](int square) {
    return square == kHostNoSquare ? kHostNoSquare : (square % 8) * 8 + square / 8;
  };
  // The squares' words in the same order, one a line, copied for the page's thread, which frees
  // them once it has read them.
  std::string words;
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 8; ++column) {
      words += state.squareWords[column * 8 + row];
      words += '\n';
    }
  }
  char* text = strdup(words.c_str());
  if (text == nullptr) return;
  MAIN_THREAD_ASYNC_EM_ASM(
      {
        const words = UTF8ToString($8).split("\n");
        Module._korvalo_web_text_done($8);
        if (!Module.korvalo_web_board) return;
        // Commas inside the block only within parentheses: the macro splits on any other.
        var sets = Array.of($0, $1, $2, $3, $4, $5);
        var letters = "bw+";
        var board = "";
        for (var row = 0; row < 8; ++row) {
          for (var column = 0; column < 8; ++column) {
            var square = column * 8 + row;
            var letter = ".";
            for (var set = 2; set >= 0; --set) {
              var half = sets[set * 2 + (square >> 5)];
              if ((half >>> (square & 31)) & 1) letter = letters[set];
            }
            board += letter;
          }
        }
        Module.korvalo_web_board(board, $6, $7, words.slice(0, 64));
      },
      static_cast<uint32_t>(black), static_cast<uint32_t>(black >> 32),
      static_cast<uint32_t>(white), static_cast<uint32_t>(white >> 32),
      static_cast<uint32_t>(state.hints), static_cast<uint32_t>(state.hints >> 32),
      reading(state.lastMove), reading(state.cursor), text);
}

// The text is copied for the page's thread, which frees it once it has read it.
void CWebHost::Say(const char* utf8, SayKind kind) {
  if (utf8 == nullptr) return;
  char* text = strdup(utf8);
  if (text == nullptr) return;
  MAIN_THREAD_ASYNC_EM_ASM(
      {
        const text = UTF8ToString($0);
        Module._korvalo_web_text_done($0);
        if (Module.korvalo_web_say) Module.korvalo_web_say(text, Boolean($1));
      },
      text, kind == SayKind::Cursor ? 1 : 0);
}

// The panel's JSON text is copied for the page's thread, which frees it once it has read it.
void CWebHost::ShowPanel(const HostPanel& panel) {
  char* json = strdup(PanelJson(panel).c_str());
  if (json == nullptr) return;
  MAIN_THREAD_ASYNC_EM_ASM(
      {
        const json = UTF8ToString($0);
        Module._korvalo_web_text_done($0);
        if (Module.korvalo_web_panel) Module.korvalo_web_panel(json);
      },
      json);
}

void CWebHost::PlaySound(HostSound sound) {
  MAIN_THREAD_ASYNC_EM_ASM(
      {
        const names = "place turn refused pass won lost tie".split(" ");
        if (Module.korvalo_web_sound) Module.korvalo_web_sound(names[$0]);
      },
      static_cast<int>(sound));
}

void CWebHost::SaveSettings(const HostSettings& settings) {
  const int flags = (settings.sound ? kWebSettingsSound : 0) |
                    (settings.speech ? kWebSettingsSpeech : 0) |
                    (settings.highContrast ? kWebSettingsHighContrast : 0);
  MAIN_THREAD_ASYNC_EM_ASM(
      {
        if (Module.korvalo_web_settings) Module.korvalo_web_settings($0);
      },
      flags);
}

HostSettings CWebHost::LoadSettings() {
  const int flags = MAIN_THREAD_EM_ASM_INT(
      { return Module.korvalo_web_settings_load ? Module.korvalo_web_settings_load() : -1; });
  HostSettings settings;
  if (flags < 0) return settings;  // nothing kept: the defaults
  settings.sound = (flags & kWebSettingsSound) != 0;
  settings.speech = (flags & kWebSettingsSpeech) != 0;
  settings.highContrast = (flags & kWebSettingsHighContrast) != 0;
  return settings;
}

void CWebHost::Event(int kind, int x, int y, int key, int mods) {
  HostEvent event;
  switch (kind) {
    case kWebStylusDown:
    case kWebStylusUp:
    case kWebStylusMove: {
      event.kind = kind == kWebStylusDown ? HostEvent::StylusDown
                   : kind == kWebStylusUp ? HostEvent::StylusUp
                                          : HostEvent::StylusMove;
      // Mapped now, with the placement of the moment the page saw the point: the event may wait
      // in the queue while the window's thread sleeps, and a resize meanwhile must not move it.
      std::lock_guard<std::mutex> guard(m_placementLock);
      const POINT point = WindowToScreen(POINT{x, y}, m_placement);
      event.x = point.x;
      event.y = point.y;
      break;
    }
    case kWebKeyDown:
    case kWebKeyUp:
      if (key <= 0 || key > 0xFF) return;
      event.kind = kind == kWebKeyDown ? HostEvent::KeyDown : HostEvent::KeyUp;
      event.key = static_cast<UINT>(key);
      event.mods = mods & (HostEvent::Ctrl | HostEvent::Shift | HostEvent::Alt | HostEvent::System);
      break;
    case kWebFocusLost:
      event.kind = HostEvent::FocusLost;
      break;
    case kWebFocusGained:
      event.kind = HostEvent::FocusGained;
      break;
    case kWebResized: {
      if (x <= 0 || y <= 0) return;
      std::lock_guard<std::mutex> guard(m_placementLock);
      m_placement = PlaceScreen(x, y, m_width, m_height);
      event.kind = HostEvent::Resized;
      event.x = x;
      event.y = y;
      break;
    }
    default:
      return;
  }
  Queue(event);
}

void CWebHost::Intent(int intent, int value) {
  HostEvent event;
  event.kind = HostEvent::Intent;
  event.intent = static_cast<HostIntent>(intent);
  event.value = value;
  if (event.intent == HostIntent::CursorTo || event.intent == HostIntent::PlaySquare) {
    if (value < 0 || value >= 64) return;
    event.value = (value % 8) * 8 + value / 8;  // the game's numbering: column * 8 + row
  }
  Queue(event);
}

void CWebHost::Queue(const HostEvent& event) {
  {
    std::lock_guard<std::mutex> guard(m_eventLock);
    m_events.push_back(event);
  }
  m_eventArrived.notify_one();
}

namespace {

// The page's list, one tag a line.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::vector<std::string> WebPageLanguages() {
  char tags[512] = {};
  MAIN_THREAD_EM_ASM(
      {
        var tags = Module.korvalo_web_languages ? Module.korvalo_web_languages() : "";
        stringToUTF8(tags, $0, $1);
      },
      tags, static_cast<int>(sizeof tags));
  return SplitLines(tags);
}

void FollowPageLanguages(const std::vector<std::string>& preferences) {
  char* tag = strdup(LanguageTag(SetLanguage(preferences)).c_str());
  if (tag == nullptr) return;
  MAIN_THREAD_ASYNC_EM_ASM(
      {
        const tag = UTF8ToString($0);
        Module._korvalo_web_text_done($0);
        if (Module.korvalo_web_language_chosen) Module.korvalo_web_language_chosen(tag);
      },
      tag);
}

// The page's entry points, called on its own thread.
extern "C" {

// The browser's preferred languages changed: tags, one a line. The game looks its texts up as it
// draws and speaks, so the new language shows from the next frame on.
EMSCRIPTEN_KEEPALIVE void korvalo_web_language_changed(const char* tags) {
  if (tags != nullptr) FollowPageLanguages(SplitLines(tags));
}

// What the player means, from the page's board and controls.
EMSCRIPTEN_KEEPALIVE void korvalo_web_intent(int intent, int value) {
  if (CWebHost* host = g_webHost.load()) host->Intent(intent, value);
}

EMSCRIPTEN_KEEPALIVE void korvalo_web_event(int kind, int x, int y, int key, int mods) {
  if (CWebHost* host = g_webHost.load()) host->Event(kind, x, y, key, mods);
}

// The newest frame's RGBA bytes, or 0 when there is nothing to show; always followed by
// korvalo_web_frame_end.
EMSCRIPTEN_KEEPALIVE const uint8_t* korvalo_web_frame_begin() {
  CWebHost* host = g_webHost.load();
  return host != nullptr ? host->FrameBegin() : nullptr;
}

// A text the program handed to the page (CWebHost::Say), once the page has read it.
EMSCRIPTEN_KEEPALIVE void korvalo_web_text_done(char* text) { std::free(text); }

EMSCRIPTEN_KEEPALIVE void korvalo_web_frame_end() {
  if (CWebHost* host = g_webHost.load()) host->FrameEnd();
}

}  // extern "C"
