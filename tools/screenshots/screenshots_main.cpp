// Writes the README's pictures: the whole program runs on the capture host, a user's taps are
// played into it, and composed frames are saved at twice the handheld's size.
//   korvalo-screenshots DIRECTORY
// In a language the environment chooses as the program's does (LANGUAGE=de ...), only the first
// screen, as first-frame-de.png.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/game_app.h"
#include "platform/core/translate.h"
#include "platform/host/screen.h"
#include "platform/threads/threads.h"
#include "support/capture_host.h"

namespace {

using namespace std::chrono_literals;

void Tap(CCaptureHost& host, int x, int y) {
  host.StylusDown(x, y);
  host.StylusUp(x, y);
}

// Waits for the screen to settle: flips take nine frames, a reply one more. Frames the same as
// the one on show are not presented again, so the count is of frames the game drew.
void Settle() {
  const uint64_t start = Screen_FrameCount();
  while (Screen_FrameCount() < start + 30) std::this_thread::sleep_for(10ms);
}

bool Save(CCaptureHost& host, const std::string& path) {
  if (!host.SaveLastFrame(path.c_str(), 2)) {
    std::fprintf(stderr, "korvalo-screenshots: cannot write %s\n", path.c_str());
    return false;
  }
  std::printf("%s\n", path.c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: korvalo-screenshots DIRECTORY\n");
    return 2;
  }
  const std::string dir = argv[1];
  const std::string language = SetLanguage(
      LanguagesFromEnvironment([](const char* name) -> const char* { return std::getenv(name); }));
  Random_Seed(2026);  // the same flip styles, so the same pictures, every time
  CCaptureHost host;
  CGameApp app;
  int exitCode = 1;
  std::thread loop([&] { exitCode = AfxWinMain(&app, &host); });

  bool ok = host.WaitForPresents(1, 10000);
  Settle();
  ok = ok && Save(host, dir + (language == "en" ? "/first-frame.png"
                                                : "/first-frame-" + language + ".png"));
  if (language != "en") {
    host.KeyDown(VK_ESCAPE);
    loop.join();
    return ok && exitCode == 0 ? 0 : 1;
  }

  // A few moves of a game at level 3, then the level menu opened over it.
  Tap(host, 30, 290);
  Tap(host, 30, 180);  // level 3
  Settle();
  // Squares tried in turn; the game ignores the ones that are not legal when they come.
  const char* const moves[] = {"d3", "f4", "c5", "f6", "e6", "c3", "b4", "f2", "c4", "d6", "g5"};
  for (const char* move : moves) {
    Tap(host, 22 + 28 * (move[0] - 'a'), 22 + 28 * (move[1] - '1'));
    Settle();
  }
  Tap(host, 30, 290);
  Settle();
  ok = Save(host, dir + "/level-menu.png") && ok;

  host.KeyDown(VK_ESCAPE);
  loop.join();
  return ok && exitCode == 0 ? 0 : 1;
}
