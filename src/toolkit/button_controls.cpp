// TButtonControl, TButton, TCustomCheckBox, TCheckBox and TRadioButton.
#include "toolkit/button_controls.h"

#include "toolkit/typinfo.h"

namespace toolkit {

namespace {

// Listed in enum order, so a state value indexes its name.
constexpr const char* kCheckBoxStateNames[] = {"cbUnchecked", "cbChecked", "cbGrayed"};

// Lets ModalResult be stored and read as one of these identifiers rather than as a bare number.
constexpr TIdentMapEntry kModalResultIdents[] = {
    {mrNone, "mrNone"}, {mrOk, "mrOk"}, {mrCancel, "mrCancel"}, {mrAbort, "mrAbort"}, {mrRetry, "mrRetry"},
    {mrIgnore, "mrIgnore"}, {mrYes, "mrYes"}, {mrNo, "mrNo"}, {mrAll, "mrAll"}, {mrNoToAll, "mrNoToAll"},
    {mrYesToAll, "mrYesToAll"},
};

// Published by every button class.
std::vector<TPropInfo> buttonProps()
{
    // The inherited properties that every button class publishes; each class's StaticClass appends
    // its own to this list.
    return TWinControl::Publishable({"BiDiMode", "Caption", "Color", "Enabled", "Font", "ParentBiDiMode", "ParentColor",
                                     "ParentFont", "ParentShowHint", "ShowHint", "TabOrder", "TabStop", "Visible",
                                     "OnClick", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp",
                                     "OnMouseDown", "OnMouseMove", "OnMouseUp"});
}

// Bit 29 of a key message's lParam is set while Alt is held.
bool altHeld(LPARAM keyData) { return (keyData & 0x20000000) != 0; }

}  // namespace

const TEnumInfo CheckBoxStateInfo{"TCheckBoxState", kCheckBoxStateNames};
const TIdentMap ModalResultIdents{kModalResultIdents};

// --- TButtonControl -------------------------------------------------------------------------

const TClassInfo& TButtonControl::StaticClass()
{
    static const TClassInfo info = TClassInfo("TButtonControl", &TWinControl::StaticClass());
    return info;
}

TButtonControl::TButtonControl(TComponent* owner) : TWinControl(owner)
{
    // The system button captures the mouse and tells of clicks itself.
    FControlStyle = {csSetCaption, csDoubleClicks};
    // Buttons take part in Tab navigation by default; TRadioButton turns this off again.
    SetTabStop(true);
}

void TButtonControl::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    // Builds the window on the system "BUTTON" class. BS_MULTILINE is chosen only at creation,
    // which is why SetWordWrap recreates the window.
    CreateSubClass(params, L"BUTTON");
    if (FWordWrap) params.Style |= BS_MULTILINE;
}

void TButtonControl::SetWordWrap(bool value)
{
    if (value == FWordWrap) return;
    FWordWrap = value;
    RecreateWnd();
}

// --- TButton --------------------------------------------------------------------------------

const TClassInfo& TButton::StaticClass()
{
    // Built once, on first use: the shared button properties followed by TButton's own.
    static const std::vector<TPropInfo> props = [] {
        auto list = buttonProps();
        list.insert(list.end(), {
            PropBool<&TButton::Cancel, &TButton::SetCancel>("Cancel"),
            PropBool<&TButton::Default, &TButton::SetDefault>("Default"),
            PropInt<&TButton::ModalResult, &TButton::SetModalResult>("ModalResult", &ModalResultIdents),
            PropBool<&TButton::WordWrap, &TButton::SetWordWrap>("WordWrap"),
        });
        return list;
    }();
    static const TClassInfo info = TClassInfo("TButton", &TButtonControl::StaticClass()).WithProps(props).WithFactory<TButton>();
    return info;
}

// New buttons start at 75 by 25 pixels.
TButton::TButton(TComponent* owner) : TButtonControl(owner) { setBoundsFields(0, 0, 75, 25); }

void TButton::CreateParams(TCreateParams& params)
{
    TButtonControl::CreateParams(params);
    // FActive picks the default or plain push-button style the window is created with.
    params.Style |= FActive ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

void TButton::CreateWnd()
{
    TButtonControl::CreateWnd();
    // Applied again once the window exists, so an owner-drawn button repaints instead of receiving
    // the style.
    setButtonStyle(FActive);
}

void TButton::SetDefault(bool value)
{
    if (value == FDefault) return;
    FDefault = value;
    // The default look follows unless another button has the focus.
    TCustomForm* form = GetParentForm(this);
    auto* focused = form ? dynamic_cast<TButton*>(form->ActiveControl()) : nullptr;
    // While another button has the focus, that button keeps the default look and FActive is left
    // alone. A focused this stays active even when Default is cleared; with no button focused,
    // FActive follows value.
    if (!focused || focused == this) {
        FActive = value || focused == this;
        setButtonStyle(FActive);
    }
}

void TButton::setButtonStyle(bool isDefault)
{
    if (!FHandle) return;
    // The low four bits hold the button type, which is compared with the push-button styles.
    LONG style = GetWindowLongW(FHandle, GWL_STYLE) & 0x0F;
    // An owner-drawn button keeps its style (BM_SETSTYLE would make it a plain one) and shows the
    // default look in its own drawing.
    if (style == BS_OWNERDRAW) {
        InvalidateRect(FHandle, nullptr, FALSE);
        return;
    }
    LONG wanted = isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    // Sent only when the type differs; the TRUE makes the button redraw.
    if (style != wanted) SendMessageW(FHandle, BM_SETSTYLE, static_cast<WPARAM>(wanted), TRUE);
}

void TButton::Click()
{
    // The form's modal result is set before the click handlers run.
    if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(FModalResult);
    TButtonControl::Click();
}

void TButton::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case CN_COMMAND:
        // The click is handled here and does not reach TButtonControl::Dispatch.
        if (HIWORD(message.WParam) == BN_CLICKED) {
            Click();
            return;
        }
        break;
    case CM_DIALOGKEY:
        // Enter clicks the active button and Escape clicks the Cancel button. Both are ignored
        // while Alt is held or when the button cannot take the focus, and a Result of 1 marks the
        // key as used.
        if (((message.WParam == VK_RETURN && FActive) || (message.WParam == VK_ESCAPE && FCancel)) &&
            !altHeld(message.LParam) && CanFocus()) {
            Click();
            message.Result = 1;
            return;
        }
        break;
    case CM_DIALOGCHAR:
        if (IsAccel(static_cast<wchar_t>(message.WParam), Caption()) && CanFocus()) {
            Click();
            message.Result = 1;
            return;
        }
        break;
    case CM_FOCUSCHANGED: {
        // The focused button draws as the default one; with the focus elsewhere the Default one does.
        auto* sender = reinterpret_cast<TWinControl*>(message.LParam);
        // A newly focused button makes itself the active one. Focus on any other kind of control,
        // or on none, hands the default look back to the Default button.
        FActive = sender && dynamic_cast<TButton*>(sender) ? sender == this : FDefault;
        setButtonStyle(FActive);
        // Falls through to TButtonControl::Dispatch, so the base class sees the focus change as
        // well.
        break;
    }
    default:
        break;
    }
    TButtonControl::Dispatch(message);
}

// --- TCustomCheckBox ------------------------------------------------------------------------

const TClassInfo& TCustomCheckBox::StaticClass()
{
    static const TClassInfo info = TClassInfo("TCustomCheckBox", &TButtonControl::StaticClass());
    return info;
}

const TClassInfo& TCheckBox::StaticClass()
{
    static const std::vector<TPropInfo> props = [] {
        auto list = buttonProps();
        list.insert(list.end(), {
            PropEnum<&TCheckBox::Alignment, &TCheckBox::SetAlignment>("Alignment", LeftRightInfo),
            PropBool<&TCheckBox::AllowGrayed, &TCheckBox::SetAllowGrayed>("AllowGrayed"),
            PropBool<&TCheckBox::Checked, &TCheckBox::SetChecked>("Checked"),
            PropEnum<&TCheckBox::State, &TCheckBox::SetState>("State", CheckBoxStateInfo),
            PropBool<&TCheckBox::WordWrap, &TCheckBox::SetWordWrap>("WordWrap"),
        });
        return list;
    }();
    static const TClassInfo info =
        TClassInfo("TCheckBox", &TCustomCheckBox::StaticClass()).WithProps(props).WithFactory<TCheckBox>();
    return info;
}

// New check boxes start at 97 by 17 pixels.
TCustomCheckBox::TCustomCheckBox(TComponent* owner) : TButtonControl(owner) { setBoundsFields(0, 0, 97, 17); }

void TCustomCheckBox::CreateParams(TCreateParams& params)
{
    TButtonControl::CreateParams(params);
    // Non-automatic three-state: the control does not change its own check, so every state change
    // goes through Toggle and SetState.
    params.Style |= BS_3STATE;
    if (FAlignment == taLeftJustify) params.Style |= BS_LEFTTEXT;
}

void TCustomCheckBox::CreateWnd()
{
    TButtonControl::CreateWnd();
    // The state is sent as its ordinal, which matches BST_UNCHECKED (0), BST_CHECKED (1) and
    // BST_INDETERMINATE (2) only while the states keep the order of the names table.
    SendMessageW(FHandle, BM_SETCHECK, static_cast<WPARAM>(FState), 0);
}

void TCustomCheckBox::SetState(TCheckBoxState value)
{
    if (value == FState) return;
    FState = value;
    if (FHandle) SendMessageW(FHandle, BM_SETCHECK, static_cast<WPARAM>(value), 0);
    // Each real change fires Click, unless clicks are disabled; setting the same state fires
    // nothing.
    if (!ClicksDisabled()) Click();
}

void TCustomCheckBox::SetAlignment(TLeftRight value)
{
    if (value == FAlignment) return;
    FAlignment = value;
    RecreateWnd();
}

void TCustomCheckBox::Toggle()
{
    // Cycles unchecked, grayed, checked when AllowGrayed is set, and only between unchecked and
    // checked otherwise.
    switch (FState) {
    case cbUnchecked: SetState(FAllowGrayed ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(cbUnchecked); break;
    case cbGrayed: SetState(cbChecked); break;
    }
}

void TCustomCheckBox::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case CN_COMMAND:
        if (HIWORD(message.WParam) == BN_CLICKED) {
            Toggle();
            return;
        }
        break;
    case CM_DIALOGCHAR:
        if (IsAccel(static_cast<wchar_t>(message.WParam), Caption()) && CanFocus()) {
            SetFocus();
            // Toggles only if the focus really arrived, so a control that refuses focus keeps its
            // state.
            if (Focused()) Toggle();
            message.Result = 1;
            return;
        }
        break;
    default:
        break;
    }
    TButtonControl::Dispatch(message);
}

// --- TRadioButton ---------------------------------------------------------------------------

const TClassInfo& TRadioButton::StaticClass()
{
    static const std::vector<TPropInfo> props = [] {
        auto list = buttonProps();
        list.insert(list.end(), {
            PropEnum<&TRadioButton::Alignment, &TRadioButton::SetAlignment>("Alignment", LeftRightInfo),
            PropBool<&TRadioButton::Checked, &TRadioButton::SetChecked>("Checked"),
            PropBool<&TRadioButton::WordWrap, &TRadioButton::SetWordWrap>("WordWrap"),
        });
        return list;
    }();
    static const TClassInfo info =
        TClassInfo("TRadioButton", &TButtonControl::StaticClass()).WithProps(props).WithFactory<TRadioButton>();
    return info;
}

TRadioButton::TRadioButton(TComponent* owner) : TButtonControl(owner)
{
    // New radio buttons start at 113 by 17 pixels.
    setBoundsFields(0, 0, 113, 17);
    SetTabStop(false);  // until checked
}

void TRadioButton::CreateParams(TCreateParams& params)
{
    TButtonControl::CreateParams(params);
    // A non-automatic radio button, so SetChecked alone decides the check and unchecks the
    // siblings.
    params.Style |= BS_RADIOBUTTON;
    if (FAlignment == taLeftJustify) params.Style |= BS_LEFTTEXT;
}

void TRadioButton::CreateWnd()
{
    TButtonControl::CreateWnd();
    // Sends the check state, which may have been set before the window existed.
    SendMessageW(FHandle, BM_SETCHECK, FChecked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TRadioButton::SetChecked(bool value)
{
    if (value == FChecked) return;
    FChecked = value;
    // Only the checked button of a group is a tab stop; arrows move within the group.
    SetTabStop(value);
    if (FHandle) SendMessageW(FHandle, BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED, 0);
    if (!value) return;
    // A group is the set of TRadioButton controls with the same parent. Unchecking a sibling stops
    // at its own early return, so it neither recurses further nor fires Click.
    if (FParent) {
        for (int i = 0; i < FParent->ControlCount(); ++i) {
            auto* sibling = dynamic_cast<TRadioButton*>(FParent->Controls(i));
            if (sibling && sibling != this) sibling->SetChecked(false);
        }
    }
    // Click fires only on checking, after the siblings have been cleared; a button that was
    // already checked fires nothing.
    if (!ClicksDisabled()) Click();
}

void TRadioButton::SetAlignment(TLeftRight value)
{
    if (value == FAlignment) return;
    FAlignment = value;
    RecreateWnd();
}

void TRadioButton::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case CN_COMMAND:
        // A click on a button that is already checked changes nothing and fires no Click.
        if (HIWORD(message.WParam) == BN_CLICKED) {
            SetChecked(true);
            return;
        }
        // Double clicks arrive as notifications because the control style includes csDoubleClicks.
        if (HIWORD(message.WParam) == BN_DOUBLECLICKED) {
            DblClick();
            return;
        }
        break;
    case CM_DIALOGCHAR:
        if (IsAccel(static_cast<wchar_t>(message.WParam), Caption()) && CanFocus()) {
            // The accelerator focuses the button and checks it, even if the focus did not move.
            SetFocus();
            SetChecked(true);
            message.Result = 1;
            return;
        }
        break;
    default:
        break;
    }
    TButtonControl::Dispatch(message);
}

}  // namespace toolkit
