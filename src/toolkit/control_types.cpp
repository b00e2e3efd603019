// Names of the shared control enumerations and the text helpers the standard controls share.
#include "toolkit/control_types.h"

#include "toolkit/canvas.h"
#include "toolkit/graphics.h"
#include "toolkit/text.h"

namespace toolkit {

namespace {

constexpr const char* kAlignmentNames[] = {"taLeftJustify", "taRightJustify", "taCenter"};
constexpr const char* kBorderStyleNames[] = {"bsNone", "bsSingle"};

}  // namespace

const TEnumInfo AlignmentInfo{"TAlignment", kAlignmentNames};
// Takes only the first two names, so taCenter has no name under TLeftRight.
const TEnumInfo LeftRightInfo{"TLeftRight", std::span<const char* const>(kAlignmentNames, 2)};
const TEnumInfo BorderStyleInfo{"TBorderStyle", kBorderStyleNames};

unsigned AlignmentTextFlag(TAlignment alignment, bool rightToLeft)
{
    // Right-to-left swaps the sides and leaves centre alone: taLeftJustify with rightToLeft gives
    // DT_RIGHT.
    if (rightToLeft && alignment != taCenter) alignment = alignment == taLeftJustify ? taRightJustify : taLeftJustify;
    switch (alignment) {
    case taRightJustify: return DT_RIGHT;
    case taCenter: return DT_CENTER;
    default: return DT_LEFT;
    }
}

// The mask keeps the low 13 bits, one per TOwnerDrawStateItem member, and drops any higher ODS_
// bits.
TOwnerDrawState OwnerDrawStateFromItemState(UINT itemState)
{
    // ODS_SELECTED is 1, ODS_GRAYED 2 ... ODS_COMBOBOXEDIT 0x1000: bit n is member n.
    return TOwnerDrawState::FromBits(itemState & 0x1FFF);
}

int FontTextHeight(TFont* font)
{
    WindowDc screen;
    // Without a screen DC or a font, or when the metrics call fails below, the height falls back
    // to a fixed 13.
    if (!screen.get() || !font) return 13;
    // The font must be selected into the screen DC so that tmHeight is measured for that font.
    SelectGuard select(screen.get(), font->Handle());
    TEXTMETRICW metrics{};
    if (!GetTextMetricsW(screen.get(), &metrics)) return 13;
    return static_cast<int>(metrics.tmHeight);
}

bool IsAccel(wchar_t key, std::wstring_view caption)
{
    // The character after a single '&' ("&&" is a literal ampersand), compared without case.
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != L'&') continue;
        // "&&" is skipped as a pair, so in "A&&B&c" the accelerator is 'c'.
        if (caption[i + 1] == L'&') {
            ++i;
            continue;
        }
        wchar_t a[2] = {caption[i + 1], 0};
        wchar_t b[2] = {key, 0};
        CharUpperW(a);
        CharUpperW(b);
        // Only the first single '&' decides; a later one is never checked.
        return a[0] == b[0];
    }
    return false;
}

std::wstring GetShortHint(std::wstring_view hint)
{
    std::size_t bar = hint.find(L'|');
    // Without a '|' the whole hint is returned; "Open|Opens a file" gives "Open".
    return std::wstring(bar == std::wstring_view::npos ? hint : hint.substr(0, bar));
}

TOwnerDrawState BeginOwnerDrawItem(TCanvas& canvas, const DRAWITEMSTRUCT& item, TFont* font, TColor color)
{
    TOwnerDrawState state = OwnerDrawStateFromItemState(item.itemState);
    canvas.SetHandle(item.hDC);
    canvas.SetFont(font);
    canvas.Brush()->SetStyle(bsSolid);
    // A selected item gets the highlight background and text colours; otherwise the control's
    // colour and font colour.
    canvas.Brush()->SetColor(state.Contains(odSelected) ? clHighlight : color);
    canvas.Font()->SetColor(state.Contains(odSelected) ? clHighlightText : font->Color());
    return state;
}

void EndOwnerDrawItem(TCanvas& canvas, const DRAWITEMSTRUCT& item, TOwnerDrawState state)
{
    if (state.Contains(odFocused)) DrawFocusRect(item.hDC, &item.rcItem);
    // Detaches the canvas so it does not keep the item's DC after the message.
    canvas.SetHandle(nullptr);
}

void DrawItemText(TCanvas& canvas, const RECT& rect, const TStrings& items, int index)
{
    canvas.FillRect(rect);
    // An index outside the list draws only the background; text starts 2 pixels in from the left.
    if (index >= 0 && index < items.Count()) canvas.TextOut(rect.left + 2, rect.top, toWide(items.Strings(index)));
}

}  // namespace toolkit
