// The careful store under everything the game reads from and writes to the player's folders (the
// kept game, the settings, the statistics): files of one folder of the player's own, each read
// without waiting and only when it is a plain file, at most a bounded size of it, and each written
// as a fresh file of its own name, synced and renamed over the old one.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/store/game_store.h"

// The system calls through which the store changes files, so that tests can make any of them fail
// as a full disk or a read-only folder would. Each answers as the POSIX call does (errno set).
struct FileCalls {
  int (*makeFolder)(const char* path, mode_t mode);                     // mkdir
  int (*openAt)(int folder, const char* name, int flags, mode_t mode);  // openat
  ssize_t (*read)(int file, void* data, size_t size);                   // read
  ssize_t (*write)(int file, const void* data, size_t size);            // write
  int (*sync)(int file);                                                // fsync
  int (*close)(int file);                                               // close
  int (*renameAt)(int folder, const char* from, const char* to);        // renameat, one folder
};
const FileCalls& RealFileCalls();

// The folder by the XDG base-directory rules: $VARIABLE/korvalo when the variable (xdgHome) is an
// absolute path, else $HOME/fallback/korvalo (fallback ".local/state", ".config"); empty when HOME
// is not absolute either. Either variable may be null (unset).
std::string XdgFolder(const char* xdgHome, const char* home, const char* fallback);

// What a name of the folder that is a symbolic link may stand for.
enum class FileLinks {
  Refuse,     // nothing: only a plain file at the name itself is read or replaced
  PlayersOwn  // a plain file in another folder of the player's own, as dotfile managers link
              // them: it is read, and replaced, where the link points
};

// The system's words for an errno value.
std::string ErrorText(int error);

class CPlayerFolder {
 public:
  explicit CPlayerFolder(std::string folder, const FileCalls& calls = RealFileCalls());
  ~CPlayerFolder();
  CPlayerFolder(const CPlayerFolder&) = delete;
  CPlayerFolder& operator=(const CPlayerFolder&) = delete;

  // Opens the folder, once: every file is then reached through it, so the folder cannot change
  // under the store between two steps. A missing folder is made (mode 0700, parents too) when
  // create is true; without create it answers false with no failure (nothing was ever kept there).
  // A folder that belongs to another user, or that others may write in, is not used.
  bool Open(bool create);
  // flock() on the file `name` of the folder (made when missing), held as long as this object
  // lives. HeldByAnother when another open of it holds the lock.
  bool Lock(const char* name);
  // Lets go of the lock before this object ends.
  void Unlock();
  // Removes the new files that a run left half written when it died. Only under a Lock: another
  // copy may be writing one of them now.
  void RemoveLeftovers();
  // The same in a folder that no lock guards, for the new files of `name` alone: only those that
  // no one has touched (written, renamed) for `idleSeconds` up to `now` (seconds since the epoch,
  // the file system's clock). A save writes its few bytes, syncs and renames them into place in
  // moments, so a file idle that long was left by a run that died; and should a copy still be
  // writing it after all, it only loses that save (its rename finds no file and it says so):
  // the file it would replace is never touched.
  void RemoveIdleLeftovers(const char* name, long long now, long long idleSeconds);
  // The file `name`, at most `most` + 1 bytes of it, so that a longer one shows as too long and is
  // never read whole. Opened without waiting (a FIFO would wait for a writer) and read only when
  // it is a plain file; whatever else is found is left as it is and Load fails (NotAFile,
  // CannotRead). Nothing when there is no such file, or no folder.
  LoadResult Load(const char* name, std::string* text, std::size_t most,
                  FileLinks links = FileLinks::Refuse);
  // Replaces the file `name` whole: a new file of a name of its own (mode 0600), synced, renamed
  // over the old one, the folder synced. After a failure (false, CannotWrite) the old file is as
  // it was and the new one is gone. Two programs saving at once both succeed, and a reader meets
  // the old file or a new one, never a part.
  bool Save(const char* name, const std::string& text, FileLinks links = FileLinks::Refuse);
  // Renames the file `from` to `to` in the folder, whole whatever its size; place gets the path
  // of `to`. A failure is reported as `problem`.
  bool Rename(const char* from, const char* to, StoreProblem problem, std::string* place);

  std::string PathOf(const char* name) const { return m_folder + "/" + name; }
  const std::string& Path() const { return m_folder; }
  // Why the last call that answered false or Failed failed.
  const StoreFailure& LastFailure() const { return m_failure; }

 private:
  bool MakeFolders();
  std::vector<std::string> NamesStartingWith(const std::string& start) const;
  bool IsPrivate(int folder);
  // The plain file that the link `name` stands for, with links PlayersOwn: the folder it is in
  // and its name there. False, with the failure, when it is no such file.
  bool FollowLink(const char* name, std::string* folder, std::string* file);
  bool Fail(StoreProblem problem, const std::string& place, int error);
  bool Succeed();

  std::string m_folder;
  FileCalls m_calls;
  int m_folderFd = -1;
  int m_lockFd = -1;
  StoreFailure m_failure;
};
