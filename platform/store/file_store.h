// The desktop's store: the game is kept as the text file `game` in the folder of the user's state
// ($XDG_STATE_HOME/korvalo, or ~/.local/state/korvalo), replaced whole by writing a new file
// beside it and renaming it over the old one (the careful store, platform/store/player_folder.h).
#pragma once

#include <string>

#include "platform/store/game_store.h"
#include "platform/store/player_folder.h"

// The folder for kept games by the XDG base-directory rules: $XDG_STATE_HOME/korvalo when that
// is an absolute path, else $HOME/.local/state/korvalo; empty when HOME is not absolute either.
// Either argument may be null (unset).
std::string KeptGameFolder(const char* stateHome, const char* home);

class CFileGameStore : public IGameStore {
 public:
  // The folder from the environment (KeptGameFolder).
  CFileGameStore();
  explicit CFileGameStore(std::string folder, const FileCalls& calls = RealFileCalls());
  CFileGameStore(const CFileGameStore&) = delete;
  CFileGameStore& operator=(const CFileGameStore&) = delete;

  // The lock is flock() on the file `lock`, held open as long as the store lives; the folder is
  // made (mode 0700, parents too) when it is missing. A folder that belongs to another user, or
  // that others may write in, is not used. Claiming also removes the new files a previous run
  // left half written when it died.
  bool Claim() override;
  // Opens `game` without following a link and without waiting (a FIFO would wait for a writer),
  // and reads it only when it is a plain file.
  LoadResult Load(std::string* text, size_t most) override;
  // Writes a new file (mode 0600), syncs it, renames it over `game` and syncs the folder.
  bool Save(const std::string& text) override;
  // Renames `game` to `game.bad`.
  bool SetAside(std::string* place) override;
  // Once the keeper has written its last record, at the program's end: the next start may keep
  // its game at once, whatever else this program still waits for.
  void Release() { m_folder.Unlock(); }
  const StoreFailure& LastFailure() const override { return m_folder.LastFailure(); }
  const std::string& Folder() const { return m_folder.Path(); }

 private:
  CPlayerFolder m_folder;
};

// The desktop's store of the player's statistics: the file `statistics` of the same state folder
// through the same careful store, set aside as `statistics.bad`. Its own lock, `statistics.lock`,
// lets one copy of the game at a time count games.
class CFileStatisticsStore : public IGameStore {
 public:
  CFileStatisticsStore();
  explicit CFileStatisticsStore(std::string folder, const FileCalls& calls = RealFileCalls());
  CFileStatisticsStore(const CFileStatisticsStore&) = delete;
  CFileStatisticsStore& operator=(const CFileStatisticsStore&) = delete;

  bool Claim() override;
  LoadResult Load(std::string* text, size_t most) override;
  bool Save(const std::string& text) override;
  bool SetAside(std::string* place) override;
  const StoreFailure& LastFailure() const override { return m_folder.LastFailure(); }

 private:
  CPlayerFolder m_folder;
};
