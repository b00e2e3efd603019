// TSkinBox, TSkinGroupBox, TSkinBoxH and TSkinSizer.
#include "skinengine/controls/containers.h"

#include <string>

#include "skinengine/skin_data.h"
#include "skinengine/skin_helpers.h"
#include "skinengine/ver_oruz_form.h"
#include "toolkit/bitmap.h"
#include "toolkit/gdi.h"
#include "toolkit/graphics.h"

namespace skinengine {

using toolkit::TMessage;

// --- TSkinBox ----------------------------------------------------------------------------------

const toolkit::TClassInfo& TSkinBox::StaticClass()
{
    static const toolkit::TClassInfo info("TSkinBox", &TSkinControl::StaticClass());
    return info;
}

void TSkinBox::SkinInit(TVerOruzForm* form, TSkinData* skinData, toolkit::TCanvas* canvas, bool changeColor)
{
    // A second call returns at once, so the form, skin data and saved colour from the first call
    // stay in place.
    if (FInitialized) return;
    FChangeColor = changeColor;
    FSkinData = skinData;
    FCanvas = canvas;
    FForm = form;
    FControl = dynamic_cast<toolkit::TControl*>(Owner());
    // Only a windowed control gets FHandle here; a graphic control leaves it as it was.
    if (auto* windowed = dynamic_cast<toolkit::TWinControl*>(FControl)) FHandle = windowed->Handle();
    if (FForm) FForm->AddControl(this);
    if (changeColor && FControl) {
        // The control's own colour is kept in FSavedColor before the skin's face colour replaces
        // it.
        SwitchParentBackground(true);
        FSavedColor = FControl->Color();
        FControl->SetColor(SkinFaceColor());
    }
    FInitialized = true;
    // The box is marked attached without any message handling being set up; AfterDefault below
    // does nothing.
    FState = stAttached;
}

void TSkinBox::Unskin()
{
    TSkinControl::Unskin();
    FState = stDetached;
}

void TSkinBox::AfterDefault(TMessage&) {}

// --- TSkinGroupBox -----------------------------------------------------------------------------

const toolkit::TClassInfo& TSkinGroupBox::StaticClass()
{
    static const toolkit::TClassInfo info("TSkinGroupBox", &TSkinControl::StaticClass());
    return info;
}

void TSkinGroupBox::SkinInit(TVerOruzForm* form, TSkinData* skinData, toolkit::TCanvas* canvas, bool changeColor)
{
    if (FInitialized) return;
    // The base initialisation runs first, so FVariant set after it is the value that stays.
    TSkinControl::SkinInit(form, skinData, canvas, changeColor);
    FVariant = gbPaintedWhole;
}

bool TSkinGroupBox::BeforeDefault(TMessage& message)
{
    // A false answer from the base is passed on; for WM_PAINT, PaintMessage does the painting and
    // false is returned too, while other messages keep the base's true.
    if (!TSkinControl::BeforeDefault(message)) return false;
    if (message.Msg != WM_PAINT) return true;
    PaintMessage(message);
    return false;
}

std::wstring TSkinGroupBox::CaptionText()
{
    int length = GetWindowTextLengthW(FHandle);
    // A buffer of length + 1 wide characters leaves room for the terminator, and a negative length
    // counts as 0. For example, length 5 gives 6 slots; GetWindowTextW copies 5, and the string is
    // cut to those 5.
    std::wstring text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(FHandle, text.data(), length + 1)));
    if (text.empty() && FControl) text = GetTextProp(FControl, "Caption");
    return text;
}

void TSkinGroupBox::DrawControl(HDC dc, const RECT& rect)
{
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    // An empty or inverted rectangle draws nothing.
    if (width <= 0 || height <= 0) return;
    const std::wstring caption = CaptionText();
    // Everything is drawn into an off-screen bitmap of the control's size, then copied to dc in
    // one BitBlt at the end.
    toolkit::TBitmap buffer(width, height);
    HDC target = buffer.Canvas()->Handle();
    RECT local{0, 0, width, height};
    FillSkinColor(target, local);
    HFONT font = nullptr;
    COLORREF textColour = toolkit::ColorToRGB(SkinTextColor());
    // With a Font property, both the font and the text colour come from it; otherwise the window's
    // WM_GETFONT font is used with the skin's text colour.
    auto* controlFont = static_cast<toolkit::TFont*>(GetObjectPropOf(FControl, "Font", &toolkit::TFont::StaticClass()));
    if (controlFont) {
        font = controlFont->Handle();
        textColour = toolkit::ColorToRGB(controlFont->Color());
    } else {
        font = reinterpret_cast<HFONT>(SendMessageW(FHandle, WM_GETFONT, 0, 0));
    }
    toolkit::SelectGuard selectFont(target, font);
    SIZE zero{};
    GetTextExtentPoint32W(target, L"0", 1, &zero);
    // The frame's top line runs through the middle of the caption's first line.
    const int y0 = zero.cy / 2 - 1;
    // Without skin data, the system button-shadow colour is used for the frame.
    const COLORREF shadow = toolkit::ColorToRGB(FSkinData ? static_cast<toolkit::TColor>(FSkinData->Colours[core::ColourSlot::ButtonShadow])
                                                          : toolkit::clBtnShadow);
    {
        toolkit::GdiObject pen(CreatePen(PS_SOLID, 1, shadow));
        toolkit::SelectGuard selectPen(target, pen.get());
        // The hollow brush makes RoundRect draw only the outline, so the face filled above stays
        // visible inside.
        toolkit::SelectGuard selectBrush(target, GetStockObject(NULL_BRUSH));
        // Corners rounded with a 5 x 5 ellipse.
        RoundRect(target, 1, y0, width - 1, height - 1, 5, 5);
    }
    if (!caption.empty()) {
        // The caption stands 8 pixels in from its side, on the face colour, cutting the line.
        SetBkMode(target, OPAQUE);
        SetBkColor(target, toolkit::ColorToRGB(SkinFaceColor()));
        SetTextColor(target, textColour);
        RECT text = local;
        UINT format = DT_EXPANDTABS;
        // A right-to-left-reading window (WS_EX_RIGHT) places the caption 8 pixels in from the
        // right, with the format passed through BiDiFormat.
        if (WindowLong(FHandle, GWL_EXSTYLE) & WS_EX_RIGHT) {
            text.right -= 8;
            format = BiDiFormat(DT_RIGHT | DT_EXPANDTABS);
        } else {
            text.left += 8;
        }
        DrawSkinText(target, caption, text, format);
    }
    // The control paints its children into the buffer, so they are included in the same copy.
    if (auto* windowed = dynamic_cast<toolkit::TWinControl*>(FControl)) windowed->PaintControls(target, nullptr);
    BitBlt(dc, rect.left, rect.top, width, height, target, 0, 0, SRCCOPY);
}

// --- TSkinBoxH ---------------------------------------------------------------------------------

const toolkit::TClassInfo& TSkinBoxH::StaticClass()
{
    static const toolkit::TClassInfo info("TSkinBoxH", &TSkinControl::StaticClass());
    return info;
}

bool TSkinBoxH::BeforeDefault(TMessage& message)
{
    if (message.Msg != WM_ERASEBKGND) return TSkinControl::BeforeDefault(message);
    RECT client{};
    GetClientRect(FHandle, &client);
    // For WM_ERASEBKGND, WParam is the target DC; the whole client area is filled with the face
    // colour.
    FillSkinColor(reinterpret_cast<HDC>(message.WParam), client);
    message.Result = 0;
    return false;
}

void TSkinBoxH::AfterDefault(TMessage& message)
{
    // Only WM_CTLCOLORSTATIC is changed, and only after the default handler has run, so the skin's
    // brush and colour replace the default answer.
    if (message.Msg != WM_CTLCOLORSTATIC) {
        TSkinControl::AfterDefault(message);
        return;
    }
    // Static texts stand on the skin's face: their brush, and the background behind the letters.
    if (!FSkinData) return;
    SetBkColor(reinterpret_cast<HDC>(message.WParam), toolkit::ColorToRGB(SkinFaceColor()));
    message.Result = reinterpret_cast<LRESULT>(FSkinData->FaceBrush());
}

// --- TSkinSizer --------------------------------------------------------------------------------

const toolkit::TClassInfo& TSkinSizer::StaticClass()
{
    static const toolkit::TClassInfo info("TSkinSizer", &TSkinControl::StaticClass());
    return info;
}

// The whole given rectangle is filled with the face colour; nothing else is drawn.
void TSkinSizer::DrawControl(HDC dc, const RECT& rect) { FillSkinColor(dc, rect); }

}  // namespace skinengine
