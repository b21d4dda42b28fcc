// The dialog's look: layout from the template in dialog units, the two faces of the box (OK up
// and pressed) drawn once with our bitmap font, and the box with its shadow put over the screen.
#include "platform/framework/dialog_view.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/core/resources.h"
#include "platform/core/translate.h"
#include "platform/framework/shell_resources.h"
#include "platform/gapi/image_decode.h"
#include "platform/host/screen.h"

namespace {

constexpr int kScreenMargin = 4;  // least room between the box and the screen's edges
constexpr int kBorder = 1;
constexpr int kCaptionPad = 2;  // above and below the caption's line
constexpr int kTextPad = 6;     // least room right of a line of text
constexpr int kButtonPad = 6;   // left and right of the OK button's text
constexpr int kShadow = 3;

// Colours, 0x00BBGGRR. The font's letters are light with a dark outline, so the box is dark.
constexpr COLORREF kBorderColour = 0x241814;
constexpr COLORREF kCaptionColour = 0x8C401C;
constexpr COLORREF kBodyColour = 0x5C463A;
constexpr COLORREF kButtonEdge = 0xF0DCD2;
constexpr COLORREF kButtonUp = 0xB4602C;
constexpr COLORREF kButtonDown = 0x5A2812;

const wchar_t kAlphabet[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// TRANSLATORS: the button in the About box's caption that closes it; it takes room from the
// caption beside it (see "About Korvalo"), so the shortest usual word is best.
const wchar_t* const kOkText = TrLater(L"OK");

int Round(double value) { return static_cast<int>(std::lround(value)); }

// Puts an image with alpha (0xAABBGGRR) onto the surface with its top-left corner at (x, y).
void BlendImage(CGapiSurface* target, int x, int y, const std::vector<uint32_t>& pixels, int width,
                int height) {
  uint32_t* out = target->GetPixels();
  const int targetWidth = static_cast<int>(target->GetWidth());
  const int targetHeight = static_cast<int>(target->GetHeight());
  for (int row = std::max(0, -y); row < height && y + row < targetHeight; ++row) {
    for (int col = std::max(0, -x); col < width && x + col < targetWidth; ++col) {
      const uint32_t src = pixels[static_cast<size_t>(row) * width + col];
      uint32_t& dst = out[static_cast<size_t>(y + row) * targetWidth + (x + col)];
      const uint32_t alpha = src >> 24;
      uint32_t mixed = 0;
      for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t s = (src >> shift) & 0xFFu;
        const uint32_t d = (dst >> shift) & 0xFFu;
        mixed |= ((s * alpha + d * (255 - alpha) + 127) / 255) << shift;
      }
      dst = mixed;
    }
  }
}

RECT Offset(const RECT& r, int dx, int dy) {
  return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

}  // namespace

DialogView::DialogView(const DialogTemplate& dialog, const FontResource& font)
    : m_unitX(2.0), m_unitY(2.0), m_captionHeight(0), m_box{}, m_okButton{} {
  m_font.CreateSurface(AfxGetResourceHandle(), font.id, font.type);
  m_font.SetColorKey(font.key);
  GDFONTFX fontFx{};
  fontFx.dwSpacing = 1;
  m_font.CreateFont(GDFONT_STRIP, &fontFx);
  if (font.moreLetters != 0) m_font.AddStrip(AfxGetResourceHandle(), font.moreLetters);
  const bool hasFont = m_font.IsReady();
  const int glyph = hasFont ? m_font.GlyphHeight() : 0;
  auto textWidth = [&](const wchar_t* text) {
    return hasFont && text != nullptr ? m_font.TextWidth(text) : 0;
  };

  // A dialog unit is an eighth of a line of the dialog's font across and a quarter of an average
  // letter along, as the template was designed; along it is narrowed as far as needed for every
  // line of text to fit on the screen.
  const int maxInner = kScreenWidth - 2 * kScreenMargin - 2 * kBorder;
  if (glyph > 0) m_unitY = glyph / 8.0;
  if (hasFont) m_unitX = textWidth(kAlphabet) / 52.0 / 4.0;
  m_unitX = std::min(m_unitX, static_cast<double>(maxInner) / std::max(dialog.cx, 1));
  for (size_t i = 0; i < dialog.itemCount; ++i) {
    const DialogItemTemplate& item = dialog.items[i];
    if (item.text == nullptr || item.x <= 0) continue;
    const double room = maxInner - kTextPad - textWidth(TrW(item.text));
    m_unitX = std::min(m_unitX, room / item.x);
  }
  m_unitX = std::max(m_unitX, 1.0);

  // The box is as wide as the template, or its longest line, or its caption with the OK button.
  const bool hasOk = (dialog.exStyle & WS_EX_CAPTIONOKBTN) != 0;
  const int okWidth = hasOk ? textWidth(TrW(kOkText)) + 2 * kButtonPad : 0;
  int inner = Round(dialog.cx * m_unitX);
  for (size_t i = 0; i < dialog.itemCount; ++i) {
    const DialogItemTemplate& item = dialog.items[i];
    if (item.text != nullptr)
      inner = std::max(inner, Round(item.x * m_unitX) + textWidth(TrW(item.text)) + kTextPad);
  }
  inner = std::max(inner, kCaptionPad * 2 + textWidth(TrW(dialog.caption)) + kTextPad + okWidth);
  inner = std::min(inner, maxInner);
  m_captionHeight = (glyph > 0 ? glyph : 16) + 2 * kCaptionPad;
  const int width = inner + 2 * kBorder;
  const int height = std::min(2 * kBorder + m_captionHeight + Round(dialog.cy * m_unitY),
                              static_cast<int>(kScreenHeight) - 2 * kScreenMargin);
  const int left = (kScreenWidth - width) / 2;
  const int top = (kScreenHeight - height) / 2;
  m_box = RECT{left, top, left + width, top + height};
  if (hasOk) {
    m_okButton =
        RECT{m_box.right - kBorder - kCaptionPad - okWidth, m_box.top + kBorder + 1,
             m_box.right - kBorder - kCaptionPad, m_box.top + kBorder + m_captionHeight - 1};
  }
  Render(dialog, &m_faces[0], false);
  Render(dialog, &m_faces[1], true);
}

const RECT& DialogView::Box() const { return m_box; }
const RECT& DialogView::OkButton() const { return m_okButton; }
const std::vector<RECT>& DialogView::TextBoxes() const { return m_textBoxes; }

bool DialogView::HitsOk(POINT p) const {
  return p.x >= m_okButton.left && p.x < m_okButton.right && p.y >= m_okButton.top &&
         p.y < m_okButton.bottom;
}

void DialogView::Render(const DialogTemplate& dialog, CGapiSurface* face, bool okPressed) {
  const int width = m_box.right - m_box.left;
  const int height = m_box.bottom - m_box.top;
  face->CreateSurface(static_cast<DWORD>(width), static_cast<DWORD>(height));
  face->FillRect(nullptr, kBorderColour, 0, nullptr);
  const RECT caption = {kBorder, kBorder, width - kBorder, kBorder + m_captionHeight};
  face->FillRect(&caption, kCaptionColour, 0, nullptr);
  const RECT body = {kBorder, caption.bottom, width - kBorder, height - kBorder};
  face->FillRect(&body, kBodyColour, 0, nullptr);
  const bool hasFont = m_font.IsReady();
  const int glyph = hasFont ? m_font.GlyphHeight() : 0;
  m_textBoxes.clear();
  auto drawn = [&](const RECT& onFace) {
    m_textBoxes.push_back(Offset(onFace, m_box.left, m_box.top));
  };
  RECT textBox = {};
  if (hasFont && dialog.caption != nullptr) {
    face->DrawTextW(kBorder + 2 * kCaptionPad, kBorder + kCaptionPad, TrW(dialog.caption), &m_font,
                    GDDRAWTEXT_LEFT, nullptr, &textBox);
    drawn(textBox);
  }

  if (m_okButton.right > m_okButton.left) {
    const RECT ok = Offset(m_okButton, -m_box.left, -m_box.top);
    face->FillRect(&ok, kButtonEdge, 0, nullptr);
    const RECT inside = {ok.left + 1, ok.top + 1, ok.right - 1, ok.bottom - 1};
    face->FillRect(&inside, okPressed ? kButtonDown : kButtonUp, 0, nullptr);
    // A pressed button's face sinks by a pixel.
    const int sink = okPressed ? 1 : 0;
    if (hasFont) {
      face->DrawTextW((ok.left + ok.right) / 2 + sink,
                      ok.top + (ok.bottom - ok.top - glyph) / 2 + sink, TrW(kOkText), &m_font,
                      GDDRAWTEXT_CENTER, nullptr, nullptr);
    }
  }

  for (size_t i = 0; i < dialog.itemCount; ++i) {
    const DialogItemTemplate& item = dialog.items[i];
    const int x = kBorder + Round(item.x * m_unitX);
    const int y = caption.bottom + Round(item.y * m_unitY);
    const int w = Round(item.cx * m_unitX);
    const int h = Round(item.cy * m_unitY);
    if ((item.style & SS_TYPEMASK) == SS_ICON) {
      std::vector<uint32_t> icon;
      int iconWidth = 0;
      int iconHeight = 0;
      // The icon keeps its own size, centred on the control: scaling would blur it.
      if (LoadIconPixels(item.iconId, &icon, &iconWidth, &iconHeight)) {
        BlendImage(face, x + (w - iconWidth) / 2, y + (h - iconHeight) / 2, icon, iconWidth,
                   iconHeight);
      }
      continue;
    }
    if (!hasFont || TrW(item.text) == nullptr) continue;
    // A line taller than its control stays centred on it.
    const int textTop = y + (h - glyph) / 2;
    switch (item.style & SS_TYPEMASK) {
      case SS_CENTER:
        face->DrawTextW(x + w / 2, textTop, TrW(item.text), &m_font, GDDRAWTEXT_CENTER, nullptr,
                        &textBox);
        break;
      case SS_RIGHT:
        face->DrawTextW(x + w - m_font.TextWidth(TrW(item.text)), textTop, TrW(item.text), &m_font,
                        GDDRAWTEXT_LEFT, nullptr, &textBox);
        break;
      default:
        face->DrawTextW(x, textTop, TrW(item.text), &m_font, GDDRAWTEXT_LEFT, nullptr, &textBox);
        break;
    }
    drawn(textBox);
  }
}

void DialogView::DrawOver(uint32_t* screen, bool okPressed) const {
  // The shadow halves the brightness of what lies under it.
  const int shadowTop = std::max<int>(0, m_box.top + kShadow);
  const int shadowBottom = std::min<int>(kScreenHeight, m_box.bottom + kShadow);
  const int shadowLeft = std::max<int>(0, m_box.left + kShadow);
  const int shadowRight = std::min<int>(kScreenWidth, m_box.right + kShadow);
  for (int y = shadowTop; y < shadowBottom; ++y) {
    uint32_t* row = screen + static_cast<size_t>(y) * kScreenWidth;
    for (int x = shadowLeft; x < shadowRight; ++x) row[x] = (row[x] >> 1) & 0x7F7F7Fu;
  }
  const CGapiSurface& face = m_faces[okPressed ? 1 : 0];
  const uint32_t* pixels = face.GetPixels();
  if (pixels == nullptr) return;
  const int width = static_cast<int>(face.GetWidth());
  for (int y = 0; y < static_cast<int>(face.GetHeight()); ++y) {
    std::memcpy(screen + static_cast<size_t>(m_box.top + y) * kScreenWidth + m_box.left,
                pixels + static_cast<size_t>(y) * width,
                static_cast<size_t>(width) * sizeof(uint32_t));
  }
}
