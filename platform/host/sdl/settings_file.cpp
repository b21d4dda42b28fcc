// Reading and writing the desktop's settings file, and what the game says when it cannot.
#include "platform/host/sdl/settings_file.h"

#include <errno.h>

#include <sstream>

#include "platform/core/translate.h"

namespace {

constexpr char kSettingsFile[] = "settings";
// Far more than the settings' few lines: anything longer is no settings file of ours.
constexpr size_t kMostBytes = 4096;
// How long a new settings file left by a save must have been idle before it is swept: a save
// takes moments, so an hour is far beyond any that still runs.
constexpr long long kLeftoverIdleSeconds = 60 * 60;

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

// The line for a failure, as the game writes it on standard error.
std::string Said(const StoreFailure& failure) {
  const char* words = "";
  switch (failure.problem) {
    case StoreProblem::NoFolder:
      words =
          Tr("settings are kept for this run only: neither XDG_CONFIG_HOME nor HOME is an absolute "
             "path");
      break;
    case StoreProblem::FolderNotOwned:
      words = Tr("settings are kept for this run only: the folder {place} belongs to another user");
      break;
    case StoreProblem::FolderOpenToOthers:
      words = Tr("settings are kept for this run only: others may write in the folder {place}");
      break;
    case StoreProblem::NotAFile:
      words =
          Tr("settings are kept for this run only: {place} is not a plain file, and is left as it "
             "is");
      break;
    case StoreProblem::CannotRead:
      words = Tr(
          "settings are kept for this run only: {place} cannot be read ({cause}), and is left as "
          "it is");
      break;
    case StoreProblem::CannotWrite:
      words = Tr("settings are kept for this run only: cannot write {place} ({cause})");
      break;
    default:  // the folder cannot be made or opened
      words = Tr("settings are kept for this run only: cannot use {place} ({cause})");
      break;
  }
  return "korvalo: " + FillParts(words, {{"{place}", failure.place}, {"{cause}", failure.cause}});
}

}  // namespace

std::string SettingsFolder(const char* configHome, const char* home) {
  return XdgFolder(configHome, home, ".config");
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

CSettingsFile::CSettingsFile(std::string folder, const FileCalls& calls)
    : m_folder(std::move(folder), calls) {}

HostSettings CSettingsFile::Read(std::string* why, long long now) {
  why->clear();
  std::string text;
  LoadResult result = m_folder.Load(kSettingsFile, &text, kMostBytes, FileLinks::PlayersOwn);
  StoreFailure failure = m_folder.LastFailure();
  if (result == LoadResult::Found && text.size() > kMostBytes) {
    failure =
        StoreFailure{StoreProblem::CannotRead, m_folder.PathOf(kSettingsFile), ErrorText(EFBIG)};
    result = LoadResult::Failed;
  }
  // New settings files that a run left when it died mid-save go; no lock guards this folder, so
  // only those idle for an hour, which no save still writes.
  m_folder.RemoveIdleLeftovers(kSettingsFile, now, kLeftoverIdleSeconds);
  if (result == LoadResult::Found) return ParseSettings(text);
  if (result == LoadResult::Failed) {
    // What the player kept stays as it is: nothing this run chooses is written over it.
    m_keeps = false;
    *why = Said(failure);
  }
  return HostSettings();
}

bool CSettingsFile::Write(const HostSettings& settings, std::string* why) {
  why->clear();
  if (!m_keeps) return true;
  if (m_folder.Save(kSettingsFile, FormatSettings(settings), FileLinks::PlayersOwn)) return true;
  *why = Said(m_folder.LastFailure());
  return false;
}
