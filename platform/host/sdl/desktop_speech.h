// Speech on the desktop: what the game says, handed to the desktop's speech service on a thread
// of its own, so that no caller ever waits for the service. The service is reached only once
// speech is on and there is something to say; when it cannot be reached, one line on stderr
// says why, and from then on nothing is said and nothing fails. A service that goes away (a
// crash, a restart) or stops answering is said once, and reached again, quietly, when the game
// next has something to say a few seconds later. However the service hangs, ending the speech
// takes a moment at most: a thread stuck in it is left to the end of the program.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/host/host.h"

// The speech service as the desktop's speech uses it; tests put a double in its place.
class ISpeechService {
 public:
  virtual ~ISpeechService() = default;
  // False with a one-line reason when the service cannot be reached.
  virtual bool Connect(std::string* why) = 0;
  // Hands a text over (UTF-8). An event is said after the events before it, whole; a cursor's
  // square is said only while nothing else waits, replaces the cursor's square said or waiting
  // before it, and is dropped by the next event. False when the service is gone or did not answer
  // in time: the connection is then closed, and Connect may be tried again.
  virtual bool Speak(const std::string& text, SayKind kind) = 0;
};

// The desktop's speech service: speech-dispatcher, through its client library.
std::unique_ptr<ISpeechService> MakeSpeechDispatcher();

class CDesktopSpeech {
 public:
  // A service gone is tried again at the first text at least `retry` after it was last tried.
  explicit CDesktopSpeech(std::unique_ptr<ISpeechService> service,
                          std::chrono::milliseconds retry = std::chrono::seconds(5));
  // Takes at most a quarter of a second, whatever the service does.
  ~CDesktopSpeech();
  CDesktopSpeech(const CDesktopSpeech&) = delete;
  CDesktopSpeech& operator=(const CDesktopSpeech&) = delete;

  // Any thread. Texts given before speech goes off are still said; none given after.
  void SetOn(bool on);
  bool IsOn() const;
  // Any thread, never waiting: said while speech is on, dropped otherwise (and when empty). A
  // cursor's square still waiting is replaced by the next one, and dropped by the next event: the
  // player has moved on, and what they did is what matters. At most a few events wait.
  void Say(const std::string& text, SayKind kind);
  // Waits until everything given so far has gone to the service, at most timeoutMs; false when
  // that did not happen in time.
  bool WaitUntilSaid(int timeoutMs);

 private:
  struct State;
  // Shared with the thread, which outlives this object when the service hangs it.
  std::shared_ptr<State> m_state;
  std::thread m_thread;
};
