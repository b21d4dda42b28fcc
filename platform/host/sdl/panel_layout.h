// The desktop's panel laid out: where each of the game's texts, switches, buttons, the review's
// graph and its rows go in a panel of a given size, and which of them a point hits. Plain
// functions of what the game shows and of the font's measures, tested without a display.
#pragma once

#include <string>
#include <vector>

#include "platform/host/host.h"
#include "platform/host/sdl/panel_font.h"
#include "platform/host/sdl/panel_image.h"

// The panel's width beside the screen, in the screen's pixels (its height is the screen's).
constexpr int kPanelWidth = 160;

struct PanelBox {
  enum Kind { Text, Heading, Switch, Button, Progress, Graph, MoveRow };
  Kind kind = Text;
  PanelRect rect;
  std::string text;                      // one line; a switch's or a button's name
  HostIntent intent = HostIntent::None;  // what a click asks
  int value = 0;                         // the intent's number (a row)
  bool enabled = true;                   // a button that can act now, a switch's box
  bool on = false;                       // a switch's state; a row that is chosen
  HostMark mark = HostMark::Best;        // a move row's mark, shown by colour as well as in words
  bool first = true;                     // a move row's first line (which carries its mark)
  bool scrolled = false;                 // lies in the part of the panel that scrolls
};

struct PanelLayout {
  std::vector<PanelBox> boxes;
  PanelRect scrollArea;  // the review and the statistics, scrolled within it
  int scroll = 0;        // how far they are scrolled, in pixels, within 0..maxScroll
  int maxScroll = 0;
  int unit = 1;  // pixels a screen pixel is wide: the window's scale
};

// Lays out the panel in width x height pixels at the given unit (the window's scale), the
// scrolled part scrolled by scroll pixels (kept within what it holds).
PanelLayout LayOutPanel(const HostPanel& panel, const IPanelTextMeasure& measure, int width,
                        int height, int unit, int scroll);
// The scroll that shows the chosen move's row whole, as little moved from scroll as it can be.
int ScrollToChosen(const PanelLayout& layout, int scroll);
// The box a click at (x, y) of the panel asks something of, nullptr for none: a button that
// cannot act now, a text or a part scrolled out of sight asks nothing.
const PanelBox* HitPanel(const PanelLayout& layout, int x, int y);
// The lines a text takes at most width pixels wide: broken at spaces, and between the
// characters of scripts written without them (Chinese, Japanese); a word wider than a line is
// broken where it must be.
std::vector<std::string> WrapText(const IPanelTextMeasure& measure, const std::string& text,
                                  int width);
