// The speech thread: it takes the texts in order and hands them to the service, connecting to
// it the first time there is something to say.
#include "platform/host/sdl/desktop_speech.h"

#include <chrono>
#include <cstdio>

CDesktopSpeech::CDesktopSpeech(std::unique_ptr<ISpeechService> service)
    : m_service(std::move(service)), m_thread([this] { Run(); }) {}

CDesktopSpeech::~CDesktopSpeech() {
  {
    std::lock_guard<std::mutex> guard(m_lock);
    m_stopping = true;
  }
  m_changed.notify_all();
  m_thread.join();
}

void CDesktopSpeech::SetOn(bool on) {
  {
    std::lock_guard<std::mutex> guard(m_lock);
    if (on == m_on) return;
    m_on = on;
    if (!on) {
      m_texts.clear();
      m_silence = true;
      if (!m_lastGiven.empty()) m_texts.push_back(m_lastGiven);
    }
    m_lastGiven.clear();
  }
  m_changed.notify_all();
}

bool CDesktopSpeech::IsOn() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_on;
}

void CDesktopSpeech::Say(const std::string& text) {
  {
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_on || text.empty()) return;
    m_texts.push_back(text);
    m_lastGiven = text;
  }
  m_changed.notify_all();
}

bool CDesktopSpeech::WaitUntilSaid(int timeoutMs) {
  std::unique_lock<std::mutex> guard(m_lock);
  return m_changed.wait_for(guard, std::chrono::milliseconds(timeoutMs),
                            [this] { return m_texts.empty() && !m_silence && !m_busy; });
}

void CDesktopSpeech::Run() {
  enum { NotYet, Connected, Unreachable } service = NotYet;
  std::unique_lock<std::mutex> guard(m_lock);
  for (;;) {
    m_changed.wait(guard, [this] { return m_stopping || m_silence || !m_texts.empty(); });
    if (m_stopping) return;
    const bool silence = m_silence;
    m_silence = false;
    std::string text;
    if (!silence) {
      text = std::move(m_texts.front());
      m_texts.pop_front();
    }
    m_busy = true;
    guard.unlock();
    if (service == NotYet && !silence) {
      std::string why;
      if (m_service->Connect(&why)) {
        service = Connected;
      } else {
        service = Unreachable;
        std::fprintf(stderr, "korvalo: nothing will be said: %s\n", why.c_str());
      }
    }
    if (service == Connected) silence ? m_service->Silence() : m_service->Speak(text);
    guard.lock();
    m_busy = false;
    if (service == Unreachable) m_texts.clear();
    m_changed.notify_all();
  }
}
