// TVerOruzForm's attachment to a window and to its toolkit form, and the detachment that gives
// the window back as it was found.
#include "skinengine/ver_oruz_form.h"

#include "skinengine/skin_data.h"
#include "skinengine/skin_helpers.h"
#include "skinengine/skin_manage.h"
#include "skinengine/skin_menus.h"
#include "toolkit/text.h"
#include "toolkit/typinfo.h"

namespace skinengine {

namespace {

// Reads the class name into a 101-character buffer, which holds 100 characters plus the
// terminator; GetClassNameW truncates longer names. The result is converted to UTF-8 so callers
// can compare it with narrow literals such as "MDIClient" and "#32770".
std::string classNameOf(HWND window)
{
    wchar_t name[101] = {};
    GetClassNameW(window, name, 101);
    return toolkit::toUtf8(name);
}

}  // namespace

// --- attachment -----------------------------------------------------------------------------

void TVerOruzForm::AttachToForm(TSkinData* skinData, toolkit::TCustomForm* form)
{
    // Form must be set before Attach runs: when Attach finds an MDI client child, it stores Form
    // in the tracker as the MDI form.
    Form = form;
    if (skinData->OnBeforeSkinForm) skinData->OnBeforeSkinForm(form, Window, ClassNameForEvents);
    if (skinData->SkinControls().Contains(xcMenuItem)) toolkit::SetPropValue(form, "AutoScroll", "False");
    Attach(skinData);
    // Attach returns without subclassing when the window is already attached, when Window is null
    // or when subclassing fails. In those cases none of the form-level changes below are made, so
    // detach has no colour or menus to give back.
    if (!FSubclass.Attached()) return;
    // The form's own WindowProc is hooked only when the frame is skinned. Attach turns
    // FrameSkinned on when xcMainMenu is in the skin controls and turns it off for MDI children
    // with xoMDIChildBorder.
    if (FrameSkinned) FFormHook.Attach(form, toolkit::TWndMethod(this, &TVerOruzForm::FormWndProc));
    // The colour is saved and flagged before it changes; detach checks FFormColourSaved, not the
    // colour value, before giving it back.
    SavedColor = form->Color();
    FFormColourSaved = true;
    form->SetColor(static_cast<toolkit::TColor>(skinData->Colours[core::ColourSlot::ButtonFace]));
    // Passing true skins the form's main menus and popup menus; detach calls the same pair with
    // false.
    SkinMainMenus(skinData, form, true);
    SkinMenus(skinData, form, true);
}

void TVerOruzForm::Attach(TSkinData* skinData)
{
    // A second call while subclassed, or a call with no window, does nothing, so no timer, region
    // or subclass is created twice.
    if (FSubclass.Attached() || !Window) return;
    TSkinManage* tracker = SkinManager();
    if (tracker) tracker->RunState = rsRunning;
    SkinData = skinData;

    // The timer is owned by this object, starts disabled and ticks every 250 ms. hintTimerTick
    // adds the interval to HintClock on each tick while a caption button is hot.
    HintTimer = new toolkit::TTimer(this);
    HintTimer->SetEnabled(false);
    HintTimer->SetInterval(250);
    HintTimer->OnTimer = [this](toolkit::TObject* sender) { hintTimerTick(sender); };

    FrameSkinned = skinData->SkinControls().Contains(xcMainMenu) ? 1 : 0;

    DWORD style = static_cast<DWORD>(GetWindowLongW(Window, GWL_STYLE));
    DWORD exStyle = static_cast<DWORD>(GetWindowLongW(Window, GWL_EXSTYLE));
    Style = style;
    // FOriginalStyle keeps the style as found; detach uses it to put WS_SYSMENU back if the window
    // has lost that style since.
    FOriginalStyle = style;
    RightToLeft = (exStyle & WS_EX_LEFTSCROLLBAR) ? 1 : 0;
    IsChild = (style & WS_CHILD) ? 1 : 0;
    WinClassName = classNameOf(Window);
    OwnerWindow = GetWindow(Window, GW_OWNER);

    StyleFlags = 0;
    // A window with a system menu already recorded in SystemMenu counts as having one even when
    // WS_SYSMENU is off.
    if ((style & WS_SYSMENU) || SystemMenu) StyleFlags |= sfSystemMenu;
    if (style & WS_MINIMIZEBOX) StyleFlags |= sfMinimizeBox;
    if (style & WS_MAXIMIZEBOX) StyleFlags |= sfMaximizeBox;
    if (exStyle & WS_EX_CONTEXTHELP) StyleFlags |= sfContextHelp;

    RefreshShowState();
    Sizeable = (style & WS_THICKFRAME) ? 1 : 0;

    // Walks the direct children in Z order. The first child of class MDIClient makes this an MDI
    // frame, and the tracker is given that client window and Form.
    for (HWND child = GetTopWindow(Window); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (classNameOf(child) == "MDIClient") {
            MdiRole = mrMdiFrame;
            MdiClient = child;
            if (tracker) {
                tracker->MdiClientWindow = child;
                tracker->MdiForm = Form;
            }
            break;
        }
    }
    // An MDI child with xoMDIChildBorder keeps the system frame: FrameSkinned is cleared, so no
    // menu bar or frame sizes are made below.
    if (exStyle & WS_EX_MDICHILD) {
        MdiRole = mrMdiChild;
        if (skinData->Options().Contains(xoMDIChildBorder)) FrameSkinned = 0;
    }

    // WS_CAPTION is two bits, so a window with only WS_BORDER is fkNoCaption. A full caption with
    // WS_THICKFRAME is fkSizeable, with DS_MODALFRAME fkDialog, and otherwise fkFixed.
    // WS_EX_DLGMODALFRAME and the two dialog class names override all of these with fkDialog.
    FrameKind = fkFixed;
    if ((style & WS_CAPTION) != WS_CAPTION)
        FrameKind = fkNoCaption;
    else if (style & WS_THICKFRAME)
        FrameKind = fkSizeable;
    else if (style & DS_MODALFRAME)
        FrameKind = fkDialog;
    if (exStyle & WS_EX_DLGMODALFRAME) FrameKind = fkDialog;
    // A message dialog is also marked with IsMessageDialog, which keeps bvDialog caption buttons
    // hidden on it.
    if (WinClassName == "#32770" || WinClassName == "TMessageForm") {
        FrameKind = fkDialog;
        IsMessageDialog = 1;
    }

    DWORD version = GetVersion();
    // GetVersion keeps the major version in the low byte and the minor version in the next one, so
    // this is NT 5.0 (Windows 2000). On that system an app window, or an unowned window that is
    // not an MDI child, gets sfKeepSysMenu.
    bool windows2000 = IsWindowsNT() && (version & 0xFF) == 5 && ((version >> 8) & 0xFF) == 0;
    if (windows2000 && ((exStyle & WS_EX_APPWINDOW) || (!OwnerWindow && MdiRole != mrMdiChild)))
        StyleFlags |= sfKeepSysMenu;

    Unicode = IsWindowUnicode(Window) ? 1 : 0;
    // On non-NT systems the system menu is removed from this skin data's control set, which every
    // later reader of that skin data sees.
    if (!IsWindowsNT()) skinData->SetSkinControls(skinData->SkinControls() - TSkinControlTypes{xcSystemMenu});

    // With the tracker's HiddenAttach, a top-level window with a skinned, captioned frame is made
    // invisible through setStyle before it is subclassed.
    if (tracker && tracker->HiddenAttach && !IsChild && FrameSkinned && FrameKind != fkNoCaption)
        setStyle(static_cast<DWORD>(GetWindowLongW(Window, GWL_STYLE)) & ~static_cast<DWORD>(WS_VISIBLE));

    // The region the window had, to give back on detach.
    FOriginalRegion = toolkit::Region(CreateRectRgn(0, 0, 0, 0));
    // GetWindowRgn returns ERROR when the window has no region; nothing is kept in that case, so
    // detach gives back no region.
    if (FOriginalRegion && GetWindowRgn(Window, FOriginalRegion.get()) == ERROR) FOriginalRegion.reset();

    if (MdiRole == mrMdiFrame) {
        SavedMenuUpdate = skinData->MenuUpdate() ? 1 : 0;
        // The MDI client is subclassed before the main window, with its own Unicode flag.
        FMdiClientSubclass.Attach(MdiClient, toolkit::TWndMethod(this, &TVerOruzForm::MdiClientWndProc),
                                  IsWindowUnicode(MdiClient) != FALSE);
    }

    // If the main subclass fails, the MDI client subclass made just above is undone, leaving
    // nothing hooked; FSubclass stays unattached, so AttachToForm stops too.
    if (!FSubclass.Attach(Window, toolkit::TWndMethod(this, &TVerOruzForm::WndProc), Unicode != 0)) {
        FMdiClientSubclass.Detach();
        return;
    }

    if (FrameSkinned) {
        // The window's own menu is recorded before createMenuBar so that releaseMenuBar can give
        // it back.
        WindowMenu = GetMenu(Window);
        createMenuBar();
        ComputeFrameSizes();
    } else {
        State = wsActive;
    }

    if (MdiRole == mrMdiChild && FrameSkinned) {
        // An MDI child needs at least caption-plus-frame height above its client area. When
        // TitleHeight is shorter, the menu bar height makes up the difference: for example, 18 + 4
        // = 22 needed with a TitleHeight of 19 gives a MenuBarHeight of 3.
        int needed = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CXFRAME);
        if (TitleHeight < needed) MenuBarHeight = needed - TitleHeight;
        if (ShowState == ssMaximized && tracker && !tracker->MdiMaximized) tracker->SetMdiMaximized(true);
    }
}

// --- detach -----------------------------------------------------------------------------------

void TVerOruzForm::Detach() { detach(false); }

// windowGoing is true when the window itself is being destroyed; then menus, colour, frame and
// region are not given back. FDetached turns any second call into a no-op.
void TVerOruzForm::detach(bool windowGoing)
{
    if (FDetached) return;
    FDetached = true;
    // The client area as the skin sized it: the window keeps it when the frame goes back.
    RECT skinnedClient{};
    // Read while the client rect is still the skinned one; fitMenuGivenBack uses it after the
    // system frame size is back.
    GetClientRect(Window, &skinnedClient);
    if (SysPopup) EndMenu();
    SysPopup = nullptr;
    if (HintTimer) HintTimer->SetEnabled(false);
    if (SkinData) SkinData->HideCaptionHint();
    HotObject = nullptr;

    // When someone hooked the form's WindowProc after us, the hook leaves a forwarding record in
    // the chain that never reaches this object again.
    FFormHook.Detach();
    // Once this subclass is gone, messages no longer reach WndProc, so the steps that follow do
    // not re-enter the skin's handlers.
    FSubclass.Detach();
    FreeAllControls();
    // Menus and colour are given back only while the window lives.
    if (Form && !windowGoing) {
        SkinMainMenus(SkinData, Form, false);
        SkinMenus(SkinData, Form, false);
    }
    if (Form && FFormColourSaved && !windowGoing) Form->SetColor(SavedColor);
    FMdiClientSubclass.Detach();

    // The window gets its menu back, unless it is going (a dying window would destroy it).
    releaseMenuBar(!windowGoing);
    // Without a skinned frame there is no frame, style or region to restore; the form's controls
    // are only invalidated so they repaint.
    if (!FrameSkinned) {
        if (!windowGoing && Form) {
            for (int i = 0; i < Form->ComponentCount(); ++i)
                if (auto* control = dynamic_cast<toolkit::TControl*>(Form->Components(i))) control->Invalidate();
        }
        return;
    }
    // IsWindow covers a window that is already destroyed even though windowGoing was not passed.
    if (windowGoing || !IsWindow(Window)) return;

    DWORD style = static_cast<DWORD>(GetWindowLongW(Window, GWL_STYLE));
    if ((FOriginalStyle & WS_SYSMENU) && !(style & WS_SYSMENU)) setStyle(style | WS_SYSMENU);

    // Top-level windows and MDI children get their system frame size back. When survives returns
    // false, detach stops before touching the region.
    if ((MdiRole == mrMdiChild || !IsChild) && !survives([&] {
            giveBackFrameSize();
            fitMenuGivenBack(skinnedClient);
        }))
        return;
    // The region goes back to what the window had (none, usually); the system frees ours.
    if (HasRegion || FOriginalRegion) {
        // The window takes the region it is given (none gives it none).
        if (SetWindowRgn(Window, FOriginalRegion.get(), TRUE)) FOriginalRegion.release();
    }
    // The skin's own region is forgotten here; it is not deleted in this method.
    Region = nullptr;
    HasRegion = 0;
}

void TVerOruzForm::giveBackFrameSize()
{
    // The window keeps its client size; its frame becomes the system's again.
    RECT r;
    GetWindowRect(Window, &r);
    // Only a window in normal state whose skinned frame was applied is resized. A minimised or
    // maximised window, or one never framed, only has its frame recalculated, with no move or
    // size.
    if (FFrameApplied && !IsIconic(Window) && !IsZoomed(Window)) {
        // The client size is kept by swapping the skinned borders for the system's. For example,
        // 816 − 4 − 4 + 16 gives a width of 824, and 600 − 30 − 20 − 4 + 39 gives a height of 585.
        int width = (r.right - r.left) - BorderLeft - BorderRight + OrigFrameSize.right;
        int height = (r.bottom - r.top) - TitleHeight - MenuBarHeight - BorderBottom + OrigFrameSize.bottom;
        POINT topLeft{r.left, r.top};
        // An MDI child is positioned in its parent's client coordinates, so its screen top-left is
        // converted first.
        if (MdiRole == mrMdiChild) ScreenToClient(GetParent(Window), &topLeft);
        SetWindowPos(Window, nullptr, topLeft.x, topLeft.y, width, height,
                     SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER);
    } else {
        SetWindowPos(Window, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    }
}

}  // namespace skinengine
