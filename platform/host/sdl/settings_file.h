// The player's settings on the desktop: the text file `settings` in the folder of the user's
// configuration ($XDG_CONFIG_HOME/korvalo, or ~/.config/korvalo), one setting a line:
//
//   sound on
//   speech off
//   high-contrast off
//
// read and written through the careful store (platform/store/player_folder.h), as the kept game
// is; the file may be a link to a plain file of the player's own, as dotfile managers make them.
#pragma once

#include <ctime>
#include <string>

#include "platform/host/host.h"
#include "platform/store/player_folder.h"

// The folder by the XDG base-directory rules: $XDG_CONFIG_HOME/korvalo when that is an absolute
// path, else $HOME/.config/korvalo; empty when HOME is not absolute either. Either argument may be
// null (unset).
std::string SettingsFolder(const char* configHome, const char* home);

std::string FormatSettings(const HostSettings& settings);
// The settings a text names, the defaults for those it does not; lines it does not know, and
// values other than on and off, are passed over, so an older game reads a newer one's file.
HostSettings ParseSettings(const std::string& text);

class CSettingsFile {
 public:
  explicit CSettingsFile(std::string folder, const FileCalls& calls = RealFileCalls());

  // The kept settings, the defaults when none are kept. Settings that cannot be read (not a plain
  // file of the player's, an error reading it), or a folder that is not the player's own, give the
  // defaults too, and what was found is left as it is: this run's choices are then kept for this
  // run only. *why gets the one line that says so, empty when all is well. New settings files
  // that a save left when its run died, idle for an hour up to `now` (seconds since the epoch),
  // are swept.
  HostSettings Read(std::string* why, long long now = static_cast<long long>(std::time(nullptr)));
  // Keeps the settings for the next run, replacing the file whole. False with the one line that
  // says why when they cannot be kept; true, keeping nothing, after a Read that found settings it
  // could not read (already said).
  bool Write(const HostSettings& settings, std::string* why);

 private:
  CPlayerFolder m_folder;
  bool m_keeps = true;
};
