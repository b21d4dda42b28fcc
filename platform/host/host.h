// The seam between our window system and the machine it shows on. A host presents finished
// screen images and waits for input, whose points it has already put on the 240 x 320 screen.
// The desktop host (platform/host/sdl) is the only code that includes SDL; tests use the capture
// host.
#pragma once

#include <array>
#include <cstdint>
#include <string>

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
  int lastMove = -1;   // the square of the last move, -1 for none
  int cursor = -1;     // the keyboard's cursor, -1 while hidden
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
};

// The host the window system runs on; set once before the application starts.
void SetHost(IHost* host);
IHost* GetHost();
// Any thread: wakes the window's thread through the host. A wake-up the host could not post is
// remembered, and the next frame handed to the screen posts it again (WakeAgainIfLost), so
// neither the picture nor a posted message waits for the player's next input.
void WakeHost();
void WakeAgainIfLost();
