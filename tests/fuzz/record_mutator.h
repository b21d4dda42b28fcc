// Seeded random mutations of valid records (game records and move records, spaced and written
// together): bytes flipped, inserted and deleted, pieces of two records spliced, pieces copied.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

class RecordMutator {
 public:
  explicit RecordMutator(std::uint32_t seed);
  // A seed record with none to three mutations: now and then a valid record itself.
  std::string Next();

 private:
  int Below(int bound);
  char RandomByte();
  void Mutate(std::string* text);

  std::mt19937 m_random;
  std::vector<std::string> m_seeds;
};
