// The image decoder: stb_image (its one instance is platform/core/inflate.cpp), and the
// conversions into our pixel layout.
#include "platform/gapi/image_decode.h"

#include <limits>

#include "platform/core/resources.h"

#define STBI_NO_STDIO
#include <stb_image.h>

bool DecodeImageWithAlpha(const unsigned char* data, size_t size, std::vector<uint32_t>* pixels,
                          int* width, int* height) {
  if (data == nullptr || size == 0 || size > static_cast<size_t>(std::numeric_limits<int>::max()))
    return false;
  int w = 0;
  int h = 0;
  int channels = 0;
  stbi_uc* rgba = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
  if (rgba == nullptr) return false;
  const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
  pixels->resize(count);
  uint32_t* out = pixels->data();
  const stbi_uc* in = rgba;
  // stb gives R, G, B, A bytes; our pixel holds red in the low byte and alpha in the high one.
  for (size_t i = 0; i < count; ++i, in += 4) {
    out[i] = static_cast<uint32_t>(in[0]) | (static_cast<uint32_t>(in[1]) << 8) |
             (static_cast<uint32_t>(in[2]) << 16) | (static_cast<uint32_t>(in[3]) << 24);
  }
  stbi_image_free(rgba);
  *width = w;
  *height = h;
  return true;
}

bool DecodeImage(const unsigned char* data, size_t size, std::vector<uint32_t>* pixels, int* width,
                 int* height) {
  if (!DecodeImageWithAlpha(data, size, pixels, width, height)) return false;
  for (uint32_t& p : *pixels) p &= 0x00FFFFFFu;
  return true;
}

bool LoadIconPixels(unsigned id, std::vector<uint32_t>* pixels, int* width, int* height) {
  const EmbeddedResource* res = FindEmbeddedResource(AfxGetResourceHandle(), id, L"ICON");
  if (res == nullptr) return false;
  return DecodeImageWithAlpha(res->data, res->size, pixels, width, height);
}
