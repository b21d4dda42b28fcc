// What the game says and plays: the texts of each kind of change and of the player's questions,
// word for word, and a scripted game through the capture host with everything it said and every
// sound, in order.
#include "control/announcements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "control/game_status.h"
#include "platform/threads/threads.h"
#include "rules/move_record.h"
#include "support/boards.h"
#include "support/capture_host.h"
#include "support/game_probe.h"

namespace {

// Compares announcement texts with literal strings, first from the sentence functions alone and
// then through a whole CGame wired to a recording host. In the fixture the host is installed
// before the game is constructed, ScriptedPlayer supplies the computer's squares, and FrameDriver
// runs the frames in which a reply falls due. Checking speech or sounds takes them out of the
// host, so an expectation covers just what was recorded since the last one, and the steps of a
// test cannot be reordered.
int Square(int column, int row) { return squares::Square(column, row); }

const char kStart[] = "........ ........ ........ ...OX... ...XO... ........ ........ ........";
// After black's D3, which turned D4.
const char kAfterD3[] = "........ ........ ...X.... ...XX... ...XO... ........ ........ ........";

// The letter counts columns from A and the digit is the row plus one: column 3, row 2 gives D and
// 3.
TEST(Announcements, SquaresAreNamedByColumnLetterAndRowFromTheTop) {
  EXPECT_EQ(SquareName(Square(0, 0)), "A1");
  EXPECT_EQ(SquareName(Square(3, 2)), "D3");
  EXPECT_EQ(SquareName(Square(7, 0)), "H1");
  EXPECT_EQ(SquareName(Square(0, 7)), "A8");
  EXPECT_EQ(SquareName(Square(7, 7)), "H8");
}

TEST(Announcements, EachTextIsWordedExactly) {
  const CBoard start = BoardFromRows(kStart);
  const CBoard afterD3 = BoardFromRows(kAfterD3);
  // White's E3 after that and C3: it turns D3 and E4 (named in the board's square order).
  const CBoard beforeE3 =
      BoardFromRows("........ ........ ..OX.... ...OX... ...XO... ........ ........ ........");
  const CBoard afterE3 =
      BoardFromRows("........ ........ ..OOO... ...OO... ...XO... ........ ........ ........");
  // The moves as the turn rules play them, with the discs they turned.
  CBoard played = start;
  // The result of PlayMove goes into the record as the set of turned discs. It is called on a
  // copy, because start is still needed unchanged for the texts below.
  const PlayedMove d3{kBlack, Square(3, 2), played.PlayMove(3, 2, kBlack)};
  // White's E3 needs its own position. On the board left by black's D3 there is no white disc on
  // C3, so E3 would turn E4 alone and the list of two squares would go untested.
  played = beforeE3;
  const PlayedMove e3{kWhite, Square(4, 2), played.PlayMove(4, 2, kWhite)};
  // A pass carries no turned discs. The same record is worded in three ways below, depending on
  // the status and on whether the player passed too: "The computer passes.", "The computer has no
  // move.", or nothing at all once the game is over.
  const PlayedMove pass{kWhite, kPass, 0};
  const CBoard won =
      BoardFromRows("XXX..... .......X .......X ........ ........ ........ ........ ........");
  const CBoard lost =
      BoardFromRows("OOO..... .......X ........ ........ ........ ........ ........ ........");
  const CBoard tie =
      BoardFromRows("XO...... ........ ........ ........ ........ ........ ........ ........");
  struct Case {
    std::string said;
    const char* text;
  } cases[] = {
      {MoveSentence(d3), "You played D3, turning D4."},
      {MoveSentence(e3), "The computer played E3, turning D3, E4."},
      {ScoreSentence(afterD3), "Black 4, white 1."},
      {TurnSentence(StatusLevel, start), "Your turn."},
      {TurnSentence(StatusYourTurn, start), "Your turn."},
      {TurnSentence(StatusPassed, start), "Your turn again."},
      {TurnSentence(StatusYouMustPass, start), "You have to pass."},
      {TurnSentence(StatusThinking, start), "The computer is thinking."},
      {TurnSentence(StatusYouWon, won), "You won, 5 to 0."},
      {TurnSentence(StatusYouLost, lost), "You lost, 1 to 3."},
      {TurnSentence(StatusTie, tie), "A tie, 1 to 1."},
      {StandingSentences(StatusYourTurn, afterD3), "Black 4, white 1. Your turn."},
      {StandingSentences(StatusYouWon, won), "You won, 5 to 0."},
      // The reply: the computer's move first; the score only when asked for.
      {ReplyAnnouncement(e3, afterE3, StatusYourTurn, false, false),
       "The computer played E3, turning D3, E4. Your turn."},
      {ReplyAnnouncement(e3, afterE3, StatusYourTurn, false, true),
       "The computer played E3, turning D3, E4. Black 1, white 6. Your turn."},
      {ReplyAnnouncement(e3, afterE3, StatusYouMustPass, true, true),
       "You pass. The computer played E3, turning D3, E4. Black 1, white 6. You have to pass."},
      {ReplyAnnouncement(pass, afterD3, StatusPassed, false, false),
       "The computer passes. Your turn again."},
      {ReplyAnnouncement(pass, afterD3, StatusYourTurn, true, true),
       "You pass. The computer has no move. Black 4, white 1. Your turn."},
      {ReplyAnnouncement(pass, won, StatusYouWon, false, false), "You won, 5 to 0."},
      {ReplyAnnouncement(pass, won, StatusYouWon, false, true), "You won, 5 to 0."},
      {NewGameAnnouncement(3), "New game at level 3."},
      {KeptGameAnnouncement(5, StatusYourTurn, afterD3),
       "Your game is back, at level 5. Black 4, white 1. Your turn."},
      {LastMoveAnswer(start, -1, 0), "No move yet."},
      {LastMoveAnswer(afterD3, Square(3, 2), squares::Bit(3, 3)), "You played D3, turning D4."},
      {LastMoveAnswer(afterE3, Square(4, 2), squares::Bit(3, 2) | squares::Bit(4, 3)),
       "The computer played E3, turning D3, E4."},
      {LegalMovesAnswer(start, false), "You may move at D3, C4, F5, E6."},
      {LegalMovesAnswer(start, true), "The computer is thinking."},
      {LegalMovesAnswer(won, false), "You have no move."},
      {LevelAnswer(4), "Level 4."},
      {LevelName(1), "Level 1, the easiest"},
      {LevelName(3), "Level 3"},
      {LevelName(6), "Level 6, the strongest"},
      {ScoreLine(2, 12, 3), "Level 2 · 12 – 3"},
      {NoLevelMenuAnswer(), "N opens the level menu."},
      {NoReplyAnswer(), "The computer has no move."},
      {SquareAnswer(Square(3, 2), kEmpty, true, false), "D3, empty, you may move here."},
      {SquareAnswer(Square(0, 0), kEmpty, false, false), "A1, empty."},
      {SquareAnswer(Square(4, 3), kBlack, false, false), "E4, black."},
      {SquareAnswer(Square(3, 2), kBlack, false, true), "D3, black, your last move."},
      {SquareAnswer(Square(3, 3), kWhite, false, false), "D4, white."},
      {SquareAnswer(Square(2, 4), kWhite, false, true), "C5, white, the computer's last move."},
      // What answers a key or tap that did nothing.
      {NoMoveAnswer(Square(4, 2)), "No move at E3."},
      {EdgeAnswer(), "Edge."},
      {ThinkingAnswer(), "The computer is thinking."},
      {NothingToStepAnswer(true), "Nothing to take back."},
      {NothingToStepAnswer(false), "Nothing to play again."},
      {LevelMenuAnnouncement(true), "Level menu: press 1 to 6."},
      {LevelMenuAnnouncement(false), "Level menu closed."},
      {AboutBoxAnnouncement("1.4.0"),
       "About Korvalo: Korvalo Version 1.4.0. One-player Reversi. Enter closes it."},
      {AboutBoxClosedAnnouncement(), "About box closed."},
  };
  for (const Case& c : cases) EXPECT_EQ(c.said, c.text);
  EXPECT_EQ(Leader(start), kEmpty);
  EXPECT_EQ(Leader(afterD3), kBlack);
  EXPECT_EQ(Leader(afterE3), kWhite);
}

// The computer's choices, given by the test; no move once they run out.
class ScriptedPlayer : public CPlayer {
 public:
  explicit ScriptedPlayer(std::deque<int> moves) : m_moves(std::move(moves)) {}
  // Hands out the squares in the order given, one for a call, and returns 1. With the list empty
  // it returns 0 and leaves column and row unset, which the game takes as the computer having no
  // move.
  int ChooseMove(const CBoard&, int* column, int* row) override {
    if (m_moves.empty()) return 0;
    *column = squares::ColumnOf(m_moves.front());
    *row = squares::RowOf(m_moves.front());
    m_moves.pop_front();
    return 1;
  }

 private:
  std::deque<int> m_moves;
};

// Sets the host before the game and its first frame exist, and takes it away after them.
struct HostInUse {
  explicit HostInUse(IHost* host) { SetHost(host); }
  ~HostInUse() { SetHost(nullptr); }
};

// The order of the members is part of the set-up: C++ constructs them from top to bottom and
// destroys them in reverse. So the seed is set first, the host is in use before game exists, and
// game is gone before the computer it asks for moves and before the host is taken away.
class AnnouncedGameTest : public ::testing::Test {
 protected:
  AnnouncedGameTest() { GameProbe::SetChooser(game, &computer); }

  // Keys as the player presses them.
  void Keys(const std::vector<UINT>& keys) {
    for (UINT key : keys) game.OnKeyDown(key);
  }
  // What was said and played since the last look.
  void ExpectSaid(const std::vector<std::string>& said, const std::vector<HostSound>& sounds,
                  const char* when) {
    // Taking empties the record, so the next check starts from nothing. Speech and sounds are two
    // separate lists: the order within each is tested, but not which sentence came with which
    // sound.
    EXPECT_EQ(host.TakeSaid(), said) << when;
    EXPECT_EQ(host.TakeSounds(), sounds) << when;
  }
  // Writes board and status straight into the game, past the rules of play, then brings the
  // sprites and the shown turn in line with them. Nothing is said or played for this, as the
  // expectation after its use shows.
  void Position(std::string rows, int status) {
    rows.erase(std::remove(rows.begin(), rows.end(), ' '), rows.end());
    GameProbe::SetBoard(game, rows.c_str());
    GameProbe::SetStatus(game, status);
    game.ResetSprites();
    game.RefreshSprites(-1, -1);
    GameProbe::ShowTurnState(game);
  }

  // The comma expression calls Random_Seed and then yields 0, which turns the call into a member
  // initialiser. As the first member it runs before game is constructed.
  const int seeded = (Random_Seed(29), 0);
  CCaptureHost host;
  HostInUse use{&host};
  // C3 after the user's D3, then E3 on the user's PASS.
  ScriptedPlayer computer{{Square(2, 2), Square(4, 2)}};
  CGame game;
  FrameDriver frames{game};
};

using S = HostSound;

TEST_F(AnnouncedGameTest, AScriptedGameIsSaidAndSoundedChangeByChange) {
  ExpectSaid({"New game at level 2."}, {}, "the first game");

  Keys({'S', 'G', 'L', 'I', 'W'});
  ExpectSaid({"Black 2, white 2.", "You may move at D3, C4, F5, E6.", "No move yet.", "Level 2.",
              "Your turn."},
             {S::Refused}, "the player's questions at the start; no last move to repeat");

  // What does nothing is answered: a word and the refusal's sound, said as a refusal.
  game.UserMove(0, 0);
  Keys({VK_BACK});
  game.Redo();
  Keys({'3', '0', 'L'});
  std::vector<SayKind> refusals;
  EXPECT_EQ(host.TakeSaid(&refusals),
            (std::vector<std::string>{"No move at A1.", "Nothing to take back.",
                                      "Nothing to play again.", "N opens the level menu.",
                                      "N opens the level menu.", "No move yet."}))
      << "a square where no move is allowed, no turn, a digit without the menu, no last move";
  EXPECT_EQ(refusals, std::vector<SayKind>(6, SayKind::Refusal));
  EXPECT_EQ(host.TakeSounds(), std::vector<HostSound>(6, S::Refused));
  EXPECT_EQ(GameProbe::MoveCounts(game).level, 2) << "a digit without the menu starts no game";
  Keys({'N', VK_ESCAPE, 'N', '2'});
  ExpectSaid({"Level menu: press 1 to 6.", "Level menu closed.", "Level menu: press 1 to 6.",
              "New game at level 2."},
             {}, "the level menu opened, closed, and a level chosen in it");

  game.UserMove(3, 2);
  game.UserMove(2, 3);  // while the computer is to reply
  // All five answers to the blocked move and these keys read the same, yet only three refusal
  // sounds follow: the wording alone does not tell a refused action from an answered question.
  Keys({'W', 'G', 'P', VK_BACK});
  ExpectSaid(
      {"You played D3, turning D4.", "The computer is thinking.", "The computer is thinking.",
       "The computer is thinking.", "The computer is thinking.", "The computer is thinking."},
      {S::Place, S::Turn, S::Refused, S::Refused, S::Refused}, "the user's move");
  HostGameState state = host.GameState();
  EXPECT_EQ(state.hints, 0u) << "no move for the player while the computer is to reply";
  EXPECT_EQ(state.lastMove, Square(3, 2));
  EXPECT_EQ(state.squares[Square(3, 3)], kBlack);

  // The reply comes only when frames run. C3 encloses D4 with E5, so D4 turns back to white and 4
  // to 1 becomes 3 to 3.
  frames.UntilIdle();
  // Three discs each: the lead is where the player last knew it, so the score is not said.
  ExpectSaid({"The computer played C3, turning D4. Your turn."}, {S::Place, S::Turn},
             "the computer's reply");
  state = host.GameState();
  EXPECT_EQ(state.lastMove, Square(2, 2));
  EXPECT_EQ(state.squares[Square(3, 3)], kWhite);
  EXPECT_EQ(state.hints, GameProbe::SnapshotBoard(game).LegalMoves(kBlack));

  // The cursor goes B3, C3, D3, stays there for the refused Return, then D2 and D1; the third Up
  // finds no row above and leaves it on D1.
  Keys({'L', VK_DOWN, VK_RIGHT, VK_RIGHT, VK_RETURN, VK_UP, VK_UP, VK_UP});
  std::vector<SayKind> kinds;
  EXPECT_EQ(host.TakeSaid(&kinds),
            (std::vector<std::string>{"The computer played C3, turning D4.",
                                      "B3, empty, you may move here.",
                                      "C3, white, the computer's last move.", "D3, black.",
                                      "No move at D3.", "D2, empty.", "D1, empty.", "Edge."}))
      << "the last move again, and the cursor over the board to its edge";
  // The cursor's squares are said as such, so that a host may drop one that waits; so are the
  // answers to what did nothing, which a page reads wherever its focus is.
  EXPECT_EQ(kinds, (std::vector<SayKind>{SayKind::Event, SayKind::Cursor, SayKind::Cursor,
                                         SayKind::Cursor, SayKind::Refusal, SayKind::Cursor,
                                         SayKind::Cursor, SayKind::Refusal}));
  EXPECT_EQ(host.TakeSounds(), (std::vector<HostSound>{S::Refused, S::Refused}));
  EXPECT_EQ(host.GameState().cursor, Square(3, 0));

  // One step covers the player's move and the reply together: 3 to 3 goes back to 2 to 2 and
  // forward again. The replay does not use up the script; E3 is still there for the pass below.
  game.Undo();
  game.Redo();
  ExpectSaid({"Move taken back. Black 2, white 2. Your turn.",
              "Move played again. Black 3, white 3. Your turn."},
             {}, "undo and redo");

  // No frames are run here, for the reply to a pass is already said when the call returns. The
  // score is said because the lead changes, from 3 all to 1 against 6.
  game.PassTurn();
  ExpectSaid({"You pass. The computer played E3, turning D3, E4. Black 1, white 6. Your turn."},
             {S::Pass, S::Place, S::Turn}, "the user's PASS");

  game.NewGame(3);
  ExpectSaid({"New game at level 3."}, {}, "a new game");

  // Black can take B1 and H2; white, alone on B1 and H2, can take nothing.
  Position("XO.....X .......O ........ ........ ........ ........ ........ ........",
           StatusYourTurn);
  // C1 closes the line with A1 and turns B1, making black 4 and white 1. The script is used up, so
  // the computer passes.
  game.UserMove(2, 0);
  frames.UntilIdle();
  ExpectSaid(
      {"You played C1, turning B1.", "The computer passes. Black 4, white 1. Your turn again."},
      {S::Place, S::Turn, S::Pass}, "the computer without a move, black now ahead");
  game.PassTurn();
  ExpectSaid({"The computer has no move."}, {S::Refused},
             "PASS that the computer cannot answer changes nothing: refused");
  // H3 and H1 enclose H2, white's last disc. Black has 4 + 1 + 1 = 6, and with no white disc left
  // neither side can move, so the game ends on an almost empty board.
  game.UserMove(7, 2);
  frames.UntilIdle();
  ExpectSaid({"You played H3, turning H2.", "You won, 6 to 0."}, {S::Place, S::Turn, S::Won},
             "the last move of the game");
  Keys({'W', 'G'});
  ExpectSaid({"You won, 6 to 0.", "You have no move."}, {}, "questions after the end");
}

TEST_F(AnnouncedGameTest, SettingsKeysAreSaidKeptAndObeyed) {
  host.TakeSaid();
  Keys({'M'});
  EXPECT_FALSE(host.KeptSettings().sound);
  game.UserMove(3, 2);
  frames.UntilIdle();
  Keys({'M', 'V', 'H'});
  const HostSettings kept = host.KeptSettings();
  EXPECT_TRUE(kept.sound);
  EXPECT_TRUE(kept.speech);
  EXPECT_TRUE(kept.highContrast);
  EXPECT_TRUE(GameProbe::HighContrast(game));
  // The one sound of this test. The move and reply above were made with sound off; this refusal is
  // heard because the second M turned it on again.
  game.UserMove(0, 0);
  Keys({'V', 'H'});
  EXPECT_FALSE(host.KeptSettings().speech);
  EXPECT_FALSE(GameProbe::HighContrast(game));
  // Sentences reach the host before "Speech on." and after "Speech off." too: the speech setting
  // does not stop the game from handing them over.
  ExpectSaid({"Sound off.", "You played D3, turning D4.",
              "The computer played C3, turning D4. Your turn.", "Sound on.", "Speech on.",
              "High contrast on.", "No move at A1.", "Speech off.", "High contrast off."},
             {S::Refused}, "sound off for a move and back on");
}

// A new run finds the player's settings as they were kept.
TEST(AnnouncedGameStart, TheKeptSettingsComeBackWithTheFirstGame) {
  Random_Seed(31);
  CCaptureHost host;
  HostSettings kept;
  kept.sound = false;
  kept.highContrast = true;
  // The settings have to be in the host before game is constructed, since the game takes them over
  // as it starts.
  host.SetKeptSettings(kept);
  HostInUse use{&host};
  CGame game;
  FrameDriver frames{game};
  EXPECT_TRUE(GameProbe::HighContrast(game));
  // A1 is no legal first move, so this would play the refusal's sound if sound were on; the empty
  // list shows the setting was obeyed.
  game.UserMove(0, 0);
  EXPECT_TRUE(host.TakeSounds().empty()) << "sound stays off";
}

}  // namespace
