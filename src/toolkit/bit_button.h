// The glyph buttons. TBitBtn: a push button with a glyph beside its caption, publishing Glyph (a
// strip of up to four images: up, disabled, pressed, down), NumGlyphs, Layout, Margin, Spacing
// and Kind by name; a thin class over TButton: the glyph is drawn by whoever paints the face (the
// skin engine), on its own the button shows its caption as a push button does. TSpeedButton: a
// windowless button with the same glyph properties, Down, Flat and GroupIndex (buttons of one
// group index on one parent stay down one at a time).
#pragma once

#include <memory>

#include "toolkit/bitmap.h"
#include "toolkit/button_controls.h"

namespace toolkit {

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };
extern const TEnumInfo ButtonLayoutInfo;
extern const TEnumInfo BitBtnKindInfo;

class TBitBtn : public TButton {
    TOOLKIT_CLASS(TBitBtn)
public:
    explicit TBitBtn(TComponent* owner);
    ~TBitBtn() override;

    TBitmap* Glyph() const { return FGlyph.get(); }
    // Stores a copy (null clears the glyph).
    void SetGlyph(TBitmap* value);
    // Images in the glyph strip, 1 to 4.
    int NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(int value);
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout value);
    // Pixels from the edge to the glyph; -1 centres glyph and caption together.
    int Margin() const { return FMargin; }
    void SetMargin(int value);
    // Pixels between glyph and caption; -1 spreads them evenly.
    int Spacing() const { return FSpacing; }
    void SetSpacing(int value);
    TBitBtnKind Kind() const { return FKind; }
    void SetKind(TBitBtnKind value) { FKind = value; }

private:
    std::unique_ptr<TBitmap> FGlyph;
    int FNumGlyphs = 1;
    TButtonLayout FLayout = blGlyphLeft;
    int FMargin = -1;
    int FSpacing = 4;
    TBitBtnKind FKind = bkCustom;
};

class TSpeedButton : public TGraphicControl {
    TOOLKIT_CLASS(TSpeedButton)
public:
    explicit TSpeedButton(TComponent* owner);
    ~TSpeedButton() override;

    TBitmap* Glyph() const { return FGlyph.get(); }
    void SetGlyph(TBitmap* value);
    int NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(int value);
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout value);
    int Margin() const { return FMargin; }
    void SetMargin(int value);
    int Spacing() const { return FSpacing; }
    void SetSpacing(int value);
    // Held down; with a GroupIndex, setting it lifts the other buttons of the group.
    bool Down() const { return FDown; }
    void SetDown(bool value);
    // No face except under the mouse or while pressed.
    bool Flat() const { return FFlat; }
    void SetFlat(bool value);
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int value) { FGroupIndex = value; }

    void Click() override;
    void Dispatch(TMessage& message) override;

protected:
    void Paint() override;

private:
    std::unique_ptr<TBitmap> FGlyph;
    int FNumGlyphs = 1;
    TButtonLayout FLayout = blGlyphLeft;
    int FMargin = -1;
    int FSpacing = 4;
    bool FDown = false;
    bool FFlat = false;
    int FGroupIndex = 0;
    bool FPressed = false;  // the left button is held on it
};

}  // namespace toolkit
