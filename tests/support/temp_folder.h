// A folder of its own for a test or a benchmark, made fresh under the system's temporary folder
// and removed with everything in it at the end; never the user's home.
#pragma once

#include <map>
#include <string>
#include <vector>

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return m_path; }
  // The names in a folder under it ("" for itself), sorted; empty when it does not exist.
  std::vector<std::string> Names(const std::string& folder = "") const;

 private:
  std::string m_path;
};

// A file's whole content; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string* text);
bool WriteWholeFile(const std::string& path, const std::string& text);
// What a folder holds, name by name, without opening anything but plain files: each kind, a
// plain file's bytes ("file ..."), a link's target, a folder's own contents, and the mode.
std::map<std::string, std::string> FolderContents(const std::string& folder);
