// The desktop host's voice and settings: the settings file by the XDG rules, the speech thread
// over a double of the speech service, and the synthesised sounds.
#include <dirent.h>
#include <errno.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host/sdl/desktop_speech.h"
#include "platform/host/sdl/settings_file.h"
#include "platform/host/sdl/sound_synth.h"
#include "support/temp_folder.h"

namespace {

TEST(DesktopSettings, TheFolderFollowsTheXdgRules) {
  struct Case {
    const char* configHome;
    const char* home;
    const char* folder;
  } cases[] = {
      {"/c", "/h", "/c/korvalo"},
      {"/c/", "/h", "/c/korvalo"},
      {nullptr, "/h", "/h/.config/korvalo"},
      {"relative", "/h", "/h/.config/korvalo"},
      {"", "/h", "/h/.config/korvalo"},
      {nullptr, "relative", ""},
      {nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SettingsFolder(c.configHome, c.home), c.folder)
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
      // A value other than on and off is no value: a setting that is on by default stays on.
      {"sound maybe\n", {true, false, false}},
      {"sound 0\nspeech yes\nhigh-contrast true\n", HostSettings()},
      {"sound off\nsound yes\n", {false, false, false}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseSettings(c.text), c.settings) << c.text;
}

// One step of the file's work made to fail, as a broken disk would.
enum class Failing { None, Read, Write, Rename };
Failing g_failing = Failing::None;
ssize_t FaultyRead(int file, void* data, size_t size) {
  if (g_failing != Failing::Read) return RealFileCalls().read(file, data, size);
  errno = EIO;
  return -1;
}
ssize_t FaultyWrite(int file, const void* data, size_t size) {
  if (g_failing != Failing::Write) return RealFileCalls().write(file, data, size);
  errno = ENOSPC;
  return -1;
}
int FaultyRename(int folder, const char* from, const char* to) {
  if (g_failing != Failing::Rename) return RealFileCalls().renameAt(folder, from, to);
  errno = EIO;
  return -1;
}
FileCalls FaultyCalls() {
  FileCalls calls = RealFileCalls();
  calls.read = FaultyRead;
  calls.write = FaultyWrite;
  calls.renameAt = FaultyRename;
  return calls;
}

class DesktopSettingsFile : public ::testing::Test {
 protected:
  ~DesktopSettingsFile() override { g_failing = Failing::None; }
  TempFolder m_temp;
};

TEST_F(DesktopSettingsFile, WrittenSettingsAreReadBackInAPrivateFolderWithNoNewFileLeft) {
  const std::string folder = SettingsFolder(m_temp.Path().c_str(), nullptr);
  std::string why;
  EXPECT_EQ(CSettingsFile(folder).Read(&why), HostSettings()) << "nothing kept yet: the defaults";
  EXPECT_EQ(why, "");

  HostSettings settings;
  settings.highContrast = true;
  CSettingsFile file(folder);
  file.Read(&why);
  ASSERT_TRUE(file.Write(settings, &why)) << why;
  EXPECT_EQ(CSettingsFile(folder).Read(&why), settings);
  EXPECT_EQ(why, "");
  struct stat status {};
  ASSERT_EQ(::stat(folder.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0700u);
  EXPECT_EQ(FolderContents(folder),
            (std::map<std::string, std::string>{
                {"settings", "file " + FormatSettings(settings) + " mode 384"}}));
}

// A run that died in the middle of a save left its new file; no lock guards the folder, so only
// one idle for an hour goes as the settings are read, and one that a copy may be writing stays.
TEST_F(DesktopSettingsFile, ANewFileLeftByADeadSaveIsSweptOnceIdleForAnHour) {
  const std::string folder = SettingsFolder(m_temp.Path().c_str(), nullptr);
  HostSettings settings;
  settings.sound = false;
  std::string why;
  ASSERT_TRUE(CSettingsFile(folder).Write(settings, &why)) << why;
  ASSERT_TRUE(WriteWholeFile(folder + "/.new-settings.77.0", "sound o"));
  const long long now = static_cast<long long>(std::time(nullptr));
  EXPECT_EQ(CSettingsFile(folder).Read(&why, now), settings);
  EXPECT_EQ(FolderContents(folder).count(".new-settings.77.0"), 1u) << "written moments ago";
  EXPECT_EQ(CSettingsFile(folder).Read(&why, now + 60 * 60 + 1), settings);
  EXPECT_EQ(FolderContents(folder),
            (std::map<std::string, std::string>{
                {"settings", "file " + FormatSettings(settings) + " mode 384"}}));
  EXPECT_EQ(why, "");
}

// A save that fails at any step says why and leaves the settings kept before as they were, with
// no half-made new file beside them.
TEST_F(DesktopSettingsFile, AFailedSaveLeavesTheOldSettingsAndNoNewFile) {
  const std::string folder = SettingsFolder(m_temp.Path().c_str(), nullptr);
  HostSettings before;
  before.sound = false;
  std::string why;
  ASSERT_TRUE(CSettingsFile(folder).Write(before, &why)) << why;
  struct Case {
    Failing failing;
    const char* cause;
  } cases[] = {{Failing::Write, std::strerror(ENOSPC)}, {Failing::Rename, std::strerror(EIO)}};
  for (const Case& c : cases) {
    CSettingsFile file(folder, FaultyCalls());
    file.Read(&why);
    g_failing = c.failing;
    HostSettings after;
    after.speech = true;
    EXPECT_FALSE(file.Write(after, &why));
    g_failing = Failing::None;
    EXPECT_EQ(why, "korvalo: settings are kept for this run only: cannot write " + folder +
                       "/settings (" + c.cause + ")");
    EXPECT_EQ(FolderContents(folder),
              (std::map<std::string, std::string>{
                  {"settings", "file " + FormatSettings(before) + " mode 384"}}));
  }
  // Nowhere to keep them.
  EXPECT_FALSE(CSettingsFile("").Write(before, &why));
  EXPECT_EQ(why,
            "korvalo: settings are kept for this run only: neither XDG_CONFIG_HOME nor HOME is an "
            "absolute path");
}

// Settings places that a hostile or unlucky machine leaves: the read answers at once with the
// defaults and one line, and the next M writes nothing over what was found. A link the player
// made to a plain file of their own is read and written through.
TEST_F(DesktopSettingsFile, WhatCannotBeReadIsLeftAsItIsAndSaidOnce) {
  struct Case {
    const char* name;
    std::function<bool(const std::string& folder)> make;
    Failing failing;
    // The line said, from the settings' path and the folder's.
    std::function<std::string(const std::string& path, const std::string& folder)> said;
  };
  const auto notAFile = [](const std::string& path, const std::string&) {
    return "korvalo: settings are kept for this run only: " + path +
           " is not a plain file, and is left as it is";
  };
  const auto cannotRead = [](const char* cause) {
    return [cause](const std::string& path, const std::string&) {
      return "korvalo: settings are kept for this run only: " + path + " cannot be read (" + cause +
             "), and is left as it is";
    };
  };
  const auto write = [](const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
    return true;
  };
  const Case cases[] = {
      {"a FIFO",
       [](const std::string& f) { return ::mkfifo((f + "/settings").c_str(), 0600) == 0; },
       Failing::None, notAFile},
      {"a link to /dev/zero",
       [](const std::string& f) { return ::symlink("/dev/zero", (f + "/settings").c_str()) == 0; },
       Failing::None,
       [](const std::string&, const std::string&) {
         // The link is followed only into a folder of the player's: /dev is root's.
         return std::string(::geteuid() == 0 ? "korvalo: settings are kept for this run only: "
                                               "/dev/zero is not a plain file, and is left as it is"
                                             : "korvalo: settings are kept for this run only: "
                                               "the folder /dev belongs to another user");
       }},
      {"a folder",
       [](const std::string& f) { return ::mkdir((f + "/settings").c_str(), 0700) == 0; },
       Failing::None, notAFile},
      {"a file that cannot be read",
       [&write](const std::string& f) { return write(f + "/settings", "speech on\n"); },
       Failing::Read, cannotRead(std::strerror(EIO))},
      {"a file of 5000 bytes",
       [&write](const std::string& f) {
         return write(f + "/settings", "speech on\n" + std::string(4990, '#'));
       },
       Failing::None, cannotRead(std::strerror(EFBIG))},
      {"a folder others may write in",
       [&write](const std::string& f) {
         return write(f + "/settings", "speech on\n") && ::chmod(f.c_str(), 0777) == 0;
       },
       Failing::None,
       [](const std::string&, const std::string& f) {
         return "korvalo: settings are kept for this run only: others may write in the folder " + f;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = m_temp.Path() + "/" + std::to_string(&c - cases) + "/korvalo";
    ASSERT_EQ(::mkdir(folder.substr(0, folder.rfind('/')).c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    ASSERT_TRUE(c.make(folder));
    const std::map<std::string, std::string> before = FolderContents(folder);
    CSettingsFile file(folder, FaultyCalls());
    g_failing = c.failing;
    std::string why;
    EXPECT_EQ(file.Read(&why), HostSettings());
    g_failing = Failing::None;
    EXPECT_EQ(why, c.said(folder + "/settings", folder));
    HostSettings changed;
    changed.sound = false;
    EXPECT_TRUE(file.Write(changed, &why)) << "said once, at the read";
    EXPECT_EQ(why, "");
    EXPECT_EQ(FolderContents(folder), before);
  }
}

// The speech service's double: what it was asked, in order. It can be held (each text waits in
// Speak until let go, as a slow or hung service keeps its caller), made unreachable, or made to
// fail each text as a service that went away does. Shared with the service, which a hung speech
// thread may keep after the test has ended.
struct SpeechLog {
  std::mutex lock;
  std::condition_variable changed;
  std::vector<std::string> calls;
  int connects = 0;
  int speaking = 0;  // texts handed over and not yet let go
  bool reachable = true;
  bool gone = false;
  bool held = false;
  // Each text handed over, with the cursor's ones marked.
  std::vector<std::string> Calls() {
    std::lock_guard<std::mutex> guard(lock);
    return calls;
  }
  void Hold(bool hold) {
    std::lock_guard<std::mutex> guard(lock);
    held = hold;
    changed.notify_all();
  }
  // Waits up to five seconds for a text to be held in Speak.
  bool WaitUntilSpeaking() {
    std::unique_lock<std::mutex> guard(lock);
    return changed.wait_for(guard, std::chrono::seconds(5), [this] { return speaking > 0; });
  }
};

class FakeSpeechService : public ISpeechService {
 public:
  explicit FakeSpeechService(std::shared_ptr<SpeechLog> log) : m_log(std::move(log)) {}
  bool Connect(std::string* why) override {
    std::lock_guard<std::mutex> guard(m_log->lock);
    ++m_log->connects;
    if (!m_log->reachable) *why = "no service here\nsecond line of its reason\n";
    return m_log->reachable;
  }
  bool Speak(const std::string& text, SayKind kind) override {
    std::unique_lock<std::mutex> guard(m_log->lock);
    ++m_log->speaking;
    m_log->changed.notify_all();
    m_log->changed.wait(guard, [this] { return !m_log->held; });
    --m_log->speaking;
    if (m_log->gone) return false;
    m_log->calls.push_back(kind == SayKind::Cursor ? "(cursor) " + text : text);
    return true;
  }

 private:
  std::shared_ptr<SpeechLog> m_log;
};

const int kWaitMs = 5000;  // for the speech thread to hand over what it was given

TEST(DesktopSpeech, OnlyWhileOnAreTextsSpokenInOrderAndNothingBeforeTheServiceIsNeeded) {
  auto log = std::make_shared<SpeechLog>();
  CDesktopSpeech speech(std::make_unique<FakeSpeechService>(log));
  speech.Say("before speech is on", SayKind::Event);
  ASSERT_TRUE(speech.WaitUntilSaid(kWaitMs)) << "the speech thread handed everything over";
  EXPECT_EQ(log->connects, 0) << "the service is not reached until there is something to say";

  speech.SetOn(true);
  speech.Say("You played D3, turning D4.", SayKind::Event);
  ASSERT_TRUE(speech.WaitUntilSaid(kWaitMs));
  speech.Say("D3, black, your last move.", SayKind::Cursor);
  ASSERT_TRUE(speech.WaitUntilSaid(kWaitMs));
  speech.Say("", SayKind::Event);
  speech.Say("", SayKind::Cursor);
  speech.SetOn(false);
  speech.Say("after speech went off", SayKind::Event);
  speech.Say("E3, empty.", SayKind::Cursor);
  ASSERT_TRUE(speech.WaitUntilSaid(kWaitMs));

  EXPECT_EQ(log->connects, 1);
  EXPECT_EQ(log->Calls(), (std::vector<std::string>{"You played D3, turning D4.",
                                                    "(cursor) D3, black, your last move."}));
}

// While the service is busy with one text (a slow voice), what waits never grows into a queue:
// the cursor's newest square replaces the one before, an event drops the squares waiting before
// it, empty texts are nothing, and turning speech off still lets what was said before it be
// heard (the "Speech off." the game says first) while nothing said after it is.
TEST(DesktopSpeech, TheCursorsSquaresNeverQueueAndEventsNeverWaitBehindThem) {
  auto log = std::make_shared<SpeechLog>();
  CDesktopSpeech speech(std::make_unique<FakeSpeechService>(log));
  speech.SetOn(true);
  log->Hold(true);
  speech.Say("You played D3, turning D4.", SayKind::Event);
  ASSERT_TRUE(log->WaitUntilSpeaking()) << "the first text reached the service";
  for (const char* square : {"D4, black.", "D5, white.", "D6, empty.", "D7, empty."}) {
    speech.Say(square, SayKind::Cursor);
  }
  speech.Say("", SayKind::Event);
  speech.Say("The computer played C5.", SayKind::Event);
  speech.Say("C6, empty.", SayKind::Cursor);
  speech.Say("C7, empty.", SayKind::Cursor);
  speech.Say("Speech off.", SayKind::Event);
  speech.SetOn(false);
  speech.Say("said after speech went off", SayKind::Event);
  speech.Say("B2, empty.", SayKind::Cursor);
  log->Hold(false);
  ASSERT_TRUE(speech.WaitUntilSaid(kWaitMs));
  EXPECT_EQ(log->Calls(), (std::vector<std::string>{"You played D3, turning D4.",
                                                    "The computer played C5.", "Speech off."}));

  // Squares alone: only the newest of those that waited is said.
  speech.SetOn(true);
  log->Hold(true);
  speech.Say("A1, empty.", SayKind::Cursor);
  ASSERT_TRUE(log->WaitUntilSpeaking());
  for (const char* square : {"A2, empty.", "A3, empty.", "A4, empty."}) {
    speech.Say(square, SayKind::Cursor);
  }
  log->Hold(false);
  ASSERT_TRUE(speech.WaitUntilSaid(kWaitMs));
  const std::vector<std::string> calls = log->Calls();
  EXPECT_EQ(std::vector<std::string>(calls.end() - 2, calls.end()),
            (std::vector<std::string>{"(cursor) A1, empty.", "(cursor) A4, empty."}));

  // An arrow held at the board's edge: its refusals pass as the squares do, the newest alone.
  log->Hold(true);
  speech.Say("A4, empty.", SayKind::Cursor);
  ASSERT_TRUE(log->WaitUntilSpeaking());
  for (int i = 0; i < 4; ++i) speech.Say("Edge.", SayKind::Refusal);
  log->Hold(false);
  ASSERT_TRUE(speech.WaitUntilSaid(kWaitMs));
  const std::vector<std::string> atTheEdge = log->Calls();
  EXPECT_EQ(atTheEdge.size(), calls.size() + 2);
  EXPECT_EQ(atTheEdge.back(), "Edge.");
}

TEST(DesktopSpeech, WithoutTheServiceNothingIsSaidAndWhyIsToldOnceOnOneLine) {
  auto log = std::make_shared<SpeechLog>();
  log->reachable = false;
  testing::internal::CaptureStderr();
  {
    CDesktopSpeech speech(std::make_unique<FakeSpeechService>(log));
    speech.SetOn(true);
    for (const char* text : {"one", "two", "three"}) {
      speech.Say(text, SayKind::Event);
      ASSERT_TRUE(speech.WaitUntilSaid(kWaitMs));
    }
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "korvalo: nothing will be said: no service here second line of its reason\n");
  EXPECT_EQ(log->connects, 1);
  EXPECT_TRUE(log->calls.empty());
}

// A service that goes away (a crash, a restart) is said once; the game speaks again when it is
// back, reached anew at the first text after the wait between tries.
TEST(DesktopSpeech, AServiceThatGoesAwayIsSaidOnceAndReachedAgainWhenBack) {
  auto log = std::make_shared<SpeechLog>();
  testing::internal::CaptureStderr();
  {
    CDesktopSpeech speech(std::make_unique<FakeSpeechService>(log), std::chrono::milliseconds(0));
    speech.SetOn(true);
    speech.Say("one", SayKind::Event);
    ASSERT_TRUE(speech.WaitUntilSaid(kWaitMs));
    {
      std::lock_guard<std::mutex> guard(log->lock);
      log->gone = true;
    }
    speech.Say("two", SayKind::Event);
    ASSERT_TRUE(speech.WaitUntilSaid(kWaitMs));
    {
      std::lock_guard<std::mutex> guard(log->lock);
      log->gone = false;
    }
    speech.Say("three", SayKind::Event);
    ASSERT_TRUE(speech.WaitUntilSaid(kWaitMs));
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "korvalo: speech stopped: speech-dispatcher no longer answers; the game plays on in "
            "silence\n");
  EXPECT_EQ(log->connects, 2);
  EXPECT_EQ(log->Calls(), (std::vector<std::string>{"one", "three"}));
}

// A service whose socket is closed under the game: writing to it fails on the speech thread
// instead of ending the program with SIGPIPE.
class ClosedSocketService : public ISpeechService {
 public:
  bool Connect(std::string*) override {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) return false;
    ::close(ends[1]);  // the service died
    m_socket = ends[0];
    return true;
  }
  bool Speak(const std::string& text, SayKind) override {
    const bool wrote = ::write(m_socket, text.data(), text.size()) >= 0;
    ::close(m_socket);
    return wrote;
  }

 private:
  int m_socket = -1;
};

TEST(DesktopSpeech, AServiceThatDiesWhileSpokenToNeverTakesTheGameDown) {
  testing::internal::CaptureStderr();
  {
    CDesktopSpeech speech(std::make_unique<ClosedSocketService>());
    speech.SetOn(true);
    speech.Say("You played D3, turning D4.", SayKind::Event);
    ASSERT_TRUE(speech.WaitUntilSaid(kWaitMs));
  }
  EXPECT_NE(testing::internal::GetCapturedStderr().find("korvalo: speech stopped"),
            std::string::npos);
}

// A service that takes a text and never answers keeps only the speech thread: the speech ends
// within a second all the same.
TEST(DesktopSpeech, AHungServiceNeverHoldsUpTheEnd) {
  auto log = std::make_shared<SpeechLog>();
  log->Hold(true);
  auto speech = std::make_unique<CDesktopSpeech>(std::make_unique<FakeSpeechService>(log));
  speech->SetOn(true);
  speech->Say("You played D3, turning D4.", SayKind::Event);
  ASSERT_TRUE(log->WaitUntilSpeaking());
  auto ending = std::async(std::launch::async, [&speech] { speech.reset(); });
  EXPECT_EQ(ending.wait_for(std::chrono::seconds(1)), std::future_status::ready)
      << "the speech did not end within a second of being asked to";
  log->Hold(false);  // the stuck thread ends now, with the service it holds
  ending.wait();
}

TEST(DesktopSound, EachSoundIsShortQuietDistinctAndEndsInSilence) {
  const int rate = 44100;
  // Holds the sounds made so far, so each new one is compared with all before it.
  std::vector<std::vector<int16_t>> made;
  for (HostSound sound : {HostSound::Place, HostSound::Turn, HostSound::Refused, HostSound::Pass,
                          HostSound::Won, HostSound::Lost, HostSound::Tie}) {
    SCOPED_TRACE(static_cast<int>(sound));
    const std::vector<int16_t> samples = SynthesiseSound(sound, rate);
    // At 44100 samples a second the limit is 882. Stopping here on failure also keeps front() and
    // back() below from being called on an empty vector.
    ASSERT_GT(samples.size(), static_cast<size_t>(rate / 50)) << "heard at all: 20 ms or more";
    EXPECT_LT(samples.size(), static_cast<size_t>(rate)) << "under a second";
    int peak = 0;
    for (int16_t sample : samples) peak = std::max(peak, std::abs(static_cast<int>(sample)));
    // With integer division the peak must lie above 1638 and below 8191.
    EXPECT_GT(peak, 32767 / 20) << "loud enough to hear";
    EXPECT_LT(peak, 32767 / 4) << "quiet";
    EXPECT_LT(std::abs(samples.front()) + std::abs(samples.back()), 200) << "no click at the edges";
    for (const std::vector<int16_t>& other : made) EXPECT_NE(samples, other);
    made.push_back(samples);
  }
}

}  // namespace
