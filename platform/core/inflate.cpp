// The program's one instance of stb_image, cut down to PNG and BMP read from memory (the program
// opens no file): the images' decoder (platform/gapi/image_decode.cpp), and its zlib decoder
// unpacks the catalogues too.
#include "platform/core/inflate.h"

#include <limits>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#include <stb_image.h>

bool Inflate(const unsigned char* data, size_t size, size_t expected, std::string* out) {
  constexpr size_t kMost = static_cast<size_t>(std::numeric_limits<int>::max());
  if (data == nullptr || size > kMost || expected >= kMost) return false;
  // One byte more than expected is room to see data that unpacks longer.
  std::string bytes(expected + 1, '\0');
  const int got =
      stbi_zlib_decode_buffer(&bytes[0], static_cast<int>(bytes.size()),
                              reinterpret_cast<const char*>(data), static_cast<int>(size));
  if (got < 0 || static_cast<size_t>(got) != expected) return false;
  bytes.resize(expected);
  *out = std::move(bytes);
  return true;
}
