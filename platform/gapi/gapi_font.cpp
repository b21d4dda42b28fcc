// The proportional bitmap font: its cells are read from the white runs of the strip's marker row,
// one character per run, codes 32 upwards; further strips add the letters of other languages.
#include <algorithm>
#include <limits>

#include "platform/core/resources.h"
#include "platform/core/translate.h"
#include "platform/gapi/gapi.h"
#include "platform/gapi/image_decode.h"

namespace {
constexpr uint32_t kMarkerWhite = 0x00FFFFFFu;
constexpr int kFirstCode = 32;
constexpr int kLastCode = 175;
constexpr int kPlaceholderCode = 127;
// More spacing than this between two letters is no line of text any more.
constexpr DWORD kMaxSpacing = 1024;
// The cells from 128 on hold code page 437's letters and signs, in that code page's order.
constexpr wchar_t kCodePage437[] =
    L"\u00c7\u00fc\u00e9\u00e2\u00e4\u00e0\u00e5\u00e7\u00ea\u00eb\u00e8\u00ef\u00ee\u00ec\u00c4"
    L"\u00c5"
    L"\u00c9\u00e6\u00c6\u00f4\u00f6\u00f2\u00fb\u00f9\u00ff\u00d6\u00dc\u00a2\u00a3\u00a5\u20a7"
    L"\u0192"
    L"\u00e1\u00ed\u00f3\u00fa\u00f1\u00d1\u00aa\u00ba\u00bf\u2310\u00ac\u00bd\u00bc\u00a1\u00ab"
    L"\u00bb";
static_assert(sizeof kCodePage437 / sizeof kCodePage437[0] - 1 == kLastCode - 127,
              "one letter per cell from 128 to 175");

// The cells of a strip: the white runs of its marker row, left to right, at most maxCells.
template <typename Cell>
std::vector<Cell> MarkedCells(const uint32_t* marker, int width, size_t maxCells) {
  std::vector<Cell> cells;
  int x = 0;
  while (x < width && cells.size() < maxCells) {
    if ((marker[x] & 0x00FFFFFFu) != kMarkerWhite) {
      ++x;
      continue;
    }
    const int start = x;
    while (x < width && (marker[x] & 0x00FFFFFFu) == kMarkerWhite) ++x;
    cells.push_back(Cell{start, x - start});
  }
  return cells;
}

// The strip cell of a character of the first strip, or -1.
long long StripCellOf(wchar_t ch) {
  const long long code = static_cast<long long>(ch);
  if (code >= kFirstCode && code <= kPlaceholderCode) return code;
  for (int i = 0; kCodePage437[i] != 0; ++i) {
    if (kCodePage437[i] == ch) return kPlaceholderCode + 1 + i;
  }
  return -1;
}
}  // namespace

CGapiBitmapFont::CGapiBitmapFont() : m_spacing(0) {}

CGapiBitmapFont::~CGapiBitmapFont() = default;

HRESULT CGapiBitmapFont::CreateFont(DWORD, GDFONTFX* fx) {
  m_cells.clear();
  m_spacing = 0;
  if (fx != nullptr && fx->dwSpacing > kMaxSpacing) return GDERR_INVALIDPARAMS;
  // A strip needs its marker row and at least one glyph row.
  if (m_pixels == nullptr || m_height < 2) return GDERR_NOTREADY;
  m_added.clear();
  m_cells = MarkedCells<Cell>(m_pixels, static_cast<int>(m_width), kLastCode - kFirstCode + 1);
  if (m_cells.empty()) return GDERR_BADIMAGE;
  m_spacing = fx != nullptr ? static_cast<int>(fx->dwSpacing) : 0;
  return GD_OK;
}

bool CGapiBitmapFont::IsReady() const { return m_pixels != nullptr && !m_cells.empty(); }

int CGapiBitmapFont::CellCount() const { return static_cast<int>(m_cells.size()); }

HRESULT CGapiBitmapFont::AddStrip(HINSTANCE module, DWORD resourceId) {
  if (!IsReady()) return GDERR_NOTREADY;
  const EmbeddedResource* image = FindEmbeddedResource(module, resourceId, L"PNG");
  const EmbeddedResource* text = FindEmbeddedResource(module, resourceId, L"TEXT");
  if (image == nullptr || text == nullptr) return GDERR_INVALIDPARAMS;
  std::vector<uint32_t> pixels;
  int width = 0;
  int height = 0;
  if (!DecodeImage(image->data, image->size, &pixels, &width, &height) ||
      height != static_cast<int>(m_height)) {
    return GDERR_BADIMAGE;
  }
  const std::wstring characters =
      Widen(std::string(reinterpret_cast<const char*>(text->data), text->size).c_str());
  const std::vector<Cell> cells = MarkedCells<Cell>(pixels.data(), width, characters.size() + 1);
  if (cells.size() != characters.size()) return GDERR_BADIMAGE;

  // The strip goes to the right of the glyphs there are, in one image that draws them all.
  const int oldWidth = static_cast<int>(m_width);
  auto joined =
      std::make_shared<std::vector<uint32_t>>(static_cast<size_t>(oldWidth + width) * height);
  for (int y = 0; y < height; ++y) {
    std::copy(m_pixels + static_cast<size_t>(y) * oldWidth,
              m_pixels + static_cast<size_t>(y + 1) * oldWidth,
              joined->begin() + static_cast<size_t>(y) * (oldWidth + width));
    std::copy(pixels.begin() + static_cast<size_t>(y) * width,
              pixels.begin() + static_cast<size_t>(y + 1) * width,
              joined->begin() + static_cast<size_t>(y) * (oldWidth + width) + oldWidth);
  }
  const bool hasKey = m_hasKey;
  const COLORREF key = m_key;
  Reset(joined, static_cast<DWORD>(oldWidth + width), static_cast<DWORD>(height));
  if (hasKey) SetColorKey(key);
  for (size_t i = 0; i < cells.size(); ++i) {
    if (OwnCellFor(characters[i]) == nullptr) {
      m_added.push_back({characters[i], Cell{cells[i].x + oldWidth, cells[i].width}});
    }
  }
  std::sort(m_added.begin(), m_added.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  return GD_OK;
}

const CGapiBitmapFont::Cell* CGapiBitmapFont::OwnCellFor(wchar_t ch) const {
  const long long cell = StripCellOf(ch);
  if (cell == kPlaceholderCode) return nullptr;  // the placeholder is no letter's own glyph
  if (cell >= 0) {
    const size_t index = static_cast<size_t>(cell - kFirstCode);
    return index < m_cells.size() ? &m_cells[index] : nullptr;
  }
  const auto found = std::lower_bound(m_added.begin(), m_added.end(), ch,
                                      [](const auto& entry, wchar_t c) { return entry.first < c; });
  return found != m_added.end() && found->first == ch ? &found->second : nullptr;
}

bool CGapiBitmapFont::HasGlyph(wchar_t ch) const { return OwnCellFor(ch) != nullptr; }

const CGapiBitmapFont::Cell* CGapiBitmapFont::CellFor(wchar_t ch) const {
  const Cell* cell = OwnCellFor(ch);
  if (cell != nullptr) return cell;
  const size_t placeholder = kPlaceholderCode - kFirstCode;
  return placeholder < m_cells.size() ? &m_cells[placeholder] : nullptr;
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
