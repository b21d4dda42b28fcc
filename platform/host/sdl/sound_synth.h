// The game's sounds, made by the program itself: short notes of sine tones with soft edges,
// quiet beside the desktop's own sounds.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/host/host.h"

// The sound as signed 16-bit mono samples at `rate` samples a second. Each begins and ends in
// silence (no click), stays below a quarter of full scale and lasts less than a second.
std::vector<int16_t> SynthesiseSound(HostSound sound, int rate);
