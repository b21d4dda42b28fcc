// A picture button with an up and a pressed look, both stacked in one bitmap.
#pragma once

#include <atomic>

#include "platform/gapi/gapi.h"

class CImageButton {
 public:
  CImageButton();
  virtual ~CImageButton();

  void Load(DWORD bitmap, int x, int y);
  void Draw(CGapiSurface* target);
  int HitTest(int x, int y);
  void Press();
  void Release();
  int IsPressed() const;

 private:
  CGapiSurface m_image;
  std::atomic<int> m_pressed;  // set by the input thread, read by the render thread
  int m_x;
  int m_y;
};
