// The speech thread: it takes the texts in order and hands them to the service, connecting to
// it the first time there is something to say, and again after it went away.
#include "platform/host/sdl/desktop_speech.h"

#include <pthread.h>
#include <signal.h>

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>

#include "platform/core/translate.h"

namespace {

// Events waiting for the thread beyond these are the oldest and go: the service never hears a
// backlog it would take minutes to say.
constexpr size_t kMostWaiting = 8;
// How long the end of the speech waits for its thread before leaving it to the program's end.
constexpr std::chrono::milliseconds kEndWait{250};

struct Text {
  std::string words;
  SayKind kind;
};

void SayOnStderr(const std::string& line) { std::fprintf(stderr, "korvalo: %s\n", line.c_str()); }

// A reason on one line: the service's own may span several.
std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

struct CDesktopSpeech::State {
  std::unique_ptr<ISpeechService> service;
  std::chrono::milliseconds retry;
  std::mutex lock;
  std::condition_variable changed;
  std::deque<Text> texts;
  bool on = false;
  bool busy = false;  // the thread is handing a text to the service
  bool stopping = false;
  bool ended = false;  // the thread has left Run

  void Run();
};

CDesktopSpeech::CDesktopSpeech(std::unique_ptr<ISpeechService> service,
                               std::chrono::milliseconds retry)
    : m_state(std::make_shared<State>()) {
  m_state->service = std::move(service);
  m_state->retry = retry;
  std::shared_ptr<State> state = m_state;
  m_thread = std::thread([state] { state->Run(); });
}

CDesktopSpeech::~CDesktopSpeech() {
  std::unique_lock<std::mutex> guard(m_state->lock);
  m_state->stopping = true;
  m_state->texts.clear();
  m_state->changed.notify_all();
  // A thread waiting in a hung service is left to end with the program: it holds the state (and
  // the service) itself, and touches nothing else.
  const bool ended = m_state->changed.wait_for(guard, kEndWait, [this] { return m_state->ended; });
  guard.unlock();
  if (ended) {
    m_thread.join();
  } else {
    m_thread.detach();
  }
}

void CDesktopSpeech::SetOn(bool on) {
  std::lock_guard<std::mutex> guard(m_state->lock);
  m_state->on = on;
}

bool CDesktopSpeech::IsOn() const {
  std::lock_guard<std::mutex> guard(m_state->lock);
  return m_state->on;
}

void CDesktopSpeech::Say(const std::string& text, SayKind kind) {
  {
    std::lock_guard<std::mutex> guard(m_state->lock);
    if (!m_state->on || text.empty() || m_state->stopping) return;
    std::deque<Text>& texts = m_state->texts;
    // Only the newest of the cursor's squares and refusals waits, and none waits before an event.
    for (auto waiting = texts.begin(); waiting != texts.end();) {
      waiting = IsPassing(waiting->kind) ? texts.erase(waiting) : waiting + 1;
    }
    if (texts.size() >= kMostWaiting) texts.pop_front();
    texts.push_back(Text{text, kind});
  }
  m_state->changed.notify_all();
}

bool CDesktopSpeech::WaitUntilSaid(int timeoutMs) {
  std::unique_lock<std::mutex> guard(m_state->lock);
  return m_state->changed.wait_for(guard, std::chrono::milliseconds(timeoutMs),
                                   [this] { return m_state->texts.empty() && !m_state->busy; });
}

void CDesktopSpeech::State::Run() {
  // A service that dies while it is written to would end the program with SIGPIPE: on this
  // thread the write fails instead, and the service is said to have stopped.
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, nullptr);

  enum { NotYet, Connected, Unreachable, Gone } reach = NotYet;
  auto lastTry = std::chrono::steady_clock::now();
  std::unique_lock<std::mutex> guard(lock);
  for (;;) {
    changed.wait(guard, [this] { return stopping || !texts.empty(); });
    if (stopping) break;
    Text text = std::move(texts.front());
    texts.pop_front();
    busy = true;
    guard.unlock();
    const auto now = std::chrono::steady_clock::now();
    if (reach == NotYet || (reach == Gone && now - lastTry >= retry)) {
      std::string why;
      lastTry = now;
      if (service->Connect(&why)) {
        reach = Connected;
      } else if (reach == NotYet) {
        reach = Unreachable;
        SayOnStderr(FillParts(Tr("nothing will be said: {why}"), {{"{why}", OneLine(why)}}));
      }
    }
    if (reach == Connected && !service->Speak(text.words, text.kind)) {
      reach = Gone;
      lastTry = std::chrono::steady_clock::now();
      SayOnStderr(
          Tr("speech stopped: speech-dispatcher no longer answers; the game plays on in silence"));
    }
    guard.lock();
    busy = false;
    // Nothing is said while the service is away: what waits would come late.
    if (reach == Unreachable || reach == Gone) texts.clear();
    changed.notify_all();
  }
  // Closing the connection may wait for the service too: here, never at the caller's end.
  guard.unlock();
  service.reset();
  guard.lock();
  ended = true;
  changed.notify_all();
}
