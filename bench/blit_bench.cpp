// What one frame asks of the graphics library: the opaque background, the 64 colour-keyed disc
// sprites and the status line.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

#include "platform/core/resources.h"
#include "platform/gapi/gapi.h"

namespace {
constexpr COLORREF kDiscKey = 0x2DC000;

// A 240 x 320 surface of seeded noise, so that no blit can get away with a constant.
void FillNoise(CGapiSurface* s, DWORD w, DWORD h, uint32_t seed) {
  s->CreateSurface(w, h);
  std::mt19937 rng(seed);
  uint32_t* px = s->GetPixels();
  for (DWORD i = 0; i < w * h; ++i) px[i] = rng() & 0xFFFFFFu;
}

void BM_FullScreenOpaqueBlit(benchmark::State& state) {
  CGapiSurface background;
  CGapiSurface back;
  FillNoise(&background, 240, 320, 1);
  back.CreateSurface(240, 320);
  GDBLTFASTFX fx = {};
  fx.dwOpacity = 255;
  for (auto _ : state) {
    back.BltFast(0, 0, &background, nullptr, GDBLTFAST_OPAQUE, &fx);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * 240 * 320 * 4);
}
BENCHMARK(BM_FullScreenOpaqueBlit);

void BM_SixtyFourKeyedDiscs(benchmark::State& state) {
  // A disc 19 pixels across on the key green, as the disc images hold it.
  CGapiSurface disc;
  disc.CreateSurface(25, 25);
  disc.SetColorKey(kDiscKey);
  uint32_t* px = disc.GetPixels();
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 25; ++x) {
      const int dx = x - 12, dy = y - 12;
      px[y * 25 + x] =
          dx * dx + dy * dy <= 81 ? 0x202020u + static_cast<uint32_t>(x + y) : kDiscKey;
    }
  }
  CGapiSurface back;
  FillNoise(&back, 240, 320, 2);
  for (auto _ : state) {
    for (int c = 0; c < 8; ++c) {
      for (int r = 0; r < 8; ++r)
        back.BltFast(10 + 28 * c, 10 + 28 * r, &disc, nullptr, GDBLTFAST_KEYSRC, nullptr);
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_SixtyFourKeyedDiscs);

void BM_StatusLine(benchmark::State& state) {
  CGapiBitmapFont font;
  font.CreateSurface(AfxGetResourceHandle(), 133, L"PNG");
  font.SetColorKey(0xFF00FF);
  GDFONTFX fx = {1, {}};
  if (font.CreateFont(GDFONT_STRIP, &fx) != GD_OK) {
    state.SkipWithError("the font strip (resource 133) is not in this build");
    return;
  }
  CGapiSurface back;
  FillNoise(&back, 240, 320, 3);
  for (auto _ : state) {
    back.DrawTextW(120, 236, L"It's your turn.", &font, GDDRAWTEXT_CENTER, nullptr, nullptr);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_StatusLine);
}  // namespace

BENCHMARK_MAIN();
