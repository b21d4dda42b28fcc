// The bar under the board whose length shows the user's share of the discs.
#pragma once

#include <atomic>

#include "platform/gapi/gapi.h"

class CScoreBar {
 public:
  CScoreBar();
  virtual ~CScoreBar();

  void Load(DWORD bitmap, int x, int y);
  void SetCounts(int total, int count);
  void Draw(CGapiSurface* target);
  double GetShare() const { return m_share.load(); }

 private:
  CGapiSurface m_image;
  int m_x;
  int m_y;
  std::atomic<double> m_share;  // written under the sprite lock, read by the frame without it
};
