// TCustomPanel and TPanel.
#include "toolkit/panel.h"

#include <algorithm>

#include "toolkit/gdi.h"
#include "toolkit/typinfo.h"

namespace toolkit {

namespace {

// Names in the order of TBevelCut's values, so BevelCutInfo maps each value to its published name
// by index.
constexpr const char* kBevelCutNames[] = {"bvNone", "bvLowered", "bvRaised", "bvSpace"};

// Fills top (top and left edges) and bottom (bottom and right edges) for one bevel. Lowered puts
// the shadow on top and the highlight below, and raised does the reverse. Any other value draws
// both halves in `face`, so bvSpace is a ring in the panel's Color. Paint calls this only for
// bevels other than bvNone.
void bevelColors(TPanelBevel bevel, TColor face, TColor& top, TColor& bottom)
{
    switch (bevel) {
    case bvLowered:
        top = clBtnShadow;
        bottom = clBtnHighlight;
        break;
    case bvRaised:
        top = clBtnHighlight;
        bottom = clBtnShadow;
        break;
    default:  // a space: a ring in the panel's own colour
        top = bottom = face;
        break;
    }
}

}  // namespace

const TEnumInfo BevelCutInfo{"TBevelCut", kBevelCutNames};

// Each pass draws one one-pixel ring and shrinks rect by 1 on every side: width 2 on a 100×40 rect
// leaves 96×36. The loop stops early once rect is empty. A width of 0 or less draws nothing and
// leaves rect as it was.
void Frame3D(TCanvas* canvas, RECT& rect, TColor topColor, TColor bottomColor, int width)
{
    for (int i = 0; i < width && rect.right > rect.left && rect.bottom > rect.top; ++i) {
        canvas->Pen()->SetStyle(psSolid);
        canvas->Pen()->SetWidth(1);
        canvas->Pen()->SetColor(topColor);
        // Runs up the left edge and along the top. Polyline skips the final point (right-1, top),
        // so that corner pixel is drawn by the bottom-right line in bottomColor.
        POINT topLeft[] = {{rect.left, rect.bottom - 1}, {rect.left, rect.top}, {rect.right - 1, rect.top}};
        canvas->Polyline(topLeft);
        canvas->Pen()->SetColor(bottomColor);
        // Polyline leaves out the last point: one more to reach the bottom-left corner.
        POINT bottomRight[] = {{rect.right - 1, rect.top}, {rect.right - 1, rect.bottom - 1}, {rect.left - 1, rect.bottom - 1}};
        canvas->Polyline(bottomRight);
        // Shrinking here is what lets the next ring, and the caller's next Frame3D, start just
        // inside this one.
        InflateRect(&rect, -1, -1);
    }
}

const TClassInfo& TCustomPanel::StaticClass()
{
    // Adds no published properties of its own; TPanel publishes them.
    static const TClassInfo info = TClassInfo("TCustomPanel", &TCustomControl::StaticClass());
    return info;
}

const TClassInfo& TPanel::StaticClass()
{
    // Built once, on the first call: the inherited properties chosen by name, followed by the
    // panel's own getter and setter pairs.
    static const std::vector<TPropInfo> props = [] {
        auto list = TWinControl::Publishable({"Align", "BiDiMode", "Caption", "Color", "Enabled", "Font",
                                              "ParentBackground", "ParentBiDiMode", "ParentColor", "ParentFont",
                                              "ParentShowHint", "ShowHint", "TabOrder", "TabStop", "Visible",
                                              "OnClick", "OnDblClick", "OnEnter", "OnExit", "OnMouseDown",
                                              "OnMouseMove", "OnMouseUp", "OnResize"});
        list.insert(list.end(), {
            PropEnum<&TPanel::Alignment, &TPanel::SetAlignment>("Alignment", AlignmentInfo),
            PropEnum<&TPanel::BevelInner, &TPanel::SetBevelInner>("BevelInner", BevelCutInfo),
            PropEnum<&TPanel::BevelOuter, &TPanel::SetBevelOuter>("BevelOuter", BevelCutInfo),
            PropInt<&TPanel::BevelWidth, &TPanel::SetBevelWidth>("BevelWidth"),
            PropEnum<&TPanel::BorderStyle, &TPanel::SetBorderStyle>("BorderStyle", BorderStyleInfo),
            PropInt<&TPanel::BorderWidth, &TPanel::SetBorderWidth>("BorderWidth"),
            PropBool<&TPanel::Ctl3D, &TPanel::SetCtl3D>("Ctl3D"),
            PropBool<&TPanel::FullRepaint, &TPanel::SetFullRepaint>("FullRepaint"),
            PropBool<&TPanel::Locked, &TPanel::SetLocked>("Locked"),
        });
        return list;
    }();
    static const TClassInfo info = TClassInfo("TPanel", &TCustomPanel::StaticClass()).WithProps(props).WithFactory<TPanel>();
    return info;
}

TCustomPanel::TCustomPanel(TComponent* owner) : TCustomControl(owner)
{
    // csAcceptsControls lets the panel parent other controls; csOpaque marks it as painting its
    // whole area itself.
    FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csOpaque, csDoubleClicks,
                     csReplicatable};
    // The default size is 185×41.
    setBoundsFields(0, 0, 185, 41);
    SetColor(clBtnFace);
}

void TCustomPanel::CreateParams(TCreateParams& params)
{
    TCustomControl::CreateParams(params);
    // A single border is a sunken client edge when Ctl3D is on and a flat WS_BORDER otherwise.
    // Both are window styles read only at creation, which is why SetBorderStyle and SetCtl3D
    // recreate the window.
    if (FBorderStyle == bsSingle) {
        if (FCtl3D)
            params.ExStyle |= WS_EX_CLIENTEDGE;
        else
            params.Style |= WS_BORDER;
    }
    // Without these class styles, a resize does not repaint the whole window; Dispatch's WM_SIZE
    // case invalidates instead, and only when FullRepaint is on.
    params.WindowClass.style &= ~static_cast<UINT>(CS_HREDRAW | CS_VREDRAW);
}

void TCustomPanel::SetAlignment(TAlignment value)
{
    // Each setter returns on an unchanged value to avoid needless realigns, repaints or window
    // recreation.
    if (value == FAlignment) return;
    FAlignment = value;
    Invalidate();
}

void TCustomPanel::SetBevelInner(TPanelBevel value)
{
    if (value == FBevelInner) return;
    FBevelInner = value;
    // The bevel decides InnerRect, so aligned children are laid out again before the repaint.
    Realign();
    Invalidate();
}

void TCustomPanel::SetBevelOuter(TPanelBevel value)
{
    if (value == FBevelOuter) return;
    FBevelOuter = value;
    Realign();
    Invalidate();
}

void TCustomPanel::SetBevelWidth(int value)
{
    // At least 1, so 0 or a negative width becomes 1.
    value = std::max(value, 1);
    if (value == FBevelWidth) return;
    FBevelWidth = value;
    Realign();
    Invalidate();
}

void TCustomPanel::SetBorderWidth(int value)
{
    // A negative border becomes 0.
    value = std::max(value, 0);
    if (value == FBorderWidth) return;
    FBorderWidth = value;
    Realign();
    Invalidate();
}

void TCustomPanel::SetBorderStyle(TBorderStyle value)
{
    if (value == FBorderStyle) return;
    FBorderStyle = value;
    // The border style is applied only in CreateParams, so the window has to be rebuilt.
    RecreateWnd();
}

void TCustomPanel::SetCtl3D(bool value)
{
    if (value == FCtl3D) return;
    FCtl3D = value;
    // Ctl3D changes the window style only under a single border; otherwise nothing needs
    // rebuilding.
    if (FBorderStyle == bsSingle) RecreateWnd();
}

RECT TCustomPanel::InnerRect()
{
    // Example: BorderWidth 2, both bevels on, BevelWidth 1 gives an inset of 4, so a 185×41 client
    // becomes 177×33.
    RECT rect = ClientRect();
    int inset = FBorderWidth;
    if (FBevelOuter != bvNone) inset += FBevelWidth;
    if (FBevelInner != bvNone) inset += FBevelWidth;
    InflateRect(&rect, -inset, -inset);
    return rect;
}

void TCustomPanel::AlignControls(TControl* control, RECT& rect)
{
    // The rect passed in is replaced, so aligned children stay inside the bevels and the border.
    rect = InnerRect();
    TCustomControl::AlignControls(control, rect);
}

void TCustomPanel::paintParentBackground(HDC dc)
{
    // What the parent paints below this panel: its background, then its windowless controls,
    // drawn in the parent's coordinates moved to this panel.
    SavedDc saved(dc);
    // Shifts the origin by the panel's position in its parent, so the parent's drawing at (FLeft,
    // FTop) lands on the panel's (0, 0). SavedDc restores the DC afterwards.
    OffsetViewportOrgEx(dc, -FLeft, -FTop, nullptr);
    TWinControl* parent = FParent;
    parent->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    parent->PaintControls(dc, nullptr);
}

void TCustomPanel::Paint()
{
    TCanvas* canvas = Canvas();
    RECT rect = ClientRect();
    // Showing the parent's background needs a parent that has a window to paint.
    bool showParent = ParentBackground() && FParent && FParent->HandleAllocated();
    if (showParent) paintParentBackground(canvas->Handle());
    // Defaults only; bevelColors overwrites both before each Frame3D.
    TColor top = clBtnHighlight;
    TColor bottom = clBtnShadow;
    if (FBevelOuter != bvNone) {
        bevelColors(FBevelOuter, FColor, top, bottom);
        Frame3D(canvas, rect, top, bottom, FBevelWidth);
    }
    // With its own background, the border ring is painted in Color. When showing the parent, the
    // ring is only skipped over, so the parent's drawing shows through it.
    if (!showParent) Frame3D(canvas, rect, FColor, FColor, FBorderWidth);
    else InflateRect(&rect, -FBorderWidth, -FBorderWidth);
    if (FBevelInner != bvNone) {
        bevelColors(FBevelInner, FColor, top, bottom);
        Frame3D(canvas, rect, top, bottom, FBevelWidth);
    }
    // Fills what is left inside the inner bevel. It is skipped when the parent's background is
    // showing.
    if (!showParent) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(FColor);
        canvas->FillRect(rect);
    }
    std::wstring caption = Caption();
    // Without a caption, nothing more is drawn.
    if (caption.empty()) return;
    HDC dc = canvas->Handle();
    SelectGuard font(dc, FFont->Handle());
    // Text is drawn without a background box over whatever the panel shows, in the font colour, or
    // grey when the panel is disabled.
    int oldMode = SetBkMode(dc, TRANSPARENT);
    COLORREF oldColour = SetTextColor(dc, ColorToRGB(FEnabled ? FFont->Color() : clGrayText));
    // DT_VCENTER works only together with DT_SINGLELINE. The caption is centred vertically in the
    // rect left inside the bevels and placed horizontally by Alignment, mirrored for right-to-left
    // layouts.
    unsigned flags = DT_EXPANDTABS | DT_VCENTER | DT_SINGLELINE | AlignmentTextFlag(FAlignment, UseRightToLeftAlignment());
    if (UseRightToLeftReading()) flags |= DT_RTLREADING;
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &rect, flags);
    // Restores the DC's text colour and mode, so later drawing on the canvas is not affected.
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
}

void TCustomPanel::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_ERASEBKGND:
        // Paint covers every pixel; erasing first would only flicker.
        message.Result = 1;
        return;
    // Paint draws the caption and picks its colour from Enabled, so both changes need a repaint.
    // The message then goes on to the base.
    case CM_TEXTCHANGED:
    case CM_ENABLEDCHANGED:
        Invalidate();
        break;
    case WM_SIZE:
        // The base handles the size first, so the invalidation covers the new area.
        TCustomControl::Dispatch(message);
        // The bevel moves with the edges: what was inside it must be painted again.
        if (FFullRepaint) Invalidate();
        return;
    default:
        break;
    }
    TCustomControl::Dispatch(message);
}

}  // namespace toolkit
