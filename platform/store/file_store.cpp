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

// Reads what a read would, again after a signal.
ssize_t ReadSome(int file, char* data, size_t size) {
  for (;;) {
    const ssize_t got = ::read(file, data, size);
    if (got >= 0 || errno != EINTR) return got;
  }
}

}  // namespace

const FileCalls& RealFileCalls() {
  static const FileCalls calls = {MakeFolder, OpenAt, Write, Sync, Close, RenameAt};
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

bool CFileGameStore::Fail(const std::string& what, int error) {
  m_error = error != 0 ? what + ": " + ErrorText(error) : what;
  return false;
}

bool CFileGameStore::MakeFolders() {
  // The missing folders on the way, innermost first; each is made private to the user, as the
  // rules ask. Those that exist are left as they are.
  std::vector<std::string> missing;
  for (std::string path = m_folder; path.size() > 1; path.resize(path.rfind('/'))) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) break;
    if (errno != ENOENT) return Fail("cannot reach the folder " + path, errno);
    missing.push_back(path);
  }
  for (auto path = missing.rbegin(); path != missing.rend(); ++path) {
    if (m_calls.makeFolder(path->c_str(), 0700) != 0 && errno != EEXIST) {
      return Fail("cannot make the folder " + *path, errno);
    }
  }
  return true;
}

bool CFileGameStore::OpenFolder(bool create) {
  if (m_folderFd >= 0) return true;
  if (m_folder.empty()) {
    return Fail("no folder to keep games in: neither XDG_STATE_HOME nor HOME is an absolute path",
                0);
  }
  int folder = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0 && errno == ENOENT) {
    if (!create) return false;  // nothing was ever kept here
    if (!MakeFolders()) return false;
    folder = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  }
  if (folder < 0) return Fail("cannot open the folder " + m_folder, errno);
  m_folderFd = folder;
  return true;
}

ClaimResult CFileGameStore::Claim() {
  if (m_lockFd >= 0) return ClaimResult::Claimed;
  if (!OpenFolder(true)) return ClaimResult::Unusable;
  const int lock =
      m_calls.openAt(m_folderFd, kLockFile, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (lock < 0) {
    Fail("cannot open " + m_folder + "/" + kLockFile, errno);
    return ClaimResult::Unusable;
  }
  // flock() locks belong to the open file: another open of the same file, even in this process,
  // is refused, and the lock goes when the program ends, however it ends.
  if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(lock);
    if (error == EWOULDBLOCK) {
      m_error = "another copy of the game keeps its game in " + m_folder;
      return ClaimResult::HeldByAnother;
    }
    Fail("cannot lock " + m_folder + "/" + kLockFile, error);
    return ClaimResult::Unusable;
  }
  m_lockFd = lock;
  RemoveLeftovers();
  m_error.clear();
  return ClaimResult::Claimed;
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

bool CFileGameStore::Load(std::string* text) {
  text->clear();
  m_error.clear();
  if (!OpenFolder(false)) return false;
  const std::string path = m_folder + "/" + kGameFile;
  const int file = ::openat(m_folderFd, kGameFile, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (file < 0) return errno == ENOENT ? false : Fail("cannot open " + path, errno);
  char buffer[kMaxKeptGameBytes + 1];
  size_t size = 0;
  int error = 0;
  while (size < sizeof buffer) {
    const ssize_t got = ReadSome(file, buffer + size, sizeof buffer - size);
    if (got < 0) error = errno;
    if (got <= 0) break;
    size += static_cast<size_t>(got);
  }
  ::close(file);
  if (error != 0) return Fail("cannot read " + path, error);
  text->assign(buffer, size);
  return true;
}

bool CFileGameStore::ReplaceFile(const char* name, const std::string& text) {
  if (text.size() > kMaxKeptGameBytes) {
    return Fail("a record of " + std::to_string(text.size()) + " bytes is longer than " +
                    std::to_string(kMaxKeptGameBytes),
                0);
  }
  if (!OpenFolder(true)) return false;
  const std::string target = m_folder + "/" + name;
  std::string fresh;
  int file = -1;
  // A name left by an earlier program with the same process id is passed over.
  for (int attempt = 0; file < 0 && attempt < 16; ++attempt) {
    fresh = std::string(kNewPrefix) + name + "." + std::to_string(::getpid()) + "." +
            std::to_string(m_newFiles++);
    file = m_calls.openAt(m_folderFd, fresh.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (file < 0 && errno != EEXIST) break;
  }
  if (file < 0) return Fail("cannot make a new file in " + m_folder, errno);

  int error = 0;
  std::string step = "cannot write " + target;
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
  if (error == 0 && m_calls.renameAt(m_folderFd, fresh.c_str(), name) != 0) {
    error = errno;
    step = "cannot replace " + target;
  }
  if (error != 0) {
    // The old record was never touched; the half-made new one goes.
    ::unlinkat(m_folderFd, fresh.c_str(), 0);
    return Fail(step, error);
  }
  // The rename lasts through a power cut only once the folder is on the disk.
  if (m_calls.sync(m_folderFd) != 0) return Fail("cannot sync the folder " + m_folder, errno);
  m_error.clear();
  return true;
}

bool CFileGameStore::Save(const std::string& text) { return ReplaceFile(kGameFile, text); }

bool CFileGameStore::SetAside(const std::string& text) { return ReplaceFile(kSetAsideFile, text); }

bool CFileGameStore::Forget() {
  m_error.clear();
  if (!OpenFolder(false)) return m_error.empty();  // no folder: nothing was kept
  if (::unlinkat(m_folderFd, kGameFile, 0) != 0) {
    return errno == ENOENT || Fail("cannot remove " + m_folder + "/" + kGameFile, errno);
  }
  if (m_calls.sync(m_folderFd) != 0) return Fail("cannot sync the folder " + m_folder, errno);
  return true;
}
