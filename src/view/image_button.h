// A picture button with an up and a pressed look, both stacked in one bitmap.
#pragma once

#include <atomic>

#include "platform/gapi/gapi.h"

class CImageButton {
 public:
  CImageButton();
  virtual ~CImageButton();

  void Load(DWORD bitmap, int x, int y);
  // Loads the bitmap again, as it is now found (in the player's language), in the same place and
  // keeping the button's state; on the thread that draws, while the other thread may hit-test.
  void Reload(DWORD bitmap);
  void Draw(CGapiSurface* target);
  int HitTest(int x, int y);
  void Press();
  void Release();
  int IsPressed() const;

 private:
  CGapiSurface m_image;
  std::atomic<int> m_pressed;  // set by the input thread, read by the render thread
  // The image's size for the input thread's hit test; the image itself is the drawing thread's.
  std::atomic<int> m_width;
  std::atomic<int> m_height;
  int m_x;
  int m_y;
};
