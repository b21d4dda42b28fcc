// The game object: the display and its render thread, the board with the computer player, the
// sprites, buttons and score bar, and the state of the turn. One object for the program's life.
//
// Two threads share it. The window's thread runs input, new games, the user's move and PASS; the
// render thread draws frames and makes the computer's reply. The turn lock guards every read and
// change of the board and the computer player from either thread; the sprite lock guards the
// sprites. Lock order: turn, then sprite. Flags read across threads are atomics.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "ai/computer_player.h"
#include "analysis/analysis.h"
#include "control/game_history.h"
#include "control/game_record.h"
#include "control/game_replay.h"
#include "control/statistics.h"
#include "control/turn_rules.h"
#include "platform/framework/framework.h"
#include "platform/gapi/gapi.h"
#include "platform/store/game_keeper.h"
#include "platform/threads/threads.h"
#include "rules/board.h"
#include "view/contrast_marks.h"
#include "view/disc_sprite.h"
#include "view/image_button.h"
#include "view/score_bar.h"

struct GameProbe;  // tests' view of the inside

class CGame {
 public:
  CGame();
  virtual ~CGame();
  CGame(const CGame&) = delete;
  CGame& operator=(const CGame&) = delete;

  // Render thread and frame loop (game_thread.cpp).
  int Start(HWND window);
  void Stop();
  void Pause();
  void Resume();
  int IsRunning();
  static DWORD ThreadProc(void* game);

  // Turn flow (game_turns.cpp).
  void NewGame(int level);
  void UserMove(int column, int row);
  int ComputerReply();
  void ReplyStep(int animating);
  void PassTurn();
  void CheckGameOver();

  // Pointer input, the points as the stylus messages give them (game_input.cpp).
  void OnPointerDown(POINT point);
  void OnPointerUp(POINT point);
  int HitsExitButton(POINT point);
  int TapToSquare(int x, int y, int* column, int* row);

  // Undo and redo of the user's turns (game_undo.cpp).
  void Undo();
  void Redo();

  // Keyboard play: the cursor, the board, the level menu and PASS (game_keyboard.cpp). While
  // the level menu is open every key only closes it (or chooses a level), the close key too.
  void OnKeyDown(UINT key);
  bool IsMenuOpen() const { return m_menuOpen.load() != 0; }
  // The close key goes to the game instead of closing the program while the game has something
  // open that the key closes: the level menu, a question, a reviewed move's position.
  bool TakesCloseKey() const;

  // The review of the game so far (game_review.cpp): worked out on the analysis thread, never
  // waited for; R asks for it, and every game's end. A reviewed move chosen shows its position
  // by walking the history as undo and redo do; leaving puts the game back where it was.
  void ReviewGame();
  void ChooseReviewMove(int row);
  void StepReviewMove(int step);      // the next (1) or the previous (-1) row
  void StepToMistake(int direction);  // the player's next (1) or previous (-1) costly move
  void LeaveReview();
  // The best move for the player now, marked on the board and its value said (game_hint.cpp).
  void Hint();
  // The statistics per level (game_statistics.cpp): said on T, reset after a yes.
  void SayStatistics();
  void AskToResetStatistics();

  // The key that hides and shows the panel beside the screen; the one that asks to reset the
  // statistics.
  static constexpr UINT kPanelKey = VK_F2;
  static constexpr UINT kResetStatisticsKey = VK_DELETE;

  // What the player means through the controls beside the screen (game_intents.cpp): the
  // cursor to a square, a move on a square, PASS, undo, redo, a new game, the sound. The game
  // does what its state allows and says what it did, or why not.
  void OnIntent(HostIntent intent, int value);

  // Presentation (game_sprites.cpp, game_frame.cpp).
  void RefreshSprites(int lastColumn, int lastRow);
  void ResetSprites();
  void RenderFrame();
  void DrawStatus();

 private:
  friend struct GameProbe;

  void SetUpFirstGame();  // game.cpp
  // Keeping the game (game_keeping.cpp): kept after every completed change and brought back at
  // the next start, however the program ended; the caller holds the turn lock where it says so.
  static void ReportKeepingFailure(const StoreFailure& failure);
  void LoadKeptGame();
  void RestoreKeptGame();  // turn lock
  void KeepGame();         // turn lock
  // What the host shows beside the screen (game_state.cpp): the turn after each completed change
  // (the caller holds the turn lock); the pause and the keeping on the window's thread.
  void ShowTurnState();
  void ShowCursor();   // the cursor moved (or went): shown beside the screen, its square said
  void RewordState();  // the shown state's words in the language chosen anew
  void ShowPaused(bool paused);
  // Whether the game is kept: claimed and loaded, and the last save (if any) worked. Any thread.
  void ShowKeeping();
  template <class Change>
  void ChangeShownState(Change change);
  // What the game says and plays after a change, and the player's questions and settings
  // (game_speech.cpp). The caller of the Announce* holds the turn lock; the computer's move is
  // the one ComputerReply played (m_computerStep), when it found one.
  void AnnounceUserMove(const PlayedMove& move);
  void AnnounceReply(bool found, bool userPassed);
  void AnnounceStanding(const std::string& first);
  // A key or tap that did nothing: the refusal's sound and its few words.
  void Refuse(const std::string& words);
  void Sound(HostSound sound);
  void SoundOfTheEnd();
  bool AnswerKey(UINT key);  // false when the key is not one of the questions or settings
  static void WordState(HostGameState* state);  // its squares and score in the game's words
  void ToggleSound();
  void PlaySquare(int square);
  void MoveCursorTo(int square);
  void ToggleSetting(bool HostSettings::*setting, const char* on, const char* off);
  // The state last shown, with the discs its last move turned.
  HostGameState ShownState(SquareSet* lastTurned = nullptr);
  // The panel beside the screen (game_panel.cpp), worded from the state shown, the settings, the
  // review and the statistics, and sent when it changed; any thread, no lock held but the turn
  // lock.
  void ShowPanelNow();
  void TogglePanel();
  void PanelReview(HostPanel* panel);
  void PanelStatistics(HostPanel* panel);
  // The review's and the hint's steps (the caller holds the turn lock).
  void StartReview(bool atGameEnd);
  void DropReview();
  void ShowHistoryTurn(const TurnRecord& game);
  void MarkBestMove(int square);
  void BoardChanged();  // a hint no longer holds once the board changed
  // The statistics' steps: loaded at start, a game counted when it first ends (turn lock).
  void LoadStatistics();
  void CountGameEnd();
  void KeepStatistics(const Statistics& statistics);
  void AnswerReset(bool yes);
  // The frame's steps, in the order RenderFrame takes them. A frame is composed only when
  // something it shows can differ from the frame composed last: the board part (the sprites,
  // the cursor, the best move's mark, the contrast marks) or the controls (the buttons, the score
  // bar, the status line, the menu, the language). DrawBoard and DrawControls each answer whether
  // they drew.
  void LoadOnFirstFrame();
  void FollowLanguage();
  bool DrawBoard(bool* animating);  // *animating: a sprite still animating after its draw
  bool DrawControls(bool boardDrawn);
  void FlipAndPace(bool composed);
  // With atRest, every sprite shows its square at once, without a flip.
  void RefreshSpritesLocked(int lastColumn, int lastRow, bool atRest = false);
  void ResetAndRefreshSprites();
  bool SpritesAnimating();
  void SetLevelText(int level);
  void RewordLevelText();
  std::wstring LevelText();
  bool CloseMenu();
  void OpenMenu();           // as the stylus going down on NEW, and said
  bool CloseMenuUnchosen();  // CloseMenu, and said when it was open
  void ReleasePassAndExit();
  TurnRecord CurrentTurn();
  // After a step of the turn (game_turns.cpp); the caller holds the turn lock.
  void StoreTurn(const TurnRecord& game);
  void StepTaken(const TurnRecord& before, const TurnStep& step);
  void StepHistory(bool (CGameHistory::*step)(TurnRecord*));
  void StepHistoryTo(int turns);
  void ShowCursorOnFirstHint();
  void MoveCursor(int columnStep, int rowStep);
  void HideCursor();
  Colour UserColour() { return static_cast<Colour>(m_computer.OpponentColour()); }
  CDiscSprite& SpriteAt(int column, int row) {
    assert(CBoard::InBounds(column, row));
    return m_sprites[squares::Square(column, row)];
  }

  CGapiDisplay m_display;
  CGapiSurface m_backBuffer;
  CGapiBitmapFont m_font;
  CGapiTimer m_timer;
  int m_firstFrame;  // the render thread's own
  HANDLE m_thread;
  std::atomic<int> m_running;
  std::atomic<int> m_paused;
  CCriticalSection m_spriteLock;
  CDiscSprite m_sprites[64];
  CBoard m_board;
  CComputerPlayer m_computer;
  CGapiSurface m_background;
  CGapiSurface m_levelMenu;
  std::atomic<int> m_replyPending;
  std::atomic<int> m_menuOpen;
  CImageButton m_newButton;
  CImageButton m_passButton;
  CImageButton m_exitButton;
  CScoreBar m_scoreBar;
  CContrastMarks m_contrastMarks;  // the render thread's own
  // What the frame composed last showed, and its board part as it stood before the controls were
  // drawn over it (for a frame whose controls alone change); the render thread's own.
  struct BoardPicture {
    int sprites[64][3];  // state, frame, style
    int cursor;
    int best;  // the best move's mark
    bool highContrast;
    bool operator==(const BoardPicture& o) const;
  };
  struct ControlsPicture {
    int pressed[3];  // NEW, PASS, X
    double share;
    int status;
    std::wstring levelText;  // while the status line shows it
    bool menuOpen;
    unsigned languageChanges;
    bool operator==(const ControlsPicture& o) const;
  };
  BoardPicture BoardPictureLocked(int cursor, int best, bool highContrast);  // sprite lock
  ControlsPicture ControlsPictureNow();
  BoardPicture m_boardShown{};
  ControlsPicture m_controlsShown{};
  CGapiSurface m_boardLayer;
  // The next frame is composed whole, whatever it shows: the first, and the first after a lost
  // back buffer.
  bool m_composeAll = true;
  std::atomic<int> m_status;
  // Under m_textLock: the status line's level text and the level it tells, rewritten by a new
  // game and worded again when the language changes, read by every frame.
  std::wstring m_levelText;
  int m_levelTextLevel;
  // LanguageChanges() when the NEW and PASS buttons and the level text were last worded; the
  // render thread's own.
  unsigned m_languageChanges = 0;

  MoveCounts m_moves;  // of the current game; under m_turnLock
  // The square the latest refresh tinted as the last move (-1, -1 for none); under m_turnLock,
  // which every refresh of the game runs inside.
  int m_lastColumn = -1;
  int m_lastRow = -1;
  SquareSet m_lastTurned = 0;  // the discs the last move turned; under m_turnLock
  // The game's history: its moves, the undone turns' included, and how many of the last turns
  // are undone; undo and redo move along it and the kept record is written from it. Under
  // m_turnLock; the keeper writes the record on a thread of its own.
  CGameHistory m_history;
  // The computer's latest move or pass as ComputerReply played it, for the reply step or PASS
  // that asked for it; under m_turnLock.
  TurnStep m_computerStep;
  // The keyboard's cursor: the square's number (squares::Square), or squares::kNoSquare while
  // hidden. Set by keys on the window's thread, drawn by the frame.
  std::atomic<int> m_cursor{squares::kNoSquare};

  // A kept game found at start: its record (the level, the discs' styles) and the game its one
  // replay brought back, set up by the first frame; written by the window's thread before the
  // first frame's set-up, which waits for it (m_startReading).
  GameRecord m_keptGame;
  ReplayedGame m_keptReplay;
  bool m_keptGameFound = false;
  // While Start reads what the player kept (the game, the statistics, the settings) on the
  // window's thread, the render thread makes its first 100 ms wait; the first frame's set-up
  // waits for the reading to end.
  std::mutex m_startReadLock;
  std::condition_variable m_startRead;
  bool m_startReading = false;
  bool m_settingsRead = false;  // the settings were read at start, into m_settings

  // Who chooses the computer's squares: the computer player itself. Tests put a player in its
  // place that holds the search, to give input exactly while the computer thinks.
  CPlayer* m_chooser = &m_computer;

  std::mutex m_turnLock;
  std::mutex m_textLock;
  // The state the host was last shown; a leaf, held while the host is told so that two threads'
  // changes reach it in the order they were made.
  std::mutex m_stateLock;
  HostGameState m_shownState;
  SquareSet m_shownTurned = 0;  // the discs the shown state's last move turned
  bool m_stateShown = false;
  // Who led (Leader) when the player last heard the score: a reply says the score only when
  // the lead has changed since.
  std::atomic<int> m_toldLeader{kEmpty};
  // After the shown state: the keeper's writer shows whether the game is kept until it ends.
  CGameKeeper m_keeper{GetGameStore(), &CGame::ReportKeepingFailure};
  // The player's settings: read at start (or by the first frame) before input may act, changed
  // by keys on the window's thread. Both threads read the two flags that sounds and the frame need.
  HostSettings m_settings;
  std::atomic<bool> m_soundOn{true};
  std::atomic<bool> m_highContrast{false};
  // Set once the first frame has loaded the images and set up the first game; input before
  // that is ignored (the board, the buttons' places and the sprites do not exist yet).
  std::atomic<int> m_ready;
  std::atomic<bool> m_speechOn{false};

  // This game's part in the statistics, kept in its record: its end was counted, a hint or an
  // undo helped it. Under m_turnLock.
  bool m_counted = false;
  bool m_helped = false;

  // The review and the hint, under m_reviewLock (a leaf, never held while calling out).
  struct ReviewState {
    HostReviewState state = HostReviewState::Idle;
    int progress = 0;
    unsigned generation = 0;  // of the review asked for last: an older one's answer is dropped
    std::vector<Move> moves;  // the game reviewed
    CBoard board;             // as it stood at the end of those moves
    bool ended = false;
    analysis::GameReview review;
    int chosen = -1;       // the row whose position the screen shows
    int returnTurns = -1;  // the turns the game showed before a row was chosen; -1 for none
    unsigned hintGeneration = 0;
    std::string hint;  // the hint's words, "" for none
  };
  mutable std::mutex m_reviewLock;
  ReviewState m_review;
  // The square marked on the board as the best move (a hint, or a reviewed position's best);
  // -1 for none. Read by every frame.
  std::atomic<int> m_bestMark{-1};

  // The statistics per level as kept, under m_statisticsLock (a leaf); the reset's question open.
  std::mutex m_statisticsLock;
  Statistics m_statistics;
  bool m_statisticsLoaded = false;
  std::atomic<bool> m_askingReset{false};
  static void ReportStatisticsFailure(const StoreFailure& failure);
  CGameKeeper m_statisticsKeeper{GetStatisticsStore(), &CGame::ReportStatisticsFailure};

  // The panel beside the screen: wanted or hidden by the player; the one sent last, under
  // m_panelLock (a leaf, held while the host is told so that panels reach it in order).
  std::atomic<bool> m_panelVisible{true};
  std::mutex m_panelLock;
  HostPanel m_shownPanel;
  bool m_panelShown = false;

  // Last, so that they end first: their jobs use the members above.
  analysis::CAnalysisThread m_reviewThread;
  analysis::CAnalysisThread m_hintThread;
};
