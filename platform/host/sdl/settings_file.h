// The player's settings on the desktop: the text file `settings` in the folder of the user's
// configuration ($XDG_CONFIG_HOME/korvalo, or ~/.config/korvalo), one setting a line:
//
//   sound on
//   speech off
//   high-contrast off
#pragma once

#include <string>

#include "platform/host/host.h"

// The file by the XDG base-directory rules: $XDG_CONFIG_HOME/korvalo/settings when that is an
// absolute path, else $HOME/.config/korvalo/settings; empty when HOME is not absolute either.
// Either argument may be null (unset).
std::string SettingsPath(const char* configHome, const char* home);

std::string FormatSettings(const HostSettings& settings);
// The settings a text names, the defaults for those it does not; lines it does not know are
// passed over, so an older game reads a newer one's file.
HostSettings ParseSettings(const std::string& text);

// The settings kept in the file; the defaults when there is none or it cannot be read.
HostSettings ReadSettingsFile(const std::string& path);
// Replaces the file whole (a new file renamed over the old one), making its folder (mode 0700)
// when missing. False with a one-line reason when it cannot.
bool WriteSettingsFile(const std::string& path, const HostSettings& settings, std::string* why);
