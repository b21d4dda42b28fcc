// The seam to where the game in progress is kept between runs: a folder of the desktop's state,
// or the browser's site storage. The game keeps its record through CGameKeeper
// (platform/store/game_keeper.h), which calls a store from one thread at a time.
#pragma once

#include <cstddef>
#include <string>

// What kept a store from doing what it was asked. The store names the problem and the place; the
// game words it for the player (control/keeping_messages.h).
enum class StoreProblem {
  None,
  // Claiming: nowhere to keep games, or not a place of the player's own.
  NoFolder,            // neither XDG_STATE_HOME nor HOME is an absolute path
  FolderUnusable,      // the folder or its lock cannot be made, opened or locked
  FolderNotOwned,      // the folder belongs to another user
  FolderOpenToOthers,  // others (its group or everyone) may write in the folder
  HeldByAnother,       // another copy of the game keeps its game there now
  StorageBlocked,      // the browser blocks the site's storage
  NoWebLocks,          // the browser cannot tell whether another page keeps its game
  NoLock,              // the browser refused the request for the lock
  NoClaimAnswer,       // the browser did not answer the request for the lock in time
  PageCannotKeep,      // the page has no way to keep games, or its call failed
  NoWriter,            // the keeper's writer thread cannot be started
  // Loading: what is kept cannot be used, and is left as it is.
  NotAFile,    // something other than a plain file is where the record belongs
  CannotRead,  // the record cannot be opened or read
  // Saving.
  CannotWrite,   // the new record cannot be written, synced or put in place
  NoLongerHeld,  // the page let go of the lock
  // Setting a refused record aside.
  CannotSetAside,
};

// A problem, the place it concerns (a file's or a folder's path, a key of the site's storage;
// empty when none) and the system's own words for its cause (empty when it has none).
struct StoreFailure {
  StoreProblem problem = StoreProblem::None;
  std::string place;
  std::string cause;
};

// What Load found.
enum class LoadResult {
  Found,    // a record, maybe too long to use
  Nothing,  // no game is kept: a fresh place
  Failed,   // something is kept but cannot be read (LastFailure says what)
};

class IGameStore {
 public:
  virtual ~IGameStore() = default;
  // Takes the one lock that lets a single copy of the game keep its game. The lock dies with the
  // program, however it ends. False when another copy holds it or there is nowhere of the
  // player's own to keep a game (LastFailure says which).
  virtual bool Claim() = 0;
  // The kept record, at most `most` + 1 bytes of it, so that a longer one shows as too long and is
  // never read whole. Only a plain file (a text of the site's storage) is read: whatever else is
  // found is left untouched and Load fails.
  virtual LoadResult Load(std::string* text, std::size_t most) = 0;
  // Replaces the kept record whole: after a failure (false) or a crash at any instant, the store
  // holds the previous record or the new one, never a part.
  virtual bool Save(const std::string& text) = 0;
  // Moves the kept record, whole whatever its size, to where someone can look at it, replacing
  // the one set aside before; no record is kept afterwards. *place says where to (a file's path,
  // a key of the site's storage). After a failure (false) the kept record is as it was.
  virtual bool SetAside(std::string* place) = 0;
  // Why the last call that answered false or Failed failed.
  virtual const StoreFailure& LastFailure() const = 0;
};

// The store the game keeps its game in: set once at start-up (or by a test), read from any
// thread; null keeps no game.
void SetGameStore(IGameStore* store);
IGameStore* GetGameStore();
// The store the player's statistics are kept in, the same way; null keeps none.
void SetStatisticsStore(IGameStore* store);
IGameStore* GetStatisticsStore();
