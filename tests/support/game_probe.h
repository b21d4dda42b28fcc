// Tests' access to the inside of the game object, and a harness that drives its frames on the
// test's own thread without a render thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/core/resources.h"
#include "support/test_kernel.h"

struct GameProbe {
  static CBoard& Board(CGame& g) { return g.m_board; }
  static CComputerPlayer& Computer(CGame& g) { return g.m_computer; }
  static int Status(CGame& g) { return g.m_status.load(); }
  static void SetStatus(CGame& g, int status) { g.m_status.store(status); }
  static int ReplyPending(CGame& g) { return g.m_replyPending.load(); }
  static void SetReplyPending(CGame& g, int pending) { g.m_replyPending.store(pending); }
  static int MenuOpen(CGame& g) { return g.m_menuOpen.load(); }
  // The keyboard's cursor as its square number (squares::Square); -1 while hidden.
  static int Cursor(CGame& g) { return g.m_cursor.load(); }
  static std::wstring LevelText(CGame& g) { return g.LevelText(); }
  static CDiscSprite& Sprite(CGame& g, int column, int row) {
    return g.m_sprites[squares::Square(column, row)];
  }
  static CImageButton& NewButton(CGame& g) { return g.m_newButton; }
  static CImageButton& PassButton(CGame& g) { return g.m_passButton; }
  static CImageButton& ExitButton(CGame& g) { return g.m_exitButton; }
  static CScoreBar& ScoreBar(CGame& g) { return g.m_scoreBar; }
  static CGapiSurface& BackBuffer(CGame& g) { return g.m_backBuffer; }
  static CGapiDisplay& Display(CGame& g) { return g.m_display; }
  static int Ready(CGame& g) { return g.m_ready.load(); }
  static int Running(CGame& g) { return g.m_running.load(); }
  static int Paused(CGame& g) { return g.m_paused.load(); }
  static HANDLE Thread(CGame& g) { return g.m_thread; }
  static int FirstFrame(CGame& g) { return g.m_firstFrame; }
  // The next frame is composed whole, as after a lost back buffer, whatever it shows.
  static void ComposeWhole(CGame& g) { g.m_composeAll = true; }
  // The best move's mark on a square (squares::Square), or none (-1), as a hint leaves it.
  static void MarkBest(CGame& g, int square) { g.MarkBestMove(square); }
  // Puts a player in the computer's place to choose its squares (see HeldPlayer).
  static void SetChooser(CGame& g, CPlayer* chooser) { g.m_chooser = chooser; }
  static void OpenDisplay(CGame& g) {
    g.m_display.OpenDisplay(nullptr, GDDISPLAY_FULLSCREEN);
    g.m_display.SetDisplayMode(GDDISPLAY_PORTRAIT);
  }
  // Puts a position on the board, written as 64 characters row by row: X black, O white, - empty.
  static void SetBoard(CGame& g, const char* rows);
  // Tells the host the game as it stands, as after a completed change (after SetBoard).
  static void ShowTurnState(CGame& g) {
    std::lock_guard<std::mutex> turn(g.m_turnLock);
    g.ShowTurnState();
  }
  static bool HighContrast(CGame& g) { return g.m_highContrast.load(); }
  // A copy of the board taken under the turn lock, safe while the render thread runs.
  static CBoard SnapshotBoard(CGame& g) {
    std::lock_guard<std::mutex> turn(g.m_turnLock);
    CBoard copy;
    g.m_board.CopyTo(copy);
    return copy;
  }
  struct Counts {
    int user, reply, pass, level;
  };
  // The moves of the current game and the level, read under the turn lock.
  static Counts MoveCounts(CGame& g) {
    std::lock_guard<std::mutex> turn(g.m_turnLock);
    return Counts{g.m_moves.user, g.m_moves.reply, g.m_moves.pass, g.m_computer.GetLevel()};
  }
  // The same, from a thread that already holds the turn lock (a held search).
  static Counts MoveCountsHeld(CGame& g) {
    return Counts{g.m_moves.user, g.m_moves.reply, g.m_moves.pass, g.m_computer.GetLevel()};
  }
  // The board and the moves as one consistent picture.
  static Counts Snapshot(CGame& g, CBoard* board) {
    std::lock_guard<std::mutex> turn(g.m_turnLock);
    g.m_board.CopyTo(*board);
    return Counts{g.m_moves.user, g.m_moves.reply, g.m_moves.pass, g.m_computer.GetLevel()};
  }
  // Any sprite still turning?
  static bool Animating(CGame& g);
  // Keeping: reads the kept game as the program's start does; waits until the keeper has
  // written every record handed to it.
  static void LoadKeptGame(CGame& g) { g.LoadKeptGame(); }
  static void FlushKeeper(CGame& g) { g.m_keeper.Flush(); }
  // The statistics: read as the program's start does, as they stand, written out.
  static void LoadStatistics(CGame& g) { g.LoadStatistics(); }
  static Statistics StatisticsNow(CGame& g) {
    std::lock_guard<std::mutex> guard(g.m_statisticsLock);
    return g.m_statistics;
  }
  static void FlushStatistics(CGame& g) { g.m_statisticsKeeper.Flush(); }
  // This game's part in them, under the turn lock: counted already, helped.
  static bool Counted(CGame& g) {
    std::lock_guard<std::mutex> turn(g.m_turnLock);
    return g.m_counted;
  }
  static bool Helped(CGame& g) {
    std::lock_guard<std::mutex> turn(g.m_turnLock);
    return g.m_helped;
  }
  // The square marked on the board as the best move, -1 for none; whether an analysis runs.
  static int BestMark(CGame& g) { return g.m_bestMark.load(); }
  static bool Analysing(CGame& g) { return g.m_reviewThread.Busy() || g.m_hintThread.Busy(); }
  static bool Keeps(CGame& g) { return g.m_keeper.Keeps(); }
  // The game as the player sees it between turns, and the undo history, under the turn lock.
  static TurnRecord CurrentTurn(CGame& g) {
    std::lock_guard<std::mutex> turn(g.m_turnLock);
    return g.CurrentTurn();
  }
  static CGameHistory History(CGame& g) {
    std::lock_guard<std::mutex> turn(g.m_turnLock);
    return g.m_history;
  }
  // The screen against the game, read under the turn lock and then the sprite lock (the game's
  // own order), so any thread may ask while the render thread runs. While a disc still turns
  // nothing is compared and *atRest, when given, is false. At rest every square shows what it
  // holds: its disc, tinted on the square of the last move and plain elsewhere; while the user
  // is to move, a hint dot exactly on the user's legal squares (while the computer is to reply,
  // a dot or nothing on an empty square); and the score bar shows the user's share. Returns the
  // first difference, described; empty when the screen tells the game's truth.
  static std::string ScreenMismatch(CGame& g, bool* atRest = nullptr);
};

// The program's bitmap `id` of exactly this language ("ru"), or of every language for null,
// looked up in the embedded table itself; null when there is none.
const EmbeddedResource* BitmapOfLanguage(unsigned id, const char* language);
// The pixels of a button's place in a frame of the screen (240 x 320) that differ from the up or
// the pressed half of the button's image; -1 when the frame or the image is not whole.
int ButtonDifference(const std::vector<uint32_t>& frame, const EmbeddedResource* image, int left,
                     bool pressed);

// Frames drawn on the test's thread: the timer's waits and the sleeps take no time, the first
// frame already run.
class FrameDriver {
 public:
  explicit FrameDriver(CGame& game);
  ~FrameDriver();
  void Frame();
  // Draws frames until no flip runs and no reply is pending (at most limit frames).
  int UntilIdle(int limit = 100);
  // From now on, after every frame in which no disc turns, the screen is checked against the
  // game (GameProbe::ScreenMismatch); the first difference is kept, with its frame's number.
  void WatchScreen();
  // The first difference seen since WatchScreen; empty when there was none.
  const std::string& ScreenMismatch() const { return m_mismatch; }
  // Frames checked at rest since WatchScreen.
  int FramesCheckedAtRest() const { return m_checkedAtRest; }

 private:
  CTestKernel m_kernel;
  CGame& m_game;
  bool m_watching = false;
  int m_framesWatched = 0;
  int m_checkedAtRest = 0;
  std::string m_mismatch;
};
