// The seam to where the game in progress is kept between runs: a folder of the desktop's state,
// or the browser's site storage. The game keeps its record through CGameKeeper
// (platform/store/game_keeper.h), which calls a store from one thread at a time.
#pragma once

#include <cstddef>
#include <string>

// The longest record a store keeps. Load reads one byte more, so that a longer one is seen as too
// long by whoever reads it, and never read whole.
constexpr size_t kMaxKeptGameBytes = 4096;

enum class ClaimResult {
  Claimed,        // this copy of the game keeps its game
  HeldByAnother,  // another copy running now keeps its own: this one keeps nothing
  Unusable,       // there is nowhere to keep a game (LastError says why)
};

class IGameStore {
 public:
  virtual ~IGameStore() = default;
  // Takes the one lock that lets a single copy of the game keep its game. The lock dies with the
  // program, however it ends.
  virtual ClaimResult Claim() = 0;
  // The kept record, at most kMaxKeptGameBytes + 1 bytes of it. False when no game is kept (and
  // LastError is empty) or it cannot be read (LastError says why).
  virtual bool Load(std::string* text) = 0;
  // Replaces the kept record whole: after a failure (false, LastError says why) or a crash at any
  // instant, the store holds the previous record or the new one, never a part.
  virtual bool Save(const std::string& text) = 0;
  // Removes the kept record: the player ended the game.
  virtual bool Forget() = 0;
  // Keeps a record the game refused to bring back where someone can look at it, replacing the
  // one set aside before.
  virtual bool SetAside(const std::string& text) = 0;
  // Why the last call that answered false or Unusable failed, in a few words naming the place.
  virtual const std::string& LastError() const = 0;
  // Where games are kept, for people (a folder's path); empty when nowhere.
  virtual std::string Where() const = 0;
};

// The store the game keeps its game in: set once at start-up (or by a test), read from any
// thread; null keeps no game.
void SetGameStore(IGameStore* store);
IGameStore* GetGameStore();
