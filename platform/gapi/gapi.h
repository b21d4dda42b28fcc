// The game's graphics library: surfaces as plain 32-bit pixel buffers, colour-keyed and opaque
// blits, fills, a proportional bitmap font, the display that hands frames to the window system,
// the frame timer and the key list.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/win_types.h"

// Results.
enum : HRESULT {
  GD_OK = 0,
  GDERR_INVALIDPARAMS = static_cast<HRESULT>(0x88660001u),
  GDERR_NOTFOUND = static_cast<HRESULT>(0x88660002u),
  GDERR_BADIMAGE = static_cast<HRESULT>(0x88660003u),
  GDERR_NOTREADY = static_cast<HRESULT>(0x88660004u),
  // Flip: the back buffer was replaced; fetch it again with GetBackBuffer.
  GDERR_BACKBUFFERLOST = static_cast<HRESULT>(0xC86600F0u),
  // WaitForNextFrame: the frame was already due, nothing was waited; give the CPU away briefly.
  GDINFO_FRAMEDUE = static_cast<HRESULT>(0x48660100u),
};

// BltFast flags.
enum : DWORD {
  GDBLTFAST_KEYSRC = 1,  // leave out source pixels of the source's colour key
  GDBLTFAST_OPAQUE = 4,  // copy every pixel
};

// DrawText flags.
enum : DWORD {
  GDDRAWTEXT_LEFT = 0,
  GDDRAWTEXT_CENTER = 2,  // the line is centred on x
};

// OpenDisplay flags and display modes.
enum : DWORD {
  GDDISPLAY_FULLSCREEN = 2,
  GDDISPLAY_PORTRAIT = 1,
};

// CreateFont flags.
enum : DWORD { GDFONT_STRIP = 1 };  // cells come from the strip's marker row

struct GDBLTFASTFX {
  DWORD dwFlags;
  DWORD dwOpacity;  // 255 = fully opaque; the library draws every blit opaque
  DWORD dwReserved[6];
};

struct GDFILLRECTFX {
  DWORD dwFlags;
  DWORD dwOpacity;
  DWORD dwReserved[6];
};

struct GDTEXTFX {
  DWORD dwFlags;
  DWORD dwOpacity;
  DWORD dwReserved[6];
};

struct GDFONTFX {
  DWORD dwSpacing;  // pixels added between neighbouring characters
  DWORD dwReserved[3];
};

// The key list: eight 32-bit virtual-key codes, 32 bytes.
struct GDKEYLIST {
  DWORD vkUp;
  DWORD vkDown;
  DWORD vkLeft;
  DWORD vkRight;
  DWORD vkStart;
  DWORD vkClose;  // sixth entry, byte offset 20: the key that ends a game program (Escape)
  DWORD vkA;
  DWORD vkB;
};
static_assert(sizeof(GDKEYLIST) == 32, "the key list is 32 bytes");

class CGapiBitmapFont;

class CGapiSurface {
 public:
  CGapiSurface();
  virtual ~CGapiSurface();
  CGapiSurface(const CGapiSurface&) = delete;
  CGapiSurface& operator=(const CGapiSurface&) = delete;

  // Loads an embedded image: type nullptr is a bitmap resource, otherwise the resource type
  // (for example L"PNG"). The surface keeps the decoded pixels; a failed load leaves it empty.
  HRESULT CreateSurface(HINSTANCE module, DWORD resourceId, const wchar_t* type);
  // A blank (black) surface of the given size.
  HRESULT CreateSurface(DWORD width, DWORD height);

  HRESULT SetColorKey(COLORREF key);
  // Copies src's rectangle (whole image when srcRect is null) with its top-left corner at (x, y),
  // clipped at this surface's edges and at src's. Rectangles exclude their right and bottom
  // edges; an empty or inverted one draws nothing. The effects record never changes the result.
  HRESULT BltFast(LONG x, LONG y, CGapiSurface* src, const RECT* srcRect, DWORD flags,
                  GDBLTFASTFX* fx);
  // Fills the rectangle (whole surface when null, clipped at the edges) with the colour.
  HRESULT FillRect(const RECT* rect, COLORREF colour, DWORD flags, GDFILLRECTFX* fx);
  // Draws one line of text with its top at y; with GDDRAWTEXT_CENTER the line is centred on x,
  // else it starts at x. When outRect is given it receives the drawn line's box. The font's key
  // colour is transparent.
  HRESULT DrawTextW(LONG x, LONG y, const wchar_t* text, CGapiBitmapFont* font, DWORD flags,
                    GDTEXTFX* fx, RECT* outRect);

  DWORD GetWidth() const;
  DWORD GetHeight() const;

  // Pixel access for the library itself, the window system and tests: 0x00BBGGRR per pixel,
  // rows of GetWidth() pixels. Null when empty.
  uint32_t* GetPixels();
  const uint32_t* GetPixels() const;
  COLORREF GetPixel(LONG x, LONG y) const;  // 0 outside the surface
  bool HasColorKey() const;
  COLORREF GetColorKey() const;

 protected:
  friend class CGapiDisplay;
  // Points this surface at pixels it shares with their maker (the display's back buffer). The
  // surface holds them alive, so a surface left on a replaced back buffer draws into a buffer
  // that is no longer shown instead of freed memory.
  void AttachExternal(std::shared_ptr<std::vector<uint32_t>> pixels, DWORD width, DWORD height);
  // Replaces the image by width x height pixels (or by nothing), without a colour key.
  void Reset(std::shared_ptr<std::vector<uint32_t>> pixels, DWORD width, DWORD height);
  // The clipped copy behind BltFast and DrawTextW; keyed leaves out src's key colour.
  void Blit(int64_t x, int64_t y, const CGapiSurface& src, const RECT& srcRect, bool keyed);

  std::shared_ptr<std::vector<uint32_t>> m_storage;
  uint32_t* m_pixels;
  DWORD m_width;
  DWORD m_height;
  bool m_hasKey;
  COLORREF m_key;
};

// A proportional font cut from a strip image: row 0 marks each character cell, rows 1.. hold the
// glyphs. Text is Unicode. The strip's cells are the codes 32 to 127 and then, from cell 128 on,
// code page 437's letters and signs (found by their Unicode code points); further strips add
// letters of other scripts. A character without a cell draws as the placeholder (cell 127).
class CGapiBitmapFont : public CGapiSurface {
 public:
  CGapiBitmapFont();
  ~CGapiBitmapFont() override;
  HRESULT CreateFont(DWORD flags, GDFONTFX* fx);
  // Adds the cells of a further strip of the same height, after CreateFont: the image is PNG
  // resource `resourceId`, its characters, in cell order, the UTF-8 TEXT resource of the same
  // number. A strip that does not match its text adds nothing.
  HRESULT AddStrip(HINSTANCE module, DWORD resourceId);
  // Whether the character has a cell of its own (otherwise it draws as the placeholder).
  bool HasGlyph(wchar_t ch) const;

  bool IsReady() const;
  int CellCount() const;
  // Width in pixels of the character's cell (the placeholder's for codes without a cell).
  int CharWidth(wchar_t ch) const;
  // Width of a drawn line, spacing included.
  int TextWidth(const wchar_t* text) const;
  int GlyphHeight() const;  // rows drawn per character

 private:
  friend class CGapiSurface;
  struct Cell {
    int x;
    int width;
  };
  const Cell* CellFor(wchar_t ch) const;
  const Cell* OwnCellFor(wchar_t ch) const;       // null without a cell of its own
  std::vector<Cell> m_cells;                      // index = cell number - 32
  std::vector<std::pair<wchar_t, Cell>> m_added;  // by character, from further strips
  int m_spacing;
};

class CGapiDisplay {
 public:
  CGapiDisplay();
  virtual ~CGapiDisplay();
  CGapiDisplay(const CGapiDisplay&) = delete;
  CGapiDisplay& operator=(const CGapiDisplay&) = delete;

  // Attaches the display to the window's screen and makes the 240 x 320 back buffer.
  HRESULT OpenDisplay(HWND window, DWORD flags);
  HRESULT SetDisplayMode(DWORD mode);
  // Points the surface at the back buffer.
  HRESULT GetBackBuffer(CGapiSurface* surface);
  // Hands the finished back buffer to the window system, which shows it on its own thread.
  HRESULT Flip();
  // Whether the back buffer is still the one shown, without showing anything: as Flip, a new one
  // is made and GDERR_BACKBUFFERLOST answered when the host took the display away.
  HRESULT CheckBackBuffer();
  // A stylus message's point as a 240 x 320 drawing coordinate. The host has mapped it when it
  // took the event, so the point stays as it is.
  HRESULT DeviceToLogical(POINT* point);

  bool IsOpen() const;

 private:
  std::shared_ptr<std::vector<uint32_t>> m_back;
  HWND m_window;
  bool m_open;
};

class CGapiTimer {
 public:
  CGapiTimer();
  virtual ~CGapiTimer();
  HRESULT StartTimer(DWORD framesPerSecond);
  // Returns when the next frame is due; GDINFO_FRAMEDUE when it already was.
  HRESULT WaitForNextFrame();

 private:
  int64_t m_periodNs;
  int64_t m_nextNs;  // steady-clock time of the next frame
};

class CGapiInput {
 public:
  CGapiInput();
  virtual ~CGapiInput();
  HRESULT GetKeyList(GDKEYLIST* keys);
};

// The game input API: claims and frees the hardware keys for a game program. Both return 1.
int GXOpenInput();
int GXCloseInput();
// How many GXOpenInput calls no GXCloseInput has answered yet.
int GXInputOpenCount();
