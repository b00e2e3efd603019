// TVerOruzForm and its skinned menu bar: making and freeing the bar, the owner-drawn entries of
// its drop-downs, the form's menu changing, and the keyboard ways into the bar (Alt alone, Alt
// with a letter, WM_SKINOPENMENU).
#include "skinengine/menu_item_paint.h"
#include "skinengine/skin_data.h"
#include "skinengine/skin_helpers.h"
#include "skinengine/skin_manage.h"
#include "skinengine/skin_menus.h"
#include "skinengine/ver_oruz_form.h"
#include "skinengine/ver_oruz_menu.h"
#include "toolkit/application.h"
#include "toolkit/menus.h"

namespace skinengine {

namespace {

// Command ids the toolkit gives its menu items: their measuring is the toolkit's.
constexpr UINT kFirstToolkitCommand = 1;
constexpr UINT kLastToolkitCommand = 0x0FFF;

bool isToolkitCommand(UINT id) { return id >= kFirstToolkitCommand && id <= kLastToolkitCommand; }

bool isWindowsNt4()
{
    DWORD version = GetVersion();
    return IsWindowsNT() && (version & 0xFF) == 4;
}

}  // namespace

void TVerOruzForm::createMenuBar()
{
    // A window without a caption keeps its own menu bar: it has no skinned strip to show one in.
    if (MenuBar || !WindowMenu || MdiRole == mrMdiChild || FrameKind == fkNoCaption) return;
    MenuBar = new TVerOruzMenu(this, SkinData);
    MenuBarHeight = GetSystemMetrics(SM_CYMENU);
    MenuBar->Build();
}

void TVerOruzForm::releaseMenuBar(bool giveMenuBack)
{
    if (!MenuBar) return;
    HMENU menu = MenuBar->MenuHandle;
    if (dynamic_cast<TMenuBtn*>(HotObject)) HotObject = nullptr;
    MenuBar->Free();
    MenuBar = nullptr;
    if (!IsMenu(menu)) return;
    if (giveMenuBack && IsWindow(Window))
        SetMenu(Window, menu);
    else if (!giveMenuBack && !Form && State == wsDestroying)
        DestroyMenu(menu);  // a dying window destroys the menu it holds; this one was taken off it
}

bool TVerOruzForm::menuItemMessage(toolkit::TMessage& m)
{
    if (!WindowMenu || !SkinData) return false;
    if (MdiRole == mrMdiFrame && isWindowsNt4()) return false;
    toolkit::TMenu* formMenu = Form ? Form->Menu() : nullptr;
    if (m.Msg == WM_MEASUREITEM) {
        auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(m.LParam);
        if (!measure || measure->CtlType != ODT_MENU) return false;
        if (Form && isToolkitCommand(measure->itemID)) return false;
        // Only the entries the bar made owner-drawn: the application's own owner-drawn menus
        // keep their own measuring and drawing.
        if (!Tracking) return false;
        HMENU menu = TrackedMenu ? TrackedMenu : (MenuBar ? MenuBar->MenuHandle : WindowMenu);
        wchar_t text[81] = {};
        GetMenuStringW(menu, measure->itemID, text, 80, MF_BYCOMMAND);
        SIZE size = MeasureMenuEntry(SkinData, text);
        measure->itemWidth = static_cast<UINT>(size.cx);
        measure->itemHeight = static_cast<UINT>(size.cy);
        m.Result = TRUE;
        return true;
    }
    auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam);
    if (!draw || draw->CtlType != ODT_MENU) return false;
    auto menu = reinterpret_cast<HMENU>(draw->hwndItem);
    SkinMenuEntry entry;
    if (toolkit::TMenuItem* item = formMenu ? formMenu->FindItem(draw->itemID, toolkit::fkCommand) : nullptr) {
        // An item that draws itself keeps doing so.
        if (HasOwnDrawHandler(item)) return false;
        entry = EntryOf(item);
    } else if ((Form && isToolkitCommand(draw->itemID)) || !Tracking) {
        return false;
    } else {
        entry = EntryOf(menu, draw->itemID, false);
    }
    DrawSkinMenuEntry(SkinData, draw->hDC, draw->rcItem, entry, (draw->itemState & ODS_SELECTED) != 0, menu,
                      RightToLeft != 0);
    m.Result = TRUE;
    return true;
}

void TVerOruzForm::menuChanged(toolkit::TMessage& m)
{
    // The toolkit puts its menu back on the window: nothing of that is painted.
    const bool suppressed = FSuppressFramePaint;
    FSuppressFramePaint = true;
    if (!passOnToForm(m)) return;
    FSuppressFramePaint = suppressed;
    if (FDetached || !FrameSkinned) return;
    const int oldHeight = MenuBarHeight;
    if (HMENU menu = GetMenu(Window)) {
        WindowMenu = menu;
        if (!MenuBar) {
            createMenuBar();
        } else if (SkinData && SkinData->MenuUpdate()) {
            MenuBar->MenuHandle = menu;
            MenuBar->Build();
        }
        if (GetMenu(Window)) SetMenu(Window, nullptr);
    } else if (MenuBar && Form && !Form->Menu()) {
        // The form has no menu any more: neither has the bar.
        releaseMenuBar(false);
        WindowMenu = nullptr;
        MenuBarHeight = 0;
    }
    if (MenuBarHeight != oldHeight && !survives([&] {
            SetWindowPos(Window, nullptr, 0, 0, 0, 0,
                         SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }))
        return;
    PaintFrame();
}

void TVerOruzForm::menuAccelerator(toolkit::TMessage& m)
{
    if (!passOnToForm(m) || m.Result != 0) return;
    const bool onlyAlt = GetKeyState(VK_MENU) < 0 && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_SHIFT) >= 0;
    if (MenuBar && onlyAlt) {
        if (TMenuBtn* button = MenuBar->ButtonWithAccelerator(static_cast<wchar_t>(m.WParam))) {
            // A click on the button, one pixel inside it, once this key is done with.
            RECT r{};
            GetWindowRect(Window, &r);
            POINT at{r.left + button->Rect.left + 1, r.top + button->Rect.top + 1};
            PostMessageW(Window, WM_NCLBUTTONDOWN, HTCLIENT, MAKELPARAM(at.x, at.y));
            m.Result = 1;
            return;
        }
    }
    // Not for this bar: an MDI child asks its frame, any other form the main form, unless it is
    // shown modally (the main form's menu is out of reach then).
    if (!Form) return;
    if (MdiRole == mrMdiChild) {
        TSkinManage* tracker = SkinManager();
        if (tracker && tracker->MdiForm && tracker->MdiForm != Form)
            m.Result = tracker->MdiForm->Perform(m.Msg, m.WParam, m.LParam);
        return;
    }
    toolkit::TCustomForm* main = toolkit::Application ? toolkit::Application->MainForm() : nullptr;
    if (main && main != Form && !Form->FormState().Contains(toolkit::fsModal) && main->HandleAllocated())
        m.Result = main->Perform(m.Msg, m.WParam, m.LParam);
}

bool TVerOruzForm::keyMenu(LPARAM key)
{
    if (!MenuBar) return key == 0;
    TMenuBtn* button = nullptr;
    if (key == 0) {
        // Alt or F10 alone: the first button shown.
        for (const auto& candidate : MenuBar->MenuButtons)
            if (candidate->Visible && !candidate->Caption.empty()) {
                button = candidate.get();
                break;
            }
    } else {
        button = MenuBar->ButtonWithAccelerator(static_cast<wchar_t>(key));
    }
    if (!button) return key == 0;
    button->MouseDown();
    OpenMenu(button);
    return true;
}

void TVerOruzForm::fitMenuGivenBack(const RECT& skinnedClient)
{
    // A menu bar given back may take more or less room than the skinned strip did: the window
    // keeps the client size it had.
    if (!GetMenu(Window) || IsIconic(Window) || IsZoomed(Window)) return;
    RECT client{}, window{};
    GetClientRect(Window, &client);
    GetWindowRect(Window, &window);
    const int missing = (skinnedClient.bottom - skinnedClient.top) - (client.bottom - client.top);
    if (missing != 0)
        SetWindowPos(Window, nullptr, 0, 0, window.right - window.left, window.bottom - window.top + missing,
                     SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
}

void TVerOruzForm::openMenuAt(LPARAM screenPoint)
{
    if (!MenuBar) return;
    if (TMenuBtn* button = MenuBar->ButtonAt(WindowPoint(screenPoint))) {
        button->MouseDown();
        OpenMenu(button);
    }
}

}  // namespace skinengine
