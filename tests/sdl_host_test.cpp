// The desktop host on SDL's display-less driver: the signals that end a program (shutdown,
// logout, a closed terminal, Ctrl+C) reach the window system as the system ending the program,
// never as the window's close button, whatever the host is doing when they come; and the keys'
// auto-repeat.
#include "platform/host/sdl/sdl_host.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <thread>

#include "support/temp_folder.h"

namespace {

// Sets what a signal does; gives back what it did.
void (*SetSignal(int signal, void (*handler)(int)))(int) {
  struct sigaction action = {};
  struct sigaction before = {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, &before);
  return before.sa_handler;
}

class SdlHostSignals : public ::testing::Test {
 protected:
  SdlHostSignals() : host("korvalo-test") {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    // As for a program started from the desktop, whatever started the tests.
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) SetSignal(signal, SIG_DFL);
    const char* error = nullptr;
    open = host.Open("Korvalo", 240, 320, nullptr, 0, 0, &error);
    if (!open) ADD_FAILURE() << (error != nullptr ? error : "no reason");
  }

  CSdlHost host;
  bool open = false;
};

TEST_F(SdlHostSignals, EachEndSignalArrivesOnceAsTheSystemEndingTheProgram) {
  ASSERT_TRUE(open);
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(signal);
    ASSERT_EQ(::raise(signal), 0);
    HostEvent event;
    ASSERT_TRUE(host.WaitEvent(&event, 10000));
    EXPECT_EQ(event.kind, HostEvent::Terminate);
    // The window's own events may follow; no second end does.
    while (host.WaitEvent(&event, 0)) EXPECT_NE(event.kind, HostEvent::Terminate);
    // A caught signal goes back to its default: the host catches it again when it opens.
    host.Close();
    const char* error = nullptr;
    ASSERT_TRUE(host.Open("Korvalo", 240, 320, nullptr, 0, 0, &error)) << error;
  }
}

TEST_F(SdlHostSignals, SignalTheProgramWasStartedIgnoringStaysIgnored) {
  host.Close();
  SetSignal(SIGHUP, SIG_IGN);  // as under nohup
  const char* error = nullptr;
  ASSERT_TRUE(host.Open("Korvalo", 240, 320, nullptr, 0, 0, &error)) << error;
  EXPECT_EQ(SetSignal(SIGHUP, SIG_DFL), SIG_IGN);
}

TEST_F(SdlHostSignals, SignalEndsAWaitWithoutATimeLimit) {
  ASSERT_TRUE(open);
  std::thread sender([] { ::kill(::getpid(), SIGTERM); });
  HostEvent event;
  do {
    ASSERT_TRUE(host.WaitEvent(&event, -1));
  } while (event.kind != HostEvent::Terminate);
  sender.join();
}

// A held Enter or Space plays once: their repeats never reach the game. The arrows' do, to run
// the cursor along the board.
TEST_F(SdlHostSignals, HeldEnterAndSpaceArriveOnceAndHeldArrowsRepeat) {
  ASSERT_TRUE(open);
  HostEvent event;
  while (host.WaitEvent(&event, 0)) {
  }
  const struct {
    SDL_Keycode key;
    Uint8 repeat;
  } pressed[] = {{SDLK_RETURN, 0}, {SDLK_RETURN, 1}, {SDLK_RETURN, 1}, {SDLK_SPACE, 0},
                 {SDLK_SPACE, 1},  {SDLK_RIGHT, 0},  {SDLK_RIGHT, 1},  {SDLK_KP_ENTER, 1}};
  for (const auto& p : pressed) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = p.key;
    e.key.repeat = p.repeat;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  std::vector<UINT> keys;
  while (host.WaitEvent(&event, 0)) {
    if (event.kind == HostEvent::KeyDown) keys.push_back(event.key);
  }
  EXPECT_EQ(keys, (std::vector<UINT>{VK_RETURN, VK_SPACE, VK_RIGHT, VK_RIGHT}));
}

// Sound off stops what is playing and drops what waits: no queued sound plays on after M.
TEST(SdlHostSound, SoundOffSilencesWhatWaits) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  TempFolder config;
  ::setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
  CSdlHost host("korvalo-test");
  const char* error = nullptr;
  ASSERT_TRUE(host.Open("Korvalo", 240, 320, nullptr, 0, 0, &error)) << error;
  for (HostSound sound : {HostSound::Won, HostSound::Lost, HostSound::Tie, HostSound::Won}) {
    host.PlaySound(sound);
  }
  if (host.SoundWaiting() == 0) GTEST_SKIP() << "no audio device here, not even SDL's dummy one";
  HostSettings settings;
  settings.sound = false;
  host.SaveSettings(settings);
  EXPECT_EQ(host.SoundWaiting(), 0u);
  host.Close();
  ::unsetenv("XDG_CONFIG_HOME");
  ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
