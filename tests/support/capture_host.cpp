// The capture host: frames and events live in memory behind one lock; a condition variable wakes
// whoever waits for an event or for a number of presented frames.
#include "support/capture_host.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "platform/host/screen.h"
#include "platform/host/screen_placement.h"
#include "platform/host/window_title.h"
#include "support/image_encode.h"

// Stands in for a real window so that tests can drive the window system and look at the result.
// Injected input and wake-ups enter one queue that WaitEvent drains, while Present, ShowGameState,
// ShowPanel, Say and PlaySound record what comes back. Tests read those records as copies taken
// under m_lock. Threads with different conditions sleep on m_changed, hence notify_all. A method
// holding m_lock must not call another that takes it, since std::mutex is not recursive.
CCaptureHost::CCaptureHost() : CCaptureHost(CaptureHostOptions{}) {}

CCaptureHost::CCaptureHost(const CaptureHostOptions& options) : m_options(options) {}

CCaptureHost::~CCaptureHost() = default;

bool CCaptureHost::Open(const char* title, int width, int height, const uint32_t* iconPixels,
                        int iconWidth, int iconHeight, const char** error) {
  std::lock_guard<std::mutex> guard(m_lock);
  // Refused before any member changes, so a failed Open leaves the host as it was. The message is
  // a literal, so the caller has nothing to free.
  if (m_options.noDisplay) {
    if (error != nullptr) *error = "no display available (the capture host simulates none)";
    return false;
  }
  m_open = true;
  m_programTitle = title != nullptr ? title : "";
  // Built from the stored game state, so a state shown before Open is already in the title.
  m_title = WindowTitle(m_programTitle, m_gameState);
  m_width = width;
  m_height = height;
  // Without icon pixels the size is recorded as 0 x 0, whatever size was passed.
  m_iconWidth = iconPixels != nullptr ? iconWidth : 0;
  m_iconHeight = iconPixels != nullptr ? iconHeight : 0;
  if (!m_options.focused) {
    HostEvent lost;
    lost.kind = HostEvent::FocusLost;
    // Queued directly because PushEvent would lock m_lock a second time.
    m_events.push_back(lost);
  }
  return true;
}

// Clears the open flag alone: frames, queued events and recorded texts stay readable afterwards.
void CCaptureHost::Close() {
  std::lock_guard<std::mutex> guard(m_lock);
  m_open = false;
}

void CCaptureHost::Present(const uint32_t* pixels, int width, int height) {
  if (pixels == nullptr || width <= 0 || height <= 0) return;
  Frame frame;
  frame.width = width;
  frame.height = height;
  // The pixels are copied, so the caller may reuse its buffer at once. The cast comes first so
  // that the product is computed in size_t and not in int. Copying before taking m_lock keeps the
  // other threads from waiting on it.
  frame.pixels.assign(pixels, pixels + static_cast<size_t>(width) * height);
  frame.presentedAt = std::chrono::steady_clock::now();
  {
    std::lock_guard<std::mutex> guard(m_lock);
    m_frames.push_back(std::move(frame));
  }
  m_changed.notify_all();
}

// A negative timeout waits without limit, 0 merely polls. On a timeout the answer is false and
// *event is left untouched.
bool CCaptureHost::WaitEvent(HostEvent* event, int timeoutMs) {
  std::unique_lock<std::mutex> guard(m_lock);
  auto ready = [this] { return !m_events.empty(); };
  if (!ready()) {
    m_waiting = true;
    // The lock is still held here; a thread woken in WaitUntilIdle can test its condition once the
    // wait below releases it.
    m_changed.notify_all();  // for WaitUntilIdle
  }
  bool got = true;
  if (timeoutMs < 0) {
    m_changed.wait(guard, ready);
  } else {
    got = m_changed.wait_for(guard, std::chrono::milliseconds(timeoutMs), ready);
  }
  m_waiting = false;
  if (!got) return false;
  *event = m_events.front();
  m_events.pop_front();
  // Cleared under the same lock as the pop, so a Wake arriving while this one is being handled
  // queues a new event instead of being swallowed.
  if (event->kind == HostEvent::Wake) m_wakeQueued = false;
  return true;
}

bool CCaptureHost::Wake() {
  {
    std::lock_guard<std::mutex> guard(m_lock);
    // One queued wake-up answers any number of wakes: the waiter looks at everything new anyway.
    if (m_wakeQueued) return true;
    // Tested after the coalescing check, so a wake that joins a queued one uses up no planned
    // loss. With one loss planned and an empty queue, the first Wake answers false and the second
    // is queued.
    if (m_wakeUpsToLose > 0) {
      --m_wakeUpsToLose;
      return false;
    }
    m_wakeQueued = true;
    ++m_wakeCount;
    HostEvent wake;
    wake.kind = HostEvent::Wake;
    m_events.push_back(wake);
  }
  m_changed.notify_all();
  return true;
}

bool CCaptureHost::TakeDisplayLoss() {
  int left = m_displayLosses.load();
  // A failed exchange reloads left, so the loop retries with the current count, and two threads
  // can't take the same loss. On success left keeps the value from before the decrement: a count
  // of 1 becomes 0 and the answer is true, and the next call sees 0 and answers false.
  while (left > 0 && !m_displayLosses.compare_exchange_weak(left, left - 1)) {
  }
  return left > 0;
}

void CCaptureHost::ShowGameState(const HostGameState& state) {
  std::lock_guard<std::mutex> guard(m_lock);
  if (state.paused && m_presentsBeforeFirstPause < 0) {
    m_presentsBeforeFirstPause = static_cast<int>(m_frames.size());
  }
  m_gameState = state;
  ++m_gameStatesShown;
  m_title = WindowTitle(m_programTitle, state);
}

void CCaptureHost::ShowPanel(const HostPanel& panel) {
  {
    std::lock_guard<std::mutex> guard(m_lock);
    m_panel = panel;
    // Changed together with m_panel under the lock, so WaitForPanel, which needs a count above 0,
    // never tests the default panel.
    ++m_panelsShown;
  }
  m_changed.notify_all();
}

HostPanel CCaptureHost::Panel() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_panel;
}

size_t CCaptureHost::PanelsShown() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_panelsShown;
}

HostGameState CCaptureHost::GameState() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_gameState;
}

size_t CCaptureHost::GameStatesShown() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_gameStatesShown;
}

void CCaptureHost::Say(const char* utf8, SayKind kind) {
  std::lock_guard<std::mutex> guard(m_lock);
  // A null text is kept as an empty one, so m_said and m_saidKinds stay the same length and match
  // index by index.
  m_said.emplace_back(utf8 != nullptr ? utf8 : "");
  m_saidKinds.push_back(kind);
}

void CCaptureHost::PlaySound(HostSound sound) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_sounds.push_back(sound);
}

HostSettings CCaptureHost::LoadSettings() {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_settings;
}

void CCaptureHost::SaveSettings(const HostSettings& settings) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_settings = settings;
}

std::vector<std::string> CCaptureHost::TakeSaid(std::vector<SayKind>* kinds) {
  std::lock_guard<std::mutex> guard(m_lock);
  // Emptied even when the caller wants no kinds; otherwise old kinds would be paired with later
  // texts.
  std::vector<SayKind> saidKinds = std::exchange(m_saidKinds, {});
  if (kinds != nullptr) *kinds = std::move(saidKinds);
  return std::exchange(m_said, {});
}

std::vector<HostSound> CCaptureHost::TakeSounds() {
  std::lock_guard<std::mutex> guard(m_lock);
  return std::exchange(m_sounds, {});
}

// Goes through SaveSettings, which takes the lock, so none is taken here.
void CCaptureHost::SetKeptSettings(const HostSettings& settings) { SaveSettings(settings); }

HostSettings CCaptureHost::KeptSettings() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_settings;
}

void CCaptureHost::LoseWakeUps(int count) {
  std::lock_guard<std::mutex> guard(m_lock);
  // Replaces whatever is left of an earlier count and does not add to it.
  m_wakeUpsToLose = count;
}

void CCaptureHost::LoseDisplayAtFlips(int count) { m_displayLosses.store(count); }

int CCaptureHost::DisplayLossesLeft() const { return m_displayLosses.load(); }

void CCaptureHost::PushEvent(const HostEvent& event) {
  {
    std::lock_guard<std::mutex> guard(m_lock);
    m_events.push_back(event);
    // An injected wake-up counts as the queued one, so a following Wake joins it. It neither
    // raises m_wakeCount nor uses up a planned loss.
    if (event.kind == HostEvent::Wake) m_wakeQueued = true;
  }
  m_changed.notify_all();
}

namespace {
HostEvent MakeEvent(HostEvent::Kind kind, int x, int y, UINT key, int mods) {
  HostEvent e;
  e.kind = kind;
  e.x = x;
  e.y = y;
  e.key = key;
  e.mods = mods;
  return e;
}
}  // namespace

// Needs no lock, as m_options is const and the rest is local; PushEvent locks afterwards.
HostEvent CCaptureHost::StylusEvent(HostEvent::Kind kind, int x, int y) const {
  ScreenPlacement placement;
  // Both sizes must be positive for the letterboxed placement; if either is 0, the plain scale
  // applies.
  if (m_options.windowWidth > 0 && m_options.windowHeight > 0) {
    placement =
        PlaceScreen(m_options.windowWidth, m_options.windowHeight, kScreenWidth, kScreenHeight);
  } else {
    // A scale of 0 or less counts as 1.
    placement.scale = std::max(1, m_options.scale);
  }
  const POINT point = WindowToScreen(POINT{x, y}, placement);
  return MakeEvent(kind, point.x, point.y, 0, 0);
}

void CCaptureHost::StylusDown(int x, int y) { PushEvent(StylusEvent(HostEvent::StylusDown, x, y)); }
void CCaptureHost::StylusUp(int x, int y) { PushEvent(StylusEvent(HostEvent::StylusUp, x, y)); }
void CCaptureHost::StylusMove(int x, int y) { PushEvent(StylusEvent(HostEvent::StylusMove, x, y)); }
void CCaptureHost::KeyDown(UINT key, int mods) {
  PushEvent(MakeEvent(HostEvent::KeyDown, 0, 0, key, mods));
}
void CCaptureHost::KeyUp(UINT key, int mods) {
  PushEvent(MakeEvent(HostEvent::KeyUp, 0, 0, key, mods));
}
// Fills the event itself because MakeEvent carries no intent or value.
void CCaptureHost::Intent(HostIntent intent, int value) {
  HostEvent event;
  event.kind = HostEvent::Intent;
  event.intent = intent;
  event.value = value;
  PushEvent(event);
}
void CCaptureHost::FocusLost() { PushEvent(MakeEvent(HostEvent::FocusLost, 0, 0, 0, 0)); }
void CCaptureHost::FocusGained() { PushEvent(MakeEvent(HostEvent::FocusGained, 0, 0, 0, 0)); }
void CCaptureHost::CloseRequest() { PushEvent(MakeEvent(HostEvent::CloseRequest, 0, 0, 0, 0)); }
void CCaptureHost::Terminate() { PushEvent(MakeEvent(HostEvent::Terminate, 0, 0, 0, 0)); }
void CCaptureHost::Resized() { PushEvent(MakeEvent(HostEvent::Resized, 0, 0, 0, 0)); }
void CCaptureHost::Exposed() { PushEvent(MakeEvent(HostEvent::Exposed, 0, 0, 0, 0)); }

bool CCaptureHost::IsOpen() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_open;
}

std::string CCaptureHost::Title() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_title;
}

int CCaptureHost::OpenWidth() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_width;
}

int CCaptureHost::OpenHeight() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_height;
}

int CCaptureHost::IconWidth() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_iconWidth;
}

int CCaptureHost::IconHeight() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_iconHeight;
}

size_t CCaptureHost::PresentCount() const {
  std::lock_guard<std::mutex> guard(m_lock);
  // Dropped frames still count: with 5 dropped and 3 held the answer is 8.
  return m_firstKept + m_frames.size();
}

CCaptureHost::Frame CCaptureHost::LastFrame() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_frames.empty() ? Frame{} : m_frames.back();
}

CCaptureHost::Frame CCaptureHost::FrameAt(size_t index) const {
  std::lock_guard<std::mutex> guard(m_lock);
  // The first test also guards the subtraction, which would wrap around for a smaller unsigned
  // index. With m_firstKept 5 and 3 frames held, indexes 5 to 7 give a frame, while 4 and 8 give
  // an empty one.
  if (index < m_firstKept || index - m_firstKept >= m_frames.size()) return Frame{};
  return m_frames[index - m_firstKept];
}

// Counts from the host's creation, not from this call, so it returns at once if enough frames were
// already presented. To wait for a new frame, pass an earlier PresentCount plus 1.
bool CCaptureHost::WaitForPresents(size_t count, int timeoutMs) const {
  std::unique_lock<std::mutex> guard(m_lock);
  return m_changed.wait_for(guard, std::chrono::milliseconds(timeoutMs),
                            [&] { return m_firstKept + m_frames.size() >= count; });
}

bool CCaptureHost::WaitUntilIdle(int timeoutMs) const {
  std::unique_lock<std::mutex> guard(m_lock);
  return m_changed.wait_for(guard, std::chrono::milliseconds(timeoutMs),
                            [&] { return m_waiting && m_events.empty(); });
}

void CCaptureHost::DropFrames() {
  std::lock_guard<std::mutex> guard(m_lock);
  // Must come before the clear, which sets the size to 0. It keeps the indexes of later frames
  // unchanged.
  m_firstKept += m_frames.size();
  m_frames.clear();
}

size_t CCaptureHost::WakeCount() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_wakeCount;
}

// An event already taken by WaitEvent but still being handled is not counted; WaitUntilIdle covers
// that case.
size_t CCaptureHost::PendingEvents() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_events.size();
}

bool CCaptureHost::SaveLastFrame(const char* path, int scale) const {
  // Works on a copy, so the lock is not held while the PNG is encoded and written.
  const Frame frame = LastFrame();
  if (frame.pixels.empty()) return false;
  return WritePng(path, frame.pixels.data(), frame.width, frame.height, scale);
}

int CCaptureHost::PresentsBeforeFirstPause() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_presentsBeforeFirstPause;
}
