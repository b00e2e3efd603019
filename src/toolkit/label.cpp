// TCustomLabel and TLabel.
#include "toolkit/label.h"

#include "toolkit/gdi.h"
#include "toolkit/typinfo.h"

namespace toolkit {

namespace {

// TCustomLabel draws its Caption as text on a windowless control, filling the background first
// unless it is transparent. TextFlags builds the DrawTextW flags. DoDrawText uses them both to
// measure (with DT_CALCRECT) and to draw. Paint measures first for centred or bottom layout, and
// AdjustBounds measures on a screen device context to resize for AutoSize. Setters that change how
// much room the text needs call AdjustBounds, while the others only invalidate. FocusControl is
// watched through free notifications, and CM_DIALOGCHAR gives it the focus when the caption's
// accelerator key is pressed.
constexpr const char* kTextLayoutNames[] = {"tlTop", "tlCenter", "tlBottom"};

}  // namespace

// TextLayoutInfo gives the Layout property its names.
const TEnumInfo TextLayoutInfo{"TTextLayout", kTextLayoutNames};

const TClassInfo& TCustomLabel::StaticClass()
{
    static const TClassInfo info = TClassInfo("TCustomLabel", &TGraphicControl::StaticClass());
    return info;
}

const TClassInfo& TLabel::StaticClass()
{
    static const std::vector<TPropInfo> props = [] {
        auto list = TControl::Publishable({"Align", "BiDiMode", "Caption", "Color", "Enabled", "Font", "ParentBiDiMode",
                                           "ParentColor", "ParentFont", "ParentShowHint", "ShowHint", "Visible",
                                           "OnClick", "OnDblClick", "OnMouseDown", "OnMouseMove", "OnMouseUp"});
        list.insert(list.end(), {
            PropEnum<&TLabel::Alignment, &TLabel::SetAlignment>("Alignment", AlignmentInfo),
            PropBool<&TLabel::AutoSize, &TLabel::SetAutoSize>("AutoSize"),
            PropObj<&TLabel::FocusControl, &TLabel::SetFocusControl>("FocusControl"),
            PropEnum<&TLabel::Layout, &TLabel::SetLayout>("Layout", TextLayoutInfo),
            PropBool<&TLabel::ShowAccelChar, &TLabel::SetShowAccelChar>("ShowAccelChar"),
            PropBool<&TLabel::Transparent, &TLabel::SetTransparent>("Transparent"),
            PropBool<&TLabel::WordWrap, &TLabel::SetWordWrap>("WordWrap"),
        });
        return list;
    }();
    static const TClassInfo info = TClassInfo("TLabel", &TCustomLabel::StaticClass()).WithProps(props).WithFactory<TLabel>();
    return info;
}

TCustomLabel::TCustomLabel(TComponent* owner) : TGraphicControl(owner)
{
    // The style set is replaced, not added to. Labels start opaque, so Transparent starts false.
    FControlStyle = {csCaptureMouse, csClickEvents, csSetCaption, csOpaque, csReplicatable, csDoubleClicks};
    // The default size is 65 by 17.
    setBoundsFields(0, 0, 65, 17);
}

void TCustomLabel::SetAlignment(TAlignment value)
{
    if (value == FAlignment) return;
    FAlignment = value;
    Invalidate();
}

void TCustomLabel::SetAutoSize(bool value)
{
    if (value == FAutoSize) return;
    FAutoSize = value;
    AdjustBounds();
}

void TCustomLabel::SetTransparent(bool value)
{
    // Transparency is held only as the absence of csOpaque; there is no field for it.
    if (value == Transparent()) return;
    if (value)
        FControlStyle.Exclude(csOpaque);
    else
        FControlStyle.Include(csOpaque);
    // The parent repaints below the label too, so that a label turning transparent shows it.
    InvalidateControl(FVisible, false);
}

void TCustomLabel::SetWordWrap(bool value)
{
    if (value == FWordWrap) return;
    FWordWrap = value;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout value)
{
    if (value == FLayout) return;
    FLayout = value;
    Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool value)
{
    if (value == FShowAccelChar) return;
    FShowAccelChar = value;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetFocusControl(TWinControl* value)
{
    if (value == FFocusControl) return;
    // The old control stops notifying this label once the label no longer refers to it.
    if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
    FFocusControl = value;
    if (FFocusControl) FFocusControl->FreeNotification(this);
}

void TCustomLabel::Notification(TComponent* component, TOperation operation)
{
    TGraphicControl::Notification(component, operation);
    // This clears the pointer when the focus control is destroyed, so CM_DIALOGCHAR never uses a
    // dead control.
    if (operation == opRemove && component == FFocusControl) FFocusControl = nullptr;
}

void TCustomLabel::Loaded()
{
    TGraphicControl::Loaded();
    // AdjustBounds does nothing while loading, so it runs once here, after all properties have
    // been read.
    AdjustBounds();
}

unsigned TCustomLabel::TextFlags() const
{
    unsigned flags = DT_EXPANDTABS | AlignmentTextFlag(FAlignment, UseRightToLeftAlignment());
    if (FWordWrap) flags |= DT_WORDBREAK;
    if (!FShowAccelChar) flags |= DT_NOPREFIX;
    if (UseRightToLeftReading()) flags |= DT_RTLREADING;
    return flags;
}

void TCustomLabel::DoDrawText(HDC dc, RECT& rect, unsigned flags)
{
    std::wstring text = Caption();
    // An empty caption (or a lone accelerator mark) still measures one line high.
    if ((flags & DT_CALCRECT) && (text.empty() || (FShowAccelChar && text == L"&"))) text += L' ';
    SelectGuard font(dc, FFont->Handle());
    // With a transparent background mode, DrawTextW paints only the glyphs; Paint fills the
    // background itself.
    int oldMode = SetBkMode(dc, TRANSPARENT);
    if (flags & DT_CALCRECT) {
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, flags);
    } else if (!FEnabled) {
        // Disabled text: etched, a highlight copy one pixel down and right under a shadow copy.
        COLORREF oldColour = SetTextColor(dc, ColorToRGB(clBtnHighlight));
        OffsetRect(&rect, 1, 1);
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, flags);
        // The rectangle is moved back before the shadow copy, so the caller's rectangle ends
        // unchanged.
        OffsetRect(&rect, -1, -1);
        SetTextColor(dc, ColorToRGB(clBtnShadow));
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, flags);
        SetTextColor(dc, oldColour);
    } else {
        COLORREF oldColour = SetTextColor(dc, ColorToRGB(FFont->Color()));
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, flags);
        SetTextColor(dc, oldColour);
    }
    SetBkMode(dc, oldMode);
}

void TCustomLabel::Paint()
{
    TCanvas* canvas = Canvas();
    RECT client = ClientRect();
    if (!Transparent()) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(FColor);
        canvas->FillRect(client);
    }
    HDC dc = canvas->Handle();
    unsigned flags = TextFlags();
    RECT rect = client;
    // The offset assumes the client rectangle starts at 0. With a client height of 17 and text 13
    // high, centred text starts at 2 and bottom-aligned text at 4.
    if (FLayout != tlTop) {
        RECT measured = client;
        // The measurement uses the client rectangle, so wrapped text breaks at the control's
        // width.
        DoDrawText(dc, measured, flags | DT_CALCRECT);
        int textHeight = measured.bottom - measured.top;
        int offset = FLayout == tlBottom ? (client.bottom - textHeight) : (client.bottom - textHeight) / 2;
        rect.top = offset;
        rect.bottom = offset + textHeight;
    }
    DoDrawText(dc, rect, flags);
}

void TCustomLabel::AdjustBounds()
{
    if (!FAutoSize || ComponentState().Contains(csLoading)) return;
    // Without a screen device context, the bounds stay as they are.
    WindowDc screen;
    if (!screen.get()) return;
    // A zero-height rectangle at the current width lets DT_CALCRECT wrap at that width and report
    // the width and height the text needs.
    RECT rect{0, 0, FWidth, 0};
    DoDrawText(screen.get(), rect, TextFlags() | DT_CALCRECT);
    int left = FLeft;
    // The right edge stays fixed for right-justified text, or for left-justified text under
    // right-to-left alignment. Centred text is excluded. For example, a width of 65 with text
    // needing 40 moves left by 25.
    bool rightAligned = (FAlignment == taRightJustify) != UseRightToLeftAlignment() && FAlignment != taCenter;
    if (rightAligned) left += FWidth - rect.right;
    SetBounds(left, FTop, rect.right, rect.bottom);
}

void TCustomLabel::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
        AdjustBounds();
        Invalidate();
        return;
    case CM_DIALOGCHAR:
        // The accelerator works only when the label is enabled, shows accelerators and the target
        // can take the focus. Result 1 marks the key as handled.
        if (FFocusControl && FEnabled && FShowAccelChar && IsAccel(static_cast<wchar_t>(message.WParam), Caption()) &&
            FFocusControl->CanFocus()) {
            FFocusControl->SetFocus();
            message.Result = 1;
            return;
        }
        break;
    default:
        break;
    }
    // Other messages, and accelerators that do not match, go to the base class.
    TGraphicControl::Dispatch(message);
}

}  // namespace toolkit
