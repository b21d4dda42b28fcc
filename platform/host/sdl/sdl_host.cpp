// The desktop host over SDL2. Every SDL video call runs on the window's thread; other threads
// only push the one coalesced wake-up event, which SDL allows from any thread.
#include "platform/host/sdl/sdl_host.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <semaphore.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/host/sdl/sdl_keys.h"
#include "platform/host/window_title.h"

namespace {

// KORVALO_SCALE, when it names a scale from 1 to 3; 0 when unset, and 0 with one line on
// standard error when it names anything else (5 would open a window larger than the desktop).
int ScaleFromEnvironment() {
  const char* text = std::getenv("KORVALO_SCALE");
  if (text == nullptr || *text == '\0') return 0;
  int scale = 0;
  if (ParseWindowScale(text, &scale)) return scale;
  std::fputs("korvalo: KORVALO_SCALE must be 1, 2 or 3; the window takes the scale that fits\n",
             stderr);
  return 0;
}

// SDL falls back to drawing off screen when no display answers, and the game would run unseen.
// So only the drivers of a real display are tried, unless SDL_VIDEODRIVER names one. Empty when
// the user chose.
std::string DisplayDrivers() {
  if (std::getenv("SDL_VIDEODRIVER") != nullptr) return std::string();
  std::string list;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* name = SDL_GetVideoDriver(i);
    if (std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0 ||
        std::strcmp(name, "evdev") == 0) {
      continue;
    }
    // Without a runtime directory there is no compositor socket to find, and the Wayland
    // library would say so on stderr besides our own line.
    if (std::strcmp(name, "wayland") == 0 && std::getenv("XDG_RUNTIME_DIR") == nullptr) continue;
    if (!list.empty()) list += ',';
    list += name;
  }
  return list.empty() ? std::string("none") : list;
}

// The signal that asks the program to end, 0 when none came; the handler only stores it and
// posts the semaphore (both safe in a handler), on which the host's signal watcher waits to wake
// the window's thread: SDL's wait does not return for a signal.
std::atomic<int> g_endSignal{0};
static_assert(std::atomic<int>::is_always_lock_free,
              "a signal handler touches lock-free atomics only");
sem_t g_endPosted;

extern "C" void OnEndSignal(int signal) {
  g_endSignal.store(signal);
  sem_post(&g_endPosted);
}

// SIGTERM and SIGHUP (shutdown, logout, a closed terminal) and SIGINT (Ctrl+C) end the program
// without it being the player's quit, so the game in progress is kept. SDL's own handlers would
// make them SDL_QUIT from SIGINT and SIGTERM only; ours cover all three. A signal the program was
// started ignoring (nohup, a job in the background) stays ignored. A second signal of the same
// kind ends the program at once, should the first one's way out hang.
void CatchEndSignals() {
  g_endSignal.store(0);
  sem_init(&g_endPosted, 0, 0);
  struct sigaction action = {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
    struct sigaction before = {};
    if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
  }
}

// The title as Latin-1, which X's STRING type holds; false when it has a character beyond it.
bool Latin1Of(const std::string& utf8, std::string* latin1) {
  latin1->clear();
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x80) {
      latin1->push_back(static_cast<char>(byte));
    } else if ((byte == 0xC2 || byte == 0xC3) && i + 1 < utf8.size()) {
      latin1->push_back(static_cast<char>(((byte & 0x03) << 6) | (utf8[++i] & 0x3F)));
    } else {
      return false;
    }
  }
  return true;
}

// SDL hands the title to X through the C library's character set, which gets it wrong outside a
// UTF-8 locale X knows: under C the dash of "Korvalo – paused" arrives as Latin-1 garbage and
// _NET_WM_NAME is never changed; under C.UTF-8 WM_NAME gets the type "UTF-8", which no client
// reads. So both names are set here, from the UTF-8 text itself, whatever the locale: the
// desktop's _NET_WM_NAME as UTF8_STRING, and the older WM_NAME as Latin-1 (STRING) where the
// title fits it, else as UTF8_STRING, which Xlib's readers convert.
void SetX11Title(SDL_Window* window, const std::string& title) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  const ::Window xwindow = info.info.x11.window;
  const Atom utf8String = XInternAtom(display, "UTF8_STRING", False);
  const auto* bytes = reinterpret_cast<const unsigned char*>(title.data());
  XChangeProperty(display, xwindow, XInternAtom(display, "_NET_WM_NAME", False), utf8String, 8,
                  PropModeReplace, bytes, static_cast<int>(title.size()));
  std::string latin1;
  if (Latin1Of(title, &latin1)) {
    XChangeProperty(display, xwindow, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(latin1.data()),
                    static_cast<int>(latin1.size()));
  } else {
    XChangeProperty(display, xwindow, XA_WM_NAME, utf8String, 8, PropModeReplace, bytes,
                    static_cast<int>(title.size()));
  }
  XFlush(display);
}

}  // namespace

CSdlHost::CSdlHost(const char* windowClass)
    : m_windowClass(windowClass),
      m_settingsFile(SettingsFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"))) {}

CSdlHost::~CSdlHost() { Close(); }

bool CSdlHost::Fail(const char* what, const char** error) {
  m_error = std::string(what) + ": " + SDL_GetError();
  if (error != nullptr) *error = m_error.c_str();
  Close();
  return false;
}

bool CSdlHost::Open(const char* title, int width, int height, const uint32_t* iconPixels,
                    int iconWidth, int iconHeight, const char** error) {
  Close();
  m_width = width;
  m_height = height;
  m_windowThread = std::this_thread::get_id();
  {
    std::lock_guard<std::mutex> guard(m_titleLock);
    m_programTitle = title;
    m_title = title;
    m_titleChanged = false;
  }
  // A click that brings the window to the front is also a tap on the screen.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // A board game in a window: leave the desktop's compositor and screensaver alone.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // The window's close button is one event (the frame decides); the signals are ours.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  CatchEndSignals();
  // Whole-pixel scaling keeps the handheld's pixels sharp.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  // Enlarging a 240 x 320 image is no work for the CPU, while a GL context (software GL under
  // a virtual display) costs tens of megabytes and a few per cent of a core at idle.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Without a class of ours the window would be known by the executable's file name, and a
  // dock could not tell it comes from our desktop entry. This SDL reads the class from the
  // environment only, not from its hints; a class the user set is left alone. Setting the
  // environment is safe here: the window opens before the game starts its other thread.
  setenv("SDL_VIDEO_X11_WMCLASS", m_windowClass.c_str(), 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", m_windowClass.c_str(), 0);
  const std::string drivers = DisplayDrivers();
  if (!drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return Fail("SDL video", error);

  int scale = ScaleFromEnvironment();
  if (scale == 0) {
    SDL_Rect usable{0, 0, width, height};
    SDL_GetDisplayUsableBounds(0, &usable);
    scale = ChooseWindowScale(usable.w, usable.h, kTypicalWindowFrame, width, height);
  }
  m_window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width * scale,
                              height * scale, SDL_WINDOW_RESIZABLE);
  if (m_window == nullptr) return Fail("SDL window", error);
  SetX11Title(m_window, title);
  SDL_SetWindowMinimumSize(m_window, width, height);
  if (iconPixels != nullptr && iconWidth > 0 && iconHeight > 0) {
    // 0xAABBGGRR per pixel is SDL's ABGR8888.
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(iconPixels), iconWidth, iconHeight,
                                           32, iconWidth * 4, SDL_PIXELFORMAT_ABGR8888);
    if (icon != nullptr) {
      SDL_SetWindowIcon(m_window, icon);
      SDL_FreeSurface(icon);
    }
  }
  m_renderer = SDL_CreateRenderer(m_window, -1, 0);
  if (m_renderer == nullptr) return Fail("SDL renderer", error);
  // The screen's pixels are 0x00BBGGRR: the top byte is no alpha.
  m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_XBGR8888, SDL_TEXTUREACCESS_STREAMING,
                                width, height);
  if (m_texture == nullptr) return Fail("SDL texture", error);
  SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_NONE);
  m_wakeEventType = SDL_RegisterEvents(1);
  if (m_wakeEventType == static_cast<uint32_t>(-1)) return Fail("SDL events", error);
  UpdatePlacement();
  // Asleep until a signal comes: then the window's thread is woken, and sees it.
  m_watcherStop = false;
  m_signalWatcher = std::thread([this] {
    for (;;) {
      while (sem_wait(&g_endPosted) != 0) {
      }
      if (m_watcherStop.load()) return;
      Wake();
    }
  });
  m_sound.Open();  // silent without an audio device: the game plays on all the same
  ReadSettings();
  // Nothing is drawn yet: the window's first expose, which arrives while the game loads, shows
  // the window system's black screen; presenting here would keep the start waiting on the
  // display for it.
  m_stylusDown = false;
  m_wakeQueued = false;
  std::lock_guard<std::mutex> guard(m_wakeLock);
  m_open = true;
  return true;
}

void CSdlHost::Close() {
  {
    // No other thread pushes a wake-up into SDL while it goes down.
    std::lock_guard<std::mutex> guard(m_wakeLock);
    if (!m_open && m_window == nullptr && !SDL_WasInit(SDL_INIT_VIDEO)) return;
    m_open = false;
  }
  if (m_signalWatcher.joinable()) {
    m_watcherStop = true;
    sem_post(&g_endPosted);
    m_signalWatcher.join();
  }
  m_sound.Close();
  if (m_texture != nullptr) SDL_DestroyTexture(m_texture);
  if (m_renderer != nullptr) SDL_DestroyRenderer(m_renderer);
  if (m_window != nullptr) SDL_DestroyWindow(m_window);
  m_texture = nullptr;
  m_renderer = nullptr;
  m_window = nullptr;
  SDL_Quit();
}

void CSdlHost::UpdatePlacement() {
  int windowWidth = 0;
  int windowHeight = 0;
  int outputWidth = 0;
  int outputHeight = 0;
  SDL_GetWindowSize(m_window, &windowWidth, &windowHeight);
  if (SDL_GetRendererOutputSize(m_renderer, &outputWidth, &outputHeight) != 0) {
    outputWidth = windowWidth;
    outputHeight = windowHeight;
  }
  m_windowPlacement = PlaceScreen(windowWidth, windowHeight, m_width, m_height);
  m_outputPlacement = PlaceScreen(outputWidth, outputHeight, m_width, m_height);
}

void CSdlHost::Present(const uint32_t* pixels, int width, int height) {
  if (m_texture == nullptr || pixels == nullptr || width != m_width || height != m_height) return;
  SDL_UpdateTexture(m_texture, nullptr, pixels, width * static_cast<int>(sizeof(uint32_t)));
  const ScreenPlacement& p = m_outputPlacement;
  // Our own destination rectangle instead of SDL's logical size, which would also rescale the
  // mouse's coordinates behind the window system's back.
  const SDL_Rect destination{p.x, p.y, m_width * p.scale, m_height * p.scale};
  SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
  SDL_RenderClear(m_renderer);
  SDL_RenderCopy(m_renderer, m_texture, nullptr, &destination);
  SDL_RenderPresent(m_renderer);
}

bool CSdlHost::WaitEvent(HostEvent* event, int timeoutMs) {
  if (m_window == nullptr) return false;
  const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(std::max(timeoutMs, 0));
  for (;;) {
    ShowTitle();
    if (g_endSignal.exchange(0) != 0) {
      *event = HostEvent{};
      event->kind = HostEvent::Terminate;
      return true;
    }
    // Without a time limit the wait lasts until an event: a signal comes as a wake-up.
    int wait = -1;
    if (timeoutMs >= 0) {
      const Uint64 now = SDL_GetTicks64();
      wait = now >= deadline ? 0 : static_cast<int>(deadline - now);
    }
    SDL_Event sdlEvent;
    if (SDL_WaitEventTimeout(&sdlEvent, wait) != 0) {
      if (Translate(sdlEvent, event)) return true;
    } else if (timeoutMs >= 0 && SDL_GetTicks64() >= deadline) {
      return false;
    }
  }
}

bool CSdlHost::Translate(const SDL_Event& e, HostEvent* event) {
  *event = HostEvent{};
  if (e.type == m_wakeEventType) {
    m_wakeQueued = false;
    event->kind = HostEvent::Wake;
    return true;
  }
  switch (e.type) {
    case SDL_QUIT:  // the system asks the program to end; the window's button is a window event
      event->kind = HostEvent::Terminate;
      return true;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          event->kind = HostEvent::CloseRequest;
          return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          event->kind = HostEvent::FocusGained;
          return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          event->kind = HostEvent::FocusLost;
          return true;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // The window system shows its last picture again, at the new place.
          UpdatePlacement();
          event->kind = HostEvent::Resized;
          return true;
        case SDL_WINDOWEVENT_EXPOSED:
          event->kind = HostEvent::Exposed;
          return true;
        default:
          return false;
      }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT) return false;
      m_stylusDown = e.type == SDL_MOUSEBUTTONDOWN;
      event->kind = m_stylusDown ? HostEvent::StylusDown : HostEvent::StylusUp;
      PutOnScreen(POINT{e.button.x, e.button.y}, event);
      return true;
    case SDL_MOUSEMOTION:
      // A stylus moves only while it touches the screen.
      if (!m_stylusDown) return false;
      event->kind = HostEvent::StylusMove;
      PutOnScreen(POINT{e.motion.x, e.motion.y}, event);
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      event->key = VirtualKeyFor(e.key.keysym.sym);
      if (event->key == 0) return false;
      // A held Enter or Space plays once, as a tap does: its auto-repeat would only refuse the
      // square it just played on, again and again. The arrows repeat, to run along the board.
      if (e.key.repeat != 0 && (event->key == VK_RETURN || event->key == VK_SPACE)) return false;
      event->kind = e.type == SDL_KEYDOWN ? HostEvent::KeyDown : HostEvent::KeyUp;
      event->mods = HostModifiersFor(e.key.keysym.mod);
      return true;
    default:
      return false;
  }
}

bool CSdlHost::Wake() {
  if (m_wakeQueued.exchange(true)) return true;  // one queued wake-up is enough
  std::lock_guard<std::mutex> guard(m_wakeLock);
  if (!m_open) {
    m_wakeQueued = false;
    return true;  // no window left to wake
  }
  SDL_Event e{};
  e.type = m_wakeEventType;
  if (SDL_PushEvent(&e) == 1) return true;
  // A full queue drops the event: the next Wake tries again.
  m_wakeQueued = false;
  return false;
}

void CSdlHost::ShowGameState(const HostGameState& state) {
  {
    std::lock_guard<std::mutex> guard(m_titleLock);
    const std::string title = WindowTitle(m_programTitle, state);
    if (title == m_title) return;
    m_title = title;
    m_titleChanged = true;
  }
  // SDL's window belongs to the window's thread: another thread wakes it to set the title.
  if (std::this_thread::get_id() == m_windowThread) {
    ShowTitle();
  } else {
    Wake();
  }
}

void CSdlHost::ShowTitle() {
  std::string title;
  {
    std::lock_guard<std::mutex> guard(m_titleLock);
    if (!m_titleChanged) return;
    m_titleChanged = false;
    title = m_title;
  }
  if (m_window == nullptr) return;
  SDL_SetWindowTitle(m_window, title.c_str());
  SetX11Title(m_window, title);
}

// Events are taken in the order SDL queued them, so a size change queued after a click has not
// moved the screen yet when the click is mapped.
void CSdlHost::PutOnScreen(POINT windowPixel, HostEvent* event) const {
  const POINT point = WindowToScreen(windowPixel, m_windowPlacement);
  event->x = point.x;
  event->y = point.y;
}
