// The smallest threaded WebAssembly program that shows a picture, the baseline of the browser's
// figures (bench/web_figures.mjs): main runs in a worker, as the game's window thread does, starts
// one thread that hands the page one 240 x 320 frame and then waits, as a game at rest would.
#include <emscripten.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace {
std::vector<uint32_t> g_frame(240 * 320, 0xFF2E7D32u);
}  // namespace

int main() {
  std::thread drawer(
      [] { MAIN_THREAD_EM_ASM({ Module.minimal_draw(HEAPU8, $0); }, g_frame.data()); });
  drawer.join();
  // At rest: nothing to do until the page goes.
  std::mutex lock;
  std::condition_variable never;
  std::unique_lock<std::mutex> guard(lock);
  never.wait(guard, [] { return false; });
  return 0;
}
