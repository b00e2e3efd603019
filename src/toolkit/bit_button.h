// The glyph buttons. TBitBtn: a push button with a glyph beside its caption, publishing Glyph (a
// strip of up to four images: up, disabled, pressed, down), NumGlyphs, Layout, Margin, Spacing,
// Kind, and Images with ImageIndex and DisabledIndex (the glyph taken from an image list when
// Glyph is empty) by name. It draws its own face over the system button (owner-drawn), so the
// glyph shows without a skin too; a skin that takes the button over paints instead.
// TSpeedButton: a windowless button with the same glyph properties, Down, Flat and GroupIndex
// (buttons of one group index on one parent stay down one at a time).
//
// The glyph geometry and pictures (PlaceGlyph, the Glyph* functions) are shared with the skin
// engine, which draws the same buttons from skin pictures.
#pragma once

#include <memory>

#include "toolkit/bitmap.h"
#include "toolkit/button_controls.h"
#include "toolkit/image_list.h"

namespace toolkit {

// Where a glyph and caption go: the top-left corners inside the face, given the face size, the
// glyph and text sizes, the layout (0 left, 1 right, 2 top, 3 bottom of the caption), Margin and
// Spacing (-1 automatic) and whether the control asks to be centred.
struct GlyphPlacement {
    POINT glyph;
    POINT text;
};
GlyphPlacement PlaceGlyph(SIZE client, SIZE glyph, SIZE text, int layout, int margin, int spacing, bool centred);

// Glyph frames of a glyph strip, 1-based.
constexpr int gfUp = 1;
constexpr int gfDisabled = 2;
constexpr int gfPressed = 3;
constexpr int gfDown = 4;  // speed buttons held down

// One glyph image ready to draw: its pixels, and the colour that stays transparent.
struct GlyphImage {
    core::Bitmap pixels;
    COLORREF key = 0;
    bool Empty() const { return pixels.width() <= 0 || pixels.height() <= 0; }
    SIZE Size() const { return SIZE{pixels.width(), pixels.height()}; }
};
// Image `frame` of a strip of `numGlyphs` (image 1 when the strip has fewer), transparent in its
// bottom-left pixel's colour; a disabled request on a one-image strip gets the embossed look.
// Empty for an empty or missing strip.
GlyphImage StripGlyph(TBitmap* strip, int numGlyphs, int frame);
// Image `index` of an image list through its mask, optionally embossed as disabled; empty for a
// missing list or an index out of range.
GlyphImage ListGlyph(TCustomImageList* images, int index, bool disabled);
// The glyph an image list gives a button: ImageIndex enabled; disabled, DisabledIndex or else
// ImageIndex embossed.
GlyphImage ButtonListGlyph(TCustomImageList* images, int imageIndex, int disabledIndex, bool enabled);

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
    // The image list the glyph comes from when Glyph is empty (not owned; cleared when freed).
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* value);
    // -1: no image.
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value);
    // The image shown while disabled; -1 shows ImageIndex embossed.
    int DisabledIndex() const { return FDisabledIndex; }
    void SetDisabledIndex(int value);

    void Dispatch(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    void drawItem(const DRAWITEMSTRUCT& item);

    std::unique_ptr<TBitmap> FGlyph;
    TCustomImageList* FImages = nullptr;
    int FImageIndex = -1;
    int FDisabledIndex = -1;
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
