// Helpers of the game tests.
#include "support/game_probe.h"

#include <cstring>

#include "gfx/assets.h"
#include "platform/gapi/image_decode.h"
#include "platform/host/screen.h"

// Sets up positions for the game tests and checks that what is drawn agrees with them. FrameDriver
// renders frames on the calling thread; once WatchScreen has been called, each Frame also runs
// GameProbe::ScreenMismatch, which compares sprites and score bar with the board, and the first
// difference is kept. The probe takes the game's turn lock for board access, so a caller must not
// already hold it. BitmapOfLanguage and ButtonDifference check button pictures against the
// embedded images.
void GameProbe::SetBoard(CGame& g, const char* rows) {
  std::lock_guard<std::mutex> turn(g.m_turnLock);
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 8; ++column) {
      // The text runs row by row, so index 19 is column 3, row 2. It must hold at least 64
      // characters.
      const char c = rows[row * 8 + column];
      g.m_board.PlaceDisc(column, row, c == 'X' ? -1 : c == 'O' ? 1 : 0);
    }
  }
}

bool GameProbe::Animating(CGame& g) { return g.SpritesAnimating(); }

const EmbeddedResource* BitmapOfLanguage(unsigned id, const char* language) {
  for (size_t i = 0; i < kProgramModule.count; ++i) {
    const EmbeddedResource& r = kProgramModule.table[i];
    if (r.id != id || std::strcmp(r.type, "BITMAP") != 0) continue;
    // There is no fallback: null matches just the entries without a language, and a named language
    // just its own entries.
    const bool same = language == nullptr
                          ? r.language == nullptr
                          : r.language != nullptr && !std::strcmp(r.language, language);
    if (same) return &r;
  }
  return nullptr;
}

int ButtonDifference(const std::vector<uint32_t>& frame, const EmbeddedResource* image, int left,
                     bool pressed) {
  std::vector<uint32_t> pixels;
  int width = 0;
  int height = 0;
  if (frame.size() != static_cast<size_t>(kScreenWidth) * kScreenHeight || image == nullptr ||
      !DecodeImage(image->data, image->size, &pixels, &width, &height)) {
    return -1;
  }
  // An image 40 rows high gives halves of 20: rows 0 to 19 are the up picture, 20 to 39 the
  // pressed one.
  height /= 2;  // the up half above the pressed one
  const int top = pressed ? height : 0;
  int differing = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The comparison adds 1 for each pixel that is not exactly equal.
      differing += frame[(kButtonY + y) * kScreenWidth + left + x] != pixels[(top + y) * width + x];
    }
  }
  return differing;
}

namespace {

const char* StateName(int state) {
  switch (state) {
    case SpriteBlack:
      return "a black disc";
    case SpriteWhite:
      return "a white disc";
    case SpriteTurningWhite:
      return "a disc turning white";
    case SpriteTurningBlack:
      return "a disc turning black";
    case SpriteHint:
      return "a hint dot";
    case SpriteLastBlack:
      return "the tinted black disc";
    case SpriteLastWhite:
      return "the tinted white disc";
    case SpriteEmpty:
      return "nothing";
    default:
      return "no known picture";
  }
}

const char* ValueName(int value) { return value == -1 ? "black" : value == 1 ? "white" : "empty"; }

}  // namespace

std::string GameProbe::ScreenMismatch(CGame& g, bool* atRest) {
  std::lock_guard<std::mutex> turn(g.m_turnLock);
  // Released by hand at the end, so nothing in between may return early; the loop's own conditions
  // end the comparison instead.
  g.m_spriteLock.Lock();
  bool animating = false;
  for (const CDiscSprite& sprite : g.m_sprites) animating = animating || sprite.IsAnimating();
  if (atRest != nullptr) *atRest = !animating;
  std::string mismatch;
  // Read once, so every square is judged by the same answer.
  const bool userToMove = g.m_replyPending.load() == 0;
  for (int square = 0; square < 64 && !animating && mismatch.empty(); ++square) {
    // Squares are visited column by column: 19 is column 2, row 3.
    const int column = square / 8, row = square % 8;
    const int value = g.m_board.GetDisc(column, row);
    const bool last = column == g.m_lastColumn && row == g.m_lastRow;
    const int shows = g.m_sprites[squares::Square(column, row)].GetState();
    int expected = SpriteEmpty;
    if (value == -1) {
      expected = last ? SpriteLastBlack : SpriteBlack;
    } else if (value == 1) {
      expected = last ? SpriteLastWhite : SpriteWhite;
    } else if (g.m_board.IsLegalMove(column, row, g.UserColour())) {
      // Reached for empty squares only, so a legal square expects a dot and the others stay at
      // SpriteEmpty.
      expected = SpriteHint;
    }
    // A disc shown on an empty square is not excused here and is still reported below.
    if (value == 0 && !userToMove && (shows == SpriteHint || shows == SpriteEmpty)) continue;
    if (shows != expected) {
      mismatch = "square (" + std::to_string(column) + ", " + std::to_string(row) + ") holds " +
                 ValueName(value) + (last ? " as the last move" : "") + " but shows " +
                 StateName(shows) + " instead of " + StateName(expected) +
                 (userToMove ? ", no reply pending" : ", a reply pending");
    }
  }
  if (!animating && mismatch.empty()) {
    const int user = g.m_board.CountDiscs(g.UserColour());
    const int total = user + g.m_board.CountDiscs(g.m_computer.GetColour());
    // An empty board gives 0 instead of dividing by zero; 2 of 4 discs give 0.5. The bar is
    // compared exactly, without a tolerance.
    const double share = total == 0 ? 0.0 : static_cast<double>(user) / total;
    if (g.m_scoreBar.GetShare() != share) {
      mismatch = "the score bar shows a share of " + std::to_string(g.m_scoreBar.GetShare()) +
                 " instead of " + std::to_string(user) + " of " + std::to_string(total);
    }
  }
  g.m_spriteLock.Unlock();
  return mismatch;
}

// Sleeps are switched off and the screen reset before the display opens, and the display must be
// open before the first frame is rendered.
FrameDriver::FrameDriver(CGame& game) : m_game(game) {
  m_kernel.SkipSleeps(true);
  Screen_Reset();
  GameProbe::OpenDisplay(game);
  game.RenderFrame();
}

FrameDriver::~FrameDriver() = default;

void FrameDriver::Frame() {
  m_game.RenderFrame();
  if (!m_watching) return;
  ++m_framesWatched;
  bool atRest = false;
  const std::string mismatch = GameProbe::ScreenMismatch(m_game, &atRest);
  m_checkedAtRest += atRest;
  // Later differences are ignored, since they often follow from the first.
  if (m_mismatch.empty() && !mismatch.empty()) {
    m_mismatch = "frame " + std::to_string(m_framesWatched) + ": " + mismatch;
  }
}

// A result equal to limit may mean that the game is still busy, so a caller who needs to be sure
// must check again.
int FrameDriver::UntilIdle(int limit) {
  int frames = 0;
  while (frames < limit && (GameProbe::Animating(m_game) || GameProbe::ReplyPending(m_game))) {
    Frame();
    ++frames;
  }
  return frames;
}

// Can be called again to start afresh; the next frame is then number 1.
void FrameDriver::WatchScreen() {
  m_watching = true;
  m_framesWatched = 0;
  m_checkedAtRest = 0;
  m_mismatch.clear();
}
