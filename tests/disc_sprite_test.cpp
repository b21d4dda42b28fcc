// The sprite of a square: its answers to the board's requests, the nine-draw flip and the
// picture each state draws.
#include "view/disc_sprite.h"

#include <gtest/gtest.h>

#include "gfx/assets.h"
#include "platform/threads/threads.h"

namespace {

// Puts a fresh sprite into a state through the requests a board would make.
CDiscSprite SpriteIn(int state) {
  CDiscSprite sprite;
  CGapiSurface target;
  target.CreateSurface(25, 25);
  switch (state) {
    case SpriteBlack:
    case SpriteWhite:
      sprite.SetFromBoard(state == SpriteBlack ? ShowBlack : ShowWhite);
      for (int i = 0; i < 9; ++i) sprite.Draw(&target, 0, 0);
      break;
    case SpriteTurningWhite:
      sprite.SetFromBoard(ShowWhite);
      break;
    case SpriteTurningBlack:
      sprite.SetFromBoard(ShowBlack);
      break;
    case SpriteHint:
      sprite.SetFromBoard(ShowHint);
      break;
    case SpriteLastBlack:
      sprite.SetFromBoard(ShowLastBlack);
      break;
    case SpriteLastWhite:
      sprite.SetFromBoard(ShowLastWhite);
      break;
    default:
      break;
  }
  EXPECT_EQ(sprite.GetState(), state);
  return sprite;
}

TEST(DiscSpriteTest, RequestsMoveTheStateAsTheTableSays) {
  const int kRequests[] = {ShowBlack, ShowWhite, ShowLastBlack, ShowLastWhite, ShowHint,
                           ShowEmpty, 5};
  const int B = SpriteBlack, W = SpriteWhite, TW = SpriteTurningWhite, TB = SpriteTurningBlack,
            H = SpriteHint, LB = SpriteLastBlack, LW = SpriteLastWhite, E = SpriteEmpty;
  struct Row {
    int state;
    int next[7];  // per request above
  } table[] = {
      {B, {B, TW, B, B, B, B, B}},        {W, {TB, W, W, W, W, W, W}},
      {TW, {TW, TW, TW, TW, TW, TW, TW}}, {TB, {TB, TB, TB, TB, TB, TB, TB}},
      {H, {TB, TW, LB, LW, H, E, H}},     {LB, {TB, TW, LB, LW, H, E, LB}},
      {LW, {TB, TW, LB, LW, H, E, LW}},   {E, {TB, TW, LB, LW, H, E, E}},
  };
  for (const Row& row : table) {
    for (int i = 0; i < 7; ++i) {
      CDiscSprite sprite = SpriteIn(row.state);
      sprite.SetFromBoard(kRequests[i]);
      EXPECT_EQ(sprite.GetState(), row.next[i])
          << "state " << row.state << " request " << kRequests[i];
    }
  }
}

// Draws until the sprite no longer turns (at most 40 draws); returns the draws made.
int DrawUntilAtRest(CDiscSprite& sprite) {
  CGapiSurface target;
  target.CreateSurface(25, 25);
  int draws = 0;
  while (sprite.IsAnimating() && draws < 40) {
    sprite.Draw(&target, 0, 0);
    ++draws;
  }
  return draws;
}

// A disc asked to change while it turns finishes its flip, never cut short, and then takes the
// newest request it met: it turns on to the other face, or shows a picture a flip cannot reach
// (the tinted last move, a dot, nothing) at once. Requests with no meaning are ignored, so
// whatever came, the disc at rest shows the newest request's picture.
TEST(DiscSpriteTest, ADiscAskedToChangeWhileTurningEndsItsFlipThenTakesTheNewestRequest) {
  const int TW = SpriteTurningWhite, TB = SpriteTurningBlack, B = SpriteBlack, W = SpriteWhite,
            H = SpriteHint, LB = SpriteLastBlack, LW = SpriteLastWhite, E = SpriteEmpty;
  const int none = -1;
  struct Row {
    int turning;      // the flip running when the requests come
    int requests[3];  // in the order they come, none for fewer
    int afterFlip;    // the state once the running flip has ended
    int rest;         // the state it comes to rest in
    int draws;        // draws from the first request to rest
  } table[] = {
      // one request: the opposite face turns on, the same face stays
      {TW, {ShowBlack, none, none}, TB, B, 18},
      {TB, {ShowWhite, none, none}, TW, W, 18},
      {TW, {ShowWhite, none, none}, W, W, 9},
      {TB, {ShowBlack, none, none}, B, B, 9},
      // pictures no flip reaches are taken at rest as soon as the flip ends
      {TW, {ShowLastBlack, none, none}, LB, LB, 9},
      {TW, {ShowLastWhite, none, none}, LW, LW, 9},
      {TB, {ShowHint, none, none}, H, H, 9},
      {TB, {ShowEmpty, none, none}, E, E, 9},
      // a value with no meaning is ignored, and never hides a request that came before it
      {TW, {5, none, none}, W, W, 9},
      {TW, {ShowBlack, 5, 99}, TB, B, 18},
      {TB, {-7, none, none}, B, B, 9},
      // the newest request wins
      {TW, {ShowBlack, ShowWhite, none}, W, W, 9},
      {TW, {ShowWhite, ShowBlack, none}, TB, B, 18},
      {TB, {ShowWhite, ShowHint, ShowBlack}, B, B, 9},
      {TB, {ShowEmpty, ShowWhite, none}, TW, W, 18},
      {TW, {ShowBlack, ShowBlack, ShowLastWhite}, LW, LW, 9},
  };
  Random_Seed(4);
  CGapiSurface target;
  target.CreateSurface(25, 25);
  for (const Row& row : table) {
    for (int drawnBefore : {0, 3, 8}) {  // the requests come early, midway or in the last frame
      SCOPED_TRACE(::testing::Message() << "turning " << row.turning << " requests "
                                        << row.requests[0] << "," << row.requests[1] << ","
                                        << row.requests[2] << " after " << drawnBefore << " draws");
      CDiscSprite sprite = SpriteIn(row.turning);
      for (int i = 0; i < drawnBefore; ++i) sprite.Draw(&target, 0, 0);
      const int frame = sprite.GetFrame();
      const int style = sprite.GetStyle();
      for (int request : row.requests) {
        if (request != none) sprite.SetFromBoard(request);
      }
      // The running flip goes on untouched.
      EXPECT_EQ(sprite.GetState(), row.turning);
      EXPECT_EQ(sprite.GetFrame(), frame);
      EXPECT_EQ(sprite.GetStyle(), style);
      int draws = 0;
      while (draws < 9 - drawnBefore) {
        EXPECT_EQ(sprite.GetState(), row.turning) << "draw " << draws;
        sprite.Draw(&target, 0, 0);
        ++draws;
      }
      EXPECT_EQ(sprite.GetState(), row.afterFlip);
      draws += DrawUntilAtRest(sprite);
      EXPECT_EQ(sprite.GetState(), row.rest);
      EXPECT_EQ(draws + drawnBefore, row.draws);
      // Nothing is left over: the disc stays as it is.
      for (int i = 0; i < 20; ++i) sprite.Draw(&target, 0, 0);
      EXPECT_EQ(sprite.GetState(), row.rest);
    }
  }
}

// A request taken at once overrides one a flip was keeping for its end.
TEST(DiscSpriteTest, ShowAtRestForgetsTheRequestAFlipWasKeeping) {
  CDiscSprite sprite = SpriteIn(SpriteTurningWhite);
  sprite.SetFromBoard(ShowBlack);
  sprite.ShowAtRest(ShowWhite);
  EXPECT_EQ(DrawUntilAtRest(sprite), 0);
  EXPECT_EQ(sprite.GetState(), SpriteWhite);
  sprite.SetFromBoard(ShowBlack);  // at rest, the next change turns as ever
  EXPECT_EQ(DrawUntilAtRest(sprite), 9);
  EXPECT_EQ(sprite.GetState(), SpriteBlack);
}

// Undo and redo put the board on the screen at once: whatever a sprite showed, even in the middle
// of a flip, it shows the request's picture at rest, in the style of its last flip.
TEST(DiscSpriteTest, ShowAtRestTakesTheRequestAtOnceFromAnyState) {
  const struct {
    int request, state, frame;
  } kRequests[] = {{ShowBlack, SpriteBlack, 0},          {ShowWhite, SpriteWhite, 8},
                   {ShowLastBlack, SpriteLastBlack, -1}, {ShowLastWhite, SpriteLastWhite, -1},
                   {ShowHint, SpriteHint, -1},           {ShowEmpty, SpriteEmpty, -1}};
  Random_Seed(9);
  for (int from = SpriteBlack; from <= SpriteEmpty; ++from) {
    for (const auto& r : kRequests) {
      CDiscSprite sprite = SpriteIn(from);
      const int style = sprite.GetStyle();
      sprite.ShowAtRest(r.request);
      EXPECT_EQ(sprite.GetState(), r.state) << "from " << from << " request " << r.request;
      if (r.frame >= 0) {
        EXPECT_EQ(sprite.GetFrame(), r.frame) << "from " << from;
      }
      EXPECT_EQ(sprite.GetStyle(), style);
      EXPECT_EQ(sprite.IsAnimating(), 0);
    }
    CDiscSprite sprite = SpriteIn(from);
    sprite.ShowAtRest(5);  // no such request
    EXPECT_EQ(sprite.GetState(), from);
  }
}

// A disc arrives on an empty square by turning from the opposite face; a disc at rest turns from
// its own face.
TEST(DiscSpriteTest, AFlipStartsFromTheOppositeFace) {
  struct Case {
    int from;
    int request;
    int frame;
  } cases[] = {{SpriteEmpty, ShowBlack, 8},
               {SpriteHint, ShowWhite, 0},
               {SpriteBlack, ShowWhite, 0},
               {SpriteWhite, ShowBlack, 8},
               {SpriteLastBlack, ShowBlack, 8}};
  for (const Case& c : cases) {
    CDiscSprite sprite = SpriteIn(c.from);
    sprite.SetFromBoard(c.request);
    EXPECT_EQ(sprite.GetFrame(), c.frame);
  }
}

TEST(DiscSpriteTest, AFlipShowsEightFramesAndRestsInTheNinthDraw) {
  CGapiSurface target;
  target.CreateSurface(25, 25);
  for (int request : {ShowWhite, ShowBlack}) {
    CDiscSprite sprite;
    sprite.SetFromBoard(request);
    for (int draw = 1; draw <= 9; ++draw) {
      sprite.Draw(&target, 0, 0);
      const int expectedFrame =
          request == ShowWhite ? (draw < 9 ? draw : 8) : (draw < 9 ? 8 - draw : 0);
      EXPECT_EQ(sprite.GetFrame(), expectedFrame) << "draw " << draw;
      EXPECT_EQ(sprite.IsAnimating(), draw < 9 ? 1 : 0) << "draw " << draw;
    }
    EXPECT_EQ(sprite.GetState(), request == ShowWhite ? SpriteWhite : SpriteBlack);
  }
}

TEST(DiscSpriteTest, EachFlipDrawsItsStyleFromTheRandomSource) {
  for (unsigned seed : {1u, 2u, 3u, 99u}) {
    Random_Seed(seed);
    const int first = Random() & 3;
    const int second = Random() & 3;
    Random_Seed(seed);
    CDiscSprite sprite;
    sprite.SetFromBoard(ShowWhite);
    EXPECT_EQ(sprite.GetStyle(), first);
    CGapiSurface target;
    target.CreateSurface(25, 25);
    for (int i = 0; i < 9; ++i) sprite.Draw(&target, 0, 0);
    sprite.SetFromBoard(ShowBlack);
    EXPECT_EQ(sprite.GetStyle(), second);
  }
}

// Each state draws its picture: the sheet cell of its style and frame, or one of the three images,
// with the key colour left out.
TEST(DiscSpriteTest, DrawsTheCellOrImageOfItsState) {
  CDiscSprite::LoadImages();
  ASSERT_EQ(CDiscSprite::s_discSheet.GetWidth(), 100u);
  const COLORREF kFloor = 0x123456;
  auto drawn = [&](CDiscSprite& sprite, CGapiSurface& target) {
    target.CreateSurface(35, 35);
    target.FillRect(nullptr, kFloor, 0, nullptr);
    sprite.Draw(&target, 5, 5);
  };
  auto expectImage = [&](CGapiSurface& target, CGapiSurface& image, int left, int top) {
    for (int y = 0; y < 25; ++y) {
      for (int x = 0; x < 25; ++x) {
        const COLORREF source = image.GetPixel(left + x, top + y);
        const COLORREF expected = source == kDiscKey ? kFloor : source;
        ASSERT_EQ(target.GetPixel(5 + x, 5 + y), expected) << x << "," << y;
      }
    }
  };
  CGapiSurface target;
  CDiscSprite hint = SpriteIn(SpriteHint);
  drawn(hint, target);
  expectImage(target, CDiscSprite::s_hintImage, 0, 0);
  CDiscSprite lastWhite = SpriteIn(SpriteLastWhite);
  drawn(lastWhite, target);
  expectImage(target, CDiscSprite::s_lastWhiteImage, 0, 0);
  CDiscSprite lastBlack = SpriteIn(SpriteLastBlack);
  drawn(lastBlack, target);
  expectImage(target, CDiscSprite::s_lastBlackImage, 0, 0);

  Random_Seed(5);
  CDiscSprite turning = SpriteIn(SpriteTurningWhite);
  drawn(turning, target);  // first draw shows frame 1
  expectImage(target, CDiscSprite::s_discSheet, 25 * turning.GetStyle(), 25 * 1);

  CDiscSprite empty;
  drawn(empty, target);
  EXPECT_EQ(target.GetPixel(17, 17), kFloor);
}

}  // namespace
