// The desktop's speech service through speech-dispatcher's client library. The library starts
// the service when it is installed but not running; a desktop without it answers with a reason.
#include <libspeechd.h>

#include <cstdlib>

#include "platform/core/translate.h"
#include "platform/host/sdl/desktop_speech.h"

namespace {

class CSpeechDispatcher : public ISpeechService {
 public:
  ~CSpeechDispatcher() override {
    if (m_connection != nullptr) spd_close(m_connection);
  }

  bool Connect(std::string* why) override {
    char* error = nullptr;
    m_connection = spd_open2("korvalo", "game", nullptr, SPD_MODE_SINGLE, nullptr, 1, &error);
    if (m_connection != nullptr) {
      // The game's words in a voice of their language ("de", "pt-BR"), not the service's default.
      spd_set_language(m_connection, LanguageTag(CurrentLanguage()).c_str());
      return true;
    }
    *why = error != nullptr ? error : "speech-dispatcher cannot be reached";
    std::free(error);
    return false;
  }

  // A message, not a text: the service lets a newer message wait for an older one, so every
  // change of the game is heard whole and in order.
  void Speak(const std::string& text) override { spd_say(m_connection, SPD_MESSAGE, text.c_str()); }

  void Silence() override { spd_cancel(m_connection); }

 private:
  SPDConnection* m_connection = nullptr;
};

}  // namespace

std::unique_ptr<ISpeechService> MakeSpeechDispatcher() {
  return std::make_unique<CSpeechDispatcher>();
}
