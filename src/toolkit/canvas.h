// TCanvas: drawing on a device context with the canvas's font, brush and pen.
//
// The canvas selects its objects into the DC when something is drawn and puts the DC's own
// objects back when it lets go of the DC (SetHandle with another DC or null) or an object
// changes. Text is UTF-16. A plain TCanvas draws on the DC it is given; TBitmap's and a
// control's canvas make their DC when first used (CreateHandle).
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "toolkit/graphics.h"

namespace toolkit {

class TGraphic;

class TCanvas : public TPersistent {
    TOOLKIT_CLASS(TCanvas)
public:
    TCanvas();
    ~TCanvas() override;

    // The DC, made by CreateHandle when the canvas has none; throws EInvalidOperation "Canvas
    // does not allow drawing" when it cannot get one.
    HDC Handle();
    void SetHandle(HDC dc);
    bool HandleAllocated() const { return FHandle != nullptr; }

    TFont* Font() { return FFont.get(); }
    TBrush* Brush() { return FBrush.get(); }
    TPen* Pen() { return FPen.get(); }
    void SetFont(TFont* value) { FFont->Assign(value); }
    void SetBrush(TBrush* value) { FBrush->Assign(value); }
    void SetPen(TPen* value) { FPen->Assign(value); }

    POINT PenPos();
    void SetPenPos(POINT value) { MoveTo(value.x, value.y); }
    // Raster operation of CopyRect and of bitmaps drawn on this canvas (SRCCOPY).
    DWORD CopyMode() const { return FCopyMode; }
    void SetCopyMode(DWORD value) { FCopyMode = value; }

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Polyline(std::span<const POINT> points);
    void Polygon(std::span<const POINT> points);
    // Outlined with the pen, filled with the brush; right and bottom exclusive.
    void Rectangle(int left, int top, int right, int bottom);
    void Rectangle(const RECT& rect) { Rectangle(rect.left, rect.top, rect.right, rect.bottom); }
    void RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
    void Ellipse(int left, int top, int right, int bottom);
    // Filled / framed with the brush only.
    void FillRect(const RECT& rect);
    void FrameRect(const RECT& rect);
    void DrawFocusRect(const RECT& rect);

    // Text with the font, on the brush colour unless the brush is clear.
    void TextOut(int x, int y, std::wstring_view text);
    // Text at (x, y) clipped to `rect`, whose background is filled with the brush first
    // (unless the brush is clear).
    void TextRect(const RECT& rect, int x, int y, std::wstring_view text);
    SIZE TextExtent(std::wstring_view text);
    int TextWidth(std::wstring_view text) { return TextExtent(text).cx; }
    int TextHeight(std::wstring_view text) { return TextExtent(text).cy; }

    void Draw(int x, int y, TGraphic* graphic);
    void StretchDraw(const RECT& rect, TGraphic* graphic);
    void CopyRect(const RECT& dest, TCanvas* source, const RECT& sourceRect);

    TColor Pixels(int x, int y);
    void SetPixel(int x, int y, TColor color);
    RECT ClipRect();

    // Single-threaded toolkit: counted for code written against the classic interface.
    void Lock() { ++FLockCount; }
    void Unlock() { --FLockCount; }
    int LockCount() const { return FLockCount; }
    // Deselects the canvas's objects; the next drawing selects them again.
    void Refresh();
    // Lets go of a DC the canvas got for itself (CreateHandle); a plain canvas has none.
    virtual void FreeHandle() {}

    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

protected:
    // Called when a DC is needed and none is set; descendants set one with SetHandle.
    virtual void CreateHandle() {}
    void Changing();
    void Changed();

private:
    enum StateBit : unsigned { HandleValid = 1, FontValid = 2, PenValid = 4, BrushValid = 8 };
    void requiredState(unsigned state);
    void deselectHandles();

    HDC FHandle = nullptr;  // not owned (descendants own theirs)
    unsigned FState = 0;
    std::unique_ptr<TFont> FFont;
    std::unique_ptr<TBrush> FBrush;
    std::unique_ptr<TPen> FPen;
    HGDIOBJ FOriginalFont = nullptr;
    HGDIOBJ FOriginalBrush = nullptr;
    HGDIOBJ FOriginalPen = nullptr;
    POINT FPenPos{0, 0};
    DWORD FCopyMode = SRCCOPY;
    int FLockCount = 0;
};

// A canvas bound to a DC someone else owns, for one scope: a paint DC, an owner-drawn item's DC,
// the screen for a measurement. A DC the canvas had got for itself is let go first; meanwhile the
// canvas is locked (nothing frees its DC under a running paint), and on every exit path it lets
// go of the DC again, putting back the DC's own objects.
class CanvasBinding {
public:
    CanvasBinding(TCanvas& canvas, HDC dc) : canvas_(canvas)
    {
        canvas_.Lock();
        canvas_.FreeHandle();
        canvas_.SetHandle(dc);
    }
    ~CanvasBinding()
    {
        canvas_.SetHandle(nullptr);
        canvas_.Unlock();
    }
    CanvasBinding(const CanvasBinding&) = delete;
    CanvasBinding& operator=(const CanvasBinding&) = delete;

private:
    TCanvas& canvas_;
};

}  // namespace toolkit
