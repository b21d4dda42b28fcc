// The panel's layout, top to bottom: the game's level and discs, the switches and the buttons,
// the hint and the game's question stay in place; the review and the statistics below them
// scroll.
#include "platform/host/sdl/panel_layout.h"

#include <algorithm>

#include "platform/core/translate.h"

namespace {

// Characters of scripts that put no spaces between words: a line may break before any of them.
bool BreaksAnywhere(wchar_t c) {
  // Hangul syllables lie outside these ranges, so Korean text breaks at its spaces.
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF);
}

// Punctuation that never starts a line (the full stop and commas of those scripts).
bool ClosesALine(wchar_t c) {
  // Each of these is also in the ranges of BreaksAnywhere, so WrapText has to ask both.
  switch (c) {
    case 0x3001:
    case 0x3002:
    case 0xFF0C:
    case 0xFF0E:
    case 0xFF01:
    case 0xFF1F:
    case 0xFF1A:
    case 0xFF1B:
    case 0xFF09:
    case 0x300D:
    case 0x300F:
      return true;
    default:
      return false;
  }
}

std::string TrimEnd(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// A pen moving down the panel: each call places its boxes at m_y and moves m_y past them, so the
// order of the calls is the order on the panel. Positions are unscrolled here; LayOutPanel shifts
// them at the end.
class CLayout {
 public:
  CLayout(const IPanelTextMeasure& measure, int width, int unit)
      : m_measure(measure), m_unit(unit), m_pad(6 * unit), m_width(width) {
    m_y = m_pad;
  }

  int Y() const { return m_y; }
  void SetScrolled(bool scrolled) { m_scrolled = scrolled; }
  void Space(int screenPixels) { m_y += screenPixels * m_unit; }
  std::vector<PanelBox>& Boxes() { return m_boxes; }

  // A text wrapped to the panel's width, a box a line.
  void Paragraph(const std::string& text, PanelBox::Kind kind = PanelBox::Text) {
    // An empty text takes no room, not even the gap after it.
    if (text.empty()) return;
    const int line = m_measure.LineHeight();
    for (const std::string& part : WrapText(m_measure, text, InnerWidth())) {
      PanelBox box;
      box.kind = kind;
      box.rect = PanelRect{m_pad, m_y, InnerWidth(), line};
      box.text = part;
      Add(box);
      m_y += line;
    }
    m_y += m_unit;
  }

  // Controls side by side, as many to a line as fit, each as wide as its name.
  void Flow(std::vector<PanelBox> controls) {
    const int line = m_measure.LineHeight();
    int x = m_pad;
    int rowHeight = 0;
    for (PanelBox& box : controls) {
      // A control without a name is left out, and leaves no gap.
      if (box.text.empty()) continue;
      const int height = line + 6 * m_unit;
      const int textWidth = m_measure.TextWidth(box.text);
      const int width = std::min(InnerWidth(), box.kind == PanelBox::Switch
                                                   ? line + 4 * m_unit + textWidth + 4 * m_unit
                                                   : textWidth + 12 * m_unit);
      // In a panel 160 wide at unit 1 the right edge is 154: buttons 52 wide go at 6 and 62, and
      // the third, which would end at 170, starts a new row.
      if (x > m_pad && x + width > m_pad + InnerWidth()) {
        x = m_pad;
        m_y += rowHeight + 4 * m_unit;
        rowHeight = 0;
      }
      box.rect = PanelRect{x, m_y, width, height};
      Add(box);
      x += width + 4 * m_unit;
      rowHeight = std::max(rowHeight, height);
    }
    if (rowHeight > 0) m_y += rowHeight + 6 * m_unit;
  }

  void Block(PanelBox box, int height) {
    box.rect = PanelRect{m_pad, m_y, InnerWidth(), height};
    Add(box);
    m_y += height + 4 * m_unit;
  }

  // One move of the review: its text wrapped beside the square of its mark's colour; any of
  // its lines chooses it.
  void MoveRow(const HostReviewRow& row, int index, bool chosen) {
    const int line = m_measure.LineHeight();
    const int indent = line;
    bool first = true;
    // The text wraps in the width left beside the square, but each box spans the full inner width,
    // so a click on the square's side counts too.
    for (const std::string& part : WrapText(m_measure, row.text, InnerWidth() - indent)) {
      PanelBox box;
      box.kind = PanelBox::MoveRow;
      box.rect = PanelRect{m_pad, m_y, InnerWidth(), line};
      box.text = part;
      box.intent = HostIntent::ChooseReviewMove;
      box.value = index;
      box.on = chosen;
      box.mark = row.mark;
      box.first = first;
      Add(box);
      m_y += line;
      first = false;
    }
    m_y += m_unit;
  }

  int InnerWidth() const { return m_width - 2 * m_pad; }

 private:
  void Add(PanelBox box) {
    // The flag is the one in force when the box is added, so SetScrolled must come before the
    // first scrolled box.
    box.scrolled = m_scrolled;
    m_boxes.push_back(std::move(box));
  }

  const IPanelTextMeasure& m_measure;
  int m_unit;
  int m_pad;
  int m_width;
  int m_y;
  bool m_scrolled = false;
  std::vector<PanelBox> m_boxes;
};

PanelBox Control(PanelBox::Kind kind, const std::string& text, HostIntent intent, bool enabled,
                 bool on = false, int value = 0) {
  PanelBox box;
  box.kind = kind;
  box.text = text;
  box.intent = intent;
  box.enabled = enabled;
  box.on = on;
  box.value = value;
  return box;
}

}  // namespace

std::vector<std::string> WrapText(const IPanelTextMeasure& measure, const std::string& text,
                                  int width) {
  // Pieces that stay together: a word with the spaces after it, or one character of a script
  // without spaces (with the punctuation that follows it).
  const std::wstring wide = Widen(text.c_str());
  // For example, "ab", 0x4E2D, 0x3002, "cd" gives three pieces: "ab", the two wide characters
  // together, and "cd".
  std::vector<std::wstring> pieces;
  std::wstring piece;
  for (size_t i = 0; i < wide.size(); ++i) {
    const wchar_t c = wide[i];
    const bool spaceEnded = !piece.empty() && piece.back() == L' ' && c != L' ';
    // A new piece starts after a run of spaces, before a character that breaks anywhere, and after
    // one, unless a closing mark or a space follows it.
    if (spaceEnded || (!piece.empty() && BreaksAnywhere(c) && !ClosesALine(c)) ||
        (!piece.empty() && BreaksAnywhere(piece.back()) && !ClosesALine(c) && c != L' ')) {
      pieces.push_back(piece);
      piece.clear();
    }
    piece += c;
  }
  if (!piece.empty()) pieces.push_back(piece);

  std::vector<std::string> lines;
  std::wstring line;
  // Spaces at the end are not measured, so a word is never pushed to the next line by the space
  // after it.
  const auto fits = [&](const std::wstring& s) {
    return measure.TextWidth(TrimEnd(Narrow(s.c_str()))) <= width;
  };
  for (const std::wstring& p : pieces) {
    // At 10 pixels a character and a width of 30, "ab cdefg" becomes "ab", "cde" and "fg".
    if (fits(line + p)) {
      line += p;
      continue;
    }
    if (!line.empty()) {
      lines.push_back(TrimEnd(Narrow(line.c_str())));
      line.clear();
    }
    // A piece wider than a whole line goes a character at a time.
    for (wchar_t c : p) {
      // The first character is taken whatever its width, so one wider than the line gets a line of
      // its own instead of leaving an empty one.
      if (!line.empty() && !fits(line + c)) {
        lines.push_back(TrimEnd(Narrow(line.c_str())));
        line.clear();
      }
      line += c;
    }
  }
  // An empty text, or one of spaces alone, gives no lines.
  if (!TrimEnd(Narrow(line.c_str())).empty()) lines.push_back(TrimEnd(Narrow(line.c_str())));
  return lines;
}

// Works in two passes: all boxes are placed as if unscrolled, and only then, with the full height
// known, is the scroll bounded and the scrolled boxes moved up.
PanelLayout LayOutPanel(const HostPanel& panel, const IPanelTextMeasure& measure, int width,
                        int height, int unit, int scroll) {
  PanelLayout layout;
  layout.unit = std::max(1, unit);
  CLayout l(measure, width, layout.unit);

  // The game as it stands.
  l.Paragraph(panel.levelText, PanelBox::Heading);
  l.Paragraph(panel.discsText);
  l.Space(2);
  l.Flow({Control(PanelBox::Switch, panel.soundLabel, HostIntent::Sound, true, panel.sound),
          Control(PanelBox::Switch, panel.speechLabel, HostIntent::Speech, true, panel.speech),
          Control(PanelBox::Switch, panel.contrastLabel, HostIntent::Contrast, true,
                  panel.highContrast)});
  // A button that cannot act is still placed, only not enabled, so the others do not shift as the
  // game goes on.
  l.Flow({Control(PanelBox::Button, panel.undoLabel, HostIntent::Undo, panel.canUndo),
          Control(PanelBox::Button, panel.redoLabel, HostIntent::Redo, panel.canRedo),
          Control(PanelBox::Button, panel.hintLabel, HostIntent::Hint, panel.canHint),
          Control(PanelBox::Button, panel.reviewLabel, HostIntent::Review, panel.canReview),
          Control(PanelBox::Button, panel.helpLabel, HostIntent::About, true),
          Control(PanelBox::Button, panel.panelLabel, HostIntent::TogglePanel, true)});
  l.Paragraph(panel.hint);
  if (!panel.question.empty()) {
    l.Paragraph(panel.question, PanelBox::Heading);
    // Both answers share one intent; the value tells them apart, 1 for yes and 0 for no.
    l.Flow({Control(PanelBox::Button, panel.yesLabel, HostIntent::AnswerReset, true, false, 1),
            Control(PanelBox::Button, panel.noLabel, HostIntent::AnswerReset, true, false, 0)});
  }

  // The review and the statistics scroll below the rest.
  const int top = l.Y();
  // Starts where the fixed part ends, so a question on show makes it smaller; its height is 0 when
  // the fixed part fills the panel.
  layout.scrollArea = PanelRect{0, top, width, std::max(0, height - top)};
  l.SetScrolled(true);
  if (panel.review != HostReviewState::Idle) {
    l.Paragraph(panel.reviewTitle, PanelBox::Heading);
  }
  if (panel.review == HostReviewState::Working) {
    l.Paragraph(panel.progressText);
    PanelBox bar;
    bar.kind = PanelBox::Progress;
    bar.value = std::clamp(panel.progress, 0, 100);
    l.Block(bar, 6 * layout.unit);
  } else if (panel.review == HostReviewState::Ready) {
    for (const std::string& sentence : panel.verdict) l.Paragraph(sentence);
    // A graph needs two points at least to have a line.
    if (panel.graph.size() >= 2) {
      PanelBox graph;
      graph.kind = PanelBox::Graph;
      l.Block(graph, 64 * layout.unit);
    }
    // A negative chosen means no move is chosen, and there is nothing to leave.
    if (panel.chosen >= 0) {
      l.Flow({Control(PanelBox::Button, panel.leaveLabel, HostIntent::LeaveReview, true)});
    }
    for (size_t i = 0; i < panel.moves.size(); ++i) {
      // The row's index goes into the box's value, so a click names the move by its place in
      // panel.moves.
      l.MoveRow(panel.moves[i], static_cast<int>(i), static_cast<int>(i) == panel.chosen);
    }
    l.Space(4);
  }
  // Shown whatever the review's state.
  if (!panel.statistics.empty()) {
    l.Paragraph(panel.statisticsTitle, PanelBox::Heading);
    for (const HostStatisticsRow& row : panel.statistics) l.Paragraph(row.text);
    l.Flow({Control(PanelBox::Button, panel.resetLabel, HostIntent::ResetStatistics, true)});
  }

  const int bottom = l.Y();
  // With height 600, top 200 and bottom 750, the area is 400 high and maxScroll 150; a scroll of
  // 180 becomes 150, and a box at 700 moves to 550.
  layout.maxScroll = std::max(0, bottom - top - layout.scrollArea.height);
  layout.scroll = std::clamp(scroll, 0, layout.maxScroll);
  layout.boxes = std::move(l.Boxes());
  for (PanelBox& box : layout.boxes) {
    if (box.scrolled) box.rect.y -= layout.scroll;
  }
  return layout;
}

// A chosen move may have several lines, each a box of its own: top is taken from the first and
// bottom from the last.
int ScrollToChosen(const PanelLayout& layout, int scroll) {
  int top = -1;
  int bottom = -1;
  for (const PanelBox& box : layout.boxes) {
    if (box.kind != PanelBox::MoveRow || !box.on) continue;
    const int y = box.rect.y + layout.scroll;  // where it lies unscrolled
    if (top < 0) top = y;
    bottom = y + box.rect.height;
  }
  // With no chosen row the scroll comes back as given, not bounded.
  if (top < 0) return scroll;
  const PanelRect& area = layout.scrollArea;
  if (top - scroll < area.y) scroll = top - area.y;
  // With an area from 200 to 600, a row ending at 724 needs a scroll of 124. This end is tested
  // last, so a row taller than the area shows its end.
  if (bottom - scroll > area.y + area.height) scroll = bottom - area.y - area.height;
  return std::clamp(scroll, 0, layout.maxScroll);
}

// The result points into layout.boxes, so it is good only while that layout is kept unchanged.
const PanelBox* HitPanel(const PanelLayout& layout, int x, int y) {
  for (const PanelBox& box : layout.boxes) {
    if (box.intent == HostIntent::None || !box.enabled || !box.rect.Contains(x, y)) continue;
    // Scrolling can move a box up behind the fixed part, where it must not take the clicks.
    if (box.scrolled && !layout.scrollArea.Contains(x, y)) continue;
    return &box;
  }
  return nullptr;
}
