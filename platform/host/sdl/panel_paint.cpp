// The panel's painting: every shape in plain memory, every word through the TrueType font.
#include "platform/host/sdl/panel_paint.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Red sits in the lowest byte and the top byte stays zero: Rgb(255, 214, 120) is 0x0078D6FF. Each
// part must be 0 to 255, since a larger one would spill into the next colour's bits.
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); }

// The values are matched by position to the fields of PanelPalette, so a field added or moved
// there must be added or moved in both palettes. The inner braces fill marks.
const PanelPalette kPlain = {
    Rgb(32, 36, 40),
    Rgb(236, 236, 230),
    Rgb(120, 124, 128),
    Rgb(255, 214, 120),
    Rgb(58, 64, 72),
    Rgb(112, 120, 132),
    Rgb(96, 184, 112),
    Rgb(64, 78, 112),
    Rgb(22, 26, 28),
    Rgb(84, 88, 92),
    Rgb(236, 236, 230),
    Rgb(150, 170, 190),
    Rgb(232, 84, 64),
    {Rgb(96, 184, 112), Rgb(228, 200, 72), Rgb(240, 140, 48), Rgb(224, 60, 60)}};
const PanelPalette kContrast = {
    Rgb(0, 0, 0),       Rgb(255, 255, 255),
    Rgb(160, 160, 160), Rgb(255, 255, 0),
    Rgb(0, 0, 0),       Rgb(255, 255, 255),
    Rgb(0, 255, 0),     Rgb(0, 0, 170),
    Rgb(0, 0, 0),       Rgb(160, 160, 160),
    Rgb(255, 255, 255), Rgb(0, 255, 255),
    Rgb(255, 64, 255),  {Rgb(0, 255, 0), Rgb(255, 255, 0), Rgb(255, 160, 0), Rgb(255, 64, 64)}};

void Label(const CPanelFont& font, CPanelImage* image, const PanelRect& rect, int x,
           const std::string& text, uint32_t colour) {
  // Centres the line of text in the box, then goes down by the ascent to the baseline: a box 20
  // high with a line height of 14 and an ascent of 11 puts it at rect.y + 3 + 11.
  const int baseline = rect.y + (rect.height - font.LineHeight()) / 2 + font.Ascent();
  font.Draw(image, text, x, baseline, colour);
}

void PaintGraph(const HostPanel& panel, const PanelBox& box, const PanelPalette& colours, int unit,
                CPanelImage* image) {
  const PanelRect& r = box.rect;
  image->Fill(r, colours.graphBack);
  const int count = static_cast<int>(panel.graph.size());
  int range = 8;  // at least a few discs either way, so a quiet game stays flat
  // The largest lead of either side sets the scale, so the curve stays within half of the middle.
  // The floor of 8 also keeps y from dividing by zero.
  for (const HostGraphPoint& p : panel.graph) range = std::max(range, std::abs(p.margin));
  const int inset = 2 * unit;
  const int middle = r.y + r.height / 2;
  const int half = r.height / 2 - inset;
  // Divides by count - 1, so it may be called only with two points or more; the conditions around
  // each use ensure that. With a width of 101, unit 1 and 5 points, the points lie 96 / 4 = 24
  // pixels apart.
  const auto x = [&](int i) { return r.x + inset + (r.width - 2 * inset - 1) * i / (count - 1); };
  // Black ahead is up.
  const auto y = [&](int i) { return middle - panel.graph[i].margin * half / range; };
  image->Line(r.x, middle, r.x + r.width - 1, middle, 1, colours.axis);
  if (panel.turning > 0 && panel.turning < count) {
    const int tx = x(panel.turning);
    image->Line(tx, r.y, tx, r.y + r.height - 1, unit, colours.turning);
  }
  // chosen runs one behind the graph's points: 0 marks point 1, and a negative value marks none.
  if (panel.chosen >= 0 && panel.chosen + 1 < count) {
    const int cx = x(panel.chosen + 1);
    image->Line(cx, r.y, cx, r.y + r.height - 1, 1, colours.dim, 2 * unit);
  }
  // The exact part solid, the estimated part dashed (a stretch is exact when both its ends are).
  for (int i = 1; i < count; ++i) {
    const bool exact = panel.graph[i - 1].exact && panel.graph[i].exact;
    image->Line(x(i - 1), y(i - 1), x(i), y(i), 2 * unit, exact ? colours.exact : colours.estimate,
                exact ? 0 : 3 * unit);
  }
  // Painted after the curve so that the square lies on top of it; at unit 1 it is 7 pixels wide,
  // centred on the point.
  if (panel.turning > 0 && panel.turning < count) {
    const int size = 3 * unit;
    image->Fill(
        PanelRect{x(panel.turning) - size, y(panel.turning) - size, 2 * size + 1, 2 * size + 1},
        colours.turning);
  }
}

}  // namespace

// A unit below 1 counts as 1: units 0 and 1 give 11 pixels, unit 2 gives 22.
int PanelTextPixels(int unit) { return 11 * std::max(1, unit); }

const PanelPalette& PaletteFor(bool highContrast) { return highContrast ? kContrast : kPlain; }

// Paints back to front: background, boxes in the layout's order, then the scroll bar. Positions
// come ready from the layout, already scrolled.
void PaintPanel(const HostPanel& panel, const PanelLayout& layout, const CPanelFont& font,
                CPanelImage* image) {
  const PanelPalette& colours = PaletteFor(panel.highContrast);
  const int unit = layout.unit;
  image->SetClip(PanelRect{});
  image->Fill(PanelRect{0, 0, image->Width(), image->Height()}, colours.background);
  // The edge between the screen and the panel.
  image->Fill(PanelRect{0, 0, unit, image->Height()}, colours.border);
  for (const PanelBox& box : layout.boxes) {
    // Set anew for each box, so that a fixed box following a scrolled one is not cut to the scroll
    // area.
    image->SetClip(box.scrolled ? layout.scrollArea : PanelRect{});
    const PanelRect& r = box.rect;
    switch (box.kind) {
      case PanelBox::Heading:
        Label(font, image, r, r.x, box.text, colours.heading);
        break;
      case PanelBox::Text:
        Label(font, image, r, r.x, box.text, colours.text);
        break;
      case PanelBox::Switch: {
        const int side = font.LineHeight();
        const PanelRect check{r.x + 2 * unit, r.y + (r.height - side) / 2, side, side};
        image->Fill(check, box.on ? colours.on : colours.button);
        image->Frame(check, unit, colours.border);
        if (box.on) {
          // A tick, so the state does not rest on the colour alone.
          image->Line(check.x + side / 4, check.y + side / 2, check.x + side / 2 - unit,
                      check.y + side * 3 / 4, 2 * unit, colours.background);
          // Starts where the first stroke ends. With side 16 and unit 1 the tick runs from (4, 8)
          // through (7, 12) to (13, 4) within the square.
          image->Line(check.x + side / 2 - unit, check.y + side * 3 / 4,
                      check.x + side * 3 / 4 + unit, check.y + side / 4, 2 * unit,
                      colours.background);
        }
        Label(font, image, r, check.x + side + 4 * unit, box.text, colours.text);
        break;
      }
      case PanelBox::Button:
        image->Fill(r, colours.button);
        image->Frame(r, unit, box.enabled ? colours.border : colours.dim);
        Label(font, image, r, r.x + 6 * unit, box.text, box.enabled ? colours.text : colours.dim);
        break;
      case PanelBox::Progress:
        image->Frame(r, unit, colours.border);
        // value is a percentage and is not limited here: 25 fills 50 pixels of a box 200 wide.
        image->Fill(PanelRect{r.x, r.y, r.width * box.value / 100, r.height}, colours.on);
        break;
      case PanelBox::Graph:
        PaintGraph(panel, box, colours, unit, image);
        break;
      case PanelBox::MoveRow: {
        if (box.on) image->Fill(r, colours.chosen);
        const int side = font.LineHeight() / 2;
        if (box.first) {
          // Keeps the index inside the four entries of marks.
          const int mark = std::clamp(static_cast<int>(box.mark), 0, 3);
          image->Fill(PanelRect{r.x + unit, r.y + (r.height - side) / 2, side, side},
                      colours.marks[mark]);
        }
        // The indent is the same with or without a mark, so the texts of all rows line up.
        Label(font, image, r, r.x + font.LineHeight(), box.text, colours.text);
        break;
      }
    }
  }
  // Where the scrolled part has more than it shows, a bar on its right says how much and where.
  image->SetClip(PanelRect{});
  // This condition also keeps the division by maxScroll below from being by zero.
  if (layout.maxScroll > 0) {
    const PanelRect& a = layout.scrollArea;
    const int total = a.height + layout.maxScroll;
    const int length = std::max(8 * unit, a.height * a.height / total);
    // With a height of 100 and maxScroll 100 the bar is 50 long; scroll 50 puts it 25 down, and
    // scroll 100 puts its end at the area's bottom.
    const int top = a.y + (a.height - length) * layout.scroll / layout.maxScroll;
    image->Fill(PanelRect{a.x + a.width - 3 * unit, top, 2 * unit, length}, colours.dim);
  }
}
