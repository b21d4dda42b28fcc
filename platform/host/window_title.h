// The desktop window's title: the program's name, and after a dash what the player cannot see on
// the screen itself: that the game stands still, and that this copy keeps nothing.
#pragma once

#include <string>

#include "platform/host/host.h"

// The program's name alone while the game plays and is kept; else "Korvalo – paused" and the
// like, in the player's language.
std::string WindowTitle(const std::string& program, const HostGameState& state);
