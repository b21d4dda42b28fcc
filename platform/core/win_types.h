// Basic types, message numbers and key codes of the handheld platform that the game is written
// against. Everything here is our own stand-in; sizes follow the handheld (32-bit ints).
#pragma once

#include <cstddef>
#include <cstdint>

typedef int32_t BOOL;
typedef uint32_t UINT;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef int32_t HRESULT;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef intptr_t INT_PTR;
typedef uint32_t COLORREF;  // 0x00BBGGRR, red in the low byte

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

class CWnd;
typedef CWnd* HWND;  // a window handle is the window object itself

struct Module;                    // the executable's embedded resources
typedef const Module* HINSTANCE;  // module handle

struct POINT {
  LONG x;
  LONG y;
};

struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};

inline LPARAM MAKELPARAM(int lo, int hi) {
  return static_cast<LPARAM>(static_cast<uint32_t>((static_cast<uint32_t>(lo) & 0xFFFFu) |
                                                   ((static_cast<uint32_t>(hi) & 0xFFFFu) << 16)));
}
// Coordinates in a message are signed 16-bit values.
inline int GET_X_LPARAM(LPARAM lp) {
  return static_cast<int16_t>(static_cast<uint32_t>(lp) & 0xFFFFu);
}
inline int GET_Y_LPARAM(LPARAM lp) {
  return static_cast<int16_t>((static_cast<uint32_t>(lp) >> 16) & 0xFFFFu);
}

// Window messages.
enum : UINT {
  WM_CREATE = 0x0001,
  WM_DESTROY = 0x0002,
  WM_SETFOCUS = 0x0007,
  WM_KILLFOCUS = 0x0008,
  WM_PAINT = 0x000F,
  WM_CLOSE = 0x0010,
  WM_QUIT = 0x0012,
  WM_NCDESTROY = 0x0082,
  WM_KEYDOWN = 0x0100,
  WM_KEYUP = 0x0101,
  WM_COMMAND = 0x0111,
  WM_MOUSEMOVE = 0x0200,
  WM_LBUTTONDOWN = 0x0201,
  WM_LBUTTONUP = 0x0202,
  WM_APP = 0x8000,  // the first of the program's own messages
};

// Mouse-message flags.
enum : UINT { MK_LBUTTON = 0x0001 };

// Virtual-key codes (the subset the desktop keyboard produces for us).
enum : UINT {
  VK_BACK = 0x08,
  VK_TAB = 0x09,
  VK_RETURN = 0x0D,
  VK_SHIFT = 0x10,
  VK_CONTROL = 0x11,
  VK_MENU = 0x12,  // Alt
  VK_ESCAPE = 0x1B,
  VK_SPACE = 0x20,
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28,
  VK_INSERT = 0x2D,
  VK_DELETE = 0x2E,
  // '0'-'9' and 'A'-'Z' are their ASCII codes.
  VK_F1 = 0x70,
  VK_F2 = 0x71,
  VK_F6 = 0x75,
};

// Command identifiers of the frame's menu and accelerators.
enum : UINT {
  ID_FILE_NEW = 57600,
  ID_FILE_OPEN = 57601,
  ID_FILE_SAVE = 57603,
  ID_EDIT_COPY = 57634,
  ID_EDIT_CUT = 57635,
  ID_EDIT_PASTE = 57637,
  ID_EDIT_UNDO = 57643,
  ID_EDIT_REDO = 57644,
  ID_APP_ABOUT = 57664,
  ID_APP_EXIT = 57665,
  ID_NEXT_PANE = 57680,
  ID_PREV_PANE = 57681,
};
