// TBitBtn and TSpeedButton.
#include "toolkit/bit_button.h"

#include <algorithm>

#include "toolkit/typinfo.h"
#include "toolkit/text.h"

namespace toolkit {

namespace {

// Listed in the same order as the enumerators of TButtonLayout.
constexpr const char* kLayoutNames[] = {"blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom"};
constexpr const char* kKindNames[] = {"bkCustom", "bkOK",    "bkCancel", "bkHelp",   "bkYes", "bkNo",
                                      "bkClose",  "bkAbort", "bkRetry",  "bkIgnore", "bkAll"};

}  // namespace

const TEnumInfo ButtonLayoutInfo{"TButtonLayout", kLayoutNames};
const TEnumInfo BitBtnKindInfo{"TBitBtnKind", kKindNames};

const TClassInfo& TBitBtn::StaticClass()
{
    // Each entry publishes a property by name, with its getter and setter.
    static const TPropInfo props[] = {
        PropObj<&TBitBtn::Glyph, &TBitBtn::SetGlyph>("Glyph"),
        PropEnum<&TBitBtn::Kind, &TBitBtn::SetKind>("Kind", BitBtnKindInfo),
        PropEnum<&TBitBtn::Layout, &TBitBtn::SetLayout>("Layout", ButtonLayoutInfo),
        PropInt<&TBitBtn::Margin, &TBitBtn::SetMargin>("Margin"),
        PropInt<&TBitBtn::NumGlyphs, &TBitBtn::SetNumGlyphs>("NumGlyphs"),
        PropInt<&TBitBtn::Spacing, &TBitBtn::SetSpacing>("Spacing"),
    };
    // TBitBtn inherits TButton's published properties, and the factory lets the class be created
    // through its class info.
    static const TClassInfo info = TClassInfo("TBitBtn", &TButton::StaticClass()).WithProps(props).WithFactory<TBitBtn>();
    return info;
}

TBitBtn::TBitBtn(TComponent* owner) : TButton(owner), FGlyph(std::make_unique<TBitmap>()) {}

TBitBtn::~TBitBtn() = default;

void TBitBtn::SetGlyph(TBitmap* value)
{
    // A non-null value is copied with Assign; null puts in a new empty bitmap, so Glyph() never
    // returns null.
    if (value)
        FGlyph->Assign(value);
    else
        FGlyph = std::make_unique<TBitmap>();
    Invalidate();
}

void TBitBtn::SetNumGlyphs(int value)
{
    // Kept between 1 and 4: 0 becomes 1 and 7 becomes 4. This also keeps Paint's division by
    // FNumGlyphs away from zero.
    FNumGlyphs = std::clamp(value, 1, 4);
    Invalidate();
}

void TBitBtn::SetLayout(TButtonLayout value)
{
    FLayout = value;
    Invalidate();
}

void TBitBtn::SetMargin(int value)
{
    // Anything below -1 becomes -1, the automatic setting: -5 gives -1.
    FMargin = std::max(value, -1);
    Invalidate();
}

void TBitBtn::SetSpacing(int value)
{
    FSpacing = std::max(value, -1);
    Invalidate();
}

// --- TSpeedButton --------------------------------------------------------------------------------

const TClassInfo& TSpeedButton::StaticClass()
{
    // Built once: the inherited TControl properties are picked by name, then the speed button's
    // own are appended.
    static const std::vector<TPropInfo> props = [] {
        auto list = TControl::Publishable({"Caption", "Enabled", "Font", "ParentFont", "ParentShowHint", "ShowHint",
                                           "Visible", "OnClick", "OnMouseDown", "OnMouseMove", "OnMouseUp"});
        list.insert(list.end(), {
            PropBool<&TSpeedButton::Down, &TSpeedButton::SetDown>("Down"),
            PropBool<&TSpeedButton::Flat, &TSpeedButton::SetFlat>("Flat"),
            PropObj<&TSpeedButton::Glyph, &TSpeedButton::SetGlyph>("Glyph"),
            PropInt<&TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex>("GroupIndex"),
            PropEnum<&TSpeedButton::Layout, &TSpeedButton::SetLayout>("Layout", ButtonLayoutInfo),
            PropInt<&TSpeedButton::Margin, &TSpeedButton::SetMargin>("Margin"),
            PropInt<&TSpeedButton::NumGlyphs, &TSpeedButton::SetNumGlyphs>("NumGlyphs"),
            PropInt<&TSpeedButton::Spacing, &TSpeedButton::SetSpacing>("Spacing"),
        });
        return list;
    }();
    static const TClassInfo info =
        TClassInfo("TSpeedButton", &TGraphicControl::StaticClass()).WithProps(props).WithFactory<TSpeedButton>();
    return info;
}

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner), FGlyph(std::make_unique<TBitmap>())
{
    // Replaces the whole style set inherited from the base class.
    FControlStyle = {csCaptureMouse, csClickEvents, csDoubleClicks};
    // Default size is 23 by 22 pixels at the origin.
    setBoundsFields(0, 0, 23, 22);
}

TSpeedButton::~TSpeedButton() = default;

void TSpeedButton::SetGlyph(TBitmap* value)
{
    if (value)
        FGlyph->Assign(value);
    else
        FGlyph = std::make_unique<TBitmap>();
    Invalidate();
}

void TSpeedButton::SetNumGlyphs(int value)
{
    // Kept between 1 and 4, as in TBitBtn.
    FNumGlyphs = std::clamp(value, 1, 4);
    Invalidate();
}

void TSpeedButton::SetLayout(TButtonLayout value)
{
    FLayout = value;
    Invalidate();
}

void TSpeedButton::SetMargin(int value)
{
    // Values below -1 become -1.
    FMargin = std::max(value, -1);
    Invalidate();
}

void TSpeedButton::SetSpacing(int value)
{
    FSpacing = std::max(value, -1);
    Invalidate();
}

void TSpeedButton::SetDown(bool value)
{
    // The early return ends the chain: setting an already-up button to false does nothing.
    if (value == FDown) return;
    FDown = value;
    // Only going down with a nonzero group index lifts others. With three group-1 buttons on one
    // parent, setting the third down sets the other two up.
    if (value && FGroupIndex != 0 && FParent) {
        for (int i = 0; i < FParent->ControlCount(); ++i) {
            auto* other = dynamic_cast<TSpeedButton*>(FParent->Controls(i));
            if (other && other != this && other->FGroupIndex == FGroupIndex) other->SetDown(false);
        }
    }
    Invalidate();
}

void TSpeedButton::SetFlat(bool value)
{
    FFlat = value;
    Invalidate();
}

void TSpeedButton::Click()
{
    // A click in a group only presses the button. SetDown(true) on a button that is already down
    // returns at once, so clicking a grouped button never lifts it.
    if (FGroupIndex != 0) SetDown(true);
    TGraphicControl::Click();
}

void TSpeedButton::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // A disabled button never shows as pressed. A quick second click arrives as a double
        // click, so that is pressed too.
        if (FEnabled) {
            FPressed = true;
            Invalidate();
        }
        break;
    case WM_LBUTTONUP:
        // Releasing the button always clears the pressed look, even if the mouse has left it.
        if (FPressed) {
            FPressed = false;
            Invalidate();
        }
        break;
    default:
        break;
    }
    // Every message, including the mouse ones above, still goes to the base class.
    TGraphicControl::Dispatch(message);
}

void TSpeedButton::Paint()
{
    // The plain look: a raised (or, down and pressed, sunken) edge, the first glyph and the caption.
    TCanvas* canvas = Canvas();
    RECT rect{0, 0, FWidth, FHeight};
    HDC dc = canvas->Handle();
    FillRect(dc, &rect, GetSysColorBrush(COLOR_BTNFACE));
    // A flat button gets no edge unless it is down or pressed.
    if (!FFlat || FDown || FPressed) DrawEdge(dc, &rect, FDown || FPressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    int x = 4;
    if (!FGlyph->Empty()) {
        // The first image is the strip's width divided by NumGlyphs: a 64-pixel strip with 4
        // glyphs gives a 16-pixel image taken from x 0.
        TBitmap first(FGlyph->Width() / FNumGlyphs, FGlyph->Height());
        first.Canvas()->CopyRect(RECT{0, 0, first.Width(), first.Height()}, FGlyph->Canvas(),
                                 RECT{0, 0, first.Width(), first.Height()});
        // The glyph is centred vertically, and the caption starts 4 pixels after it.
        canvas->Draw(x, (FHeight - first.Height()) / 2, &first);
        x += first.Width() + 4;
    }
    std::wstring caption = Caption();
    // With no caption, the font and brush are left untouched.
    if (caption.empty()) return;
    canvas->SetFont(FFont.get());
    // A clear brush draws the text over the face without filling its background.
    canvas->Brush()->SetStyle(bsClear);
    // The text box runs from after the glyph to 2 pixels before the right edge, and the caption is
    // centred within it.
    RECT text{x, 0, FWidth - 2, FHeight};
    DrawTextW(canvas->Handle(), caption.c_str(), static_cast<int>(caption.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_CENTER);
}

}  // namespace toolkit
