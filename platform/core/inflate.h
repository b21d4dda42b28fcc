// Unpacking zlib data, for the images and the catalogues built into the program.
#pragma once

#include <cstddef>
#include <string>

// The bytes that `size` bytes of zlib data at `data` unpack to, when they are exactly `expected`
// many; false for data that is damaged or unpacks to any other length.
bool Inflate(const unsigned char* data, size_t size, size_t expected, std::string* out);
