// The desktop's store over POSIX files. Every file is reached through the folder's descriptor,
// opened once, so the folder cannot change under the store between two steps; a record is
// replaced by writing a new file and renaming it over the old, which the kernel does whole.
#include "platform/store/file_store.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr char kGameFile[] = "game";
constexpr char kSetAsideFile[] = "game.bad";
constexpr char kLockFile[] = "lock";
// New files are named with this prefix until they are renamed into place; one left behind was
// being written when its program died.
constexpr char kNewPrefix[] = ".new-";

int MakeFolder(const char* path, mode_t mode) { return ::mkdir(path, mode); }
int OpenAt(int folder, const char* name, int flags, mode_t mode) {
  return ::openat(folder, name, flags, mode);
}
ssize_t Read(int file, void* data, size_t size) { return ::read(file, data, size); }
ssize_t Write(int file, const void* data, size_t size) { return ::write(file, data, size); }
int Sync(int file) { return ::fsync(file); }
int Close(int file) { return ::close(file); }
int RenameAt(int folder, const char* from, const char* to) {
  return ::renameat(folder, from, folder, to);
}

// strerror_r comes in two kinds; whichever the C library has, the text is the same.
[[maybe_unused]] const char* ErrorTextOf(int /*xsiResult*/, const char* buffer) { return buffer; }
[[maybe_unused]] const char* ErrorTextOf(const char* gnuResult, const char* /*buffer*/) {
  return gnuResult;
}
std::string ErrorText(int error) {
  char buffer[128] = "";
  return ErrorTextOf(strerror_r(error, buffer, sizeof buffer), buffer);
}

}  // namespace

const FileCalls& RealFileCalls() {
  static const FileCalls calls = {MakeFolder, OpenAt, Read, Write, Sync, Close, RenameAt};
  return calls;
}

std::string KeptGameFolder(const char* stateHome, const char* home) {
  // A relative path in either is invalid by the rules, and ignored.
  std::string base;
  if (stateHome != nullptr && stateHome[0] == '/') {
    base = stateHome;
  } else if (home != nullptr && home[0] == '/') {
    base = std::string(home) + "/.local/state";
  } else {
    return std::string();
  }
  // One slash between the parts, whatever the variables end with.
  std::string folder;
  for (char c : base + "/korvalo") {
    if (c != '/' || folder.empty() || folder.back() != '/') folder.push_back(c);
  }
  return folder;
}

CFileGameStore::CFileGameStore()
    : CFileGameStore(KeptGameFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"))) {}

CFileGameStore::CFileGameStore(std::string folder, const FileCalls& calls)
    : m_folder(std::move(folder)), m_calls(calls) {}

CFileGameStore::~CFileGameStore() {
  if (m_lockFd >= 0) ::close(m_lockFd);
  if (m_folderFd >= 0) ::close(m_folderFd);
}

bool CFileGameStore::Fail(StoreProblem problem, const std::string& place, int error) {
  m_failure = StoreFailure{problem, place, error != 0 ? ErrorText(error) : std::string()};
  return false;
}

bool CFileGameStore::Succeed() {
  m_failure = StoreFailure();
  return true;
}

bool CFileGameStore::MakeFolders() {
  // The missing folders on the way, innermost first; each is made private to the user, as the
  // rules ask. Those that exist are left as they are.
  std::vector<std::string> missing;
  for (std::string path = m_folder; path.size() > 1; path.resize(path.rfind('/'))) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) break;
    if (errno != ENOENT) return Fail(StoreProblem::FolderUnusable, path, errno);
    missing.push_back(path);
  }
  for (auto path = missing.rbegin(); path != missing.rend(); ++path) {
    if (m_calls.makeFolder(path->c_str(), 0700) != 0 && errno != EEXIST) {
      return Fail(StoreProblem::FolderUnusable, *path, errno);
    }
  }
  return true;
}

bool CFileGameStore::OpenFolder(bool create) {
  if (m_folderFd >= 0) return true;
  if (m_folder.empty()) return Fail(StoreProblem::NoFolder, std::string(), 0);
  int folder = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0 && errno == ENOENT) {
    if (!create) return false;  // nothing was ever kept here
    if (!MakeFolders()) return false;
    folder = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  }
  if (folder < 0) return Fail(StoreProblem::FolderUnusable, m_folder, errno);
  if (!IsPrivate(folder)) {
    ::close(folder);
    return false;
  }
  m_folderFd = folder;
  return true;
}

// The game is the player's own: kept in a folder that someone else owns or may write in, it
// could be read, replaced or swapped for something else behind the player's back.
bool CFileGameStore::IsPrivate(int folder) {
  struct stat status {};
  if (::fstat(folder, &status) != 0) return Fail(StoreProblem::FolderUnusable, m_folder, errno);
  if (status.st_uid != ::geteuid()) return Fail(StoreProblem::FolderNotOwned, m_folder, 0);
  if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    return Fail(StoreProblem::FolderOpenToOthers, m_folder, 0);
  }
  return true;
}

bool CFileGameStore::Claim() {
  if (m_lockFd >= 0) return Succeed();
  if (!OpenFolder(true)) return false;
  const std::string path = m_folder + "/" + kLockFile;
  const int lock =
      m_calls.openAt(m_folderFd, kLockFile, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (lock < 0) return Fail(StoreProblem::FolderUnusable, path, errno);
  // flock() locks belong to the open file: another open of the same file, even in this process,
  // is refused, and the lock goes when the program ends, however it ends.
  if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(lock);
    if (error == EWOULDBLOCK) return Fail(StoreProblem::HeldByAnother, m_folder, 0);
    return Fail(StoreProblem::FolderUnusable, path, error);
  }
  m_lockFd = lock;
  RemoveLeftovers();
  return Succeed();
}

void CFileGameStore::RemoveLeftovers() {
  const int listing = ::openat(m_folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return;
  DIR* folder = ::fdopendir(listing);
  if (folder == nullptr) {
    ::close(listing);
    return;
  }
  std::vector<std::string> leftovers;
  while (const dirent* entry = ::readdir(folder)) {
    if (std::strncmp(entry->d_name, kNewPrefix, sizeof kNewPrefix - 1) == 0) {
      leftovers.emplace_back(entry->d_name);
    }
  }
  ::closedir(folder);
  for (const std::string& name : leftovers) ::unlinkat(m_folderFd, name.c_str(), 0);
}

LoadResult CFileGameStore::Load(std::string* text, size_t most) {
  text->clear();
  m_failure = StoreFailure();
  if (!OpenFolder(false)) {
    return m_failure.problem == StoreProblem::None ? LoadResult::Nothing : LoadResult::Failed;
  }
  const std::string path = m_folder + "/" + kGameFile;
  // Whatever is not a plain file is never opened: a device may do something when opened.
  struct stat status {};
  if (::fstatat(m_folderFd, kGameFile, &status, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return LoadResult::Nothing;
    Fail(StoreProblem::CannotRead, path, errno);
    return LoadResult::Failed;
  }
  if (!S_ISREG(status.st_mode)) {
    Fail(StoreProblem::NotAFile, path, 0);
    return LoadResult::Failed;
  }
  // It may have been swapped since: the open neither follows a link nor waits, and what it
  // opened is looked at again.
  const int file = m_calls.openAt(m_folderFd, kGameFile,
                                  O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0);
  if (file < 0) {
    if (errno == ENOENT) return LoadResult::Nothing;
    Fail(errno == ELOOP ? StoreProblem::NotAFile : StoreProblem::CannotRead, path,
         errno == ELOOP ? 0 : errno);
    return LoadResult::Failed;
  }
  if (::fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(file);
    Fail(StoreProblem::NotAFile, path, 0);
    return LoadResult::Failed;
  }
  std::string buffer(most + 1, '\0');
  size_t size = 0;
  int error = 0;
  while (size < buffer.size()) {
    const ssize_t got = m_calls.read(file, &buffer[size], buffer.size() - size);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) error = errno;
    if (got <= 0) break;
    size += static_cast<size_t>(got);
  }
  ::close(file);
  if (error != 0) {
    Fail(StoreProblem::CannotRead, path, error);
    return LoadResult::Failed;
  }
  text->assign(buffer, 0, size);
  return LoadResult::Found;
}

bool CFileGameStore::Save(const std::string& text) {
  if (!OpenFolder(true)) return false;
  const std::string target = m_folder + "/" + kGameFile;
  std::string fresh;
  int file = -1;
  // A name left by an earlier program with the same process id is passed over.
  for (int attempt = 0; file < 0 && attempt < 16; ++attempt) {
    fresh = std::string(kNewPrefix) + kGameFile + "." + std::to_string(::getpid()) + "." +
            std::to_string(m_newFiles++);
    file = m_calls.openAt(m_folderFd, fresh.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (file < 0 && errno != EEXIST) break;
  }
  if (file < 0) return Fail(StoreProblem::CannotWrite, m_folder, errno);

  int error = 0;
  for (size_t done = 0; done < text.size() && error == 0;) {
    const ssize_t wrote = m_calls.write(file, text.data() + done, text.size() - done);
    if (wrote > 0) {
      done += static_cast<size_t>(wrote);
    } else if (wrote < 0 && errno != EINTR) {
      error = errno;
    } else if (wrote == 0) {
      error = EIO;  // a write that takes nothing would never end
    }
  }
  if (error == 0 && m_calls.sync(file) != 0) error = errno;
  if (m_calls.close(file) != 0 && error == 0) error = errno;
  if (error == 0 && m_calls.renameAt(m_folderFd, fresh.c_str(), kGameFile) != 0) error = errno;
  if (error != 0) {
    // The old record was never touched; the half-made new one goes.
    ::unlinkat(m_folderFd, fresh.c_str(), 0);
    return Fail(StoreProblem::CannotWrite, target, error);
  }
  // The rename lasts through a power cut only once the folder is on the disk.
  if (m_calls.sync(m_folderFd) != 0) return Fail(StoreProblem::CannotWrite, m_folder, errno);
  return Succeed();
}

bool CFileGameStore::SetAside(std::string* place) {
  *place = m_folder + "/" + kSetAsideFile;
  if (!OpenFolder(false)) {
    // No folder: no record to set aside.
    if (m_failure.problem == StoreProblem::None) Fail(StoreProblem::CannotSetAside, *place, ENOENT);
    return false;
  }
  // A rename moves the record whole, whatever its size, and needs no room on the disk.
  if (m_calls.renameAt(m_folderFd, kGameFile, kSetAsideFile) != 0) {
    return Fail(StoreProblem::CannotSetAside, *place, errno);
  }
  // Should the folder not reach the disk, a power cut brings back the refused record in its old
  // place, where the next start refuses it again: nothing is lost either way.
  m_calls.sync(m_folderFd);
  return Succeed();
}
