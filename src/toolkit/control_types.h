// Small types the standard controls share: text alignment, the border style of a control and
// the 3-D look switch, with the enumeration names stored layouts and the skin engine use.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "toolkit/forms.h"
#include "toolkit/object.h"
#include "toolkit/string_list.h"

namespace toolkit {

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
// The same enumeration where only the two sides make sense (the text of a check box).
using TLeftRight = TAlignment;
extern const TEnumInfo AlignmentInfo;
extern const TEnumInfo LeftRightInfo;

// The state of an owner-drawn item (list, combo box or menu entry), the ODS_ bits in order.
enum TOwnerDrawStateItem {
    odSelected, odGrayed, odDisabled, odChecked, odFocused, odDefault, odHotLight, odInactive, odNoAccel,
    odNoFocusRect, odReserved1, odReserved2, odComboBoxEdit
};
using TOwnerDrawState = TSet<TOwnerDrawStateItem>;
TOwnerDrawState OwnerDrawStateFromItemState(UINT itemState);

// Owner drawing of a list or combo box entry: begin points the control's canvas at the item's
// DC with the control's font and the selection colours and returns the item's state; the caller
// draws the entry; end adds the focus rectangle and lets the DC go.
TOwnerDrawState BeginOwnerDrawItem(TCanvas& canvas, const DRAWITEMSTRUCT& item, TFont* font, TColor color);
void EndOwnerDrawItem(TCanvas& canvas, const DRAWITEMSTRUCT& item, TOwnerDrawState state);
// The plain look of an entry: the background, then the entry's text (if `index` names one).
void DrawItemText(TCanvas& canvas, const RECT& rect, const TStrings& items, int index);

// Draws entry `Index` of an owner-drawn list or combo box into `Rect` of its canvas.
using TDrawItemEvent = std::function<void(TWinControl* Control, int Index, const RECT& Rect, TOwnerDrawState State)>;

// A control's border: bsNone or bsSingle, the first two members of the form's border style
// (the classic toolkit declares it as that subrange, so the ordinals agree).
using TBorderStyle = TFormBorderStyle;
extern const TEnumInfo BorderStyleInfo;

// The DrawText alignment flag for an alignment, mirrored for right-to-left reading.
unsigned AlignmentTextFlag(TAlignment alignment, bool rightToLeft = false);

// The height of a line of text in `font` (its tmHeight), measured on the screen.
int FontTextHeight(TFont* font);

// True when `key` is the accelerator of `caption`: the character after a single '&'.
bool IsAccel(wchar_t key, std::wstring_view caption);

// The part of a hint before its first '|' (the rest is the long hint for status bars).
std::wstring GetShortHint(std::wstring_view hint);

}  // namespace toolkit
