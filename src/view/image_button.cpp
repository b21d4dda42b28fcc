// Image buttons: drawing the half for the current state, and the hit test over the whole bitmap.
#include "view/image_button.h"

#include "platform/core/resources.h"

CImageButton::CImageButton() : m_pressed(0), m_width(0), m_height(0), m_x(0), m_y(0) {}

CImageButton::~CImageButton() {}

void CImageButton::Load(DWORD bitmap, int x, int y) {
  m_x = x;
  m_y = y;
  Reload(bitmap);
}

void CImageButton::Reload(DWORD bitmap) {
  m_image.CreateSurface(AfxGetInstanceHandle(), bitmap, nullptr);
  m_width.store(static_cast<int>(m_image.GetWidth()));
  m_height.store(static_cast<int>(m_image.GetHeight()));
}

// The upper half of the bitmap is the button up, the lower half the button pressed.
void CImageButton::Draw(CGapiSurface* target) {
  const LONG half = static_cast<LONG>(m_image.GetHeight() / 2);
  const LONG top = IsPressed() ? half : 0;
  const RECT source = {0, top, static_cast<LONG>(m_image.GetWidth()), top + half};
  GDBLTFASTFX fx = {};
  fx.dwOpacity = 255;
  target->BltFast(m_x, m_y, &m_image, &source, GDBLTFAST_KEYSRC, &fx);
}

// Inclusive at both ends and over the full height of both states, so the area runs one column
// past the drawn image and down to the bottom of the screen.
int CImageButton::HitTest(int x, int y) {
  const long long right = static_cast<long long>(m_x) + m_width.load();
  const long long bottom = static_cast<long long>(m_y) + m_height.load();
  return x >= m_x && x <= right && y >= m_y && y <= bottom ? 1 : 0;
}

void CImageButton::Press() { m_pressed.store(1); }

void CImageButton::Release() { m_pressed.store(0); }

int CImageButton::IsPressed() const { return m_pressed.load(); }
