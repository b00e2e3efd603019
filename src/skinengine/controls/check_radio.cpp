// TSkinCheckBox and TSkinRadioButton: the state to frame tables, the box placement and the
// caption beside it.
#include "skinengine/controls/check_radio.h"

#include <algorithm>

#include "core/image/blit.h"
#include "core/image/nine_slice.h"
#include "skinengine/controls/buttons.h"
#include "skinengine/skin_data.h"
#include "skinengine/skin_helpers.h"
#include "toolkit/gdi.h"
#include "toolkit/typinfo.h"

namespace skinengine {

namespace {

using toolkit::TMessage;

// States of the four-cell reading, before the longer strips are mapped.
constexpr int csUnchecked = 1;
// The enabled states are 1 and 2; a disabled control adds 2 to them, which gives 3 for unchecked
// disabled and 4 for checked disabled.
constexpr int csChecked = 2;
constexpr int csCheckedDisabled = 4;  // also indeterminate

// Lowercases byte by byte, so enum names read from properties compare without regard to case.
std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// What the two classes share: where the box goes, the caption beside it.
struct Placement {
    RECT box;
    RECT caption;
    UINT format;
};

// Centres the box vertically and puts the caption area on the far side of it. For example, a rect
// from 0 to 17 high with a 13-pixel box gives top = 2. DT_RIGHT is added only when the layout is
// right to left and the box is also on the right.
Placement place(const RECT& rect, int boxWidth, int boxHeight, bool rightButton, bool rightToLeft, int rightInset)
{
    Placement p{};
    int top = rect.top + (rect.bottom - rect.top - boxHeight) / 2;
    p.caption = rect;
    // Two pixels between the box and its caption.
    if (rightButton) {
        int right = rect.right - rightInset;
        p.box = RECT{right - boxWidth, top, right, top + boxHeight};
        p.caption.right = p.box.left - 2;
    } else {
        p.box = RECT{rect.left, top, rect.left + boxWidth, top + boxHeight};
        p.caption.left = p.box.right + 2;
    }
    p.format = DT_EXPANDTABS | DT_WORDBREAK;
    if (rightToLeft) {
        p.format |= DT_RTLREADING;
        if (rightButton) p.format |= DT_RIGHT;
    }
    return p;
}

// Draws the focus rectangle around where `text` lands when drawn with `format` inside `rect`.
void drawTextFocus(HDC dc, std::wstring_view text, UINT format, const RECT& rect)
{
    // Measures the text with DT_CALCRECT, then places the measured size as `format` would align
    // it. A centred caption sits one pixel higher. The rectangle is widened by 2 and heightened by
    // 1, then clipped to `rect`, so it never leaves the caption area.
    RECT measured = rect;
    DrawSkinText(dc, text, measured, format | DT_CALCRECT | DT_NOCLIP);
    int w = measured.right - measured.left;
    int h = measured.bottom - measured.top;
    measured = RECT{rect.left, rect.top, rect.left + w, rect.top + h};
    if (format & DT_CENTER)
        OffsetRect(&measured, (rect.right - rect.left - w) / 2, (rect.bottom - rect.top - h) / 2 - 1);
    else if (format & DT_RIGHT)
        OffsetRect(&measured, rect.right - rect.left - w, 0);
    InflateRect(&measured, 2, 1);
    RECT clipped{};
    IntersectRect(&clipped, &measured, &rect);
    DrawFocusRect(dc, &clipped);
}

// The caption beside the box, in the control's font and colour (grey when disabled), centred
// vertically in its area.
void drawCaption(TSkinControl& skin, HDC dc, RECT area, UINT format, bool disabled)
{
    // A toolkit control gives its Caption and Font properties. A bare window gives its window text
    // and WM_GETFONT. Without a Font property the skin's text colour stays.
    std::wstring text;
    HFONT font = nullptr;
    toolkit::TColor colour = skin.SkinTextColor();
    if (skin.FControl) {
        text = TSkinControl::GetTextProp(skin.FControl, "Caption");
        auto* controlFont =
            static_cast<toolkit::TFont*>(TSkinControl::GetObjectPropOf(skin.FControl, "Font", &toolkit::TFont::StaticClass()));
        if (controlFont) {
            font = controlFont->Handle();
            colour = controlFont->Color();
        }
    } else {
        int length = GetWindowTextLengthW(skin.FHandle);
        // One extra wide char for the terminator GetWindowTextW writes. The string is then cut to
        // the count actually copied, clamped to 0..length.
        text.assign(static_cast<std::size_t>(std::max(length, 0)) + 1, L'\0');
        int copied = GetWindowTextW(skin.FHandle, text.data(), length + 1);
        text.resize(static_cast<std::size_t>(std::clamp(copied, 0, std::max(length, 0))));
        font = reinterpret_cast<HFONT>(SendMessageW(skin.FHandle, WM_GETFONT, 0, 0));
    }
    // A disabled caption ignores the font colour.
    if (disabled) colour = toolkit::clBtnShadow;
    toolkit::SelectGuard selectFont(dc, font);
    COLORREF oldText = SetTextColor(dc, toolkit::ColorToRGB(colour));
    COLORREF oldBack = SetBkColor(dc, toolkit::ColorToRGB(skin.SkinFaceColor()));
    int oldMode = SetBkMode(dc, TRANSPARENT);
    // Measures first so the text block can be centred vertically. For example, an area 20 high
    // with text 13 high moves down (20 - 13) / 2 = 3.
    RECT measured = area;
    DrawSkinText(dc, text, measured, format | DT_CALCRECT | DT_NOCLIP);
    OffsetRect(&area, 0, ((area.bottom - area.top) - (measured.bottom - measured.top)) / 2);
    // The focus rectangle is the system's business from version 6 on.
    if (skin.FFocused && !text.empty() && NotVista()) drawTextFocus(dc, text, format, area);
    DrawSkinText(dc, text, area, format);
    SetBkMode(dc, oldMode);
    SetBkColor(dc, oldBack);
    SetTextColor(dc, oldText);
}

// Transparent when the toolkit control's Tag is kTransparentTag or the skin has the xoTransparent
// option.
bool transparentFor(const TSkinControl& skin)
{
    return (skin.FControl && skin.FControl->Tag() == kTransparentTag) ||
           (skin.FSkinData && skin.FSkinData->Options().Contains(xoTransparent));
}

// A bare window has no BiDiMode property to read.
bool rightToLeft(toolkit::TControl* control)
{
    return lower(TSkinControl::GetEnumText(control, "BiDiMode")) == "bdrighttoleft";
}

// Takes over painting only when the skin paints the whole control (FVariant 1), and erasing only
// when the control is transparent. In those cases `answer` is set false; otherwise the base
// class's answer stands. Result 1 tells the system the background was erased.
bool beforeDefault(TSkinControl& skin, TMessage& m, bool transparent, bool& answer)
{
    switch (m.Msg) {
    case WM_PAINT:
    case WM_PRINT:
        if (skin.FVariant != 1) return false;
        skin.PaintMessage(m);
        answer = false;
        return true;
    case WM_ERASEBKGND:
        if (!transparent) return false;
        skin.EraseMessage(m);
        m.Result = 1;
        answer = false;
        return true;
    default:
        return false;
    }
}

// Messages after which the box may show a new check, press or focus state, so the control is
// redrawn.
bool repaintsOn(UINT msg)
{
    switch (msg) {
    case BM_SETCHECK:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case toolkit::CM_EXIT:
    case kCheckStateChanged:
        return true;
    default:
        return false;
    }
}

}  // namespace

// Example for a twelve-cell strip: checked and disabled gives s = 4 and cell 8. Unchecked and
// disabled gives s = 3 and cell 4. Indeterminate gives 9, or 12 when disabled. Any other strip
// gets s itself, with indeterminate read as 4.
int CheckFrame(int frames, int s, bool disabled, bool indeterminate)
{
    if (disabled) s += 2;
    if (indeterminate) s = csCheckedDisabled;
    if (frames != 12) return s;
    if (indeterminate) return disabled ? 12 : 9;
    switch (s) {
    case 2: return 5;
    case 3: return 4;
    case 4: return 8;
    default: return s;
    }
}

// An eight-cell strip maps 1, 2, 3, 4 to cells 1, 5, 4, 8. Any other count uses s as the cell.
int RadioFrame(int frames, int s)
{
    if (frames != 8) return s;
    switch (s) {
    case 2: return 5;
    case 3: return 4;
    case 4: return 8;
    default: return s;
    }
}

// Stretches the chosen cell into a bitmap the size of `rect` and draws it keyed at the rect's
// corner. A zero-width or zero-height rect makes an empty bitmap and draws nothing.
void DrawFrameTransparent(HDC dc, const RECT& rect, int frames, int frame, const core::Bitmap& strip)
{
    if (strip.empty() || rect.right < rect.left || rect.bottom < rect.top) return;
    core::Rect cell = core::frameRect(strip.width(), strip.height(), false, frames, frame);
    core::BitmapRef source = core::subView(strip.ref(), cell);
    core::Bitmap stretched(std::max<LONG>(rect.right - rect.left, 0), std::max<LONG>(rect.bottom - rect.top, 0));
    if (stretched.empty() || source.empty()) return;
    core::stretchPixels(source, stretched.ref());
    DrawKeyed(dc, stretched.ref(), rect.left, rect.top, IsWindowsNT());
}

void DrawFrameCentred(HDC dc, const RECT& area, int frames, int frame, const core::Bitmap& strip)
{
    // frames is raised to at least 1 so the division is defined. For example, a 52-wide strip of 4
    // frames gives 13-pixel cells.
    const int cellWidth = strip.width() / std::max(frames, 1);
    DrawFrameTransparent(dc, CentredIn(area, cellWidth, strip.height()), frames, frame, strip);
}

// --- the twins' common part --------------------------------------------------------------------

const toolkit::TClassInfo& TSkinCheckRadio::StaticClass()
{
    // Registers the class name with its parent's class info for the toolkit's type queries.
    static const toolkit::TClassInfo info("TSkinCheckRadio", &TSkinControl::StaticClass());
    return info;
}

void TSkinCheckRadio::SkinInit(TVerOruzForm* form, TSkinData* skinData, toolkit::TCanvas* canvas, bool changeColor)
{
    TSkinControl::SkinInit(form, skinData, canvas, changeColor);
    // Reset on every attach. It becomes 1 only for a toolkit control whose class has a non-empty
    // strip. A bare window returns here, with FVariant 0 and FTransparent untouched.
    FVariant = 0;
    if (!FControl) return;
    const core::SkinPicture* strip = Strip();
    if (strip && !strip->empty()) FVariant = 1;
    FTransparent = transparentFor(*this);
}

bool TSkinCheckRadio::BeforeDefault(TMessage& m)
{
    // The base class decides first; the shared helper may then override its answer for paint and
    // erase.
    bool answer = TSkinControl::BeforeDefault(m);
    beforeDefault(*this, m, FTransparent, answer);
    return answer;
}

void TSkinCheckRadio::AfterDefault(TMessage& m)
{
    // The listed messages redraw the skin; every other message goes to the base class.
    if (repaintsOn(m.Msg))
        RedrawControl();
    else
        TSkinControl::AfterDefault(m);
}

// --- TSkinCheckBox -----------------------------------------------------------------------------

const toolkit::TClassInfo& TSkinCheckBox::StaticClass()
{
    static const toolkit::TClassInfo info("TSkinCheckBox", &TSkinCheckRadio::StaticClass());
    return info;
}

const core::SkinPicture* TSkinCheckBox::Strip() const
{
    return FSkinData && FSkinData->Buttons ? &FSkinData->Buttons->CheckButton : nullptr;
}

void TSkinCheckBox::SkinInit(TVerOruzForm* form, TSkinData* skinData, toolkit::TCanvas* canvas, bool changeColor)
{
    TSkinCheckRadio::SkinInit(form, skinData, canvas, changeColor);
    // Forgets any check state seen while a previous skin was attached.
    FCheckState = 0;
}

void TSkinCheckBox::AfterDefault(TMessage& m)
{
    // BM_SETCHECK's wParam is 0, 1 or 2 (unchecked, checked, indeterminate), stored as 1, 2 or 3
    // so that 0 can mean never set.
    if (m.Msg == BM_SETCHECK) FCheckState = static_cast<std::int32_t>(m.WParam) + 1;
    TSkinCheckRadio::AfterDefault(m);
}

void TSkinCheckBox::DrawControl(HDC dc, const RECT& rect)
{
    const core::TDataSkinButton* buttons = FSkinData ? FSkinData->Buttons.get() : nullptr;
    // Without a check strip there is nothing to draw, and the native control paints itself from
    // then on.
    if (!buttons || buttons->CheckButton.empty()) {
        FVariant = 0;
        return;
    }
    // At least one frame, so the box width division below is defined.
    const int frames = std::max(1, buttons->CheckButtonFrame);
    const int boxWidth = buttons->CheckButton.width() / frames;
    const int boxHeight = buttons->CheckButton.height();
    const LRESULT state = SendMessageW(FHandle, BM_GETSTATE, 0, 0);
    int s = (state & BST_CHECKED) ? csChecked : csUnchecked;
    if (FControl) {
        if (toolkit::IsPublishedProp(FControl, "State")) {
            // "uncheck" is tested before "check" because every unchecked name also contains
            // "check".
            std::string value = lower(GetEnumText(FControl, "State"));
            if (contains(value, "uncheck")) s = csUnchecked;
            else if (contains(value, "check")) s = csChecked;
            else if (contains(value, "gray")) s = csCheckedDisabled;
        } else if (toolkit::IsPublishedProp(FControl, "Checked")) {
            s = PropIsTrue(FControl, "Checked") ? csChecked : csUnchecked;
        }
        // Data-aware controls follow the last BM_SETCHECK. Indeterminate (3) maps to state 4.
        if (toolkit::IsPublishedProp(FControl, "DataField") && FCheckState != 0) s = FCheckState == 3 ? 4 : FCheckState;
        // A control with a DataBinding property is always drawn unchecked.
        if (toolkit::IsPublishedProp(FControl, "DataBinding")) s = csUnchecked;
    }
    // Enabled and focused state are read from the window on every paint, not kept from messages.
    const DWORD style = static_cast<DWORD>(WindowLong(FHandle, GWL_STYLE));
    const bool disabled = (style & WS_DISABLED) != 0;
    FEnabled = !disabled;
    FFocused = GetFocus() == FHandle;
    // BST_INDETERMINATE from BM_GETSTATE overrides whatever state the properties gave.
    int frame = CheckFrame(frames, s, disabled, (state & BST_INDETERMINATE) != 0);

    Placement p = place(rect, boxWidth, boxHeight, (style & BS_RIGHTBUTTON) != 0, rightToLeft(FControl), 0);
    // The background is filled only when the skin paints the whole control and the parent's
    // background is not meant to show through.
    if (FVariant == 1 && !FTransparent) FillSkinColor(dc, rect);
    DrawFrameTransparent(dc, p.box, frames, frame, buttons->CheckButton);
    // In variant 0 the native control has already drawn its own caption; only the box frame is
    // laid over it.
    if (FVariant != 0) drawCaption(*this, dc, p.caption, p.format, disabled);
}

// --- TSkinRadioButton --------------------------------------------------------------------------

const toolkit::TClassInfo& TSkinRadioButton::StaticClass()
{
    static const toolkit::TClassInfo info("TSkinRadioButton", &TSkinCheckRadio::StaticClass());
    return info;
}

const core::SkinPicture* TSkinRadioButton::Strip() const
{
    return FSkinData && FSkinData->Buttons ? &FSkinData->Buttons->RadioButton : nullptr;
}

void TSkinRadioButton::DrawControl(HDC dc, const RECT& rect)
{
    const core::TDataSkinButton* buttons = FSkinData ? FSkinData->Buttons.get() : nullptr;
    if (!buttons || buttons->RadioButton.empty()) {
        FVariant = 0;
        return;
    }
    const int frames = std::max(1, buttons->RadioButtonFrame);
    const int boxWidth = buttons->RadioButton.width() / frames;
    const int boxHeight = buttons->RadioButton.height();
    // Only bit 0 of BM_GETCHECK is checked; a toolkit control's Checked property then takes
    // precedence.
    int s = (SendMessageW(FHandle, BM_GETCHECK, 0, 0) & 1) ? csChecked : csUnchecked;
    if (FControl && toolkit::IsPublishedProp(FControl, "Checked")) s = PropIsTrue(FControl, "Checked") ? csChecked : csUnchecked;
    const DWORD style = static_cast<DWORD>(WindowLong(FHandle, GWL_STYLE));
    const bool disabled = (style & WS_DISABLED) != 0;
    FEnabled = !disabled;
    FFocused = GetFocus() == FHandle;
    // The disabled offset is applied here, before the frame table, because RadioFrame takes s as
    // already adjusted.
    if (disabled) s += 2;
    int frame = RadioFrame(frames, s);

    // A right-hand circle keeps one pixel of the control free at its right edge.
    Placement p = place(rect, boxWidth, boxHeight, (style & BS_RIGHTBUTTON) != 0, rightToLeft(FControl), 1);
    // Same background rule as the check box: no fill when transparent or natively painted.
    if (FVariant == 1 && !FTransparent) FillSkinColor(dc, rect);
    DrawFrameTransparent(dc, p.box, frames, frame, buttons->RadioButton);
    if (FVariant != 0) drawCaption(*this, dc, p.caption, p.format, disabled);
}

}  // namespace skinengine
