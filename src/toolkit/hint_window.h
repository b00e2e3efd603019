// THintWindow, the small pop-up that shows a hint text, and the control hints: a control with
// ShowHint and a Hint shows it after the mouse rests on it for Application->HintPause
// (500 ms), below the mouse; the hint goes after Application->HintHidePause (2500 ms), when the
// mouse leaves the control or a button is pressed. Moving from one hinted control to another
// while a hint shows brings the new hint after HintShortPause.
#pragma once

#include <string>

#include "toolkit/controls.h"

namespace toolkit {

class THintWindow : public TCustomControl {
    TOOLKIT_CLASS(THintWindow)
public:
    explicit THintWindow(TComponent* owner);

    // The window's rectangle for `hint` at (0, 0), its text wrapped to at most `maxWidth`.
    virtual RECT CalcHintRect(int maxWidth, const std::wstring& hint);
    // Shows the hint in `rect` (screen coordinates, kept on the screen), above other windows and
    // without taking the focus.
    virtual void ActivateHint(RECT rect, const std::wstring& hint);
    // Hides the hint (its window goes).
    void ReleaseHandle();
    // The hint is on screen.
    bool IsShowing() const;

    void Dispatch(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void Paint() override;
};

// Called by every control's WndProc with its mouse messages and CM_MOUSELEAVE.
void HintMouseMessage(TControl* control, const TMessage& message);
// Hides the control hint and forgets the control it was for.
void CancelHint();
// The window showing the control hints (made with the first hint), and the control the mouse
// rests on as far as hints go; null when none.
THintWindow* ApplicationHintWindow();
TControl* HintControl();

}  // namespace toolkit
