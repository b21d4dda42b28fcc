// The letterbox arithmetic of the desktop window, apart from SDL so it can be tested headless.
#include "platform/host/screen_placement.h"

#include <algorithm>
#include <cstdlib>

namespace {
// Limits the scale a window starts at and the one asked for; PlaceScreen may go higher in a large
// window.
constexpr int kMaxScale = 3;

// Rounds toward minus infinity, so a point left of or above the screen stays outside it.
int FloorDiv(int value, int divisor) {
  // Division in C++ cuts toward zero: -1 / 3 is 0, which would count as the first screen pixel, so
  // it becomes -1. An exact -3 / 3 stays -1. The divisor must be positive.
  const int q = value / divisor;
  return (value % divisor != 0 && value < 0) ? q - 1 : q;
}
}  // namespace

int ChooseWindowScale(int usableWidth, int usableHeight, WindowFrameSize frame, int screenWidth,
                      int screenHeight) {
  // A usable 1366x768 with an 8x48 frame and a 320x320 screen gives min(1358 / 320, 720 / 320) =
  // min(4, 2) = 2.
  const int fits = std::min((usableWidth - frame.width) / screenWidth,
                            (usableHeight - frame.height) / screenHeight);
  return std::clamp(fits, 1, kMaxScale);
}

bool ParseWindowScale(const char* text, int* scale) {
  if (text == nullptr || *text == '\0') return false;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  // Text left after the number, as in "2x", is refused, and a number too large for long comes back
  // at its limit and fails the range. On false, scale keeps its old value.
  if (*end != '\0' || value < 1 || value > kMaxScale) return false;
  *scale = static_cast<int>(value);
  return true;
}

ScreenPlacement PlaceScreen(int areaWidth, int areaHeight, int screenWidth, int screenHeight) {
  ScreenPlacement p;
  p.scale = std::max(1, std::min(areaWidth / screenWidth, areaHeight / screenHeight));
  // Negative when the area is smaller than the screen: 300 across for 320 gives -10, cutting both
  // sides evenly.
  p.x = (areaWidth - screenWidth * p.scale) / 2;
  p.y = (areaHeight - screenHeight * p.scale) / 2;
  return p;
}

POINT WindowToScreen(POINT point, const ScreenPlacement& placement) {
  return POINT{FloorDiv(point.x - placement.x, placement.scale),
               FloorDiv(point.y - placement.y, placement.scale)};
}

PanelPlacement PlaceScreenAndPanel(int areaWidth, int areaHeight, int screenWidth, int screenHeight,
                                   int panelWidth) {
  PanelPlacement p;
  const int together = screenWidth + std::max(0, panelWidth);
  // The panel's RECT stays all zero here.
  if (panelWidth <= 0 || areaWidth < together || areaHeight < screenHeight) {
    p.screen = PlaceScreen(areaWidth, areaHeight, screenWidth, screenHeight);
    return p;
  }
  // For a 1000x700 area, a 320x320 screen and a panel of 160: scale min(1000 / 480, 700 / 320) =
  // 2, corner (20, 30), panel from 660 to 980 across.
  p.screen.scale = std::max(1, std::min(areaWidth / together, areaHeight / screenHeight));
  p.screen.x = (areaWidth - together * p.screen.scale) / 2;
  p.screen.y = (areaHeight - screenHeight * p.screen.scale) / 2;
  const int left = p.screen.x + screenWidth * p.screen.scale;
  p.panel = RECT{left, p.screen.y, left + panelWidth * p.screen.scale,
                 p.screen.y + screenHeight * p.screen.scale};
  return p;
}

// Only the width is compared, since the panel adds no height.
bool PanelFits(int usableWidth, WindowFrameSize frame, int screenWidth, int panelWidth, int scale) {
  return (screenWidth + panelWidth) * scale + frame.width <= usableWidth;
}
