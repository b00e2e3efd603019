// The text-entry family beside the combo box: TSkinEdit (the flat border of edits and memos, and
// the skin of a spin edit's button), TSkinUpDown (up-down buttons, stand-alone or inside an
// edit), TSkinDateTime with TArrowButton (a small control over the picker's drop-down button).
#pragma once

#include "skinengine/controls/skin_control.h"
#include "toolkit/controls.h"

namespace skinengine {

class TSkinUpDown;

class TSkinEdit : public TSkinControl {
    TOOLKIT_CLASS(TSkinEdit)
public:
    using TSkinControl::TSkinControl;

    void AfterDefault(toolkit::TMessage& message) override;
    void DrawControl(HDC dc, const RECT& rect) override;

    TSkinUpDown* FUpDown = nullptr;  // not owned: owned by the control, listed by the window object

protected:
    void Notification(toolkit::TComponent* component, toolkit::TOperation operation) override;

private:
    void findUpDown();
    void printBorder(HDC dc);
};

class TSkinUpDown : public TSkinControl {
    TOOLKIT_CLASS(TSkinUpDown)
public:
    using TSkinControl::TSkinControl;

    bool BeforeDefault(toolkit::TMessage& message) override;
    void DrawControl(HDC dc, const RECT& rect) override;

    // The state cell of each half: 0 the up or left button, 1 the down or right one.
    int HalfState(int half) const;
    bool Horizontal() const;

    bool FInEdit = false;          // the spin button inside an edit
    std::int32_t FHorizontal = 0;  // 1 forces the left/right layout

private:
    // The two halves of the client area (up/left first).
    void halves(const RECT& rect, RECT& first, RECT& second) const;
    void drawHalf(HDC dc, const RECT& half, int k, int state);
    int halfAt(POINT client) const;

    int FHotHalf = -1;  // the half under the mouse, -1 for none
};

class TSkinDateTime;

// The arrow over a date-time picker's drop-down button: the skin's combo arrow, hot while the
// mouse is over it; a click opens the picker's calendar.
class TArrowButton : public toolkit::TCustomControl {
    TOOLKIT_CLASS(TArrowButton)
public:
    TArrowButton(toolkit::TComponent* owner, TSkinDateTime* skin, HWND picker);

    int ButtonWidth() const { return FButtonWidth; }
    bool Hot() const { return (FMouseState & msHot) != 0; }
    // Places the button over the picker's own one: left or right by WS_EX_LEFTSCROLLBAR.
    void Place();

    void Dispatch(toolkit::TMessage& message) override;

protected:
    void Paint() override;

private:
    int FButtonWidth;
    TSkinDateTime* FSkin;  // not owned: the owner
    HWND FPicker;
    std::uint8_t FMouseState = 0;
};

class TSkinDateTime : public TSkinControl {
    TOOLKIT_CLASS(TSkinDateTime)
public:
    using TSkinControl::TSkinControl;

    void SkinInit(TVerOruzForm* form, TSkinData* skinData, toolkit::TCanvas* canvas, bool changeColor) override;
    void Unskin() override;
    void AfterDefault(toolkit::TMessage& message) override;
    void DrawControl(HDC dc, const RECT& rect) override;
    void ActiveChanged() override;

    TArrowButton* FArrow = nullptr;  // owned as a component
};

}  // namespace skinengine
