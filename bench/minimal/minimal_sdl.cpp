// The smallest SDL program that shows a picture, the baseline of the desktop's figures
// (bench/desktop_figures.py): a 240 x 320 window filled once with the board's felt, then waiting
// for events as a game at rest would.
#include <SDL.h>

int main(int, char**) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window =
      SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 240, 320, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (renderer == nullptr) return 1;
  const auto draw = [&] {
    SDL_SetRenderDrawColor(renderer, 0x32, 0x7D, 0x2E, 0xFF);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
  };
  draw();
  SDL_Event event;
  while (SDL_WaitEvent(&event)) {
    if (event.type == SDL_QUIT) break;
    if (event.type == SDL_WINDOWEVENT) draw();
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
