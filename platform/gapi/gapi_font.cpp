// The proportional bitmap font: its cells are read from the white runs of the strip's marker row,
// one character per run, codes 32 upwards.
#include <algorithm>
#include <limits>

#include "platform/gapi/gapi.h"

namespace {
constexpr uint32_t kMarkerWhite = 0x00FFFFFFu;
constexpr int kFirstCode = 32;
constexpr int kLastCode = 175;
constexpr int kPlaceholderCode = 127;
// More spacing than this between two letters is no line of text any more.
constexpr DWORD kMaxSpacing = 1024;
}  // namespace

CGapiBitmapFont::CGapiBitmapFont() : m_spacing(0) {}

CGapiBitmapFont::~CGapiBitmapFont() = default;

HRESULT CGapiBitmapFont::CreateFont(DWORD, GDFONTFX* fx) {
  m_cells.clear();
  m_spacing = 0;
  if (fx != nullptr && fx->dwSpacing > kMaxSpacing) return GDERR_INVALIDPARAMS;
  // A strip needs its marker row and at least one glyph row.
  if (m_pixels == nullptr || m_height < 2) return GDERR_NOTREADY;
  const int width = static_cast<int>(m_width);
  const uint32_t* marker = m_pixels;
  const size_t maxCells = kLastCode - kFirstCode + 1;
  int x = 0;
  while (x < width && m_cells.size() < maxCells) {
    if ((marker[x] & 0x00FFFFFFu) != kMarkerWhite) {
      ++x;
      continue;
    }
    const int start = x;
    while (x < width && (marker[x] & 0x00FFFFFFu) == kMarkerWhite) ++x;
    m_cells.push_back(Cell{start, x - start});
  }
  if (m_cells.empty()) return GDERR_BADIMAGE;
  m_spacing = fx != nullptr ? static_cast<int>(fx->dwSpacing) : 0;
  return GD_OK;
}

bool CGapiBitmapFont::IsReady() const { return m_pixels != nullptr && !m_cells.empty(); }

int CGapiBitmapFont::CellCount() const { return static_cast<int>(m_cells.size()); }

const CGapiBitmapFont::Cell* CGapiBitmapFont::CellFor(wchar_t ch) const {
  // wchar_t is unsigned on some targets and signed on others; compare as a wide signed value.
  const long long code = static_cast<long long>(ch);
  auto cellOf = [this](long long c) -> const Cell* {
    const long long index = c - kFirstCode;
    return index >= 0 && index < static_cast<long long>(m_cells.size()) ? &m_cells[index] : nullptr;
  };
  const Cell* cell = code >= kFirstCode && code <= kLastCode ? cellOf(code) : nullptr;
  return cell != nullptr ? cell : cellOf(kPlaceholderCode);
}

int CGapiBitmapFont::CharWidth(wchar_t ch) const {
  const Cell* cell = CellFor(ch);
  return cell != nullptr ? cell->width : 0;
}

int CGapiBitmapFont::TextWidth(const wchar_t* text) const {
  if (text == nullptr) return 0;
  long long width = 0;
  int drawn = 0;
  for (const wchar_t* c = text; *c != 0; ++c) {
    const Cell* cell = CellFor(*c);
    if (cell == nullptr) continue;  // a strip too short to hold even the placeholder
    width += cell->width;
    ++drawn;
  }
  if (drawn > 1) width += static_cast<long long>(m_spacing) * (drawn - 1);
  return static_cast<int>(std::min<long long>(width, std::numeric_limits<int>::max()));
}

int CGapiBitmapFont::GlyphHeight() const {
  return m_height > 1 ? static_cast<int>(m_height) - 1 : 0;
}
