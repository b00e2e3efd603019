// The skinned push buttons: TSkinButton paints a button's whole face from the skin's Buttons
// element (five frames side by side) into an off-screen bitmap and takes over its mouse
// behaviour: the press is shown and the click raised by the skin object, the native button
// never sees the left-button press. TSkinBitButton and TSkinMenuButton add the glyph beside the
// caption (the toolkit's bit buttons and other libraries' look-alikes).
#pragma once

#include <memory>
#include <string>

#include "skinengine/controls/skin_control.h"
#include "toolkit/bitmap.h"

namespace skinengine {

// Frames of the Buttons picture, 1-based.
constexpr int bfNormal = 1;
constexpr int bfPressed = 2;
constexpr int bfDisabled = 3;  // over every other state
constexpr int bfHot = 4;
constexpr int bfFocused = 5;   // focused, or the default button, neither pressed nor hot
constexpr int kButtonFrames = 5;

// A Tag that asks for the parent's background under the face.
constexpr std::int32_t kTransparentTag = 5555;

// Glyph frames of a bit button's strip, 1-based.
constexpr int gfUp = 1;
constexpr int gfDisabled = 2;
constexpr int gfPressed = 3;
constexpr int gfDown = 4;  // speed buttons held down

// A caption's first "||" as a line break (CR LF); a second one stays as it is.
std::wstring BreakAtBars(std::wstring text);

// Where a bit button's glyph and caption go: the top-left corners inside the face, given the
// face size, the glyph and text sizes, the layout (0 left, 1 right, 2 top, 3 bottom of the
// caption), Margin and Spacing (-1 automatic) and whether the control asks to be centred.
struct GlyphPlacement {
    POINT glyph;
    POINT text;
};
GlyphPlacement PlaceGlyph(SIZE client, SIZE glyph, SIZE text, int layout, int margin, int spacing, bool centred);

class TSkinButton : public TSkinControl {
    TOOLKIT_CLASS(TSkinButton)
public:
    explicit TSkinButton(toolkit::TComponent* owner);

    void SkinInit(TVerOruzForm* form, TSkinData* skinData, toolkit::TCanvas* canvas, bool changeColor) override;
    bool BeforeDefault(toolkit::TMessage& message) override;
    void AfterDefault(toolkit::TMessage& message) override;
    void DrawControl(HDC dc, const RECT& rect) override;

    // The face frame for the state now (FEnabled, FMouseState, FFocused, the Default property).
    int FaceFrame(bool isDefault) const;
    // The caption centred (or aligned) in `rect` with word breaks; the first "||" breaks the line.
    void DrawButtonCaption(HDC dc, const RECT& rect, UINT alignment, const std::wstring& text);

    std::unique_ptr<toolkit::TBitmap> FBitmap;
    bool FTransparent = false;

protected:
    // The caption: the Caption property, or a bare window's text.
    std::wstring CaptionText();
    // The text colour for face frame `index`: the font's (or the skin's ButtonText for a bare
    // window), then the element's own colours, and the shadow colour when disabled.
    toolkit::TColor CaptionColor(int index, toolkit::TColor base) const;
    // Sizes FBitmap to `rect` and lays the background and face frame `index` on it.
    HDC PrepareFace(const RECT& rect, int index);
    void Click();
    // The bit-button face: frame, glyph from the Glyph property's strip, caption beside it.
    void DrawGlyphButton(HDC dc, const RECT& rect);
    // The same with the face frame (0: no face, the background only) and glyph frame given.
    void DrawGlyphFace(HDC dc, const RECT& rect, int faceIndex, int glyphFrame);
};

class TSkinBitButton : public TSkinButton {
    TOOLKIT_CLASS(TSkinBitButton)
public:
    using TSkinButton::TSkinButton;
    void DrawControl(HDC dc, const RECT& rect) override;

    // A picture property that replaces the glyph (look-alikes of other libraries); empty for
    // ordinary bit buttons.
    std::string FImageProperty;
};

// A windowless speed button: hooked through the graphic control's WindowProc, painted into the
// parent's DC when the parent paints it.
class TSkinSpeedButton : public TSkinBitButton {
    TOOLKIT_CLASS(TSkinSpeedButton)
public:
    using TSkinBitButton::TSkinBitButton;
    // Attaches to the owner, a windowless control, instead of SkinInit.
    void SkinInitGraphic(TVerOruzForm* form, TSkinData* skinData, toolkit::TCanvas* canvas);
    bool BeforeDefault(toolkit::TMessage& message) override;
    void AfterDefault(toolkit::TMessage& message) override;
    void PaintControl(HDC dc) override;

    // Face frame: Down shows pressed; then disabled, pressed, hot, normal.
    static int SpeedFaceFrame(bool down, bool enabled, std::uint8_t mouseState);

    bool FPainting = false;

private:
    void DrawSpeedButton(HDC dc);
};

class TSkinMenuButton : public TSkinButton {
    TOOLKIT_CLASS(TSkinMenuButton)
public:
    using TSkinButton::TSkinButton;
    void DrawControl(HDC dc, const RECT& rect) override;
};

}  // namespace skinengine
