// The PNG writer behind test pictures: the program's one instance of stb_image_write.
#include "support/image_encode.h"

#include <vector>

// The writer's own code leaves some fields to zero-initialisation; that is no concern of ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

bool WritePng(const char* path, const uint32_t* pixels, int width, int height, int scale) {
  if (path == nullptr || pixels == nullptr || width <= 0 || height <= 0 || scale <= 0) return false;
  const int outW = width * scale;
  const int outH = height * scale;
  std::vector<unsigned char> rgb(static_cast<size_t>(outW) * outH * 3);
  unsigned char* out = rgb.data();
  // Nearest neighbour: each output row repeats source row y / scale, each column x / scale.
  for (int y = 0; y < outH; ++y) {
    const uint32_t* row = pixels + static_cast<size_t>(y / scale) * width;
    for (int x = 0; x < outW; ++x, out += 3) {
      const uint32_t p = row[x / scale];
      out[0] = static_cast<unsigned char>(p & 0xFF);
      out[1] = static_cast<unsigned char>((p >> 8) & 0xFF);
      out[2] = static_cast<unsigned char>((p >> 16) & 0xFF);
    }
  }
  return stbi_write_png(path, outW, outH, 3, rgb.data(), outW * 3) != 0;
}
