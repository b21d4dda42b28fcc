// The property behind the kept game's fuzzing: whatever record the reader takes, the game that
// comes back from it, played on, shows the truth and keeps records that the next start takes.
#pragma once

#include <cstdint>
#include <string>

// Starts a game with `record` kept (with a store in memory), then plays `actions` seeded random
// actions on it: taps on squares (mostly legal ones), PASS, undo and redo, each played out until
// the game is at rest. After the start and after each action: the screen agrees with the board,
// no reply is left pending and "Thinking..." is not shown, every disc but the first four has a
// move that made it, and the record kept is one the next start reads. Returns the first failure,
// with the actions that led to it; empty when every check held.
std::string CheckKeptGamePlaysOn(const std::string& record, std::uint32_t seed, int actions);
