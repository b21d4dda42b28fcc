// The image buttons and the score bar: hit areas, the drawn half, the share and its width.
#include <gtest/gtest.h>

#include "gfx/assets.h"
#include "platform/core/resources.h"
#include "view/image_button.h"
#include "view/score_bar.h"

namespace {

// Checks the image buttons and the score bar against coordinates and pixels worked out by hand.
// The fixture loads the three buttons at the game's own positions, so the hit table is in screen
// coordinates. The two drawing tests paint onto fresh surfaces instead and read the pixels back.
struct Buttons {
  Buttons() {
    exit.Load(IDB_EXIT_BUTTON, kExitButtonX, kButtonY);
    newGame.Load(IDB_NEW_BUTTON, kNewButtonX, kButtonY);
    pass.Load(IDB_PASS_BUTTON, kPassButtonX, kButtonY);
  }
  CImageButton exit, newGame, pass;
};

// The area spans both halves of the bitmap, not just the 35 rows drawn, and one row more as well:
// pass is hit from x 91 to 176 and the buttons from y 275 to 345.
TEST(ImageButtonTest, HitAreasCoverTheWholeBitmapAndOneColumnMore) {
  Buttons b;
  struct Case {
    int x, y;
    int newHit, passHit, exitHit;
  } cases[] = {
      {90, 280, 1, 0, 0},  {91, 280, 0, 1, 0},  {177, 280, 0, 0, 0}, {199, 280, 0, 0, 0},
      {30, 315, 1, 0, 0},  {30, 274, 0, 0, 0},  {235, 280, 0, 0, 1}, {236, 280, 0, 0, 0},
      {10, 275, 1, 0, 0},  {9, 280, 0, 0, 0},   {176, 345, 0, 1, 0}, {176, 346, 0, 0, 0},
      {200, 275, 0, 0, 1}, {120, 120, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(b.newGame.HitTest(c.x, c.y), c.newHit) << c.x << "," << c.y;
    EXPECT_EQ(b.pass.HitTest(c.x, c.y), c.passHit) << c.x << "," << c.y;
    EXPECT_EQ(b.exit.HitTest(c.x, c.y), c.exitHit) << c.x << "," << c.y;
  }
}

TEST(ImageButtonTest, DrawsTheUpperHalfUpAndTheLowerHalfPressedAtTheSamePlace) {
  CImageButton button;
  button.Load(IDB_PASS_BUTTON, 3, 4);
  CGapiSurface image;
  image.CreateSurface(GetModuleHandle(nullptr), IDB_PASS_BUTTON, nullptr);
  // The 35 used below is half this height, so a bitmap of another size stops the test here.
  ASSERT_EQ(image.GetHeight(), 70u);
  for (int pressed : {0, 1}) {
    pressed ? button.Press() : button.Release();
    EXPECT_EQ(button.IsPressed(), pressed);
    CGapiSurface target;
    target.CreateSurface(100, 50);
    button.Draw(&target);
    for (int y = 0; y < 35; ++y) {
      for (int x = 0; x < 85; ++x) {
        ASSERT_EQ(target.GetPixel(3 + x, 4 + y), image.GetPixel(x, y + 35 * pressed))
            << x << "," << y;
      }
    }
    EXPECT_EQ(target.GetPixel(3, 4 + 35), 0u);  // nothing drawn below the half
  }
}

// Signs are dropped and the share is capped at 1: 4 and -3 give 0.75, 3 and 5 give 1. The width is
// 200 times the share, rounded down, so a third gives 66. The last total has no positive
// counterpart in an int.
TEST(ScoreBarTest, TheShareAndTheDrawnWidthFollowTheCounts) {
  struct Case {
    int total, count;
    double share;
    int width;
  } cases[] = {{4, 2, 0.5, 100},   {64, 64, 1.0, 200},
               {3, 5, 1.0, 200},   {3, 1, 1.0 / 3, 66},
               {0, 0, 0.0, 0},     {-4, 2, 0.5, 100},
               {4, -3, 0.75, 150}, {-2147483647 - 1, 1, 1.0 / 2147483648.0, 0}};
  const COLORREF kTrough = 0x365C5C;  // (92, 92, 54)
  for (const Case& c : cases) {
    CScoreBar bar;
    bar.Load(IDB_SCORE_RAMP, 20, 5);
    bar.SetCounts(c.total, c.count);
    EXPECT_DOUBLE_EQ(bar.GetShare(), c.share);
    CGapiSurface target;
    target.CreateSurface(240, 20);
    target.FillRect(nullptr, kTrough, 0, nullptr);
    bar.Draw(&target);
    // Counts columns until the trough shows again, so the ramp must not contain that colour in
    // this row.
    int width = 0;
    while (width < 200 && target.GetPixel(20 + width, 10) != kTrough) ++width;
    EXPECT_EQ(width, c.width) << c.total << "," << c.count;
  }
}

}  // namespace
