// Speech on the desktop: what the game says, handed to the desktop's speech service on a thread
// of its own, so that no caller ever waits for the service. The service is reached only once
// speech is on and there is something to say; when it cannot be reached, one line on stderr
// says why, and from then on nothing is said and nothing fails.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

// The speech service as the desktop's speech uses it; tests put a double in its place.
class ISpeechService {
 public:
  virtual ~ISpeechService() = default;
  // False with a one-line reason when the service cannot be reached.
  virtual bool Connect(std::string* why) = 0;
  // Said after what was given before (UTF-8).
  virtual void Speak(const std::string& text) = 0;
  // Stops what is being said and drops what waits.
  virtual void Silence() = 0;
};

// The desktop's speech service: speech-dispatcher, through its client library.
std::unique_ptr<ISpeechService> MakeSpeechDispatcher();

class CDesktopSpeech {
 public:
  explicit CDesktopSpeech(std::unique_ptr<ISpeechService> service);
  ~CDesktopSpeech();
  CDesktopSpeech(const CDesktopSpeech&) = delete;
  CDesktopSpeech& operator=(const CDesktopSpeech&) = delete;

  // Any thread. Off silences the service and drops what was still to be said, all but the last
  // text given, which is said again whole: the game's word that speech is going off ("Speech
  // off."), given just before, must be heard, even if the service had begun it.
  void SetOn(bool on);
  bool IsOn() const;
  // Any thread, never waiting: said while speech is on, dropped otherwise.
  void Say(const std::string& text);
  // Waits until everything given so far has gone to the service, at most timeoutMs; false when
  // that did not happen in time.
  bool WaitUntilSaid(int timeoutMs);

 private:
  void Run();

  std::unique_ptr<ISpeechService> m_service;
  mutable std::mutex m_lock;
  std::condition_variable m_changed;
  std::deque<std::string> m_texts;
  std::string m_lastGiven;  // since speech went on
  bool m_on = false;
  bool m_silence = false;  // the service is to be silenced
  bool m_busy = false;     // the thread is handing a text to the service
  bool m_stopping = false;
  std::thread m_thread;
};
