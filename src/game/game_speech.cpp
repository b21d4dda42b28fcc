// What the game says about itself and the sounds it makes, after every completed change; the
// player's questions (the score, the last move, the legal moves, the level, whose turn) and the
// settings (sound, speech, high contrast), each on a key. The texts come from
// control/announcements.h; the host speaks or shows them and plays the sounds.
#include "control/announcements.h"
#include "control/game_status.h"
#include "game/game.h"
#include "platform/core/translate.h"
#include "rules/move_record.h"

void CGame::AnnounceUserMove(const PlayedMove& move) {
  SayToPlayer(MoveSentence(move));
  Sound(HostSound::Place);
  Sound(HostSound::Turn);
}

void CGame::AnnounceReply(bool found, bool userPassed) {
  const int status = m_status.load();
  const PlayedMove move = found ? m_computerStep.moves[0] : PlayedMove{kWhite, kPass, 0};
  const int leader = Leader(m_board);
  const bool withScore = leader != m_toldLeader.exchange(leader);
  SayToPlayer(ReplyAnnouncement(move, m_board, status, userPassed, withScore));
  if (userPassed || (!found && status == StatusPassed)) Sound(HostSound::Pass);
  if (found) {
    Sound(HostSound::Place);
    Sound(HostSound::Turn);
  }
  SoundOfTheEnd();
}

// A change that is no move (undo, redo): what it was, then how the game stands.
void CGame::AnnounceStanding(const std::string& first) {
  const std::string standing = StandingSentences(m_status.load(), m_board);
  m_toldLeader.store(Leader(m_board));
  SayToPlayer(first.empty() ? standing : first + " " + standing);
}

void CGame::Refuse(const std::string& words) {
  Sound(HostSound::Refused);
  SayToPlayer(words, SayKind::Refusal);
}

void CGame::Sound(HostSound sound) {
  if (m_soundOn.load()) ::PlaySound(sound);
}

void CGame::SoundOfTheEnd() {
  switch (m_status.load()) {
    case StatusYouWon:
      Sound(HostSound::Won);
      break;
    case StatusYouLost:
      Sound(HostSound::Lost);
      break;
    case StatusTie:
      Sound(HostSound::Tie);
      break;
    default:
      break;
  }
}

namespace {
CBoard BoardOf(const HostGameState& state) {
  CBoard board;
  for (int square = 0; square < 64; ++square) {
    board.PlaceDisc(squares::ColumnOf(square), squares::RowOf(square), state.squares[square]);
  }
  return board;
}
}  // namespace

bool CGame::AnswerKey(UINT key) {
  switch (key) {
    case 'M':
      ToggleSound();
      return true;
    case 'V':
      ToggleSetting(&HostSettings::speech, Tr("Speech on."), Tr("Speech off."));
      return true;
    case 'H':
      ToggleSetting(&HostSettings::highContrast, Tr("High contrast on."), Tr("High contrast off."));
      return true;
    case 'S':
    case 'L':
    case 'G':
    case 'I':
    case 'W':
      break;
    default:
      return false;
  }
  SquareSet lastTurned = 0;
  const HostGameState state = ShownState(&lastTurned);
  const CBoard board = BoardOf(state);
  switch (key) {
    case 'S':
      m_toldLeader.store(Leader(board));
      SayToPlayer(ScoreSentence(board));
      break;
    case 'L':
      // Before any move there is nothing to repeat: refused, as a key that does nothing.
      if (state.lastMove < 0) {
        Refuse(LastMoveAnswer(board, state.lastMove, lastTurned));
      } else {
        SayToPlayer(LastMoveAnswer(board, state.lastMove, lastTurned));
      }
      break;
    case 'G':
      SayToPlayer(LegalMovesAnswer(board, state.thinking));
      break;
    case 'I':
      SayToPlayer(LevelAnswer(state.level));
      break;
    default:  // 'W'
      SayToPlayer(TurnSentence(m_status.load(), board));
      break;
  }
  return true;
}

// The squares in the words the cursor finds them in, the score and the levels' names, for the
// board and the controls beside the screen.
void CGame::WordState(HostGameState* state) {
  for (int square = 0; square < 64; ++square) {
    state->squareWords[square] = SquareAnswer(
        square, state->squares[square], (state->hints >> square) & 1, square == state->lastMove);
  }
  state->scoreWords = LevelAnswer(state->level) + " " + ScoreSentence(BoardOf(*state));
  state->scoreLine = ScoreLine(state->level, state->black, state->white);
  for (int level = 1; level <= 6; ++level) state->levelNames[level - 1] = LevelName(level);
}

void CGame::ToggleSound() {
  ToggleSetting(&HostSettings::sound, Tr("Sound on."), Tr("Sound off."));
}

// What was asked cannot be done now: the refusal's sound, then what the player may do, as the
// screen shows it: the squares with a move, "You have no move." or "The computer is thinking.".
// A setting turned on is said after the host knows it, one turned off before, so that turning
// speech off is still heard.
void CGame::ToggleSetting(bool HostSettings::*setting, const char* on, const char* off) {
  m_settings.*setting = !(m_settings.*setting);
  const bool now = m_settings.*setting;
  m_soundOn.store(m_settings.sound);
  m_speechOn.store(m_settings.speech);
  m_highContrast.store(m_settings.highContrast);
  if (!now) SayToPlayer(off);
  ::SaveSettings(m_settings);
  ShowPanelNow();
  if (now) SayToPlayer(on);
}
