// Writing a screen image as a PNG file, for test pictures and documentation only: the game itself
// never writes a file.
#pragma once

#include <cstdint>

// Writes 0x00BBGGRR pixels (width x height) as an RGB PNG, each pixel enlarged to a
// scale x scale block. False when the file cannot be written.
bool WritePng(const char* path, const uint32_t* pixels, int width, int height, int scale);
