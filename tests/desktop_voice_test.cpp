// The desktop host's voice and settings: the settings file by the XDG rules, the speech thread
// over a double of the speech service, and the synthesised sounds.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/host/sdl/desktop_speech.h"
#include "platform/host/sdl/settings_file.h"
#include "platform/host/sdl/sound_synth.h"

namespace {

TEST(DesktopSettings, TheFileFollowsTheXdgRules) {
  struct Case {
    const char* configHome;
    const char* home;
    const char* path;
  } cases[] = {
      {"/c", "/h", "/c/korvalo/settings"},
      {"/c/", "/h", "/c/korvalo/settings"},
      {nullptr, "/h", "/h/.config/korvalo/settings"},
      {"relative", "/h", "/h/.config/korvalo/settings"},
      {"", "/h", "/h/.config/korvalo/settings"},
      {nullptr, "relative", ""},
      {nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SettingsPath(c.configHome, c.home), c.path)
        << (c.configHome ? c.configHome : "(unset)") << " " << (c.home ? c.home : "(unset)");
  }
}

TEST(DesktopSettings, TheTextNamesEachSettingAndReadsBackAndForgivesWhatItDoesNotKnow) {
  HostSettings settings;
  settings.sound = false;
  settings.speech = true;
  settings.highContrast = true;
  EXPECT_EQ(FormatSettings(settings), "sound off\nspeech on\nhigh-contrast on\n");
  EXPECT_EQ(ParseSettings(FormatSettings(settings)), settings);
  EXPECT_EQ(FormatSettings(HostSettings()), "sound on\nspeech off\nhigh-contrast off\n");

  struct Case {
    const char* text;
    HostSettings settings;
  } cases[] = {
      {"", HostSettings()},
      {"speech on\n", {true, true, false}},
      {"sound off\nvolume 3\nspeech maybe\nhigh-contrast on", {false, false, true}},
      {"sound  off  \n\n  speech on extra\n", {false, false, false}},
      {"\x01\xff garbage", HostSettings()},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseSettings(c.text), c.settings) << c.text;
}

TEST(DesktopSettings, WrittenSettingsAreReadBackAndTheFolderIsMadePrivate) {
  char folder[] = "/tmp/korvalo-settings-XXXXXX";
  ASSERT_NE(::mkdtemp(folder), nullptr);
  const std::string path = SettingsPath(folder, nullptr);
  EXPECT_EQ(ReadSettingsFile(path), HostSettings()) << "nothing kept yet: the defaults";

  HostSettings settings;
  settings.highContrast = true;
  std::string why;
  ASSERT_TRUE(WriteSettingsFile(path, settings, &why)) << why;
  EXPECT_EQ(ReadSettingsFile(path), settings);
  struct stat status {};
  ASSERT_EQ(::stat((std::string(folder) + "/korvalo").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0700u);

  // A folder that cannot be made: a reason, and nothing else happens.
  const std::string blocked = std::string(folder) + "/file";
  std::ofstream(blocked) << "x";
  EXPECT_FALSE(WriteSettingsFile(blocked + "/korvalo/settings", settings, &why));
  EXPECT_NE(why.find("cannot make the folder"), std::string::npos) << why;
  EXPECT_FALSE(WriteSettingsFile("", settings, &why));

  std::remove(path.c_str());
  std::remove(blocked.c_str());
  ::rmdir((std::string(folder) + "/korvalo").c_str());
  ::rmdir(folder);
}

// The speech service's double: what it was asked, in order.
struct SpeechLog {
  std::mutex lock;
  std::vector<std::string> calls;
  int connects = 0;
  bool reachable = true;
};

class FakeSpeechService : public ISpeechService {
 public:
  explicit FakeSpeechService(SpeechLog* log) : m_log(log) {}
  bool Connect(std::string* why) override {
    std::lock_guard<std::mutex> guard(m_log->lock);
    ++m_log->connects;
    if (!m_log->reachable) *why = "no service here";
    return m_log->reachable;
  }
  void Speak(const std::string& text) override {
    std::lock_guard<std::mutex> guard(m_log->lock);
    m_log->calls.push_back(text);
  }
  void Silence() override {
    std::lock_guard<std::mutex> guard(m_log->lock);
    m_log->calls.push_back("(silence)");
  }

 private:
  SpeechLog* m_log;
};

const int kWaitMs = 5000;  // for the speech thread to hand over what it was given

TEST(DesktopSpeech, OnlyWhileOnAreTextsSpokenInOrderAndOffSilencesTheService) {
  SpeechLog log;
  CDesktopSpeech speech(std::make_unique<FakeSpeechService>(&log));
  speech.Say("before speech is on");
  ASSERT_TRUE(speech.WaitUntilSaid(kWaitMs)) << "the speech thread handed everything over";
  EXPECT_EQ(log.connects, 0) << "the service is not reached until there is something to say";

  speech.SetOn(true);
  speech.Say("You played D3, turning D4.");
  speech.Say("D3, black, your last move.");
  ASSERT_TRUE(speech.WaitUntilSaid(kWaitMs));
  // The game's last word as V turns speech off: the service had it, and silencing what it says
  // would cut it; it comes again, whole, after the silence, and nothing after it.
  speech.Say("Speech off.");
  ASSERT_TRUE(speech.WaitUntilSaid(kWaitMs));
  speech.SetOn(false);
  speech.Say("after speech went off");
  ASSERT_TRUE(speech.WaitUntilSaid(kWaitMs));
  // On again and straight off, with nothing said between: only the silence.
  speech.SetOn(true);
  speech.SetOn(false);
  ASSERT_TRUE(speech.WaitUntilSaid(kWaitMs));

  std::lock_guard<std::mutex> guard(log.lock);
  EXPECT_EQ(log.connects, 1);
  EXPECT_EQ(log.calls,
            (std::vector<std::string>{"You played D3, turning D4.", "D3, black, your last move.",
                                      "Speech off.", "(silence)", "Speech off.", "(silence)"}));
}

TEST(DesktopSpeech, WithoutTheServiceNothingIsSaidAndWhyIsToldOnce) {
  SpeechLog log;
  log.reachable = false;
  testing::internal::CaptureStderr();
  {
    CDesktopSpeech speech(std::make_unique<FakeSpeechService>(&log));
    speech.SetOn(true);
    for (const char* text : {"one", "two", "three"}) {
      speech.Say(text);
      ASSERT_TRUE(speech.WaitUntilSaid(kWaitMs));
    }
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "korvalo: nothing will be said: no service here\n");
  EXPECT_EQ(log.connects, 1);
  EXPECT_TRUE(log.calls.empty());
}

TEST(DesktopSound, EachSoundIsShortQuietDistinctAndEndsInSilence) {
  const int rate = 44100;
  std::vector<std::vector<int16_t>> made;
  for (HostSound sound : {HostSound::Place, HostSound::Turn, HostSound::Refused, HostSound::Pass,
                          HostSound::Won, HostSound::Lost, HostSound::Tie}) {
    SCOPED_TRACE(static_cast<int>(sound));
    const std::vector<int16_t> samples = SynthesiseSound(sound, rate);
    ASSERT_GT(samples.size(), static_cast<size_t>(rate / 50)) << "heard at all: 20 ms or more";
    EXPECT_LT(samples.size(), static_cast<size_t>(rate)) << "under a second";
    int peak = 0;
    for (int16_t sample : samples) peak = std::max(peak, std::abs(static_cast<int>(sample)));
    EXPECT_GT(peak, 32767 / 20) << "loud enough to hear";
    EXPECT_LT(peak, 32767 / 4) << "quiet";
    EXPECT_LT(std::abs(samples.front()) + std::abs(samples.back()), 200) << "no click at the edges";
    for (const std::vector<int16_t>& other : made) EXPECT_NE(samples, other);
    made.push_back(samples);
  }
}

}  // namespace
