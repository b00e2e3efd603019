// The container family: TSkinBox (panels and forms inside forms: the skin's face colour, nothing
// else), TSkinGroupBox (group boxes painted whole: a rounded frame and the caption), TSkinBoxH
// (dialogs inside windows and tool bars attached by handle: face-coloured background and static
// texts) and TSkinSizer (size grips filled with the face colour).
#pragma once

#include "skinengine/controls/skin_control.h"

namespace skinengine {

class TSkinBox : public TSkinControl {
    TOOLKIT_CLASS(TSkinBox)
public:
    using TSkinControl::TSkinControl;

    // Recolours without entering the control's message path: the panel keeps its behaviour.
    void SkinInit(TVerOruzForm* form, TSkinData* skinData, toolkit::TCanvas* canvas, bool changeColor) override;
    void Unskin() override;
    void AfterDefault(toolkit::TMessage& message) override;
};

class TSkinGroupBox : public TSkinControl {
    TOOLKIT_CLASS(TSkinGroupBox)
public:
    using TSkinControl::TSkinControl;

    // FVariant: the box is painted whole by the skin.
    static constexpr std::int32_t gbPaintedWhole = 1;

    void SkinInit(TVerOruzForm* form, TSkinData* skinData, toolkit::TCanvas* canvas, bool changeColor) override;
    bool BeforeDefault(toolkit::TMessage& message) override;
    void DrawControl(HDC dc, const RECT& rect) override;

    // The caption: the window text, or the control's Caption when the window has none.
    std::wstring CaptionText();
};

class TSkinBoxH : public TSkinControl {
    TOOLKIT_CLASS(TSkinBoxH)
public:
    using TSkinControl::TSkinControl;

    bool BeforeDefault(toolkit::TMessage& message) override;
    void AfterDefault(toolkit::TMessage& message) override;
};

class TSkinSizer : public TSkinControl {
    TOOLKIT_CLASS(TSkinSizer)
public:
    using TSkinControl::TSkinControl;

    void DrawControl(HDC dc, const RECT& rect) override;
};

}  // namespace skinengine
