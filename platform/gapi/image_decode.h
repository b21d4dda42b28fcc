// Decoding of the embedded images (PNG and BMP) into the pixel layout of the graphics library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Decodes a PNG or BMP held in memory into 0x00BBGGRR pixels, rows top to bottom. Alpha is
// dropped: a transparent pixel keeps the colour it was stored with. False on a bad image.
bool DecodeImage(const unsigned char* data, size_t size, std::vector<uint32_t>* pixels, int* width,
                 int* height);
// The same with the alpha channel kept, 0xAABBGGRR (opaque when the image has no alpha).
bool DecodeImageWithAlpha(const unsigned char* data, size_t size, std::vector<uint32_t>* pixels,
                          int* width, int* height);
// The program's icon (an embedded "ICON" resource) as 0xAABBGGRR, for the desktop window's icon
// and the About box. False when there is no such icon or it does not decode.
bool LoadIconPixels(unsigned id, std::vector<uint32_t>* pixels, int* width, int* height);
