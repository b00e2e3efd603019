// Menu entries in the skin's look: the one measuring and drawing routine behind every owner-drawn
// menu the engine skins (the drop-downs of the skinned menu bar, the form's popup menus and the
// skinned system menu).
//
// An entry is drawn over the part of its popup window's painted background that it covers (the
// popup-menu object keeps that picture), then the skin's MenuItem picture (five cells: 1 normal,
// 2 separator, 4 selected) as a nine-slice, the glyph box (image, checked image, or check mark),
// the caption and the shortcut. A skin without a MenuItem picture gets a plain drawing in the
// skin's menu colours. Pixels are composed in core; GDI adds the glyphs and the text.
#pragma once

#include <string>

#include "toolkit/windows_api.h"

namespace toolkit {
class TMenuItem;
}

namespace skinengine {

class TSkinData;

// What the drawing needs to know of one entry, whoever holds it (a toolkit item, a Win32 entry,
// the system menu).
struct SkinMenuEntry {
    std::wstring Caption;  // "-": a separator
    std::wstring ShortCut;  // drawn right-aligned; empty for none
    bool Enabled = true;
    bool Checked = false;
    int ImageIndex = -1;
    HIMAGELIST Images = nullptr;  // not owned; null: no image list
};

// The screen's menu font, which every menu of the engine is drawn and measured in.
HFONT ScreenMenuFont();

// The entry of a toolkit menu item (caption, shortcut text, state, its menu's image list).
SkinMenuEntry EntryOf(toolkit::TMenuItem* item);
// The entry of a Win32 menu item by position: "-" for a separator or an empty text, the text
// after a tab as the shortcut.
SkinMenuEntry EntryOf(HMENU menu, UINT position, bool byPosition = true);

// Cells of the MenuItem picture.
constexpr int kMenuItemCells = 5;
constexpr int kMenuItemNormalCell = 1;
constexpr int kMenuItemSeparatorCell = 2;
constexpr int kMenuItemSelectedCell = 4;

// Extra width the skinned measure handlers add to what a toolkit item measured for itself: room
// for the picture's left edge and the glyph column. `gap` is 12 for the skinned measure handler
// and 10 for the toolkit-measure one; without an image list 23 (or 25) more make the total 35.
int SkinnedExtraWidth(const TSkinData* skin, bool hasImageList, int gap);

// The size of an entry that has no toolkit object, from its text in the screen's menu font: text
// width + 26 (+ the picture's LeftWidth); text height + 4, or 8 for an entry without text; 4
// more on the 9x family.
SIZE MeasureMenuEntry(const TSkinData* skin, const std::wstring& text);

// Draws the entry into `rect` of the DC. `menu`: the Win32 menu that holds it (its popup window's
// background is looked up through the tracker); `rightToLeft` mirrors the layout.
void DrawSkinMenuEntry(TSkinData* skin, HDC dc, const RECT& rect, const SkinMenuEntry& entry, bool selected, HMENU menu,
                       bool rightToLeft = false);

}  // namespace skinengine
