// Temporary folders: mkdtemp under $TMPDIR (or /tmp), removed depth first without following
// links.
#include "support/temp_folder.h"

#include <dirent.h>
#include <ftw.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {
// A nonzero result ends nftw's walk, so the first entry that cannot be removed leaves the rest in
// place.
int RemoveOne(const char* path, const struct stat*, int, struct FTW*) { return ::remove(path); }
}  // namespace

TempFolder::TempFolder() {
  const char* base = std::getenv("TMPDIR");
  // A relative or empty TMPDIR falls back to /tmp. The string must be writable, because mkdtemp
  // puts the name it made over the X's.
  std::string pattern =
      std::string(base != nullptr && base[0] == '/' ? base : "/tmp") + "/korvalo-test-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) {
    ::perror("korvalo tests: cannot make a temporary folder");
    std::abort();
  }
  m_path = pattern;
}

// FTW_DEPTH hands over a folder after its contents, when remove can succeed on it; FTW_PHYS hands
// over a link itself.
TempFolder::~TempFolder() { ::nftw(m_path.c_str(), RemoveOne, 16, FTW_DEPTH | FTW_PHYS); }

std::vector<std::string> TempFolder::Names(const std::string& folder) const {
  std::vector<std::string> names;
  DIR* listing = ::opendir(folder.empty() ? m_path.c_str() : (m_path + "/" + folder).c_str());
  if (listing == nullptr) return names;
  while (const dirent* entry = ::readdir(listing)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
      names.emplace_back(entry->d_name);
    }
  }
  ::closedir(listing);
  // readdir promises no order, so tests can compare the list only once it is sorted.
  std::sort(names.begin(), names.end());
  return names;
}

bool ReadWholeFile(const std::string& path, std::string* text) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream content;
  // An empty file sets the fail bit on content, not on file; the result is then an empty text and
  // true.
  content << file.rdbuf();
  *text = content.str();
  return true;
}

bool WriteWholeFile(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  return static_cast<bool>(file);
}

std::map<std::string, std::string> FolderContents(const std::string& folder) {
  std::map<std::string, std::string> contents;
  DIR* listing = ::opendir(folder.c_str());
  if (listing == nullptr) return contents;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = folder + "/" + name;
    // Zeroed first, so an entry that lstat cannot read comes out as "kind 0 mode 0".
    struct stat status {};
    ::lstat(path.c_str(), &status);
    std::string& what = contents[name];
    if (S_ISREG(status.st_mode)) {
      ReadWholeFile(path, &what);
      what = "file " + what;
    } else if (S_ISLNK(status.st_mode)) {
      char target[512] = "";
      // readlink adds no terminator, so its result gives the length; a failure's -1 becomes 0, an
      // empty target.
      what = "link " + std::string(target, std::max<ssize_t>(
                                               0, ::readlink(path.c_str(), target, sizeof target)));
    } else if (S_ISDIR(status.st_mode)) {
      what = "folder";
      // The map's order by name makes this text the same on each run. Links were sorted out above
      // through lstat, so the recursion enters real folders only.
      for (const auto& inner : FolderContents(path)) what += " " + inner.first + "=" + inner.second;
    } else {
      what = "kind " + std::to_string(status.st_mode & S_IFMT);
    }
    // Written in decimal: permissions 0644 read "mode 420". The mask also keeps the set-id and
    // sticky bits.
    what += " mode " + std::to_string(status.st_mode & 07777);
  }
  ::closedir(listing);
  return contents;
}
