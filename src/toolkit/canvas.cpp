// TCanvas: GDI drawing with selected font, brush and pen.
#include "toolkit/canvas.h"

#include <climits>

#include "toolkit/bitmap.h"
#include "toolkit/exceptions.h"

namespace toolkit {

namespace {

// GDI text calls take an int count, so a view longer than INT_MAX is clamped to INT_MAX characters
// instead of wrapping to a negative length.
int textLength(std::wstring_view text) { return text.size() > INT_MAX ? INT_MAX : static_cast<int>(text.size()); }

}  // namespace

// Built once on the first call and shared afterwards; the class registers TPersistent as its
// parent.
const TClassInfo& TCanvas::StaticClass()
{
    static const TClassInfo info = TClassInfo("TCanvas", &TPersistent::StaticClass());
    return info;
}

TCanvas::TCanvas() : FFont(std::make_unique<TFont>()), FBrush(std::make_unique<TBrush>()), FPen(std::make_unique<TPen>())
{
    // An object about to drop its handle is put out of the DC first; a changed object is
    // selected again before the next drawing.
    FFont->OnChanging = [this](TObject*) {
        // The font is about to drop its handle, so the DC gets its own font back first and never
        // holds a handle that is being deleted; clearing FontValid makes the next requiredState
        // select the new font.
        if (FState & FontValid) {
            SelectObject(FHandle, FOriginalFont);
            FState &= ~FontValid;
        }
    };
    // Only marks the font stale; it is selected again lazily by the next drawing call that needs
    // it.
    FFont->OnChange = [this](TObject*) { FState &= ~FontValid; };
    FBrush->OnChanging = [this](TObject*) {
        if (FState & BrushValid) {
            SelectObject(FHandle, FOriginalBrush);
            FState &= ~BrushValid;
        }
    };
    FBrush->OnChange = [this](TObject*) { FState &= ~BrushValid; };
    FPen->OnChanging = [this](TObject*) {
        if (FState & PenValid) {
            SelectObject(FHandle, FOriginalPen);
            FState &= ~PenValid;
        }
    };
    FPen->OnChange = [this](TObject*) { FState &= ~PenValid; };
}

// Puts the DC's own objects back, so a DC that outlives the canvas is not left holding the
// canvas's font, brush or pen.
TCanvas::~TCanvas() { deselectHandles(); }

HDC TCanvas::Handle()
{
    requiredState(HandleValid);
    return FHandle;
}

void TCanvas::SetHandle(HDC dc)
{
    // Setting the same DC again keeps the current selections; deselectHandles must run while
    // FHandle is still the old DC.
    if (dc == FHandle) return;
    deselectHandles();
    FHandle = dc;
    // The saved originals belonged to the old DC, so they are cleared and requiredState records
    // fresh ones from the new DC; the cached pen position is read from the new DC.
    FState = dc ? static_cast<unsigned>(HandleValid) : 0u;
    FOriginalFont = FOriginalBrush = FOriginalPen = nullptr;
    if (dc) FPenPos = PenPos();
}

// Restores only the objects that are flagged as selected and keeps HandleValid; the saved
// originals stay, so a later selection on the same DC does not overwrite them.
void TCanvas::deselectHandles()
{
    if (!FHandle) return;
    if (FState & FontValid) SelectObject(FHandle, FOriginalFont);
    if (FState & BrushValid) SelectObject(FHandle, FOriginalBrush);
    if (FState & PenValid) SelectObject(FHandle, FOriginalPen);
    FState &= ~(FontValid | BrushValid | PenValid);
}

void TCanvas::Refresh() { deselectHandles(); }

void TCanvas::requiredState(unsigned state)
{
    // Gives a descendant a chance to make its DC through CreateHandle; a plain canvas makes none
    // and throws here.
    if (!FHandle) {
        CreateHandle();
        if (!FHandle) throw EInvalidOperation("Canvas does not allow drawing");
    }
    // Only the requested bits that are not yet set are selected. For example, state 13 (handle,
    // pen, brush) with FState 5 (handle, pen) gives missing 8, so only the brush is selected.
    unsigned missing = state & ~FState;
    if (missing & FontValid) {
        HGDIOBJ previous = SelectObject(FHandle, FFont->Handle());
        // Only the first object displaced on this DC is kept, because that one is the DC's own;
        // later selections displace the canvas's own objects.
        if (!FOriginalFont) FOriginalFont = previous;
        SetTextColor(FHandle, ColorToRGB(FFont->Color()));
        FState |= FontValid;
    }
    if (missing & PenValid) {
        HGDIOBJ previous = SelectObject(FHandle, FPen->Handle());
        if (!FOriginalPen) FOriginalPen = previous;
        SetROP2(FHandle, FPen->Rop2());
        FState |= PenValid;
    }
    if (missing & BrushValid) {
        HGDIOBJ previous = SelectObject(FHandle, FBrush->Handle());
        if (!FOriginalBrush) FOriginalBrush = previous;
        SetBkColor(FHandle, ColorToRGB(FBrush->Color()));
        // A solid brush makes text and hatch backgrounds opaque in the brush colour; any other
        // style leaves them transparent.
        SetBkMode(FHandle, FBrush->Style() == bsSolid ? OPAQUE : TRANSPARENT);
        FState |= BrushValid;
    }
}

void TCanvas::Changing()
{
    if (OnChanging) OnChanging(this);
}

void TCanvas::Changed()
{
    if (OnChange) OnChange(this);
}

// Reads the live position from the DC when there is one; without a DC it returns the position
// cached by MoveTo or LineTo.
POINT TCanvas::PenPos()
{
    if (!FHandle) return FPenPos;
    POINT p{};
    GetCurrentPositionEx(FHandle, &p);
    return p;
}

// Draws nothing, so it fires no change events; the cached position survives after the DC is let
// go.
void TCanvas::MoveTo(int x, int y)
{
    requiredState(HandleValid);
    MoveToEx(FHandle, x, y, nullptr);
    FPenPos = {x, y};
}

void TCanvas::LineTo(int x, int y)
{
    Changing();
    requiredState(HandleValid | PenValid | BrushValid);
    ::LineTo(FHandle, x, y);
    FPenPos = {x, y};
    Changed();
}

void TCanvas::Polyline(std::span<const POINT> points)
{
    // An empty span returns before Changing, so no events fire.
    if (points.empty()) return;
    Changing();
    requiredState(HandleValid | PenValid | BrushValid);
    ::Polyline(FHandle, points.data(), static_cast<int>(points.size()));
    Changed();
}

void TCanvas::Polygon(std::span<const POINT> points)
{
    if (points.empty()) return;
    Changing();
    requiredState(HandleValid | PenValid | BrushValid);
    ::Polygon(FHandle, points.data(), static_cast<int>(points.size()));
    Changed();
}

void TCanvas::Rectangle(int left, int top, int right, int bottom)
{
    Changing();
    requiredState(HandleValid | PenValid | BrushValid);
    ::Rectangle(FHandle, left, top, right, bottom);
    Changed();
}

void TCanvas::RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight)
{
    Changing();
    requiredState(HandleValid | PenValid | BrushValid);
    ::RoundRect(FHandle, left, top, right, bottom, ellipseWidth, ellipseHeight);
    Changed();
}

void TCanvas::Ellipse(int left, int top, int right, int bottom)
{
    Changing();
    requiredState(HandleValid | PenValid | BrushValid);
    ::Ellipse(FHandle, left, top, right, bottom);
    Changed();
}

// The brush handle is passed directly, but BrushValid is still requested so the DC's background
// colour and mode match the brush.
void TCanvas::FillRect(const RECT& rect)
{
    Changing();
    requiredState(HandleValid | BrushValid);
    ::FillRect(FHandle, &rect, FBrush->Handle());
    Changed();
}

void TCanvas::FrameRect(const RECT& rect)
{
    Changing();
    requiredState(HandleValid | BrushValid);
    ::FrameRect(FHandle, &rect, FBrush->Handle());
    Changed();
}

void TCanvas::DrawFocusRect(const RECT& rect)
{
    Changing();
    requiredState(HandleValid | BrushValid);
    ::DrawFocusRect(FHandle, &rect);
    Changed();
}

void TCanvas::TextOut(int x, int y, std::wstring_view text)
{
    Changing();
    requiredState(HandleValid | FontValid | BrushValid);
    // With no options, the background comes from the mode set in requiredState: it is opaque only
    // for a solid brush.
    ExtTextOutW(FHandle, x, y, 0, nullptr, text.data(), static_cast<UINT>(textLength(text)), nullptr);
    SIZE extent{};
    GetTextExtentPoint32W(FHandle, text.data(), textLength(text), &extent);
    // The pen moves to the end of the text. For example, text drawn at (10, 5) with a width of 40
    // leaves the pen at (50, 5).
    MoveTo(x + extent.cx, y);
    Changed();
}

void TCanvas::TextRect(const RECT& rect, int x, int y, std::wstring_view text)
{
    Changing();
    requiredState(HandleValid | FontValid | BrushValid);
    UINT options = ETO_CLIPPED;
    // ETO_CLIPPED is always set; the rectangle is filled with the background colour unless the
    // brush is clear.
    if (FBrush->Style() != bsClear) options |= ETO_OPAQUE;
    ExtTextOutW(FHandle, x, y, options, &rect, text.data(), static_cast<UINT>(textLength(text)), nullptr);
    Changed();
}

// Only measures, so it fires no change events and selects no brush.
SIZE TCanvas::TextExtent(std::wstring_view text)
{
    requiredState(HandleValid | FontValid);
    SIZE extent{};
    GetTextExtentPoint32W(FHandle, text.data(), textLength(text), &extent);
    return extent;
}

void TCanvas::Draw(int x, int y, TGraphic* graphic)
{
    if (!graphic || graphic->Empty()) return;
    // The target rectangle comes from the graphic's own size. For example, a 16×16 graphic at (4,
    // 4) gives {4, 4, 20, 20}, so it is drawn unstretched.
    RECT rect{x, y, x + graphic->Width(), y + graphic->Height()};
    StretchDraw(rect, graphic);
}

void TCanvas::StretchDraw(const RECT& rect, TGraphic* graphic)
{
    if (!graphic || graphic->Empty()) return;
    Changing();
    requiredState(HandleValid);
    graphic->Draw(this, rect);
    Changed();
}

void TCanvas::CopyRect(const RECT& dest, TCanvas* source, const RECT& sourceRect)
{
    if (!source) return;
    Changing();
    requiredState(HandleValid | FontValid | BrushValid);
    // Handle() may make the source's DC, and throws EInvalidOperation if the source cannot get
    // one.
    HDC from = source->Handle();
    // The stretch mode is set only for this copy and restored afterwards; the sizes of the two
    // rectangles decide the scaling.
    int oldMode = SetStretchBltMode(FHandle, COLORONCOLOR);
    StretchBlt(FHandle, dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top, from,
               sourceRect.left, sourceRect.top, sourceRect.right - sourceRect.left,
               sourceRect.bottom - sourceRect.top, FCopyMode);
    SetStretchBltMode(FHandle, oldMode);
    Changed();
}

TColor TCanvas::Pixels(int x, int y)
{
    requiredState(HandleValid);
    COLORREF c = GetPixel(FHandle, x, y);
    // GetPixel reports CLR_INVALID for a point it cannot read, which is returned as clNone.
    return c == CLR_INVALID ? clNone : static_cast<TColor>(c);
}

void TCanvas::SetPixel(int x, int y, TColor color)
{
    Changing();
    requiredState(HandleValid);
    SetPixelV(FHandle, x, y, ColorToRGB(color));
    Changed();
}

// The box comes from GetClipBox on the current DC, which is made first if it does not exist yet.
RECT TCanvas::ClipRect()
{
    requiredState(HandleValid);
    RECT rect{};
    GetClipBox(FHandle, &rect);
    return rect;
}

}  // namespace toolkit
