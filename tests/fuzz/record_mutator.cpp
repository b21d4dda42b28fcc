// Seeded random mutations of valid records.
#include "fuzz/record_mutator.h"

#include "control/game_record.h"
#include "support/random_game.h"

RecordMutator::RecordMutator(std::uint32_t seed) : m_random(seed) {
  for (int trial = 0; trial < 40; ++trial) {
    GameRecord record;
    record.level = 1 + trial % 6;
    const RandomGame game =
        PlayRandomGame(m_random, trial % 2 ? 200 : Below(30), trial % 3 ? 0 : 20);
    record.moves = game.moves;
    record.undone = Below(CountTurns(record.moves) + 1);
    // A user's move the computer has not answered yet cannot be undone.
    if (game.moves.size() % 2 == 1 && !GameHasEnded(game.positions.back())) record.undone = 0;
    m_seeds.push_back(FormatGameRecord(record));
    const std::string moves = FormatMoves(record.moves);
    m_seeds.push_back(moves);
    std::string together;
    for (char c : moves) {
      if (c != ' ') together += c;
    }
    m_seeds.push_back(together);
  }
}

std::string RecordMutator::Next() {
  std::string text = m_seeds[Below(static_cast<int>(m_seeds.size()))];
  const int mutations = Below(4);  // none now and then: the valid records themselves
  for (int i = 0; i < mutations; ++i) Mutate(&text);
  return text;
}

int RecordMutator::Below(int bound) {
  return bound <= 0 ? 0 : static_cast<int>(m_random() % bound);
}

char RecordMutator::RandomByte() {
  // Mostly the records' own characters, so that mutants get past the first checks.
  static const char kAlphabet[] = "abcdefgh12345678-- \n\nkorvalo-game levelmovesundone end 0";
  if (Below(4) == 0) return static_cast<char>(Below(256));
  return kAlphabet[Below(static_cast<int>(sizeof kAlphabet) - 1)];
}

void RecordMutator::Mutate(std::string* text) {
  const int size = static_cast<int>(text->size());
  const int at = Below(size + 1);
  switch (Below(6)) {
    case 0:  // flip a bit
      if (size > 0) (*text)[at % size] ^= static_cast<char>(1 << Below(8));
      break;
    case 1:  // replace a byte
      if (size > 0) (*text)[at % size] = RandomByte();
      break;
    case 2:  // insert bytes
      for (int n = 1 + Below(4); n > 0; --n) text->insert(text->begin() + at, RandomByte());
      break;
    case 3:  // delete bytes
      text->erase(at, 1 + Below(8));
      break;
    case 4: {  // splice: this record's start, another's end
      const std::string& other = m_seeds[Below(static_cast<int>(m_seeds.size()))];
      *text = text->substr(0, at) + other.substr(Below(static_cast<int>(other.size()) + 1));
      break;
    }
    default: {  // copy a piece of the record elsewhere in it
      const std::string piece = text->substr(at, 1 + Below(12));
      text->insert(Below(size + 1), piece);
      break;
    }
  }
}
