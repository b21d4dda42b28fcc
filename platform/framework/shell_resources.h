// The shell's resources as typed tables: the About box's dialog template, the frame's menu, its
// accelerator table and the string table, looked up by number like the image resources.
#pragma once

#include <cstddef>

#include "platform/core/win_types.h"

// Styles of a static control and of a dialog that the window system draws.
enum : DWORD {
  SS_LEFT = 0x0,
  SS_CENTER = 0x1,
  SS_RIGHT = 0x2,
  SS_ICON = 0x3,
  SS_TYPEMASK = 0x1F,
  WS_EX_CAPTIONOKBTN = 0x80000000u,  // the dialog's OK button sits in its caption
};

// One control of a dialog, its place and size in dialog units.
struct DialogItemTemplate {
  const wchar_t* className;  // L"STATIC"
  UINT id;
  int x;
  int y;
  int cx;
  int cy;
  DWORD style;
  const wchar_t* text;  // null for an icon
  UINT iconId;          // the icon resource of an SS_ICON control, else 0
};

struct DialogTemplate {
  UINT id;
  const wchar_t* caption;
  int x;
  int y;
  int cx;
  int cy;
  const wchar_t* fontName;
  int pointSize;
  DWORD style;
  DWORD exStyle;
  const DialogItemTemplate* items;
  size_t itemCount;
};

// A menu: pop-ups of items; an item with no text is a separator.
struct MenuItemTemplate {
  const wchar_t* text;
  UINT command;
};
struct MenuPopupTemplate {
  const wchar_t* text;
  const MenuItemTemplate* items;
  size_t itemCount;
};
struct MenuTemplate {
  UINT id;
  const MenuPopupTemplate* popups;
  size_t popupCount;
};

// Accelerator modifiers.
enum : int { FSHIFT = 0x04, FCONTROL = 0x08, FALT = 0x10 };
struct Accelerator {
  int modifiers;  // FSHIFT | FCONTROL | FALT, exactly these held
  UINT key;       // virtual-key code
  UINT command;
};
struct AcceleratorTable {
  UINT id;
  const Accelerator* entries;
  size_t count;
};

// The program's tables, which every program that links the window system supplies beside its
// module. Null when the program has no resource of that number.
const DialogTemplate* FindDialogTemplate(UINT id);
const MenuTemplate* FindMenuTemplate(UINT id);
const AcceleratorTable* FindAcceleratorTable(UINT id);
const wchar_t* FindStringResource(UINT id);
// The command of the table's accelerator for key with exactly these modifiers; 0 when none.
UINT FindAcceleratorCommand(const AcceleratorTable* table, UINT key, int modifiers);
