// The careful store over POSIX files. Every file is reached through the folder's descriptor,
// opened once; a file is replaced by writing a new one and renaming it over the old, which the
// kernel does whole.
#include "platform/store/player_folder.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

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

// Numbers the new files of the whole program, so that two stores of one folder never pick the
// same name.
std::atomic<unsigned> g_newFiles{0};

}  // namespace

std::string ErrorText(int error) {
  char buffer[128] = "";
  return ErrorTextOf(strerror_r(error, buffer, sizeof buffer), buffer);
}

const FileCalls& RealFileCalls() {
  static const FileCalls calls = {MakeFolder, OpenAt, Read, Write, Sync, Close, RenameAt};
  return calls;
}

std::string XdgFolder(const char* xdgHome, const char* home, const char* fallback) {
  // A relative path in either is invalid by the rules, and ignored.
  std::string base;
  if (xdgHome != nullptr && xdgHome[0] == '/') {
    base = xdgHome;
  } else if (home != nullptr && home[0] == '/') {
    base = std::string(home) + "/" + fallback;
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

CPlayerFolder::CPlayerFolder(std::string folder, const FileCalls& calls)
    : m_folder(std::move(folder)), m_calls(calls) {}

CPlayerFolder::~CPlayerFolder() {
  if (m_lockFd >= 0) ::close(m_lockFd);
  if (m_folderFd >= 0) ::close(m_folderFd);
}

bool CPlayerFolder::Fail(StoreProblem problem, const std::string& place, int error) {
  m_failure = StoreFailure{problem, place, error != 0 ? ErrorText(error) : std::string()};
  return false;
}

bool CPlayerFolder::Succeed() {
  m_failure = StoreFailure();
  return true;
}

bool CPlayerFolder::MakeFolders() {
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

bool CPlayerFolder::Open(bool create) {
  if (m_folderFd >= 0) return true;
  m_failure = StoreFailure();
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

// The player's files are the player's own: kept in a folder that someone else owns or may write
// in, they could be read, replaced or swapped for something else behind the player's back.
bool CPlayerFolder::IsPrivate(int folder) {
  struct stat status {};
  if (::fstat(folder, &status) != 0) return Fail(StoreProblem::FolderUnusable, m_folder, errno);
  if (status.st_uid != ::geteuid()) return Fail(StoreProblem::FolderNotOwned, m_folder, 0);
  if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    return Fail(StoreProblem::FolderOpenToOthers, m_folder, 0);
  }
  return true;
}

bool CPlayerFolder::Lock(const char* name) {
  if (m_lockFd >= 0) return Succeed();
  if (!Open(true)) return false;
  const std::string path = PathOf(name);
  const int lock =
      m_calls.openAt(m_folderFd, name, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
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
  return Succeed();
}

void CPlayerFolder::Unlock() {
  if (m_lockFd >= 0) ::close(m_lockFd);
  m_lockFd = -1;
}

std::vector<std::string> CPlayerFolder::NamesStartingWith(const std::string& start) const {
  std::vector<std::string> names;
  if (m_folderFd < 0) return names;
  const int listing = ::openat(m_folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return names;
  DIR* folder = ::fdopendir(listing);
  if (folder == nullptr) {
    ::close(listing);
    return names;
  }
  while (const dirent* entry = ::readdir(folder)) {
    if (std::strncmp(entry->d_name, start.c_str(), start.size()) == 0) {
      names.emplace_back(entry->d_name);
    }
  }
  ::closedir(folder);
  return names;
}

void CPlayerFolder::RemoveLeftovers() {
  for (const std::string& name : NamesStartingWith(kNewPrefix)) {
    ::unlinkat(m_folderFd, name.c_str(), 0);
  }
}

void CPlayerFolder::RemoveIdleLeftovers(const char* name, long long now, long long idleSeconds) {
  for (const std::string& leftover : NamesStartingWith(std::string(kNewPrefix) + name + ".")) {
    struct stat status {};
    if (::fstatat(m_folderFd, leftover.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(status.st_mode)) {
      continue;
    }
    // The change time moves with every write and rename, and no one can set it back.
    const long long touched = std::max<long long>(status.st_mtim.tv_sec, status.st_ctim.tv_sec);
    if (now - touched >= idleSeconds) ::unlinkat(m_folderFd, leftover.c_str(), 0);
  }
}

bool CPlayerFolder::FollowLink(const char* name, std::string* folder, std::string* file) {
  const std::string path = PathOf(name);
  std::unique_ptr<char, decltype(&std::free)> target(::realpath(path.c_str(), nullptr), std::free);
  if (target == nullptr) {
    // A link to nothing is a link to no file of the player's.
    if (errno == ENOENT || errno == ELOOP) return Fail(StoreProblem::NotAFile, path, 0);
    return Fail(StoreProblem::CannotRead, path, errno);
  }
  const std::string resolved = target.get();
  const std::string::size_type slash = resolved.rfind('/');
  *folder = slash == 0 ? std::string("/") : resolved.substr(0, slash);
  *file = resolved.substr(slash + 1);
  return true;
}

LoadResult CPlayerFolder::Load(const char* name, std::string* text, size_t most, FileLinks links) {
  text->clear();
  m_failure = StoreFailure();
  if (!Open(false)) {
    return m_failure.problem == StoreProblem::None ? LoadResult::Nothing : LoadResult::Failed;
  }
  const std::string path = PathOf(name);
  // Whatever is not a plain file is never opened: a device may do something when opened.
  struct stat status {};
  if (::fstatat(m_folderFd, name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return LoadResult::Nothing;
    Fail(StoreProblem::CannotRead, path, errno);
    return LoadResult::Failed;
  }
  if (S_ISLNK(status.st_mode) && links == FileLinks::PlayersOwn) {
    // The file the link names is read with the same care, in a folder that must be the player's
    // own too: a link to /dev/zero or into someone else's folder is refused.
    std::string folder;
    std::string file;
    if (!FollowLink(name, &folder, &file)) return LoadResult::Failed;
    CPlayerFolder target(folder, m_calls);
    const LoadResult result = target.Load(file.c_str(), text, most, FileLinks::Refuse);
    if (result == LoadResult::Failed) m_failure = target.LastFailure();
    return result;
  }
  if (!S_ISREG(status.st_mode)) {
    Fail(StoreProblem::NotAFile, path, 0);
    return LoadResult::Failed;
  }
  // It may have been swapped since: the open neither follows a link nor waits, and what it
  // opened is looked at again.
  const int file = m_calls.openAt(m_folderFd, name,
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

bool CPlayerFolder::Save(const char* name, const std::string& text, FileLinks links) {
  if (!Open(true)) return false;
  const std::string target = PathOf(name);
  struct stat status {};
  if (links == FileLinks::PlayersOwn &&
      ::fstatat(m_folderFd, name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(status.st_mode)) {
    // The player's link stays a link: the file it names is replaced, in its own folder, which
    // must be the player's own as well.
    std::string folder;
    std::string file;
    if (!FollowLink(name, &folder, &file)) return Fail(StoreProblem::CannotWrite, target, 0);
    CPlayerFolder linked(folder, m_calls);
    if (!linked.Open(false)) {
      if (linked.LastFailure().problem == StoreProblem::None) {
        return Fail(StoreProblem::CannotWrite, target, ENOENT);
      }
      m_failure = linked.LastFailure();
      return false;
    }
    // Only a plain file is replaced: a link to a device or a folder stays as it is.
    if (::fstatat(linked.m_folderFd, file.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        !S_ISREG(status.st_mode)) {
      return Fail(StoreProblem::NotAFile, target, 0);
    }
    if (linked.Save(file.c_str(), text, FileLinks::Refuse)) return Succeed();
    m_failure = linked.LastFailure();
    return false;
  }
  std::string fresh;
  int file = -1;
  // A name left by an earlier program with the same process id is passed over.
  for (int attempt = 0; file < 0 && attempt < 16; ++attempt) {
    fresh = std::string(kNewPrefix) + name + "." + std::to_string(::getpid()) + "." +
            std::to_string(g_newFiles.fetch_add(1));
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
  if (error == 0 && m_calls.renameAt(m_folderFd, fresh.c_str(), name) != 0) error = errno;
  if (error != 0) {
    // The old file was never touched; the half-made new one goes.
    ::unlinkat(m_folderFd, fresh.c_str(), 0);
    return Fail(StoreProblem::CannotWrite, target, error);
  }
  // The rename lasts through a power cut only once the folder is on the disk.
  if (m_calls.sync(m_folderFd) != 0) return Fail(StoreProblem::CannotWrite, m_folder, errno);
  return Succeed();
}

bool CPlayerFolder::Rename(const char* from, const char* to, StoreProblem problem,
                           std::string* place) {
  *place = PathOf(to);
  if (!Open(false)) {
    // No folder: nothing to rename.
    if (m_failure.problem == StoreProblem::None) Fail(problem, *place, ENOENT);
    return false;
  }
  // A rename moves the file whole, whatever its size, and needs no room on the disk.
  if (m_calls.renameAt(m_folderFd, from, to) != 0) return Fail(problem, *place, errno);
  // Should the folder not reach the disk, a power cut brings back the old name, where the next
  // start finds the file again: nothing is lost either way.
  m_calls.sync(m_folderFd);
  return Succeed();
}
