// Reading and writing the desktop's settings file.
#include "platform/host/sdl/settings_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

// Ties a word in the file to a member of HostSettings. FormatSettings and ParseSettings both walk
// the table below, so a row added there is written and read alike; renaming a word makes values
// saved under the old one be ignored.
struct NamedSetting {
  const char* name;
  bool HostSettings::*value;
};
const NamedSetting kSettings[] = {
    {"sound", &HostSettings::sound},
    {"speech", &HostSettings::speech},
    {"high-contrast", &HostSettings::highContrast},
};

// Makes the folders of the path that are missing, each private to the user as the rules ask.
bool MakeFolders(const std::string& folder, std::string* why) {
  // The search starts at 1 to pass the root slash. For /home/u/.config it makes /home, /home/u,
  // then, with slash at npos, the whole path, and returns.
  for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    // A folder that exists already is accepted and keeps its own mode.
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      *why = "cannot make the folder " + part + ": " + std::strerror(errno);
      return false;
    }
    if (slash == std::string::npos) return true;
  }
}

}  // namespace

std::string SettingsPath(const char* configHome, const char* home) {
  std::string base;
  // An empty or relative value counts as unset, so HOME is tried next.
  if (configHome != nullptr && configHome[0] == '/') {
    base = configHome;
  } else if (home != nullptr && home[0] == '/') {
    base = std::string(home) + "/.config";
  } else {
    return std::string();
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return base + "/korvalo/settings";
}

std::string FormatSettings(const HostSettings& settings) {
  std::string text;
  for (const NamedSetting& setting : kSettings) {
    text += std::string(setting.name) + (settings.*setting.value ? " on\n" : " off\n");
  }
  return text;
}

HostSettings ParseSettings(const std::string& text) {
  HostSettings settings;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string name;
    std::string value;
    std::string more;
    // Exactly two words: a blank line, "sound" alone or "sound on loud" is skipped, leaving that
    // setting as it was.
    if (!(words >> name >> value) || (words >> more)) continue;
    if (value != "on" && value != "off") continue;
    for (const NamedSetting& setting : kSettings) {
      // When a name is repeated, the last valid line wins.
      if (name == setting.name) settings.*setting.value = value == "on";
    }
  }
  return settings;
}

HostSettings ReadSettingsFile(const std::string& path) {
  if (path.empty()) return HostSettings();
  std::ifstream file(path);
  if (!file) return HostSettings();
  std::ostringstream text;
  text << file.rdbuf();
  return ParseSettings(text.str());
}

bool WriteSettingsFile(const std::string& path, const HostSettings& settings, std::string* why) {
  if (path.empty()) {
    *why = "no folder for settings: neither XDG_CONFIG_HOME nor HOME is an absolute path";
    return false;
  }
  // The path must have a folder part, as those from SettingsPath do.
  if (!MakeFolders(path.substr(0, path.rfind('/')), why)) return false;
  // A new file renamed over the old one: a crash never leaves half a file.
  const std::string fresh = path + ".new";
  {
    std::ofstream file(fresh, std::ios::trunc);
    file << FormatSettings(settings);
    // Closed before the test, because buffered text may reach the disk only now; a full disk then
    // shows in the stream's state and the old file stays.
    file.close();
    if (!file) {
      *why = "cannot write " + fresh;
      std::remove(fresh.c_str());
      return false;
    }
  }
  if (std::rename(fresh.c_str(), path.c_str()) != 0) {
    *why = "cannot replace " + path + ": " + std::strerror(errno);
    std::remove(fresh.c_str());
    return false;
  }
  return true;
}
