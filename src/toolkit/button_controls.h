// Buttons over the system BUTTON class: TButtonControl (their base), TButton (push button with
// Default, Cancel and ModalResult), TCustomCheckBox and TCheckBox (two or three states),
// TRadioButton (one of the radio buttons of the same parent is checked).
//
// The toolkit keeps the check state itself (the window styles are the non-automatic ones), so a
// control without a window has it too, and a click reaches the control as CN_COMMAND BN_CLICKED.
#pragma once

#include "toolkit/control_types.h"
#include "toolkit/controls.h"
#include "toolkit/forms.h"

namespace toolkit {

class TButtonControl : public TWinControl {
    TOOLKIT_CLASS(TButtonControl)
public:
    explicit TButtonControl(TComponent* owner);

    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);

protected:
    void CreateParams(TCreateParams& params) override;
    // True while a check state is set that must not fire OnClick (from a stored layout).
    bool ClicksDisabled() const { return FClicksDisabled || ComponentState().Contains(csLoading); }
    void SetClicksDisabled(bool value) { FClicksDisabled = value; }

private:
    bool FWordWrap = false;
    bool FClicksDisabled = false;
};

class TButton : public TButtonControl {
    TOOLKIT_CLASS(TButton)
public:
    explicit TButton(TComponent* owner);

    // Enter clicks the default button of the form (unless another button has the focus).
    bool Default() const { return FDefault; }
    void SetDefault(bool value);
    // Escape clicks the cancel button.
    bool Cancel() const { return FCancel; }
    void SetCancel(bool value) { FCancel = value; }
    // A click sets the form's ModalResult to this (mrNone: nothing), ending ShowModal.
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult value) { FModalResult = value; }

    void Click() override;
    void Dispatch(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    // Shows the default-button look now (the default button, or the focused one).
    bool DrawsAsDefault() const { return FActive; }

private:
    void setButtonStyle(bool isDefault);

    bool FDefault = false;
    bool FCancel = false;
    bool FActive = false;  // draws as the default button now
    TModalResult FModalResult = mrNone;
};

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
extern const TEnumInfo CheckBoxStateInfo;
extern const TIdentMap ModalResultIdents;

class TCustomCheckBox : public TButtonControl {
    TOOLKIT_CLASS(TCustomCheckBox)
public:
    explicit TCustomCheckBox(TComponent* owner);

    // Setting the state (also through Checked) fires OnClick when it changes.
    TCheckBoxState State() const { return FState; }
    void SetState(TCheckBoxState value);
    bool Checked() const { return FState == cbChecked; }
    void SetChecked(bool value) { SetState(value ? cbChecked : cbUnchecked); }
    // A click steps unchecked, grayed, checked when on; unchecked, checked otherwise.
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool value) { FAllowGrayed = value; }
    // The side of the box the caption is on (taRightJustify: the classic right).
    TLeftRight Alignment() const { return FAlignment; }
    void SetAlignment(TLeftRight value);

    void Dispatch(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    virtual void Toggle();

private:
    TCheckBoxState FState = cbUnchecked;
    bool FAllowGrayed = false;
    TLeftRight FAlignment = taRightJustify;
};

class TCheckBox : public TCustomCheckBox {
    TOOLKIT_CLASS(TCheckBox)
public:
    explicit TCheckBox(TComponent* owner) : TCustomCheckBox(owner) {}
};

class TRadioButton : public TButtonControl {
    TOOLKIT_CLASS(TRadioButton)
public:
    explicit TRadioButton(TComponent* owner);

    // Checking one unchecks every other radio button of the same parent and fires OnClick.
    bool Checked() const { return FChecked; }
    void SetChecked(bool value);
    TLeftRight Alignment() const { return FAlignment; }
    void SetAlignment(TLeftRight value);

    void Dispatch(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;

private:
    bool FChecked = false;
    TLeftRight FAlignment = taRightJustify;
};

}  // namespace toolkit
