// Where the handheld's screen sits in a desktop window: the largest whole scale that fits,
// centred, with room for a panel beside it when the window holds one, and the way back from a
// window pixel to a screen pixel.
#pragma once

#include "platform/core/win_types.h"

struct ScreenPlacement {
  int x = 0;  // the screen's top-left corner in the area
  int y = 0;
  int scale = 1;
};

// The room a window's frame takes around what it shows: both borders across, the title bar and
// the borders down.
struct WindowFrameSize {
  int width = 0;
  int height = 0;
};
// A frame as desktops commonly draw it; the real one is known only once the window is on screen.
constexpr WindowFrameSize kTypicalWindowFrame = {8, 48};

// The scale a new window starts at: the largest, up to 3, at which the window with its frame fits
// the desktop's usable area; 1 when even that does not fit.
int ChooseWindowScale(int usableWidth, int usableHeight, WindowFrameSize frame, int screenWidth,
                      int screenHeight);
// The scale the player asks for (KORVALO_SCALE): true with a whole number from 1 to 3; false for
// anything else, and the window takes the scale that fits.
bool ParseWindowScale(const char* text, int* scale);
// Never below 1: a window smaller than the screen shows it unscaled, centred and cut.
ScreenPlacement PlaceScreen(int areaWidth, int areaHeight, int screenWidth, int screenHeight);

// The screen with a panel of panelWidth screen pixels to its right, both at the screen's scale
// and centred together; the panel as tall as the screen. A window too narrow to hold both at
// scale 1 shows the screen alone, as PlaceScreen does, and the panel has no room (width 0).
struct PanelPlacement {
  ScreenPlacement screen;
  RECT panel = {0, 0, 0, 0};  // in the same pixels as the screen's placement
};
PanelPlacement PlaceScreenAndPanel(int areaWidth, int areaHeight, int screenWidth, int screenHeight,
                                   int panelWidth);
// Whether a window of the screen at this scale and the panel beside it fits the usable area.
bool PanelFits(int usableWidth, WindowFrameSize frame, int screenWidth, int panelWidth, int scale);
// A window pixel as a screen pixel; points beside the screen land outside 0..width-1/height-1.
POINT WindowToScreen(POINT point, const ScreenPlacement& placement);
