// TCustomForm and TForm: top-level windows, showing, modal loops, closing, focus and scrolling.
#include "toolkit/forms.h"

#include <algorithm>

#include "toolkit/application.h"
#include "toolkit/exceptions.h"
#include "toolkit/streams.h"
#include "toolkit/layout_parser.h"
#include "toolkit/layout_reader.h"
#include "toolkit/menus.h"
#include "toolkit/text.h"
#include "toolkit/scope_exit.h"
#include "toolkit/typinfo.h"

namespace toolkit {

namespace {

constexpr const char* kBorderStyleNames[] = {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"};
constexpr const char* kBorderIconNames[] = {"biSystemMenu", "biMinimize", "biMaximize", "biHelp"};
constexpr const char* kPositionNames[] = {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly",
                                          "poScreenCenter", "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter"};
constexpr const char* kWindowStateNames[] = {"wsNormal", "wsMinimized", "wsMaximized"};
constexpr const char* kFormStyleNames[] = {"fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"};

// The windows ShowModal disables: every other visible, enabled top-level window of the thread.
struct DisabledWindows {
    // The modal form's own handle, which is never disabled.
    HWND keep;
    std::vector<HWND> windows;
};

// The EnumThreadWindows callback. It records only the windows it actually disables, so exactly
// those are enabled again later; returning TRUE continues the enumeration.
BOOL CALLBACK disableWindow(HWND window, LPARAM data)
{
    auto* list = reinterpret_cast<DisabledWindows*>(data);
    if (window != list->keep && IsWindowVisible(window) && IsWindowEnabled(window)) {
        list->windows.push_back(window);
        EnableWindow(window, FALSE);
    }
    return TRUE;
}

}  // namespace

const TEnumInfo FormBorderStyleInfo{"TFormBorderStyle", kBorderStyleNames};
const TEnumInfo BorderIconInfo{"TBorderIcon", kBorderIconNames};
const TEnumInfo PositionInfo{"TPosition", kPositionNames};
const TEnumInfo WindowStateInfo{"TWindowState", kWindowStateNames};
const TEnumInfo FormStyleInfo{"TFormStyle", kFormStyleNames};

const TClassInfo& TForm::StaticClass()
{
    static const TClassInfo info = TClassInfo("TForm", &TCustomForm::StaticClass()).WithFactory<TForm>();
    return info;
}

// Climbs to the topmost parent; returns null when that parent is not a form, for example a control
// placed on no form.
TCustomForm* GetParentForm(TControl* control)
{
    while (control && control->Parent()) control = control->Parent();
    return dynamic_cast<TCustomForm*>(control);
}

// --- TCustomForm ----------------------------------------------------------------------------

const TClassInfo& TCustomForm::StaticClass()
{
    // Built once, on the first call: the control properties the form publishes, followed by its
    // own properties and events.
    static const std::vector<TPropInfo>& props = PropTable([] {
        std::vector<TPropInfo> list = TWinControl::Publishable(
            {"BiDiMode", "Caption", "ClientHeight", "ClientWidth", "Color", "Enabled", "Font", "ParentBiDiMode",
             "ParentFont", "ShowHint", "Visible", "OnClick", "OnDblClick", "OnMouseDown", "OnMouseMove",
             "OnMouseUp", "OnResize", "OnKeyDown", "OnKeyPress", "OnKeyUp"});
        list.insert(list.end(), {
            PropBool<&TCustomForm::AutoScroll, &TCustomForm::SetAutoScroll>("AutoScroll"),
            PropObj<&TCustomForm::ActiveControl, &TCustomForm::SetActiveControl>("ActiveControl"),
            PropSet<&TCustomForm::BorderIcons, &TCustomForm::SetBorderIcons>("BorderIcons", BorderIconInfo),
            PropEnum<&TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle>("BorderStyle", FormBorderStyleInfo),
            PropEnum<&TCustomForm::FormStyle, &TCustomForm::SetFormStyle>("FormStyle", FormStyleInfo),
            PropBool<&TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview>("KeyPreview"),
            PropObj<&TCustomForm::Menu, &TCustomForm::SetMenu>("Menu"),
            PropBool<&TCustomForm::OldCreateOrder, &TCustomForm::SetOldCreateOrder>("OldCreateOrder"),
            PropInt<&TCustomForm::PixelsPerInch, &TCustomForm::SetPixelsPerInch>("PixelsPerInch"),
            PropEnum<&TCustomForm::Position, &TCustomForm::SetPosition>("Position", PositionInfo),
            PropBool<&TCustomForm::Scaled, &TCustomForm::SetScaled>("Scaled"),
            PropEnum<&TCustomForm::WindowState, &TCustomForm::SetWindowState>("WindowState", WindowStateInfo),
            PropEvent<&TCustomForm::OnActivate>("OnActivate"),
            PropEvent<&TCustomForm::OnClose>("OnClose"),
            PropEvent<&TCustomForm::OnCloseQuery>("OnCloseQuery"),
            PropEvent<&TCustomForm::OnCreate>("OnCreate"),
            PropEvent<&TCustomForm::OnDeactivate>("OnDeactivate"),
            PropEvent<&TCustomForm::OnDestroy>("OnDestroy"),
            PropEvent<&TCustomForm::OnHide>("OnHide"),
            PropEvent<&TCustomForm::OnPaint>("OnPaint"),
            PropEvent<&TCustomForm::OnShow>("OnShow"),
        });
        return list;
    }());
    static const TClassInfo info = TClassInfo("TCustomForm", &TWinControl::StaticClass()).WithProps(props);
    return info;
}

void TCustomForm::DefineProperties(TFiler& filer)
{
    TWinControl::DefineProperties(filer);
    // Written by form designers for their own scaling; the program's layouts need neither.
    filer.DefineProperty("TextHeight", [](const LayoutValue&) {});
    filer.DefineProperty("TextWidth", [](const LayoutValue&) {});
}

TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner), FCanvas(std::make_unique<TControlCanvas>(this))
{
    // Forms start hidden; UpdateShowing shows them once Visible is set. Unlike child controls,
    // they take their own colour and font rather than the parent's.
    FVisible = false;
    FParentColor = false;
    FParentFont = false;
    FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    setBoundsFields(0, 0, 320, 240);
    SetColor(clBtnFace);
    // Every form is registered with Screen from construction until BeforeDestruction removes it.
    Screen->AddForm(this);
}

TCustomForm::~TCustomForm() = default;

void TCustomForm::BeforeDestruction()
{
    // An exception from OnDestroy goes to the application's handler, so the removal from Screen
    // and Application below still happens.
    if (OnDestroy) {
        try {
            OnDestroy(this);
        } catch (...) {
            Application->HandleException(this);
        }
    }
    Destroying();
    Screen->RemoveForm(this);
    Application->FormDestroyed(this);
    TWinControl::BeforeDestruction();
}

void TCustomForm::SetBorderStyle(TFormBorderStyle value)
{
    if (value == FBorderStyle) return;
    FBorderStyle = value;
    // Border styles are fixed when a window is created, so the window is created again to apply
    // the change.
    RecreateWnd();
}

void TCustomForm::SetBorderIcons(TBorderIcons value)
{
    if (value == FBorderIcons) return;
    FBorderIcons = value;
    RecreateWnd();
}

void TCustomForm::SetWindowState(TWindowState value)
{
    if (value == FWindowState) return;
    FWindowState = value;
    if (FHandle && FVisible) {
        // Indexed by TWindowState. A hidden form only stores the state, and UpdateShowing applies
        // it when the form is shown.
        static const int commands[] = {SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED};
        ShowWindow(FHandle, commands[value]);
    }
}

void TCustomForm::SetFormStyle(TFormStyle value)
{
    if (value == FFormStyle) return;
    // Rejected before anything changes, so FFormState keeps its old value.
    if (value == fsMDIChild || value == fsMDIForm) throw EInvalidOperation("MDI forms are not supported");
    FFormStyle = value;
    // The topmost setting changes in place, without creating the window again.
    if (FHandle)
        SetWindowPos(FHandle, value == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TCustomForm::SetAutoScroll(bool value)
{
    if (value == FAutoScroll) return;
    FAutoScroll = value;
    updateScrollRange();
}

void TCustomForm::SetMenu(TMenu* value)
{
    if (value == FMenu) return;
    if (FMenu) FMenu->RemoveFreeNotification(this);
    FMenu = value;
    if (FMenu) FMenu->FreeNotification(this);
    // CM_MENUCHANGED attaches the new menu bar, or removes it when the value is null.
    if (FHandle) Perform(CM_MENUCHANGED, 0, 0);
}

// Only a top-level form shows a menu bar; a form placed in a control or in a foreign window does
// not.
bool TCustomForm::HasMenu() const { return FMenu != nullptr && !FParent && !FParentWindow; }

void TCustomForm::SetActiveControl(TWinControl* control)
{
    if (control == FActiveControl) return;
    // The control must lie inside this form; the form itself is not allowed.
    if (control && (control == this || GetParentForm(control) != this))
        throw EInvalidOperation("Invalid active control");
    FActiveControl = control;
    // Focus moves at once only when the form is active; otherwise the control is remembered for
    // setWindowFocus.
    if (FActive && control && FHandle && control->CanFocus()) FocusControl(control);
}

void TCustomForm::Notification(TComponent* component, TOperation operation)
{
    TWinControl::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == FMenu) {
        FMenu = nullptr;
        // The menu bar is not redrawn while the form itself is being destroyed.
        if (FHandle && !ComponentState().Contains(csDestroying)) Perform(CM_MENUCHANGED, 0, 0);
    }
    if (component == FActiveControl) FActiveControl = nullptr;
    if (component == FFocusedControl) FFocusedControl = nullptr;
}

void TCustomForm::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    // Created hidden; UpdateShowing places the form first and then shows it.
    params.Style &= ~static_cast<DWORD>(WS_VISIBLE);
    if (!FParent && !FParentWindow) {
        // A top-level form is owned by the application's window and loses the child and tab styles
        // it got from TWinControl.
        params.WndParent = Application->Handle();
        params.Style &= ~static_cast<DWORD>(WS_CHILD | WS_GROUP | WS_TABSTOP);
    }
    params.WindowClass.style = CS_DBLCLKS;
    params.ExStyle &= ~static_cast<DWORD>(WS_EX_CONTROLPARENT);
    switch (FBorderStyle) {
    case bsNone:
        if (!FParent && !FParentWindow) params.Style |= WS_POPUP;
        break;
    case bsSingle:
    case bsToolWindow:
        params.Style |= WS_CAPTION | WS_BORDER;
        break;
    case bsSizeable:
    case bsSizeToolWin:
        params.Style |= WS_CAPTION | WS_THICKFRAME;
        break;
    case bsDialog:
        // A dialog is a popup with a modal frame and no resizing border.
        params.Style |= WS_POPUP | WS_CAPTION;
        params.ExStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
        break;
    }
    if (FBorderStyle == bsToolWindow || FBorderStyle == bsSizeToolWin) params.ExStyle |= WS_EX_TOOLWINDOW;
    if (FBorderStyle != bsNone && FBorderIcons.Contains(biSystemMenu)) {
        params.Style |= WS_SYSMENU;
        // Minimize and maximize boxes appear only on the single and sizeable styles.
        if (FBorderStyle == bsSingle || FBorderStyle == bsSizeable) {
            if (FBorderIcons.Contains(biMinimize)) params.Style |= WS_MINIMIZEBOX;
            if (FBorderIcons.Contains(biMaximize)) params.Style |= WS_MAXIMIZEBOX;
        }
        // The help button is shown only on a dialog or on a form with neither minimize nor
        // maximize box.
        if (FBorderIcons.Contains(biHelp) &&
            (FBorderStyle == bsDialog || !(FBorderIcons.Contains(biMinimize) || FBorderIcons.Contains(biMaximize))))
            params.ExStyle |= WS_EX_CONTEXTHELP;
    }
    if (FFormStyle == fsStayOnTop) params.ExStyle |= WS_EX_TOPMOST;
    // CW_USEDEFAULT lets the system choose the position, the size, or both.
    if (FPosition == poDefault || FPosition == poDefaultPosOnly) params.X = params.Y = CW_USEDEFAULT;
    if (FPosition == poDefault || FPosition == poDefaultSizeOnly) params.Width = params.Height = CW_USEDEFAULT;
}

void TCustomForm::CreateWnd()
{
    TWinControl::CreateWnd();
    // The program's icon (resource MAINICON) in the caption and the task switcher.
    static HICON big = static_cast<HICON>(LoadImageW(MainInstance(), L"MAINICON", IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
    static HICON small = static_cast<HICON>(LoadImageW(MainInstance(), L"MAINICON", IMAGE_ICON,
                                                       GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    if (big) SendMessageW(FHandle, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    if (small) SendMessageW(FHandle, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    if (FMenu) Perform(CM_MENUCHANGED, 0, 0);
    updateScrollRange();
}

void TCustomForm::DestroyWindowHandle()
{
    // A window destroys the menu bar it holds: the menu component keeps it.
    if (FHandle && FMenu) ::SetMenu(FHandle, nullptr);
    TWinControl::DestroyWindowHandle();
}

bool TCustomForm::IsShortCut(const TMessage& keyMessage)
{
    if (!FMenu) return false;
    // WParam holds the message's virtual key, passed on with the current state of the shift keys.
    return FMenu->IsShortCut(static_cast<WORD>(keyMessage.WParam), KeyboardStateToShiftState());
}

void TCustomForm::placeOnScreen()
{
    RECT area{};
    switch (FPosition) {
    case poScreenCenter:
    case poDesktopCenter:
        area = Screen->WorkAreaRect();
        // The desktop case centres on the whole screen; the screen case uses the work area, which
        // leaves out the taskbar.
        if (FPosition == poDesktopCenter) area = RECT{0, 0, Screen->Width(), Screen->Height()};
        break;
    case poMainFormCenter:
    case poOwnerFormCenter: {
        TCustomForm* over = FPosition == poOwnerFormCenter ? dynamic_cast<TCustomForm*>(Owner()) : nullptr;
        // The owner form, when one is wanted, falls back to the main form, and then to the work
        // area when that form is this one or has no window.
        if (!over) over = Application->MainForm();
        if (!over || over == this || !over->HandleAllocated()) {
            area = Screen->WorkAreaRect();
        } else {
            GetWindowRect(over->Handle(), &area);
        }
        break;
    }
    default:
        // Designed and default positions are not moved here.
        return;
    }
    // Centres the form. Example: a work area 1920 wide and a form 320 wide give a left edge of
    // (1920 - 320) / 2 = 800.
    int left = area.left + (area.right - area.left - FWidth) / 2;
    int top = area.top + (area.bottom - area.top - FHeight) / 2;
    RECT work = Screen->WorkAreaRect();
    // Clamps the form into the work area: centring over an owner at x 0 that is 200 wide gives
    // -60, which is raised to 0.
    left = std::max(static_cast<int>(work.left), std::min(left, static_cast<int>(work.right) - FWidth));
    top = std::max(static_cast<int>(work.top), std::min(top, static_cast<int>(work.bottom) - FHeight));
    SetBounds(left, top, FWidth, FHeight);
}

void TCustomForm::UpdateShowing()
{
    // A form placed inside a control or a foreign window shows and hides like any child control.
    if (FParent || FParentWindow) {
        TWinControl::UpdateShowing();
        return;
    }
    if (FVisible) {
        HandleNeeded();
        // An already visible window is left alone, so OnShow fires once per showing.
        if (IsWindowVisible(FHandle)) return;
        placeOnScreen();
        DoShow();
        // Indexed by TWindowState, as in SetWindowState.
        static const int commands[] = {SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED};
        ShowWindow(FHandle, commands[FWindowState]);
        if (FFormState.Contains(fsModal) || GetActiveWindow() != FHandle) SetForegroundWindow(FHandle);
    } else if (FHandle && IsWindowVisible(FHandle)) {
        // OnHide fires before the window disappears, and the form is deactivated first.
        DoHide();
        if (FActive) setActive(false);
        ShowWindow(FHandle, SW_HIDE);
    }
}

void TCustomForm::DoShow()
{
    if (OnShow) OnShow(this);
}

void TCustomForm::DoHide()
{
    if (OnHide) OnHide(this);
}

void TCustomForm::DoCreate()
{
    if (OnCreate) OnCreate(this);
}

void TCustomForm::DoClose(TCloseAction& action)
{
    if (OnClose) OnClose(this, action);
}

void TCustomForm::Activate()
{
    if (OnActivate) OnActivate(this);
}

void TCustomForm::Deactivate()
{
    if (OnDeactivate) OnDeactivate(this);
}

void TCustomForm::Paint()
{
    if (OnPaint) OnPaint(this);
}

void TCustomForm::PaintWindow(HDC dc)
{
    // The canvas draws on the paint DC only for the duration of the Paint call.
    CanvasBinding binding(*FCanvas, dc);
    Paint();
}

void TCustomForm::Loaded()
{
    TWinControl::Loaded();
    updateScrollRange();
    // An active control that cannot take focus after loading is dropped, so setWindowFocus picks
    // another one.
    if (FActiveControl && !FActiveControl->CanFocus()) FActiveControl = nullptr;
}

void TCustomForm::ReadLayout()
{
    FFormState.Include(fsCreating);
    // fsCreating is cleared on every exit, including when a throw follows.
    ScopeExit leave([this] { FFormState.Exclude(fsCreating); });
    if (!InitInheritedComponent(this, &TForm::StaticClass()))
        throw EResNotFound("Resource " + upperCase(ClassName()) + " not found");
    // OnCreate fires after the layout is read, so its handler sees the form's components.
    DoCreate();
}

bool TCustomForm::CloseQuery()
{
    // Owned forms that are open get their say first, as their own windows would.
    for (int i = 0; i < ComponentCount(); ++i) {
        auto* form = dynamic_cast<TCustomForm*>(Components(i));
        // Checks each owned form that is visible, recursively; the first one that refuses stops
        // the check, and OnCloseQuery of this form is not called.
        if (form && form->Visible() && !form->CloseQuery()) return false;
    }
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::Close()
{
    if (FFormState.Contains(fsModal)) {
        // Inside a modal loop this only ends the loop; ShowModal then runs CloseModal, which asks
        // OnCloseQuery and OnClose.
        FModalResult = mrCancel;
        return;
    }
    if (!CloseQuery()) return;
    TCloseAction action = caHide;
    DoClose(action);
    if (action == caNone) return;
    if (Application->MainForm() == this) {
        // Closing the main form ends the application whatever action OnClose chose, unless it
        // chose caNone.
        Application->Terminate();
        return;
    }
    switch (action) {
    case caHide: Hide(); break;
    case caMinimize: SetWindowState(wsMinimized); break;
    // caFree and any other remaining action release the form.
    default: Release(); break;
    }
}

void TCustomForm::Release()
{
    // The posted CM_RELEASE frees the form once the message being handled has returned; a form
    // without a window is freed at once.
    if (FHandle)
        PostMessageW(FHandle, CM_RELEASE, 0, 0);
    else
        Free();
}

void TCustomForm::CloseModal()
{
    try {
        TCloseAction action = caNone;
        if (CloseQuery()) {
            action = caHide;
            DoClose(action);
        }
        // caNone resets the result to mrNone, so ShowModal's loop keeps running; caHide and
        // caMinimize keep the result, and the loop ends.
        if (action == caNone) FModalResult = mrNone;
        if (action == caFree) Release();
    } catch (...) {
        // A throwing handler keeps the dialog open and reports the error.
        FModalResult = mrNone;
        Application->HandleException(this);
    }
}

TModalResult TCustomForm::ShowModal()
{
    // Preconditions: the form must be hidden, enabled and not already modal.
    if (FVisible || !FEnabled || FFormState.Contains(fsModal))
        throw EInvalidOperation("Cannot make a visible window modal");
    // A window holding the mouse capture is told to cancel, so no drag carries on under the
    // dialog.
    if (HWND captured = GetCapture()) SendMessageW(captured, WM_CANCELMODE, 0, 0);
    ReleaseCapture();
    FFormState.Include(fsModal);
    HWND activeWindow = GetActiveWindow();
    // Handle() creates the form's window here, so that window is the one left enabled.
    DisabledWindows disabled{Handle(), {}};
    EnumThreadWindows(GetCurrentThreadId(), &disableWindow, reinterpret_cast<LPARAM>(&disabled));
    // The cleanup order matters: windows are enabled, the form is hidden, the previous window is
    // activated, and the modal flag is cleared. It runs even when the loop throws.
    ScopeExit restore([this, &disabled, &activeWindow] {
        // Enabled again before the dialog hides, so that activation returns to them.
        for (HWND window : disabled.windows)
            if (IsWindow(window)) EnableWindow(window, TRUE);
        try {
            Hide();
        } catch (...) {
            Application->HandleException(this);
        }
        if (activeWindow && IsWindow(activeWindow)) SetActiveWindow(activeWindow);
        FFormState.Exclude(fsModal);
    });
    Show();
    FModalResult = mrNone;
    do {
        Application->HandleMessage();
        // Application termination ends the loop with mrCancel and skips CloseModal.
        if (Application->Terminated())
            FModalResult = mrCancel;
        else if (FModalResult != mrNone)
            CloseModal();
    } while (FModalResult == mrNone);
    // If activation has already moved to another window, the saved window is not activated again;
    // the cleanup captures this variable by reference, so it sees the change.
    if (GetActiveWindow() != FHandle) activeWindow = nullptr;
    return FModalResult;
}

bool TCustomForm::SetFocusedControl(TWinControl* control)
{
    if (!control || GetParentForm(control) != this) return false;
    TWinControl* previous = FFocusedControl;
    if (previous == control) return true;
    FFocusedControl = control;
    // The form itself can hold focus but never becomes ActiveControl.
    if (control != this) FActiveControl = control;
    // The controls losing focus hear CM_EXIT from the inside out, those gaining it CM_ENTER
    // from the outside in; the common parents hear neither.
    std::vector<TWinControl*> leaving;
    // Example: with focus moving from an edit in panel A to a button in panel B, the edit and
    // panel A get CM_EXIT, then panel B and the button get CM_ENTER. A panel that contains both
    // controls gets neither message.
    for (TWinControl* c = previous; c && c != this && !c->ContainsControl(control); c = c->Parent()) leaving.push_back(c);
    std::vector<TWinControl*> entering;
    for (TWinControl* c = control; c && c != this && !(previous && c->ContainsControl(previous)); c = c->Parent())
        entering.push_back(c);
    for (TWinControl* c : leaving) c->Perform(CM_EXIT, 0, 0);
    for (auto it = entering.rbegin(); it != entering.rend(); ++it) (*it)->Perform(CM_ENTER, 0, 0);
    Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(control));
    return true;
}

void TCustomForm::DefocusControl(TWinControl* control, bool removing)
{
    // When a removed control contains the focused one, the form forgets both references, and an
    // active form gives focus to the removed control's parent.
    if (removing && control->ContainsControl(FFocusedControl)) {
        TWinControl* parent = control->Parent();
        FFocusedControl = nullptr;
        if (FActiveControl && control->ContainsControl(FActiveControl)) FActiveControl = nullptr;
        if (parent && parent != control && parent->HandleAllocated() && FActive) ::SetFocus(parent->Handle());
        return;
    }
    if (FActiveControl && control->ContainsControl(FActiveControl)) FActiveControl = nullptr;
}

void TCustomForm::FocusControl(TWinControl* control)
{
    if (!control || !control->CanFocus()) return;
    // ActiveControl is recorded even when focus is deferred, so setWindowFocus uses it once the
    // form is activated.
    FActiveControl = control;
    if (!FActive && FVisible) {
        // Not the active window: the control gets the focus when the form is activated.
        if (FHandle && GetActiveWindow() != FHandle) return;
    }
    if (control->HandleAllocated() || FHandle) ::SetFocus(control->Handle());
}

void TCustomForm::setWindowFocus()
{
    TWinControl* target = FActiveControl;
    // When there is no active control, or it cannot take focus, the control FindNextControl picks
    // from the start is used; otherwise the form's own window takes focus.
    if (!target || !target->CanFocus()) target = FindNextControl(nullptr, true, true, false);
    if (target && target->CanFocus())
        ::SetFocus(target->Handle());
    else if (FHandle)
        ::SetFocus(FHandle);
}

void TCustomForm::setActive(bool value)
{
    if (value == FActive) return;
    FActive = value;
    if (value) {
        // The order is: Screen learns of the active form, focus is placed, and then OnActivate
        // fires.
        Screen->SetActiveForm(this);
        setWindowFocus();
        Activate();
    } else {
        Deactivate();
    }
}

void TCustomForm::updateScrollRange()
{
    // ScrollBy and SetScrollInfo can resize the client area and send WM_SIZE, which calls this
    // method again; the flag stops that reentry.
    if (!FHandle || FUpdatingScroll) return;
    FUpdatingScroll = true;
    ScopeExit leave([this] { FUpdatingScroll = false; });
    // The content's extent in unscrolled coordinates: where the controls would be at scroll
    // position 0.
    int right = 0;
    int bottom = 0;
    if (FAutoScroll) {
        for (int i = 0; i < ControlCount(); ++i) {
            TControl* c = Controls(i);
            // Aligned controls follow the client area and are not counted; with AutoScroll off the
            // extent stays 0, which hides both bars and scrolls back to 0.
            if (!c->Visible() || c->Align() != alNone) continue;
            // Adds back the scroll offset: a control at Left -100 while scrolled by 150 sits at 50
            // unscrolled.
            right = std::max(right, c->Left() + c->Width() + static_cast<int>(FScrollPos.x));
            bottom = std::max(bottom, c->Top() + c->Height() + static_cast<int>(FScrollPos.y));
        }
    }
    // Two passes because a vertical bar that appears narrows the client area, which can then need
    // a horizontal bar, and the other way round.
    for (int pass = 0; pass < 2; ++pass) {  // a bar that appears narrows the other direction
        RECT client{};
        GetClientRect(FHandle, &client);
        for (int bar : {SB_HORZ, SB_VERT}) {
            int range = bar == SB_HORZ ? right : bottom;
            int page = bar == SB_HORZ ? client.right : client.bottom;
            LONG& position = bar == SB_HORZ ? FScrollPos.x : FScrollPos.y;
            int limit = std::max(0, range - page);
            // Example: content right edge 500 and client width 300 give a limit of 200; a position
            // of 250 is clamped to 200, and the controls move back 50 pixels through ScrollBy.
            int clamped = std::clamp(static_cast<int>(position), 0, limit);
            if (clamped != position) {
                int delta = static_cast<int>(position) - clamped;
                position = clamped;
                ScrollBy(bar == SB_HORZ ? delta : 0, bar == SB_VERT ? delta : 0);
            }
            SCROLLINFO info{};
            info.cbSize = sizeof info;
            info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
            // When the content fits, the zeroed range and page hide the bar.
            if (range > page) {
                info.nMax = range - 1;
                info.nPage = static_cast<UINT>(std::max(page, 0));
                info.nPos = position;
            }
            SetScrollInfo(FHandle, bar, &info, TRUE);
        }
    }
}

void TCustomForm::scrollBar(int bar, WPARAM request)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    if (!GetScrollInfo(FHandle, bar, &info)) return;
    int page = static_cast<int>(info.nPage);
    // The last position that still fills the page: nMax 499 with a page of 300 gives 200.
    int limit = std::max(0, info.nMax - page + 1);
    int position = info.nPos;
    constexpr int kLine = 8;  // pixels per arrow click, the classic increment
    switch (LOWORD(request)) {
    case SB_LINEUP: position -= kLine; break;
    case SB_LINEDOWN: position += kLine; break;
    case SB_PAGEUP: position -= page; break;
    case SB_PAGEDOWN: position += page; break;
    case SB_THUMBTRACK:
    // nTrackPos is the thumb's position while it is dragged.
    case SB_THUMBPOSITION: position = info.nTrackPos; break;
    case SB_TOP: position = 0; break;
    case SB_BOTTOM: position = limit; break;
    default: return;
    }
    position = std::clamp(position, 0, limit);
    LONG& current = bar == SB_HORZ ? FScrollPos.x : FScrollPos.y;
    // Scrolling down 8 gives a delta of -8, which moves the controls up by 8 pixels.
    int delta = static_cast<int>(current) - position;
    if (delta == 0) return;
    current = position;
    ScrollBy(bar == SB_HORZ ? delta : 0, bar == SB_VERT ? delta : 0);
    SetScrollPos(FHandle, bar, position, TRUE);
}

void TCustomForm::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_CLOSE:
        // Routes the close button through Close, so CloseQuery, OnClose and the chosen action
        // apply instead of default window destruction.
        Close();
        return;
    case WM_ACTIVATE:
        setActive(LOWORD(message.WParam) != WA_INACTIVE);
        return;
    case WM_QUERYENDSESSION:
        // Logoff or shutdown goes ahead only if CloseQuery allows it.
        message.Result = CloseQuery() ? TRUE : FALSE;
        return;
    case WM_HSCROLL:
    case WM_VSCROLL:
        // A zero LParam comes from the form's own scroll bars; scroll bar controls send their own
        // handle and take the default path.
        if (message.LParam == 0) {
            scrollBar(message.Msg == WM_HSCROLL ? SB_HORZ : SB_VERT, message.WParam);
            return;
        }
        break;
    case WM_SIZE:
        TWinControl::Dispatch(message);
        // The base class handles the size change first, then the scroll bars are fitted to the new
        // client size.
        updateScrollRange();
        return;
    case WM_PAINT: {
        FControlState.Include(csCustomPaint);
        ScopeExit leave([this] { FControlState.Exclude(csCustomPaint); });
        TWinControl::Dispatch(message);
        return;
    }
    case CM_DIALOGKEY:
        // A negative GetKeyState value means the key is down, so dialog keys are skipped while Alt
        // is held.
        if (GetKeyState(VK_MENU) >= 0) {
            switch (message.WParam) {
            case VK_TAB:
                if (GetKeyState(VK_CONTROL) >= 0) {
                    // Tab without Ctrl moves to the next control, or with Shift to the previous
                    // one.
                    SelectNext(FActiveControl, GetKeyState(VK_SHIFT) >= 0, true);
                    message.Result = 1;
                    return;
                }
                break;
            case VK_LEFT:
            case VK_RIGHT:
            case VK_UP:
            case VK_DOWN:
                // Arrows move among the active control's siblings; the key counts as handled only
                // when there is such a control, though the base class never sees it either way.
                if (FActiveControl && FActiveControl->Parent()) {
                    FActiveControl->Parent()->SelectNext(FActiveControl,
                                                         message.WParam == VK_RIGHT || message.WParam == VK_DOWN, false);
                    message.Result = 1;
                }
                return;
            default:
                break;
            }
        }
        break;
    case CM_RELEASE:
        // The deferred free posted by Release.
        Free();
        return;
    case WM_COMMAND:
        // A menu command (an accelerator's has 1 in the high word); controls send their handle.
        if (message.LParam == 0 && HIWORD(message.WParam) <= 1 && FMenu && FMenu->DispatchCommand(LOWORD(message.WParam)))
            return;
        break;
    case WM_MEASUREITEM: {
        auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(message.LParam);
        // Owner-drawn menu items are measured and drawn by the menu; other owner-drawn items go to
        // the base class.
        if (measure && measure->CtlType == ODT_MENU && FMenu && FMenu->DispatchMeasureItem(*measure)) {
            message.Result = TRUE;
            return;
        }
        break;
    }
    case WM_DRAWITEM: {
        auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(message.LParam);
        if (draw && draw->CtlType == ODT_MENU && FMenu && FMenu->DispatchDrawItem(*draw)) {
            message.Result = TRUE;
            return;
        }
        break;
    }
    case WM_INITMENUPOPUP:
        // Lets the menu update a popup before it opens.
        if (FMenu && FMenu->DispatchPopup(reinterpret_cast<HMENU>(message.WParam))) return;
        break;
    case CM_MENUCHANGED:
        if (FHandle) {
            ::SetMenu(FHandle, FMenu ? FMenu->Handle() : nullptr);
            DrawMenuBar(FHandle);
        }
        return;
    default:
        break;
    }
    TWinControl::Dispatch(message);
}

}  // namespace toolkit
