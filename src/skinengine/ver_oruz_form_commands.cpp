// TVerOruzForm's caption behaviour: which caption buttons show, the object under the mouse, the
// non-client mouse, the system commands, the skinned system menu, the window commands and the
// caption-button hints.
#include <algorithm>

#include "skinengine/skin_data.h"
#include "skinengine/skin_helpers.h"
#include "skinengine/skin_manage.h"
#include "skinengine/skin_messages.h"
#include "skinengine/sys_popup.h"
#include "skinengine/ver_oruz_form.h"
#include "skinengine/ver_oruz_menu.h"
#include "toolkit/application.h"
#include "toolkit/scope_exit.h"

namespace skinengine {

// --- visibility ---------------------------------------------------------------------------------

void TVerOruzForm::UpdateButtonVisibility()
{
    TSkinManage* tracker = SkinManager();
    const bool maximized = ShowState == ssMaximized;
    const bool hasMax = (StyleFlags & sfMaximizeBox) != 0;
    const bool hasMin = (StyleFlags & sfMinimizeBox) != 0;
    const bool hasHelp = (StyleFlags & sfContextHelp) != 0;
    const bool hasSysMenu = (StyleFlags & sfSystemMenu) != 0;
    // This is true only for an MDI frame that has a skinned menu bar and whose tracker reports a
    // maximised child; bvMdiMaximized buttons depend on it.
    const bool mdiMaximizedBar = MdiRole == mrMdiFrame && tracker && tracker->MdiMaximized && MenuBar != nullptr;

    for (const auto& button : CaptionButtons) {
        const core::TDataSkinSysButton* element = button->Element();
        // A button with no skin element never shows.
        if (!element) {
            button->Visible = 0;
            continue;
        }
        // The first condition (Visibility) and the second (Visibility1) share one table; the
        // second reads the box codes without the system menu and never asks the window.
        auto condition = [&](int code, bool first, bool firstResult) -> bool {
            switch (code) {
            case core::bvAlways: return true;
            case core::bvMaximized: return maximized;
            case core::bvNotMaximized: return !maximized;
            case core::bvActive: return Active != 0;
            case core::bvInactive: return Active == 0;
            case core::bvNever: return false;
            case core::bvMinOrMaxBox:
            // In the first condition a min or max box counts only together with a system menu. For
            // example, sfMinimizeBox without sfSystemMenu fails the first test but passes the
            // second.
            case core::bvMinOrMaxBox2: return (hasMin || hasMax) && (!first || hasSysMenu);
            case core::bvNoMaxBox: return !hasMax;
            case core::bvNoMinBox: return !hasMin;
            case core::bvHelpOnly: return hasHelp && (!first || (!hasMin && !hasMax));
            // The second condition repeats the first condition's result, so a bvMdiMaximized
            // button depends on the first test alone.
            case core::bvMdiMaximized: return first ? mdiMaximizedBar : firstResult;
            case core::bvDialog: return FrameKind == fkDialog && !IsMessageDialog;
            default: break;
            }
            // Codes in the always range show unconditionally. For codes in the ask range, only the
            // first condition sends WM_SKINBUTTONVISIBLE with the code and the element's action,
            // and a positive answer shows the button.
            if (code >= core::bvAlwaysFirst && code <= core::bvAlwaysLast) return true;
            if (code >= core::bvAskFirst && code <= core::bvAskLast) {
                if (!first) return true;
                return SendMessageW(Window, WM_SKINBUTTONVISIBLE, static_cast<WPARAM>(code),
                                    static_cast<LPARAM>(element->Action)) > 0;
            }
            return false;  // bvNone and every other code
        };
        bool first = condition(element->Visibility, true, false);
        bool second = condition(element->Visibility1, false, first);
        button->Visible = (first && second) ? 1 : 0;
        switch (element->Action) {
        // The action then overrides visibility. Close is hidden without a system menu; maximise
        // and minimise stay visible but are disabled without their box or the system menu; actions
        // that open the system menu are hidden on dialog frames.
        case core::caClose:
            if (!hasSysMenu) button->Visible = 0;
            break;
        case core::caMaximize: button->Enabled = (hasMax && hasSysMenu) ? 1 : 0; break;
        case core::caMinimize: button->Enabled = (hasMin && hasSysMenu) ? 1 : 0; break;
        default:
            if (core::opensSystemMenu(element->Action) && FrameKind == fkDialog) button->Visible = 0;
            break;
        }
    }
}

TNCObject* TVerOruzForm::ObjectAt(POINT windowPoint)
{
    // Visibility is recomputed on every hit test, so hits follow the current state and Active.
    // Caption buttons are tested before the menu bar, and the first visible match wins.
    UpdateButtonVisibility();
    for (const auto& button : CaptionButtons) {
        // Buttons with a negative action (caNone) are decorations the mouse goes through.
        if (button->Visible && button->Action() >= core::caClose && button->Contains(windowPoint)) return button.get();
    }
    return MenuBar ? MenuBar->ButtonAt(windowPoint) : nullptr;
}

void TVerOruzForm::ReleaseHotObject()
{
    if (HotObject) HotObject->MouseLeave();
    HotObject = nullptr;
}

// --- non-client mouse ---------------------------------------------------------------------------

void TVerOruzForm::ncMouseMove(toolkit::TMessage& m)
{
    // An inactive window tracks no hot object; the message is answered with 0 and not passed on.
    if (!Active) {
        m.Result = 0;
        return;
    }
    TNCObject* object = ObjectAt(WindowPoint(m.LParam));
    if (object) {
        object->MouseMove();
        m.Result = 0;
        return;
    }
    ReleaseHotObject();
    passOn(m);
}

void TVerOruzForm::ncLButtonDown(toolkit::TMessage& m)
{
    if (SkinData) SkinData->HideCaptionHint();
    TNCObject* object = ObjectAt(WindowPoint(m.LParam));
    if (object) {
        // Clicking an inactive window's caption object brings the window to the foreground first.
        // A menu bar button then opens its menu after MouseDown.
        if (!Active) SetForegroundWindow(Window);
        object->MouseDown();
        m.Result = 0;
        if (auto* button = dynamic_cast<TMenuBtn*>(object)) OpenMenu(button);
        return;
    }
    // A maximised window cannot be dragged by its caption.
    if (ShowState == ssMaximized && Active && m.WParam == HTCAPTION) m.WParam = HTMENU;
    passOn(m);
}

void TVerOruzForm::ncLButtonUp(toolkit::TMessage& m)
{
    if (SkinData) SkinData->HideCaptionHint();
    // Button-up coordinates are screen coordinates packed as signed 16-bit values; the casts to
    // short keep negative positions on monitors left of or above the primary one.
    POINT screen{static_cast<short>(LOWORD(m.LParam)), static_cast<short>(HIWORD(m.LParam))};
    TNCObject* object = ObjectAt(WindowPointFromScreen(screen));
    if (!object) {
        passOn(m);
        return;
    }
    m.Result = 0;
    auto* button = dynamic_cast<TWinSysButton*>(object);
    // The action runs only if the released button is the hot one and this object survives MouseUp;
    // the screen point lets a system-menu button open its menu there.
    if (button && button == HotObject && survives([&] { button->MouseUp(); })) DoButtonAction(button, screen);
}

void TVerOruzForm::ncLButtonDblClk(toolkit::TMessage& m)
{
    TNCObject* object = ObjectAt(WindowPoint(m.LParam));
    if (object) {
        auto* button = dynamic_cast<TWinSysButton*>(object);
        // A double click on a window-icon button closes the window, with the hint timer stopped
        // first. A double click on any other caption object is swallowed.
        if (button && core::showsWindowIcon(button->Action())) {
            if (HintTimer) HintTimer->SetEnabled(false);
            PostMessageW(Window, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        m.Result = 0;
        return;
    }
    // Only the caption maximises and restores: a double click on a sizing border or a scroll bar
    // is the system's business.
    if (m.WParam != HTCAPTION) {
        passOn(m);
        return;
    }
    // A minimised or maximised window is restored. A normal window is maximised only if it has a
    // maximise box; otherwise the system handles the double click.
    if (ShowState != ssNormal) {
        RestoreWindow();
        m.Result = 0;
    } else if (StyleFlags & sfMaximizeBox) {
        MaximizeToggle();
        m.Result = 0;
    } else {
        passOn(m);
    }
}

void TVerOruzForm::ncRButtonDown(toolkit::TMessage& m)
{
    if (SkinData) SkinData->HideCaptionHint();
    // A right click on the caption opens the skinned system menu at the cursor, except on MDI
    // children, which leave it to the system.
    if (m.WParam == HTCAPTION && MdiRole != mrMdiChild) {
        POINT screen{static_cast<short>(LOWORD(m.LParam)), static_cast<short>(HIWORD(m.LParam))};
        ShowSystemMenu(screen);
        m.Result = 0;
        return;
    }
    passOn(m);
}

// --- system commands ----------------------------------------------------------------------------

void TVerOruzForm::systemCommand(toolkit::TMessage& m)
{
    // The system uses the low four bits of a system command, so they are masked off before
    // comparing.
    UINT command = static_cast<UINT>(m.WParam & 0xFFF0);
    // While Tracking, everything goes straight on. For SC_KEYMENU, LParam holds the typed
    // character, and 0 stands for Alt or F10 pressed alone.
    if (!Tracking && command == SC_KEYMENU) {
        LPARAM key = m.LParam;
        // No menu keys are taken while any window holds the mouse capture.
        if (key != ' ' && key != '-' && !GetCapture()) {
            // Alt or F10 alone opens the first menu of the skinned menu bar (when there is one)
            // and never reaches the system, which would draw its own menu bar focus; a key that
            // matches a menu-bar button opens its menu; another key goes on.
            if (keyMenu(key)) {
                m.Result = 1;
                return;
            }
        } else if (key == ' ') {
            // Alt+Space opens the skinned system menu at the client area's top-left, in screen
            // coordinates.
            POINT origin{0, 0};
            ClientToScreen(Window, &origin);
            bool taken = false;
            if (!survives([&] { taken = ShowSystemMenu(origin); })) return;
            // The skinned menu answered Alt+Space: the system must not open its own one after it
            // (it would, for a minimised window, which has its system menu style back).
            if (taken) {
                m.Result = 0;
                return;
            }
        }
    }
    // ShowState follows the command before it is passed on. Restoring an MDI child also clears the
    // tracker's MDI maximised flag.
    switch (command) {
    case SC_MINIMIZE: ShowState = ssMinimized; break;
    case SC_MAXIMIZE: ShowState = ssMaximized; break;
    case SC_RESTORE:
        ShowState = ssNormal;
        if (MdiRole == mrMdiChild)
            if (TSkinManage* tracker = SkinManager()) tracker->SetMdiMaximized(false);
        break;
    default: break;
    }
    passOn(m);
}

// --- the skinned system menu --------------------------------------------------------------------

bool TVerOruzForm::ShowSystemMenu(POINT screenPoint)
{
    TSkinManage* tracker = SkinManager();
    // No system menu opens while the tracker has a menu bar popup open. Returning false lets
    // Alt+Space go on to the system.
    if (tracker && tracker->MenuBarPopup) return false;
    DWORD now = GetTickCount();
    // The unsigned subtraction stays correct across tick-counter wraparound. For example, ticks
    // 1000 and then 1300 with DoubleClickTime 500 give 300 ≤ 500, which is a double click: with a
    // hot object WM_CLOSE is posted, no menu opens, and LastSysMenuTick is not updated.
    if (now - LastSysMenuTick <= DoubleClickTime) {
        // A second click on the system-menu place within the double-click time closes.
        if (HotObject) {
            if (HintTimer) HintTimer->SetEnabled(false);
            PostMessageW(Window, WM_CLOSE, 0, 0);
        }
        return true;
    }
    LastSysMenuTick = now;

    auto popup = std::make_unique<SysPopupMenu>(SkinData);
    DWORD version = GetVersion();
    // NT before version 5 gets a fixed menu of four commands; other systems copy the window's own
    // system menu.
    bool oldNt = IsWindowsNT() && (version & 0xFF) < 5;
    addSystemMenuItems(*popup, oldNt);
    // An empty menu is not shown and reports false, as if nothing had answered.
    if (popup->Count() == 0) return false;
    runSystemMenu(*popup, screenPoint, oldNt);
    return true;
}

void TVerOruzForm::addSystemMenuItems(SysPopupMenu& popup, bool oldNt)
{
    if (oldNt) {
        // The fixed items use 0 to 3 as tags, which runSystemMenu maps to restore, maximize,
        // minimize and close instead of posting them.
        popup.Add({L" Restore ", L"", 0, 0, ShowState != ssNormal, false});
        if (StyleFlags & sfMaximizeBox) popup.Add({L" Maximize ", L"", 1, 1, ShowState != ssMaximized, false});
        if (StyleFlags & sfMinimizeBox) popup.Add({L" Minimize ", L"", 2, 2, ShowState != ssMinimized, false});
        popup.Add({L"-", L"", 100, -1, true, false});
        popup.Add({L" Close ", L"ALT+F4", 3, 3, true, false});
    } else if (SystemMenu) {
        // Each readable item of the window's system menu is copied; an item whose info cannot be
        // read is skipped. cch 80 leaves room for the terminator in the 81-character buffer.
        int count = GetMenuItemCount(SystemMenu);
        for (int i = 0; i < count; ++i) {
            wchar_t text[81] = {};
            MENUITEMINFOW info{};
            info.cbSize = sizeof info;
            info.fMask = MIIM_ID | MIIM_STATE | MIIM_FTYPE | MIIM_STRING;
            info.dwTypeData = text;
            info.cch = 80;
            if (!GetMenuItemInfoW(SystemMenu, static_cast<UINT>(i), TRUE, &info)) continue;
            SysPopupMenu::Item item;
            std::wstring caption = text;
            // Empty text or a separator becomes "-". Text after a tab becomes the shortcut, so
            // "Close\tAlt+F4" gives the caption Close and the shortcut Alt+F4.
            if (caption.empty() || (info.fType & MFT_SEPARATOR)) caption = L"-";
            auto tab = caption.find(L'\t');
            if (tab != std::wstring::npos) {
                item.ShortCut = caption.substr(tab + 1);
                caption.resize(tab);
            }
            item.Caption = caption;
            item.Tag = info.wID;
            item.Enabled = (info.fState & (MFS_GRAYED | MFS_DISABLED)) == 0;
            item.Checked = (info.fState & MFS_CHECKED) != 0;
            // The system's own enabled state is narrowed further: move and size are off when
            // maximised, and each sizing command is off in the state it would produce or when its
            // box is missing.
            switch (info.wID & 0xFFF0) {
            case SC_SIZE:
            case SC_MOVE: item.Enabled = item.Enabled && ShowState != ssMaximized; break;
            case SC_MINIMIZE:
                item.ImageIndex = 2;
                item.Enabled = item.Enabled && ShowState != ssMinimized && (StyleFlags & sfMinimizeBox);
                break;
            case SC_MAXIMIZE:
                item.ImageIndex = 1;
                item.Enabled = item.Enabled && ShowState != ssMaximized && (StyleFlags & sfMaximizeBox);
                break;
            case SC_CLOSE: item.ImageIndex = 3; break;
            case SC_RESTORE:
                item.ImageIndex = 0;
                item.Enabled = item.Enabled && ShowState != ssNormal;
                break;
            default: break;
            }
            popup.Add(item);
        }
    }
}

void TVerOruzForm::runSystemMenu(SysPopupMenu& popup, POINT screenPoint, bool oldNt)
{
    // The popup menu that opens now is the system menu (the tracker skins it as one); whatever
    // opens after it is judged afresh, whatever happens in between.
    TSkinManage* tracker = SkinManager();
    if (tracker) tracker->PopupMode = pmSystemMenu;
    toolkit::ScopeExit resetMode([tracker] {
        if (tracker && tracker == SkinManager()) tracker->PopupMode = pmContextMenu;
    });
    // SysPopup points at the caller's popup while it runs, so that drawOrMeasurePopupItem can draw
    // the popup's owner-drawn items.
    SysPopup = &popup;
    const SysPopupMenu::Item* chosen = nullptr;
    if (!survives([&] { chosen = popup.Popup(Window, screenPoint); })) return;
    SysPopup = nullptr;
    if (chosen) {
        UINT tag = chosen->Tag;
        // On old systems the fixed commands run here. Otherwise the chosen item's ID is posted
        // back as WM_SYSCOMMAND for the system to carry out.
        if (oldNt) {
            switch (tag) {
            case 0: RestoreWindow(); break;
            case 1: MaximizeToggle(); break;
            case 2: MinimizeToggle(); break;
            case 3:
                if (HintTimer) HintTimer->SetEnabled(false);
                PostMessageW(Window, WM_CLOSE, 0, 0);
                break;
            default: break;
            }
        } else {
            PostMessageW(Window, WM_SYSCOMMAND, tag, 0);
        }
    }
}

bool TVerOruzForm::drawOrMeasurePopupItem(toolkit::TMessage& m)
{
    // Only WM_MEASUREITEM is told apart; any other message given here is read as WM_DRAWITEM. Only
    // menu items owned by the open system popup are handled, and false leaves the message to
    // others.
    if (!SysPopup) return false;
    if (m.Msg == WM_MEASUREITEM) {
        auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(m.LParam);
        if (!measure || measure->CtlType != ODT_MENU || !SysPopup->Owns(measure->itemData)) return false;
        SysPopup->MeasureItem(*measure);
        m.Result = TRUE;
        return true;
    }
    auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam);
    if (!draw || draw->CtlType != ODT_MENU || !SysPopup->Owns(draw->itemData)) return false;
    try {
        SysPopup->DrawItem(*draw);
    } catch (...) {
        // an item that cannot be drawn stays blank
    }
    m.Result = TRUE;
    return true;
}

// --- window commands ----------------------------------------------------------------------------

void TVerOruzForm::DoButtonAction(TWinSysButton* button, POINT screenPoint)
{
    // Maximise and minimise act only when the button is enabled, which UpdateButtonVisibility
    // sets. MDI buttons act on the MDI client's active child. Any other action is posted as
    // WM_SKINBUTTONACTION with the action in WPARAM.
    switch (button->Action()) {
    case core::caClose: CloseWindow(); break;
    case core::caMaximize:
    case core::caMaximize2:
        if (button->Enabled) MaximizeToggle();
        break;
    case core::caMinimize:
    case core::caMinimize2:
        if (button->Enabled) MinimizeToggle();
        break;
    case core::caSysMenuIcon:
    case core::caSysMenuIcon2:
    case core::caSysMenu:
        // One pixel in, so that the menu does not open under the released button's edge.
        ShowSystemMenu(POINT{screenPoint.x + 1, screenPoint.y + 1});
        break;
    case core::caContextHelp: PostMessageW(Window, WM_SYSCOMMAND, SC_CONTEXTHELP, 0); break;
    case core::caMdiMinimize:
    case core::caMdiMinimize2: MdiChildCommand(SC_MINIMIZE); break;
    case core::caMdiRestore:
    case core::caMdiRestore2: MdiChildCommand(SC_RESTORE); break;
    case core::caMdiClose:
    case core::caMdiClose2: MdiChildCommand(SC_CLOSE); break;
    default: PostMessageW(Window, WM_SKINBUTTONACTION, static_cast<WPARAM>(button->Action()), 0); break;
    }
}

void TVerOruzForm::MaximizeToggle()
{
    // The state is set before the command is posted, so ShowState changes before the system acts.
    // The hot object is dropped because the visible caption buttons change with the state.
    if (ShowState == ssMaximized) {
        RestoreWindow();
        return;
    }
    // Maximising an MDI child sets the tracker's MDI maximised flag.
    if (MdiRole == mrMdiChild)
        if (TSkinManage* tracker = SkinManager()) tracker->SetMdiMaximized(true);
    ShowState = ssMaximized;
    PostMessageW(Window, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    HotObject = nullptr;
}

void TVerOruzForm::RestoreWindow()
{
    ShowState = ssNormal;
    PostMessageW(Window, WM_SYSCOMMAND, SC_RESTORE, 0);
}

void TVerOruzForm::MinimizeToggle()
{
    if (ShowState == ssMinimized) {
        RestoreWindow();
        return;
    }
    ShowState = ssMinimized;
    // The window gets its system-menu style back before it is minimised.
    restoreSystemMenuStyle();
    PostMessageW(Window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
}

void TVerOruzForm::CloseWindow()
{
    DWORD version = GetVersion();
    // On non-NT systems and on NT before version 5, close is always posted. Elsewhere it is posted
    // only when the system menu has an item with the SC_CLOSE command (looked up by command, not
    // by position).
    bool oldSystem = !IsWindowsNT() || (version & 0xFF) < 5;
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID;
    bool hasClose = SystemMenu && GetMenuItemInfoW(SystemMenu, SC_CLOSE, FALSE, &info);
    if (!hasClose && !oldSystem) return;
    if (HintTimer) HintTimer->SetEnabled(false);
    PostMessageW(Window, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void TVerOruzForm::MdiChildCommand(WPARAM command)
{
    // WM_MDIGETACTIVE returns the active child, and the command is sent to it synchronously; with
    // no MDI client or no active child, nothing happens.
    if (!MdiClient) return;
    HWND child = reinterpret_cast<HWND>(SendMessageW(MdiClient, WM_MDIGETACTIVE, 0, 0));
    if (child) SendMessageW(child, WM_SYSCOMMAND, command, 0);
}

// --- caption hints ------------------------------------------------------------------------------

void TVerOruzForm::hintTimerTick(toolkit::TObject*)
{
    try {
        // Nothing happens while Tracking or once the window is gone.
        if (Tracking || !IsWindow(Window)) return;
        POINT cursor;
        GetCursorPos(&cursor);
        if (HotObject) {
            POINT p = WindowPointFromScreen(cursor);
            // Leaving the hot object's area is caught here as well: the tick resets the hint clock
            // and hides any hint.
            if (!HotObject->Contains(p)) {
                HotObject->MouseLeave();
                HotObject = nullptr;
                HintClock = 0;
                if (SkinData) SkinData->HideCaptionHint();
                return;
            }
            auto* button = dynamic_cast<TWinSysButton*>(HotObject);
            if (!button || !SkinData) return;
            // HintClock grows by the timer interval on each tick. With 250 ms, HintPause 500 and
            // HintHidePause 2500, the hint shows from HintClock 1000 (the fourth tick) up to 3500,
            // is re-shown on every tick in between, and is hidden from then on.
            HintClock += static_cast<int>(HintTimer ? HintTimer->Interval() : 250);
            int pause = toolkit::Application ? toolkit::Application->HintPause() : 500;
            int hidePause = toolkit::Application ? toolkit::Application->HintHidePause() : 2500;
            if (HintClock >= 2 * pause && HintClock < 2 * pause + hidePause) {
                std::wstring text = button->HintText();
                if (!text.empty()) {
                    RECT r;
                    GetWindowRect(Window, &r);
                    // The hint is placed at the button's left edge in screen coordinates, 24
                    // pixels below the cursor.
                    int x = r.left + button->Rect.left;
                    int y = cursor.y + 24;
                    SkinData->ShowCaptionHint(RECT{x, y, x, y}, text);
                }
            } else if (HintClock >= 2 * pause + hidePause) {
                SkinData->HideCaptionHint();
            }
            return;
        }
        if (!Form && HoverControl) {
            // Hovered skinned controls come with the control skinning.
            HoverControl = nullptr;
        }
    } catch (...) {
        // a timer tick never fails loudly
    }
}

}  // namespace skinengine
