// The skinned check boxes and radio buttons: the box or circle becomes a frame of the skin's
// check or radio strip (part of the Buttons element), the caption is drawn beside it in the
// control's font. The two classes are twins; they differ in the strip, the frame table and where
// a right-hand box sits.
//
// FVariant: 1 when the skin object paints the whole control (a toolkit control and a skin with
// the strip); 0 when the native control paints itself and only the strip's frame goes over its
// box (and nothing at all without the strip).
#pragma once

#include "core/skindata/skin_picture.h"
#include "skinengine/controls/skin_control.h"

namespace skinengine {

// Message some libraries' check controls send themselves on a state change; only repainted on.
constexpr UINT kCheckStateChanged = 0xB0D0;

// The frame of a strip of `frames` cells for state `s` (1 unchecked, 2 checked, 3 unchecked
// disabled, 4 checked disabled or indeterminate; indeterminate asked for by `indeterminate`).
// Twelve-cell check strips hold three groups of four (unchecked, checked, indeterminate) whose
// first cell is the normal and last the disabled look; eight-cell radio strips two such groups.
int CheckFrame(int frames, int s, bool disabled, bool indeterminate);
int RadioFrame(int frames, int s);

// Draws cell `frame` of the strip stretched to `rect`, magenta transparent; nothing for an
// inverted rectangle.
void DrawFrameTransparent(HDC dc, const RECT& rect, int frames, int frame, const core::Bitmap& strip);
// Draws cell `frame` of the strip at its own size, centred in `area`, magenta transparent.
void DrawFrameCentred(HDC dc, const RECT& area, int frames, int frame, const core::Bitmap& strip);

// What the twins share: attach (FVariant, FTransparent), the paint and erase handling, the
// messages they repaint on.
class TSkinCheckRadio : public TSkinControl {
    TOOLKIT_CLASS(TSkinCheckRadio)
public:
    using TSkinControl::TSkinControl;
    void SkinInit(TVerOruzForm* form, TSkinData* skinData, toolkit::TCanvas* canvas, bool changeColor) override;
    bool BeforeDefault(toolkit::TMessage& message) override;
    void AfterDefault(toolkit::TMessage& message) override;

    bool FTransparent = false;  // Tag 5555 or xoTransparent: the parent's background shows

protected:
    // The class's strip (check or radio picture of the Buttons element); null without one.
    virtual const core::SkinPicture* Strip() const = 0;
};

class TSkinCheckBox : public TSkinCheckRadio {
    TOOLKIT_CLASS(TSkinCheckBox)
public:
    using TSkinCheckRadio::TSkinCheckRadio;
    void SkinInit(TVerOruzForm* form, TSkinData* skinData, toolkit::TCanvas* canvas, bool changeColor) override;
    void AfterDefault(toolkit::TMessage& message) override;
    void DrawControl(HDC dc, const RECT& rect) override;

    std::int32_t FCheckState = 0;  // last BM_SETCHECK as wParam + 1; 0 when never set

protected:
    const core::SkinPicture* Strip() const override;
};

class TSkinRadioButton : public TSkinCheckRadio {
    TOOLKIT_CLASS(TSkinRadioButton)
public:
    using TSkinCheckRadio::TSkinCheckRadio;
    void DrawControl(HDC dc, const RECT& rect) override;

protected:
    const core::SkinPicture* Strip() const override;
};

}  // namespace skinengine
