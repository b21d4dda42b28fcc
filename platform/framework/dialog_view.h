// How a dialog looks on the handheld's screen: its template laid out in pixels (dialog units
// scaled to our bitmap font and the 240-pixel width), drawn once with its caption, OK button,
// icon and texts, and put over the screen image while it is open.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/win_types.h"
#include "platform/framework/framework.h"
#include "platform/gapi/gapi.h"

struct DialogTemplate;

class DialogView {
 public:
  // The texts are drawn in the given font; without one the box has no texts.
  DialogView(const DialogTemplate& dialog, const FontResource& font);
  DialogView(const DialogView&) = delete;
  DialogView& operator=(const DialogView&) = delete;

  const RECT& Box() const;       // the dialog on the screen, its shadow not included
  const RECT& OkButton() const;  // on the screen; empty when the caption has no OK button
  bool HitsOk(POINT screenPoint) const;
  // Where each of the box's texts lies on the screen, whole, as the font draws it: the caption's
  // first, then the lines of the template's controls in their order. The box shows only what lies
  // inside it, so a text that reaches past its edge or under OK is seen cut.
  const std::vector<RECT>& TextBoxes() const;
  // Draws the dialog, with its OK button up or pressed, over a 240 x 320 screen image.
  void DrawOver(uint32_t* screen, bool okPressed) const;

 private:
  void Render(const DialogTemplate& dialog, CGapiSurface* face, bool okPressed);

  CGapiBitmapFont m_font;
  double m_unitX;  // pixels per horizontal dialog unit
  double m_unitY;  // pixels per vertical dialog unit
  int m_captionHeight;
  RECT m_box;
  RECT m_okButton;
  std::vector<RECT> m_textBoxes;
  CGapiSurface m_faces[2];  // OK up, OK pressed
};
