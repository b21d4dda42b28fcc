// The desktop's speech service through speech-dispatcher's client library. The library starts
// the service when it is installed but not running; a desktop without it answers with a reason.
#include <libspeechd.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <cstdlib>

#include "platform/core/translate.h"
#include "platform/host/sdl/desktop_speech.h"

namespace {

// A service that takes longer than this to answer a text has hung: it answers at once when well,
// however slowly its voice then speaks.
constexpr int kAnswerSeconds = 2;

class CSpeechDispatcher : public ISpeechService {
 public:
  ~CSpeechDispatcher() override { Close(); }

  bool Connect(std::string* why) override {
    Close();
    char* error = nullptr;
    m_connection = spd_open2("korvalo", "game", nullptr, SPD_MODE_SINGLE, nullptr, 1, &error);
    if (m_connection != nullptr) {
      // Every later call waits for the service a moment at most.
      const timeval most{kAnswerSeconds, 0};
      setsockopt(m_connection->socket, SOL_SOCKET, SO_RCVTIMEO, &most, sizeof most);
      setsockopt(m_connection->socket, SOL_SOCKET, SO_SNDTIMEO, &most, sizeof most);
      // The game's words in a voice of their language ("de", "pt-BR"), not the service's default.
      spd_set_language(m_connection, LanguageTag(CurrentLanguage()).c_str());
      return true;
    }
    *why = error != nullptr ? error : "speech-dispatcher cannot be reached";
    std::free(error);
    return false;
  }

  // An event is a message, which the service says after the messages before it, whole, and which
  // drops the texts still waiting or being said. The cursor's square is a text: the service says
  // only the newest of them, and only while no message waits.
  bool Speak(const std::string& text, SayKind kind) override {
    if (m_connection == nullptr) return false;
    const SPDPriority priority = IsPassing(kind) ? SPD_TEXT : SPD_MESSAGE;
    if (spd_say(m_connection, priority, text.c_str()) >= 0) return true;
    Close();
    return false;
  }

 private:
  void Close() {
    if (m_connection != nullptr) spd_close(m_connection);
    m_connection = nullptr;
  }

  SPDConnection* m_connection = nullptr;
};

}  // namespace

std::unique_ptr<ISpeechService> MakeSpeechDispatcher() {
  return std::make_unique<CSpeechDispatcher>();
}
