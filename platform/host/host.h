// The seam between our window system and the machine it shows on. A host presents finished
// screen images and waits for input, whose points it has already put on the 240 x 320 screen.
// The desktop host (platform/host/sdl) is the only code that includes SDL; tests use the capture
// host.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/win_types.h"

// What the player means through controls that stand beside the screen (the page's board and
// buttons for a screen reader), for the game to do as its state allows: it decides what each
// means with a menu or a box open, while the computer thinks or on a square without a move, and
// says what it did or why not. Each enumerator is written NAME = NUMBER: the page gets the numbers
// under the same names (HostIntent.PlaySquare).
enum class HostIntent : int {
  None = 0,
  // The board and the game's controls. value: a square (column * 8 + row) for CursorTo and
  // PlaySquare, the level (1 to 6) for NewGame; unused by the others.
  CursorTo = 1,    // the keyboard's cursor on that square, in one step
  PlaySquare = 2,  // a move on that square, or none: never on another
  Pass = 3,
  Undo = 4,
  Redo = 5,
  NewGame = 6,
  About = 7,  // the About box
  Quit = 8,
  Sound = 9,  // the sound on or off
  // The review, the hint, the statistics and the panel beside the screen (the page's and the
  // desktop's), each as its key. value: a row of HostPanel::moves for ChooseReviewMove, the answer
  // (1 yes, 0 no) for AnswerReset; unused by the others.
  Review = 100,            // review the game so far (R)
  LeaveReview = 101,       // the game back where it was before a reviewed move was chosen
  ChooseReviewMove = 102,  // that row's position shown, its best move marked
  Hint = 103,              // the best move for the player now (B)
  Statistics = 104,        // the statistics said (T)
  ResetStatistics = 105,   // asks first (the reset's question)
  AnswerReset = 106,       // the answer to the reset's question, when it is asked
  TogglePanel = 107,       // the panel beside the screen hidden or shown again
  Speech = 108,            // speech on or off (V)
  Contrast = 109,          // the high-contrast marks on or off (H)
  NextMistake = 110,       // the review's next move of the player's that lost discs, chosen
  PreviousMistake = 111,   // the one before
};

struct HostEvent {
  enum Kind {
    None,
    Wake,  // a new frame was submitted, or a message was posted from another thread
    // x, y: a point of the 240 x 320 screen. The host maps the window's or page's pixel when it
    // takes the event, with the screen's placement of that moment, so a resize while the event
    // waits in a queue cannot move it. Beside the screen (a letterbox band, the page's margin)
    // the point lies outside 0..239 x 0..319.
    StylusDown,
    StylusUp,
    StylusMove,
    KeyDown,  // key: virtual-key code; mods: HostEvent::Ctrl | Shift | Alt | System
    KeyUp,
    FocusLost,
    FocusGained,
    CloseRequest,  // the window's own close button
    Resized,       // the window's size or its pixels' size changed: the picture goes again
    Exposed,       // the window's picture was covered or lost: it goes again as it was
    Terminate,  // the system ends the program (logout, shutdown, a signal): not the player's quit
    Intent,     // intent, value: what the player means (HostIntent)
  };
  // System: the desktop's own key (Super, Meta, the logo key).
  enum Mods { Ctrl = 1, Shift = 2, Alt = 4, System = 8 };
  Kind kind = None;
  int x = 0;
  int y = 0;
  UINT key = 0;
  int mods = 0;
  HostIntent intent = HostIntent::None;
  int value = 0;
};

// A square of HostGameState that is not there: no last move, or the cursor hidden.
constexpr int kHostNoSquare = -1;

// What the player may want to read beside the screen: the page shows it next to the canvas, the
// desktop puts the pause and the unkept game in the window's title.
struct HostGameState {
  int level = 2;                          // 1..6
  int black = 2, white = 2;               // discs on the board
  bool canUndo = false, canRedo = false;  // false as well while a reply is pending
  bool thinking = false;                  // a computer reply is pending
  bool paused = false;                    // the game stands still (focus lost / page hidden)
  // false: this run keeps nothing (a second copy, an unusable folder), or its last save failed
  bool keeping = true;
  // The board as the screen shows it, for a board beside the screen that a screen reader reads.
  // Squares by number (column * 8 + row): -1 black, 0 empty, +1 white.
  std::array<int, 64> squares{};
  uint64_t hints = 0;  // bit per square: the player may move there (none while the computer is to)
  int lastMove = kHostNoSquare;  // the square of the last move, or none
  int cursor = kHostNoSquare;    // the keyboard's cursor, or none while hidden
  // Each square as the game words it when the cursor finds it ("D3, empty, you may move here."),
  // in the player's language: a board beside the screen names its squares so.
  std::array<std::string, 64> squareWords{};
  // The level and the discs, as the game says them ("Level 2. Black 2, white 2.") and as a page
  // shows them ("Level 2 · 2 – 2").
  std::string scoreWords;
  std::string scoreLine;
  // The six levels as a menu of new games beside the screen names them ("Level 1, the easiest").
  std::array<std::string, 6> levelNames{};

  bool operator==(const HostGameState& o) const {
    return level == o.level && black == o.black && white == o.white && canUndo == o.canUndo &&
           canRedo == o.canRedo && thinking == o.thinking && paused == o.paused &&
           keeping == o.keeping && squares == o.squares && hints == o.hints &&
           lastMove == o.lastMove && cursor == o.cursor && squareWords == o.squareWords &&
           scoreWords == o.scoreWords && scoreLine == o.scoreLine && levelNames == o.levelNames;
  }
  bool operator!=(const HostGameState& o) const { return !(*this == o); }
};

// The game's short sounds, one for each kind of event. A move's disc placed and its discs
// turning come as Place then Turn: a host plays a game's sounds one after the other, never two
// at once.
enum class HostSound { Place, Turn, Refused, Pass, Won, Lost, Tie };

// What a said text is about. The square under the keyboard's cursor is worded afresh at each step
// of the cursor: a host may drop one still waiting when the next comes, and a page whose focus is
// on that square already reads it from the focused button. A key or tap that did nothing (an
// arrow at the board's edge, no move on the square, nothing to take back) is answered by a
// refusal: a few words, which a host may drop when the next refusal or cursor's square comes, as
// the cursor's own, but which a page reads wherever its focus is. Everything else (a move, a
// reply, an answer, a setting) is an event, said in full and in order.
enum class SayKind { Event, Cursor, Refusal };
// The kinds that the next of them makes stale: the cursor's squares and the refusals.
inline bool IsPassing(SayKind kind) { return kind != SayKind::Event; }

// The player's choices that outlive the game (never part of the kept game).
struct HostSettings {
  bool sound = true;
  bool speech = false;  // the desktop speaks what the game says
  bool highContrast = false;

  bool operator==(const HostSettings& o) const {
    return sound == o.sound && speech == o.speech && highContrast == o.highContrast;
  }
  bool operator!=(const HostSettings& o) const { return !(*this == o); }
};

// How a reviewed move compares with the best move of its position, by what it cost in discs
// (the analysis engine's thresholds: src/analysis MarkOf).
enum class HostMark { Best, Inaccuracy, Mistake, Blunder };

// One move of the reviewed game, a row of the review's list.
struct HostReviewRow {
  int number = 0;    // from 1, in the order the moves were made
  int colour = 0;    // -1 black (the player), +1 white (the computer)
  int square = -1;   // column * 8 + row, -1 for a pass
  std::string move;  // the square as players write it ("D3"), or the pass, worded
  int cost = 0;      // discs lost against the best move of the position, 0 or more
  HostMark mark = HostMark::Best;
  std::string markText;  // the mark, worded ("mistake")
  bool exact = false;    // the values are exact (solved to the end), else estimated
  std::string text;      // the whole row worded: "12. You, D3: mistake, lost 5 discs (exact)."

  bool operator==(const HostReviewRow& o) const {
    return number == o.number && colour == o.colour && square == o.square && move == o.move &&
           cost == o.cost && mark == o.mark && markText == o.markText && exact == o.exact &&
           text == o.text;
  }
};

// A point of the review's graph: black's expected final margin (black's discs less white's, the
// empty squares to the winner) after a move, exact or estimated.
struct HostGraphPoint {
  int margin = 0;
  bool exact = false;
  bool operator==(const HostGraphPoint& o) const { return margin == o.margin && exact == o.exact; }
};

// The statistics of one level, in numbers and worded.
struct HostStatisticsRow {
  int level = 1;
  int played = 0, won = 0, lost = 0, tied = 0;
  int streak = 0, bestStreak = 0;  // winning streaks: the current one and the longest
  int bestMargin = 0;              // the widest win, in discs; 0 before the first win
  int helped = 0;                  // of the games played, those with a hint or an undo
  std::string text;                // the row worded, as the T key says it

  bool operator==(const HostStatisticsRow& o) const {
    return level == o.level && played == o.played && won == o.won && lost == o.lost &&
           tied == o.tied && streak == o.streak && bestStreak == o.bestStreak &&
           bestMargin == o.bestMargin && helped == o.helped && text == o.text;
  }
};

enum class HostReviewState {
  Idle,     // no review: nothing asked yet, or a new game since
  Working,  // the analysis runs: progress tells how far
  Ready,    // the verdict and the rows below are the review of the game so far
};

// What beside the screen shows, every text in the player's language, worded by the game: a host
// lays it out and draws it, and words nothing itself. Sent whole by IHost::ShowPanel after each
// change of any part of it.
struct HostPanel {
  // The panel is wanted (the player's key hides it for the handheld's own look).
  bool visible = true;
  // The game: its level and disc counts, in numbers and worded ("Level 3", "Black 6, white 2.").
  int level = 2;
  int black = 2, white = 2;
  std::string levelText, discsText;
  // The switches and their state, and what the buttons can do now.
  bool sound = true, speech = false, highContrast = false;
  bool canUndo = false, canRedo = false, canHint = false, canReview = false;
  // The controls' names ("Undo", "Hint", ...), and the hint last asked for ("" when none).
  std::string undoLabel, redoLabel, hintLabel, reviewLabel, helpLabel, soundLabel, speechLabel,
      contrastLabel, panelLabel;
  std::string hint;
  int hintSquare = -1;  // the hint's square, marked on the board; -1 for none
  // The review.
  std::string reviewTitle;  // the review's heading ("Review")
  HostReviewState review = HostReviewState::Idle;
  int progress = 0;                   // Working: 0 to 100
  std::string progressText;           // Working: "Reviewing the game: 40 %."
  std::vector<std::string> verdict;   // Ready: the verdict, a sentence a line
  std::vector<HostReviewRow> moves;   // Ready: every move of both sides
  std::vector<HostGraphPoint> graph;  // Ready: one point a move, and the start's first
  int turning = 0;                    // Ready: the move number of the turning point, 0 for none
  int chosen = -1;  // the row whose position the screen shows, -1 while the game is as it was
  std::string leaveLabel;  // "Back to the game", while a row is chosen
  // The statistics, one row for each level that has a game, the lowest first.
  std::string statisticsTitle;  // "Statistics"
  std::vector<HostStatisticsRow> statistics;
  std::string resetLabel;  // "Reset statistics"
  std::string question;    // the question the game asks now ("" when none): reset?
  std::string yesLabel, noLabel;

  bool operator==(const HostPanel& o) const {
    return visible == o.visible && level == o.level && black == o.black && white == o.white &&
           levelText == o.levelText && discsText == o.discsText && sound == o.sound &&
           speech == o.speech && highContrast == o.highContrast && canUndo == o.canUndo &&
           canRedo == o.canRedo && canHint == o.canHint && canReview == o.canReview &&
           undoLabel == o.undoLabel && redoLabel == o.redoLabel && hintLabel == o.hintLabel &&
           reviewLabel == o.reviewLabel && helpLabel == o.helpLabel && soundLabel == o.soundLabel &&
           speechLabel == o.speechLabel && contrastLabel == o.contrastLabel &&
           panelLabel == o.panelLabel && hint == o.hint && hintSquare == o.hintSquare &&
           reviewTitle == o.reviewTitle && review == o.review && progress == o.progress &&
           progressText == o.progressText && verdict == o.verdict && moves == o.moves &&
           graph == o.graph && turning == o.turning && chosen == o.chosen &&
           leaveLabel == o.leaveLabel && statisticsTitle == o.statisticsTitle &&
           statistics == o.statistics && resetLabel == o.resetLabel && question == o.question &&
           yesLabel == o.yesLabel && noLabel == o.noLabel;
  }
  bool operator!=(const HostPanel& o) const { return !(*this == o); }
};

class IHost {
 public:
  virtual ~IHost() = default;
  // Opens the screen window; false when there is no display (error gets a one-line reason).
  virtual bool Open(const char* title, int width, int height, const uint32_t* iconPixels,
                    int iconWidth, int iconHeight, const char** error) = 0;
  virtual void Close() = 0;
  // Window's thread only: shows a 0x00BBGGRR image of width x height.
  virtual void Present(const uint32_t* pixels, int width, int height) = 0;
  // Window's thread only: waits up to timeoutMs (-1 forever) for the next event.
  virtual bool WaitEvent(HostEvent* event, int timeoutMs) = 0;
  // Any thread: makes a waiting WaitEvent return a Wake event; wake-ups are coalesced. False
  // when the wake-up could not be posted (the event queue was full): nothing will come of it.
  virtual bool Wake() = 0;
  // Render thread, at every flip: true once for each time the machine took the display away
  // (the handheld does when another program claims the screen). The picture of that flip is
  // lost and drawing starts over on a new back buffer. A desktop window is never taken away.
  virtual bool TakeDisplayLoss() { return false; }
  // Any thread, after each change of the game's state: never blocks, never calls back into the
  // game. The desktop says what matters of it in the window's title (WindowTitle) instead.
  virtual void ShowGameState(const HostGameState&) {}
  // Any thread, never blocking, never calling back: a text the game says about itself (a
  // completed change, an answer to the player, the square under the cursor), to be spoken or
  // read politely, after what was said before. The desktop speaks it while speech is on.
  virtual void Say(const char* /*utf8*/, SayKind /*kind*/) {}
  // Any thread, never blocking: one of the game's sounds, which the game sends only while the
  // player has sound on. Without an audio device nothing is heard and nothing fails.
  virtual void PlaySound(HostSound) {}
  // The player's settings as kept from the last run (the defaults when none are kept), and the
  // settings after the player changed one, to keep for the next run.
  virtual HostSettings LoadSettings() { return HostSettings(); }
  virtual void SaveSettings(const HostSettings&) {}
  // Any thread, never blocking, never calling back: what beside the screen shows, sent whole
  // only when some part of it changed. The desktop draws it as a panel in the window, the page
  // as its HTML beside the canvas; the player's input there comes back as HostEvent::Intent.
  virtual void ShowPanel(const HostPanel&) {}
};

// The host the window system runs on; set once before the application starts.
void SetHost(IHost* host);
IHost* GetHost();
// Any thread: wakes the window's thread through the host. A wake-up the host could not post is
// remembered, and the next frame handed to the screen posts it again (WakeAgainIfLost), so
// neither the picture nor a posted message waits for the player's next input.
void WakeHost();
void WakeAgainIfLost();
