// The desktop's store of the game in progress: the file `game` of the state folder, through the
// careful store.
#include "platform/store/file_store.h"

#include <cstdlib>

namespace {
// Both stores work in the same folder, so these six names must stay distinct. With a lock each, a
// copy of the program can hold the statistics while another holds the game.
constexpr char kGameFile[] = "game";
constexpr char kSetAsideFile[] = "game.bad";
constexpr char kLockFile[] = "lock";
constexpr char kStatisticsFile[] = "statistics";
constexpr char kStatisticsSetAside[] = "statistics.bad";
constexpr char kStatisticsLock[] = "statistics.lock";
}  // namespace

std::string KeptGameFolder(const char* stateHome, const char* home) {
  return XdgFolder(stateHome, home, ".local/state");
}

// getenv gives null for an unset variable, which KeptGameFolder accepts.
CFileGameStore::CFileGameStore()
    : CFileGameStore(KeptGameFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"))) {}

CFileGameStore::CFileGameStore(std::string folder, const FileCalls& calls)
    : m_folder(std::move(folder), calls) {}

bool CFileGameStore::Claim() {
  // The lock comes first: without it, the leftovers could be files that another running copy is
  // still writing.
  if (!m_folder.Lock(kLockFile)) return false;
  m_folder.RemoveLeftovers();
  return true;
}

LoadResult CFileGameStore::Load(std::string* text, size_t most) {
  return m_folder.Load(kGameFile, text, most);
}

bool CFileGameStore::Save(const std::string& text) { return m_folder.Save(kGameFile, text); }

bool CFileGameStore::SetAside(std::string* place) {
  // The problem passed here is the one to report if the rename fails; CGameKeeper then stops
  // keeping, so that `game` is not overwritten.
  return m_folder.Rename(kGameFile, kSetAsideFile, StoreProblem::CannotSetAside, place);
}

CFileStatisticsStore::CFileStatisticsStore()
    : CFileStatisticsStore(KeptGameFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"))) {}

CFileStatisticsStore::CFileStatisticsStore(std::string folder, const FileCalls& calls)
    : m_folder(std::move(folder), calls) {}

// The game's store removes the half-written files a run left, under the game's lock.
bool CFileStatisticsStore::Claim() { return m_folder.Lock(kStatisticsLock); }

LoadResult CFileStatisticsStore::Load(std::string* text, size_t most) {
  return m_folder.Load(kStatisticsFile, text, most);
}

// On false the cause stays in m_folder, where CGameKeeper fetches it through LastFailure before
// anyone else may use the store.
bool CFileStatisticsStore::Save(const std::string& text) {
  return m_folder.Save(kStatisticsFile, text);
}

bool CFileStatisticsStore::SetAside(std::string* place) {
  return m_folder.Rename(kStatisticsFile, kStatisticsSetAside, StoreProblem::CannotSetAside, place);
}
