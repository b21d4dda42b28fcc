// The shell's resources of Korvalo: the About box, the frame's menu and accelerators, and the
// strings, with the lookups by number.
#include "platform/framework/shell_resources.h"

#include <iterator>

#include "korvalo_version.h"
#include "platform/core/translate.h"

namespace {

// Holds the shell's resources as constant tables and looks them up by number. Dialogs and menus
// nest through pointers to smaller arrays, each paired with its std::size count, so an inner array
// must be defined before the table that names it. The finders by number share one linear search
// and return pointers into this constant data, valid for the whole run and not the caller's to
// free. A key press takes two steps: find the accelerator table, then ask FindAcceleratorCommand
// for the command.
const DialogItemTemplate kAboutItems[] = {
    {L"STATIC", 0xFFFF, 11, 17, 20, 20, 0x50000003, nullptr, 128},
    {L"STATIC", 0xFFFF, 40, 10, 65, 8, 0x50020080, L"Korvalo Version " KORVALO_VERSION, 0},
    // TRANSLATORS: the About box's line beside the game's icon, on a 240-pixel screen. It has
    // room for 184 pixels of the box's letters (about 17 letters; "One-player Reversi" takes
    // 168); a longer line is cut at the box's edge. A test draws every language's box.
    {L"STATIC", 0xFFFF, 40, 25, 65, 8, 0x50020000, TrLater(L"One-player Reversi"), 0},
};

const DialogTemplate kDialogs[] = {
    // TRANSLATORS: the About box's caption, with the OK button beside it on the right. Caption and
    // OK together have room for 222 pixels of the box's letters, about 10 a letter: with OK as
    // short as "OK" (24 pixels) the caption may take 198 (about 18 letters; "About Korvalo"
    // takes 124), less by as much as your OK is wider. A longer caption runs under OK.
    {100, TrLater(L"About Korvalo"), 0, 0, 125, 55, L"System", 8, 0x80C800C0, 0x80000000,
     kAboutItems, std::size(kAboutItems)},
};

const MenuItemTemplate kFileItems[] = {{L"E&xit", ID_APP_EXIT}};
const MenuItemTemplate kEditItems[] = {
    {L"&Undo\tCtrl+Z", ID_EDIT_UNDO},   {nullptr, 0},
    {L"Cu&t\tCtrl+X", ID_EDIT_CUT},     {L"&Copy\tCtrl+C", ID_EDIT_COPY},
    {L"&Paste\tCtrl+V", ID_EDIT_PASTE},
};
const MenuItemTemplate kHelpItems[] = {{L"&About Korvalo...", ID_APP_ABOUT}};
const MenuPopupTemplate kFramePopups[] = {
    {L"&File", kFileItems, std::size(kFileItems)},
    {L"&Edit", kEditItems, std::size(kEditItems)},
    {L"&Help", kHelpItems, std::size(kHelpItems)},
};
const MenuTemplate kMenus[] = {{128, kFramePopups, std::size(kFramePopups)}};

// Several chords may give one command: Ctrl+Y and Ctrl+Shift+Z both redo. If a chord were listed
// twice, the first entry would win.
const Accelerator kFrameAccelerators[] = {
    {FCONTROL, 'N', ID_FILE_NEW},           {FCONTROL, 'O', ID_FILE_OPEN},
    {FCONTROL, 'S', ID_FILE_SAVE},          {FCONTROL, 'Z', ID_EDIT_UNDO},
    {FALT, VK_BACK, ID_EDIT_UNDO},          {FCONTROL, 'X', ID_EDIT_CUT},
    {FSHIFT, VK_DELETE, ID_EDIT_CUT},       {FCONTROL, 'C', ID_EDIT_COPY},
    {FCONTROL, VK_INSERT, ID_EDIT_COPY},    {FCONTROL, 'V', ID_EDIT_PASTE},
    {FSHIFT, VK_INSERT, ID_EDIT_PASTE},     {0, VK_F6, ID_NEXT_PANE},
    {FSHIFT, VK_F6, ID_PREV_PANE},          {FCONTROL, 'Y', ID_EDIT_REDO},
    {FCONTROL | FSHIFT, 'Z', ID_EDIT_REDO},
};
const AcceleratorTable kAcceleratorTables[] = {
    {128, kFrameAccelerators, std::size(kFrameAccelerators)},
};

// The frame's document string (title first), the idle prompt and a prompt per command: the
// text a status line would show, then after a line break the short name a tooltip would.
struct StringEntry {
  UINT id;
  const wchar_t* text;
};
// The six line breaks of string 128 make seven fields, the second, fourth and fifth empty;
// dropping a break would shift the fields after it.
const StringEntry kStrings[] = {
    {128, L"Korvalo\n\nKorvalo\n\n\nKorvalo.Document\nKorvalo Document"},
    {57345, L"Ready"},
    {ID_FILE_NEW, L"Start a new document\nNew"},
    {ID_FILE_OPEN, L"Open a document\nOpen"},
    {ID_FILE_SAVE, L"Save the document\nSave"},
    {ID_EDIT_COPY, L"Copy the selection\nCopy"},
    {ID_EDIT_CUT, L"Cut the selection\nCut"},
    {ID_EDIT_PASTE, L"Paste the copied selection\nPaste"},
    {ID_EDIT_UNDO, L"Undo the last action\nUndo"},
    {ID_EDIT_REDO, L"Redo the last action undone\nRedo"},
    {ID_APP_ABOUT, L"Show the program's name and version\nAbout"},
    {ID_APP_EXIT, L"End the program\nExit"},
    {ID_NEXT_PANE, L"Go to the next pane\nNext Pane"},
    {ID_PREV_PANE, L"Go back to the previous pane\nPrevious Pane"},
};

// N is deduced from the array's type, so a table must be passed as the array itself, not as a
// pointer. Numbers need be unique only within one table: 128 names a menu, an accelerator table
// and a string.
template <typename T, size_t N>
const T* FindById(const T (&table)[N], UINT id) {
  for (const T& entry : table) {
    if (entry.id == id) return &entry;
  }
  return nullptr;
}

}  // namespace

const DialogTemplate* FindDialogTemplate(UINT id) { return FindById(kDialogs, id); }
const MenuTemplate* FindMenuTemplate(UINT id) { return FindById(kMenus, id); }
const AcceleratorTable* FindAcceleratorTable(UINT id) { return FindById(kAcceleratorTables, id); }

const wchar_t* FindStringResource(UINT id) {
  const StringEntry* entry = FindById(kStrings, id);
  return entry != nullptr ? entry->text : nullptr;
}

UINT FindAcceleratorCommand(const AcceleratorTable* table, UINT key, int modifiers) {
  // A null table is accepted, so FindAcceleratorTable's result can be passed straight in; 0 means
  // no command.
  if (table == nullptr) return 0;
  for (size_t i = 0; i < table->count; ++i) {
    const Accelerator& a = table->entries[i];
    // Modifiers must be equal, not merely included: Ctrl+Z gives undo, Ctrl+Shift+Z passes over
    // that entry and gives redo, and Ctrl+Shift+C matches nothing.
    if (a.key == key && a.modifiers == modifiers) return a.command;
  }
  return 0;
}
