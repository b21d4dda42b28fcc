// The desktop's panel painted from its layout: the texts in the window's own pixels, the
// switches with their state, the buttons (dimmed while they cannot act), the review's graph and
// its rows with their marks.
#pragma once

#include "platform/host/host.h"
#include "platform/host/sdl/panel_font.h"
#include "platform/host/sdl/panel_image.h"
#include "platform/host/sdl/panel_layout.h"

// The font's pixel height for a panel at this unit (the window's scale).
int PanelTextPixels(int unit);

// Paints the whole panel into image (already of the panel's size). Without a font the panel
// shows its shapes and no words.
void PaintPanel(const HostPanel& panel, const PanelLayout& layout, const CPanelFont& font,
                CPanelImage* image);

// The graph's colours, for the tests that find its lines.
struct PanelPalette {
  uint32_t background, text, dim, heading, button, border, on, chosen, graphBack, axis, exact,
      estimate, turning;
  uint32_t marks[4];  // best, inaccuracy, mistake, blunder
};
const PanelPalette& PaletteFor(bool highContrast);
