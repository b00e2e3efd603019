// Opening the menu-bar menus: TVerOruzForm::OpenMenu shows a button's drop-down with
// TrackPopupMenu, and a WH_MSGFILTER hook, installed only while it is open, gives the drop-down the
// menu bar's keyboard and mouse behaviour: the first item is selected at once, Left and Right move
// to the neighbouring button (wrapping around) where the system's menu would do nothing, and
// moving the mouse onto another button switches to its menu.
//
// Switching closes the open menu (EndMenu) and leaves the next button's index behind; OpenMenu
// opens that one once TrackPopupMenu has returned, so menus never nest.
#include <algorithm>
#include <memory>

#include "skinengine/skin_data.h"
#include "skinengine/skin_helpers.h"
#include "skinengine/skin_manage.h"
#include "skinengine/ver_oruz_form.h"
#include "skinengine/ver_oruz_menu.h"

namespace skinengine {

namespace {

// TrackPopupMenu flags of a menu-bar drop-down: no notifications (the command of the button was
// already given), either mouse button chooses; right-aligned at the point for a right-to-left bar.
constexpr UINT kDropDownFlags = TPM_NONOTIFY | TPM_RIGHTBUTTON;
constexpr UINT kDropDownFlagsRightToLeft = kDropDownFlags | TPM_RIGHTALIGN;

// What the hook knows while a menu-bar menu is open. One menu can be open at a time.
struct MenuTrackingState {
    TVerOruzForm* form = nullptr;
    int openIndex = -1;
    HHOOK hook = nullptr;
    POINT lastMouse{};
    bool firstKey = false;   // nothing seen yet: select the first item
    bool switching = false;  // the menu closes to make way for another button's
    int target = -1;         // the button to open once the menu has closed
};

MenuTrackingState tracking;

// The innermost open popup-menu window of this thread (the topmost "#32768" window shown).
HWND innermostMenuWindow()
{
    const DWORD thread = GetCurrentThreadId();
    for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
        if (!IsWindowVisible(window) || GetWindowThreadProcessId(window, nullptr) != thread) continue;
        wchar_t name[16] = {};
        GetClassNameW(window, name, 16);
        if (std::wstring_view(name) == L"#32768") return window;
    }
    return nullptr;
}

struct MenuSelection {
    HMENU menu = nullptr;  // the innermost open menu
    int item = -1;         // its highlighted entry, -1 none
    bool hasSubMenu = false;
    bool rightToLeft = false;
};

MenuSelection currentSelection()
{
    MenuSelection selection;
    HWND window = innermostMenuWindow();
    if (!window) return selection;
    constexpr UINT kGetMenuHandle = 0x01E1;  // MN_GETHMENU
    selection.menu = reinterpret_cast<HMENU>(SendMessageW(window, kGetMenuHandle, 0, 0));
    if (!IsMenu(selection.menu)) return selection;
    const int count = GetMenuItemCount(selection.menu);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_STATE | MIIM_SUBMENU | MIIM_FTYPE;
        if (!GetMenuItemInfoW(selection.menu, static_cast<UINT>(i), TRUE, &info)) continue;
        if (i == 0) selection.rightToLeft = (info.fType & MFT_RIGHTORDER) != 0;
        if (info.fState & MFS_HILITE) {
            selection.item = i;
            selection.hasSubMenu = info.hSubMenu != nullptr;
            selection.rightToLeft = (info.fType & MFT_RIGHTORDER) != 0;
            break;
        }
    }
    return selection;
}

// A button the keyboard or the mouse can switch to: shown, enabled, with a drop-down. (Moving
// onto an item without one would run its command; onto a disabled one, end the menu.)
bool canSwitchTo(const TMenuBtn* button)
{
    return button && button->Visible && !button->Caption.empty() && button->ItemEnabled && button->SubMenu;
}

// The next button in `step` direction that can be switched to, wrapping around; -1 when there is
// no other.
int neighbour(TVerOruzMenu* bar, int from, int step)
{
    const int count = static_cast<int>(bar->MenuButtons.size());
    for (int k = 1; k < count; ++k) {
        int index = ((from + step * k) % count + count) % count;
        if (canSwitchTo(bar->Button(index))) return index;
    }
    return -1;
}

void switchTo(int index)
{
    if (index < 0 || index == tracking.openIndex) return;
    tracking.switching = true;
    tracking.target = index;
    EndMenu();
}

void onMenuMessage(const MSG& msg)
{
    TVerOruzForm* form = tracking.form;
    TVerOruzMenu* bar = form ? form->MenuBar : nullptr;
    if (!bar) return;
    if (tracking.firstKey) {
        tracking.firstKey = false;
        HWND menuWindow = innermostMenuWindow();
        PostMessageW(menuWindow ? menuWindow : form->Window, WM_KEYDOWN, VK_DOWN, 0);
    }
    switch (msg.message) {
    case WM_KEYDOWN:
        switch (msg.wParam) {
        case VK_RETURN:
        case VK_ESCAPE:
            tracking.switching = false;
            break;
        case VK_LEFT: {
            // Only where the system's menu has nowhere to go: in the button's own drop-down.
            MenuSelection selection = currentSelection();
            if (!selection.menu || selection.menu == form->TrackedMenu) switchTo(neighbour(bar, tracking.openIndex, -1));
            break;
        }
        case VK_RIGHT: {
            // On an entry with a submenu, Right opens the submenu instead.
            MenuSelection selection = currentSelection();
            if (selection.item < 0 || !selection.hasSubMenu) switchTo(neighbour(bar, tracking.openIndex, 1));
            break;
        }
        default:
            break;
        }
        break;
    case WM_SYSKEYDOWN:
        if (msg.wParam == VK_MENU) form->Tracking = 0;
        break;
    case WM_MOUSEMOVE:
        if (msg.pt.x != tracking.lastMouse.x || msg.pt.y != tracking.lastMouse.y) {
            tracking.lastMouse = msg.pt;
            TMenuBtn* button = bar->ButtonAt(form->WindowPointFromScreen(msg.pt));
            if (canSwitchTo(button)) switchTo(button->Index);
        }
        break;
    default:
        break;
    }
}

LRESULT CALLBACK menuFilterProc(int code, WPARAM wParam, LPARAM lParam)
{
    auto* msg = reinterpret_cast<MSG*>(lParam);
    try {
        // A right-to-left menu runs the other way: Left goes to the next button.
        if (code == MSGF_MENU && msg && tracking.form && (msg->message == WM_KEYDOWN || msg->message == WM_KEYUP) &&
            (msg->wParam == VK_LEFT || msg->wParam == VK_RIGHT) && currentSelection().rightToLeft)
            msg->wParam = msg->wParam == VK_LEFT ? VK_RIGHT : VK_LEFT;
    } catch (...) {
    }
    LRESULT result = CallNextHookEx(tracking.hook, code, wParam, lParam);
    if (result != 0 || code != MSGF_MENU || !msg || !tracking.form) return result;
    try {
        onMenuMessage(*msg);
    } catch (...) {
        // the menu goes on as the system runs it
    }
    return result;
}

// Every entry of the menu and its submenus is drawn by the skin.
void makeOwnerDrawn(HMENU menu, int depth = 0)
{
    constexpr int kDeepest = 16;  // menus may share submenus; never loop
    if (!IsMenu(menu) || depth > kDeepest) return;
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_SUBMENU;
        if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info)) continue;
        if (!(info.fType & MFT_OWNERDRAW)) {
            info.fMask = MIIM_FTYPE;
            info.fType |= MFT_OWNERDRAW;
            SetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
        }
        if (info.hSubMenu) makeOwnerDrawn(info.hSubMenu, depth + 1);
    }
}

bool isWindowsNt4()
{
    DWORD version = GetVersion();
    return IsWindowsNT() && (version & 0xFF) == 4;
}

}  // namespace

void TVerOruzForm::OpenMenu(TMenuBtn* button)
{
    if (!button || !MenuBar || tracking.form) return;
    TSkinManage* tracker = SkinManager();
    int index = button->Index;
    while (TMenuBtn* open = MenuBar->Button(index)) {
        const bool dropDown = open->SubMenu != nullptr;
        // The item hears its click: a toolkit item with a drop-down updates its entries before
        // they show, so it is told at once; a command item gets its command. A plain window's
        // drop-down entry has no command of its own (its id is the submenu's handle).
        if (!dropDown)
            PostMessageW(Window, WM_COMMAND, open->Command, 0);
        else if (open->Item && !survives([&] { SendMessageW(Window, WM_COMMAND, open->Command, 0); }))
            return;
        if (!MenuBar || !dropDown) break;
        open = MenuBar->Button(index);  // the command may have rebuilt the bar
        if (!open || !open->SubMenu) break;

        tracking = MenuTrackingState{};
        tracking.form = this;
        tracking.openIndex = index;
        GetWindowRect(Window, &WindowRect);
        if (!isWindowsNt4()) makeOwnerDrawn(open->SubMenu);
        Tracking = 1;
        POINT at{WindowRect.left + (RightToLeft ? open->Rect.right : open->Rect.left), WindowRect.top + open->Rect.bottom};
        if (tracker) {
            tracker->PopupMode = pmMenuBar;
            tracker->MenuBarPopup = 1;
        }
        TrackedMenu = open->SubMenu;
        tracking.hook = SetWindowsHookExW(WH_MSGFILTER, &menuFilterProc, nullptr, GetCurrentThreadId());
        GetCursorPos(&tracking.lastMouse);
        tracking.firstKey = true;
        std::shared_ptr<bool> alive = FAlive;
        if (open->ItemEnabled)
            TrackPopupMenu(open->SubMenu, RightToLeft ? kDropDownFlagsRightToLeft : kDropDownFlags, at.x, at.y, 0, Window,
                           nullptr);
        const int next = tracking.target;
        if (tracking.hook) UnhookWindowsHookEx(tracking.hook);
        tracking = MenuTrackingState{};
        // A disabled item opened nothing: no popup will close to reset the tracker's menu state.
        if (tracker && tracker == SkinManager() && tracker->PopupMenus.empty()) {
            tracker->MenuBarPopup = 0;
            tracker->PopupMode = pmContextMenu;
        }
        if (!*alive) return;
        Tracking = 0;
        TrackedMenu = nullptr;
        if (next < 0 || !MenuBar || !MenuBar->Button(next)) break;
        index = next;
        MenuBar->Button(next)->MouseDown();
    }
    // The pressed look goes: hot while the mouse is still on the button.
    if (auto* hot = dynamic_cast<TMenuBtn*>(HotObject)) {
        POINT cursor;
        GetCursorPos(&cursor);
        if (hot->Contains(WindowPointFromScreen(cursor)) && Active) {
            hot->State = nsHot;
            hot->Paint();
        } else {
            ReleaseHotObject();
        }
    }
}

}  // namespace skinengine
