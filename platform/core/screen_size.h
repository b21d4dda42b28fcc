// The handheld's screen, in logical pixels: every layer lays out, draws and hit-tests on it.
#pragma once

enum : int { kScreenWidth = 240, kScreenHeight = 320 };
