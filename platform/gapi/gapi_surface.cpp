// Surfaces of the graphics library: loading, colour keys, clipped blits, fills and text lines,
// all on flat rows of 0x00BBGGRR pixels.
#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/core/resources.h"
#include "platform/gapi/gapi.h"
#include "platform/gapi/image_decode.h"

namespace {
// Only the colour takes part in a key match; the top byte may hold anything.
constexpr uint32_t kRgbMask = 0x00FFFFFFu;
// Larger images than this are no image the game could show; refusing them keeps sizes in range.
constexpr DWORD kMaxSide = 1u << 15;
}  // namespace

CGapiSurface::CGapiSurface()
    : m_pixels(nullptr), m_width(0), m_height(0), m_hasKey(false), m_key(0) {}

CGapiSurface::~CGapiSurface() = default;

void CGapiSurface::Reset(std::shared_ptr<std::vector<uint32_t>> pixels, DWORD width, DWORD height) {
  m_storage = std::move(pixels);
  const bool empty = m_storage == nullptr || width == 0 || height == 0;
  m_pixels = empty ? nullptr : m_storage->data();
  m_width = empty ? 0 : width;
  m_height = empty ? 0 : height;
  m_hasKey = false;
  m_key = 0;
}

HRESULT CGapiSurface::CreateSurface(HINSTANCE module, DWORD resourceId, const wchar_t* type) {
  Reset(nullptr, 0, 0);
  const EmbeddedResource* res = FindEmbeddedResource(module, resourceId, type);
  if (res == nullptr) return GDERR_NOTFOUND;
  auto pixels = std::make_shared<std::vector<uint32_t>>();
  int width = 0;
  int height = 0;
  if (!DecodeImage(res->data, res->size, pixels.get(), &width, &height) ||
      static_cast<DWORD>(width) > kMaxSide || static_cast<DWORD>(height) > kMaxSide) {
    return GDERR_BADIMAGE;
  }
  Reset(std::move(pixels), static_cast<DWORD>(width), static_cast<DWORD>(height));
  return GD_OK;
}

HRESULT CGapiSurface::CreateSurface(DWORD width, DWORD height) {
  Reset(nullptr, 0, 0);
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
    return GDERR_INVALIDPARAMS;
  }
  Reset(std::make_shared<std::vector<uint32_t>>(static_cast<size_t>(width) * height, 0u), width,
        height);
  return GD_OK;
}

void CGapiSurface::AttachExternal(std::shared_ptr<std::vector<uint32_t>> pixels, DWORD width,
                                  DWORD height) {
  if (pixels == nullptr || pixels->size() < static_cast<size_t>(width) * height) {
    Reset(nullptr, 0, 0);
    return;
  }
  Reset(std::move(pixels), width, height);
}

HRESULT CGapiSurface::SetColorKey(COLORREF key) {
  m_hasKey = true;
  m_key = key & kRgbMask;
  return GD_OK;
}

void CGapiSurface::Blit(int64_t x, int64_t y, const CGapiSurface& src, const RECT& srcRect,
                        bool keyed) {
  // Clip the rectangle to the source image, moving the target corner along with it.
  int64_t left = srcRect.left;
  int64_t top = srcRect.top;
  int64_t right = std::min<int64_t>(srcRect.right, src.m_width);
  int64_t bottom = std::min<int64_t>(srcRect.bottom, src.m_height);
  if (left < 0) {
    x -= left;
    left = 0;
  }
  if (top < 0) {
    y -= top;
    top = 0;
  }
  // Then to the target.
  if (x < 0) {
    left -= x;
    x = 0;
  }
  if (y < 0) {
    top -= y;
    y = 0;
  }
  right = std::min<int64_t>(right, left + (static_cast<int64_t>(m_width) - x));
  bottom = std::min<int64_t>(bottom, top + (static_cast<int64_t>(m_height) - y));
  if (right <= left || bottom <= top) return;

  const size_t w = static_cast<size_t>(right - left);
  const size_t rows = static_cast<size_t>(bottom - top);
  const size_t srcStride = src.m_width;
  const size_t dstStride = m_width;
  const uint32_t* s =
      src.m_pixels + static_cast<size_t>(top) * srcStride + static_cast<size_t>(left);
  uint32_t* d = m_pixels + static_cast<size_t>(y) * dstStride + static_cast<size_t>(x);

  // A surface drawn onto itself reads from a copy, so overlapping rectangles come out whole.
  std::vector<uint32_t> copy;
  if (src.m_pixels == m_pixels) {
    copy.resize(w * rows);
    for (size_t r = 0; r < rows; ++r)
      std::memcpy(&copy[r * w], s + r * srcStride, w * sizeof(uint32_t));
    s = copy.data();
  }
  const size_t readStride = copy.empty() ? srcStride : w;

  if (!keyed) {
    for (size_t r = 0; r < rows; ++r, s += readStride, d += dstStride) {
      std::memcpy(d, s, w * sizeof(uint32_t));
    }
    return;
  }
  const uint32_t key = src.m_key;
  for (size_t r = 0; r < rows; ++r, s += readStride, d += dstStride) {
    size_t i = 0;
#if defined(__SSE2__)
    // Four pixels at a time: every sprite, button and letter of every frame goes through here.
    const __m128i keys = _mm_set1_epi32(static_cast<int>(key));
    const __m128i rgb = _mm_set1_epi32(static_cast<int>(kRgbMask));
    for (; i + 4 <= w; i += 4) {
      const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
      const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
      const __m128i hidden = _mm_cmpeq_epi32(_mm_and_si128(p, rgb), keys);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i),
                       _mm_or_si128(_mm_and_si128(hidden, under), _mm_andnot_si128(hidden, p)));
    }
#endif
    for (; i < w; ++i) {
      const uint32_t p = s[i];
      d[i] = (p & kRgbMask) != key ? p : d[i];
    }
  }
}

HRESULT CGapiSurface::BltFast(LONG x, LONG y, CGapiSurface* src, const RECT* srcRect, DWORD flags,
                              GDBLTFASTFX*) {
  if (src == nullptr) return GDERR_INVALIDPARAMS;
  const RECT whole = {0, 0, static_cast<LONG>(src->m_width), static_cast<LONG>(src->m_height)};
  const RECT& r = srcRect != nullptr ? *srcRect : whole;
  if (r.right < r.left || r.bottom < r.top) return GDERR_INVALIDPARAMS;
  if (m_pixels == nullptr || src->m_pixels == nullptr) return GD_OK;
  Blit(x, y, *src, r, (flags & GDBLTFAST_KEYSRC) != 0 && src->m_hasKey);
  return GD_OK;
}

HRESULT CGapiSurface::FillRect(const RECT* rect, COLORREF colour, DWORD, GDFILLRECTFX*) {
  if (m_pixels == nullptr) return GD_OK;
  int64_t left = 0;
  int64_t top = 0;
  int64_t right = m_width;
  int64_t bottom = m_height;
  if (rect != nullptr) {
    if (rect->right < rect->left || rect->bottom < rect->top) return GDERR_INVALIDPARAMS;
    left = std::max<int64_t>(rect->left, 0);
    top = std::max<int64_t>(rect->top, 0);
    right = std::min<int64_t>(rect->right, m_width);
    bottom = std::min<int64_t>(rect->bottom, m_height);
  }
  if (right <= left || bottom <= top) return GD_OK;
  const uint32_t c = colour & kRgbMask;
  // Rows as wide as the surface follow each other in memory: one run, and black (every frame
  // starts with it) the quickest way memory can be cleared.
  const bool wholeRows = left == 0 && right == static_cast<int64_t>(m_width);
  const size_t run = static_cast<size_t>(right - left) *
                     (wholeRows ? static_cast<size_t>(bottom - top) : size_t{1});
  for (int64_t y = top; y < bottom; y += wholeRows ? bottom - top : 1) {
    uint32_t* start = m_pixels + static_cast<size_t>(y) * m_width + static_cast<size_t>(left);
    if (c == 0) {
      std::memset(start, 0, run * sizeof(uint32_t));
    } else {
      std::fill_n(start, run, c);
    }
  }
  return GD_OK;
}

HRESULT CGapiSurface::DrawTextW(LONG x, LONG y, const wchar_t* text, CGapiBitmapFont* font,
                                DWORD flags, GDTEXTFX*, RECT* outRect) {
  if (text == nullptr || font == nullptr) return GDERR_INVALIDPARAMS;
  if (!font->IsReady()) return GDERR_NOTREADY;
  const int64_t width = font->TextWidth(text);
  const int64_t height = font->GlyphHeight();
  // Centring rounds towards the left: a line of odd width has its extra pixel right of x.
  int64_t pen = (flags & GDDRAWTEXT_CENTER) != 0 ? x - width / 2 : x;
  if (outRect != nullptr) {
    *outRect = {static_cast<LONG>(pen), y, static_cast<LONG>(pen + width),
                static_cast<LONG>(y + height)};
  }
  if (m_pixels == nullptr) return GD_OK;
  const bool keyed = font->m_hasKey;
  for (const wchar_t* c = text; *c != 0; ++c) {
    const CGapiBitmapFont::Cell* cell = font->CellFor(*c);
    if (cell == nullptr) continue;
    // Row 0 of the strip marks the cells; the glyph rows start below it.
    const RECT glyph = {cell->x, 1, cell->x + cell->width, static_cast<LONG>(1 + height)};
    Blit(pen, y, *font, glyph, keyed);
    pen += cell->width + font->m_spacing;
  }
  return GD_OK;
}

DWORD CGapiSurface::GetWidth() const { return m_width; }
DWORD CGapiSurface::GetHeight() const { return m_height; }
uint32_t* CGapiSurface::GetPixels() { return m_pixels; }
const uint32_t* CGapiSurface::GetPixels() const { return m_pixels; }

COLORREF CGapiSurface::GetPixel(LONG x, LONG y) const {
  if (m_pixels == nullptr || x < 0 || y < 0 || static_cast<DWORD>(x) >= m_width ||
      static_cast<DWORD>(y) >= m_height) {
    return 0;
  }
  return m_pixels[static_cast<size_t>(y) * m_width + static_cast<size_t>(x)];
}

bool CGapiSurface::HasColorKey() const { return m_hasKey; }
COLORREF CGapiSurface::GetColorKey() const { return m_key; }
