// Window commands through the skinned caption: caption buttons clicked with non-client mouse
// messages, the skinned system menu (Alt+Space, a click on the icon, a right click on the title)
// and its commands, double clicks, hover feedback and the caption-button hint.
#include <gtest/gtest.h>

#include "skin_test_support.h"
#include "skinengine/skin_messages.h"
#include "skinengine/sys_popup.h"
#include "support/win_test_support.h"

namespace {

using namespace skinengine;
using namespace skintest;

// The suite adds nothing to SkinTest; it groups these tests under one name and uses the fixture's
// makeForm, showSkinned, buttonOf and buttonCentre.
class CommandsTest : public SkinTest {};

// The value of the Win32 MN_GETHMENU message: sent to a popup-menu window, it returns the HMENU
// that window shows.
constexpr UINT MN_GETHMENU_ = 0x01E1;

// Clicks the menu item at `position` of the open popup-menu window, as the mouse would.
void chooseMenuItem(HWND menuWindow, HWND owner, int position)
{
    // GetMenuItemRect needs the HMENU, not the menu window, so it is read from the open menu
    // window first.
    auto menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU_, 0, 0));
    RECT item{};
    GetMenuItemRect(owner, menu, static_cast<UINT>(position), &item);
    // The point aimed at is the middle of the item's rectangle; an item from left 100 to right 200
    // and top 40 to bottom 60 gives (150, 50).
    LPARAM where = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    // Move, press and release in this order: the move highlights the item and the release chooses
    // it. They are posted, not sent, so the menu's own modal loop reads them from the queue as it
    // would mouse input.
    PostMessageW(menuWindow, WM_MOUSEMOVE, 0, where);
    PostMessageW(menuWindow, WM_LBUTTONDOWN, MK_LBUTTON, where);
    PostMessageW(menuWindow, WM_LBUTTONUP, 0, where);
}

// Gives the index of the skinned popup item whose Tag carries `command`, or -1 when no item does.
// The low four bits of a system command are masked off before comparing, so a Tag of 0xF032 still
// matches SC_MAXIMIZE (0xF030).
int positionOf(const SysPopupMenu& popup, UINT command)
{
    for (int i = 0; i < popup.Count(); ++i)
        if ((popup.Items(i).Tag & 0xFFF0) == command) return i;
    return -1;
}

// Holds what useSystemMenu saw while the menu was open, because the skinned popup object is gone
// once the menu closes. The defaults make a menu that never opened fail the checks: popupMode -1
// matches no mode, and restoreEnabled starts true where the tests expect false.
struct MenuSeen {
    bool open = false;
    bool skinned = false;
    int popupMode = -1;
    int items = 0;
    int systemItems = 0;
    bool maximiseEnabled = false;
    bool restoreEnabled = true;
};

// Opens the skinned system menu with `open`, looks at it, then clicks the item of `command`
// (0: closes it without a choice).
MenuSeen useSystemMenu(TVerOruzForm* object, const std::function<void()>& open, UINT command)
{
    MenuSeen seen;
    // The watcher is polled during the modal loop that `open` starts. It returns false while the
    // menu window or the skinned popup object is not there yet, so it is asked again.
    duringModalLoop(open, [&] {
        // "#32768" is the window class of popup menus; a menu of this thread shows the menu is
        // open.
        HWND menu = findThreadWindow(L"#32768");
        if (!menu || !object->SysPopup) return false;
        seen.open = true;
        seen.skinned = SendMessageW(menu, WM_SKINQUERY, 0, 0) == 1;
        // PopupMode, read while the menu is open, tells whether the engine treats this popup as
        // the system menu.
        seen.popupMode = SkinManager()->PopupMode;
        seen.items = object->SysPopup->Count();
        // The count of the window's real system menu, compared by the tests with the skinned
        // popup's count: the skinned menu must carry every item.
        seen.systemItems = GetMenuItemCount(object->SystemMenu);
        int maximise = positionOf(*object->SysPopup, SC_MAXIMIZE);
        int restore = positionOf(*object->SysPopup, SC_RESTORE);
        seen.maximiseEnabled = maximise >= 0 && object->SysPopup->Items(maximise).Enabled;
        seen.restoreEnabled = restore >= 0 && object->SysPopup->Items(restore).Enabled;
        // A command of 0 closes the menu with EndMenu, choosing nothing.
        if (command == 0) {
            EndMenu();
        } else {
            chooseMenuItem(menu, object->Window, positionOf(*object->SysPopup, command));
        }
        return true;
    });
    // Lets the posted clicks and the system command they lead to be handled before the caller
    // checks the window.
    win_testing::pumpPending();
    return seen;
}

TEST_F(CommandsTest, CaptionButtonsMaximiseRestoreMinimiseAndClose)
{
    auto form = makeForm();
    bool closed = false;
    form->OnClose = [&](toolkit::TObject*, toolkit::TCloseAction&) { closed = true; };
    TVerOruzForm* object = showSkinned(form.get());
    ASSERT_NE(object, nullptr);
    HWND window = form->Handle();

    // clickNonClient takes the button's centre in window coordinates, as buttonCentre gives it.
    clickNonClient(window, buttonCentre(object, core::caMaximize));
    ASSERT_TRUE(win_testing::pumpUntil([&] { return IsZoomed(window) != FALSE; }));
    EXPECT_EQ(object->ShowState, ssMaximized);
    // Waits for the caption to be drawn in its maximised layout before the button's place is read
    // again.
    win_testing::pumpUntilPainted(window);

    // The restore button sits where the maximise button was.
    TWinSysButton* restore = buttonOf(object, core::caMaximize);
    ASSERT_NE(restore, nullptr);
    // The element now in the maximise slot is the one shown when maximised, so the same spot
    // restores.
    EXPECT_EQ(restore->Element()->Visibility, core::bvMaximized);
    clickNonClient(window, buttonCentre(object, core::caMaximize));
    ASSERT_TRUE(win_testing::pumpUntil([&] { return !IsZoomed(window); }));
    EXPECT_EQ(object->ShowState, ssNormal);
    win_testing::pumpUntilPainted(window);

    clickNonClient(window, buttonCentre(object, core::caMinimize));
    ASSERT_TRUE(win_testing::pumpUntil([&] { return IsIconic(window) != FALSE; }));
    EXPECT_EQ(object->ShowState, ssMinimized);
    // Minimised, the window has its system menu style back (the system draws the icon title).
    EXPECT_TRUE(GetWindowLongW(window, GWL_STYLE) & WS_SYSMENU);
    // Restored with SC_RESTORE so the close step starts from a normal window.
    SendMessageW(window, WM_SYSCOMMAND, SC_RESTORE, 0);
    ASSERT_TRUE(win_testing::pumpUntil([&] { return !IsIconic(window); }));
    win_testing::pumpUntilPainted(window);

    clickNonClient(window, buttonCentre(object, core::caClose));
    ASSERT_TRUE(win_testing::pumpUntil([&] { return closed; }));
    // After the close button the form is hidden; its handle is still valid here.
    EXPECT_FALSE(IsWindowVisible(window));
}

TEST_F(CommandsTest, TheMouseItselfMaximisesAndClosesThroughTheCaptionButtons)
{
    auto form = makeForm();
    bool closed = false;
    form->OnClose = [&](toolkit::TObject*, toolkit::TCloseAction&) { closed = true; };
    TVerOruzForm* object = showSkinned(form.get());
    ASSERT_NE(object, nullptr);
    HWND window = form->Handle();
    // Unlike clickNonClient, this moves and clicks the real mouse at the screen point, so the
    // engine's own hit testing decides which button was hit.
    auto click = [&](POINT windowPoint) {
        clickScreen(toScreen(window, windowPoint));
        win_testing::pumpPending();
    };
    click(buttonCentre(object, core::caMaximize));
    ASSERT_TRUE(win_testing::pumpUntil([&] { return IsZoomed(window) != FALSE; }));
    win_testing::pumpUntilPainted(window);
    click(buttonCentre(object, core::caMaximize));
    ASSERT_TRUE(win_testing::pumpUntil([&] { return !IsZoomed(window); }));
    win_testing::pumpUntilPainted(window);
    click(buttonCentre(object, core::caClose));
    EXPECT_TRUE(win_testing::pumpUntil([&] { return closed; }));
}

TEST_F(CommandsTest, ADisabledMaximiseButtonDoesNothing)
{
    auto form = makeForm();
    // A single border with no biMaximize among the border icons leaves the maximise button
    // disabled.
    form->SetBorderStyle(toolkit::bsSingle);
    form->SetBorderIcons({toolkit::biSystemMenu, toolkit::biMinimize});
    TVerOruzForm* object = showSkinned(form.get());
    ASSERT_NE(object, nullptr);
    TWinSysButton* maximise = buttonOf(object, core::caMaximize);
    ASSERT_NE(maximise, nullptr);
    EXPECT_FALSE(maximise->Enabled);
    EXPECT_EQ(maximise->StateCell(), 4);  // drawn disabled in every state
    // Clicking the disabled button must not maximise the window.
    clickNonClient(form->Handle(), buttonCentre(object, core::caMaximize));
    win_testing::pumpPending();
    EXPECT_FALSE(IsZoomed(form->Handle()));
}

TEST_F(CommandsTest, TheSkinnedSystemMenuOpensFromTheKeyboardTheIconAndTheTitle)
{
    auto form = makeForm();
    TVerOruzForm* object = showSkinned(form.get());
    ASSERT_NE(object, nullptr);
    HWND window = form->Handle();
    RECT wr;
    GetWindowRect(window, &wr);
    struct Case {
        const char* how;
        std::function<void()> open;
    };
    // The three ways a user opens the system menu; each case opens it and closes it again without
    // a choice.
    const Case cases[] = {
        {"Alt+Space", [&] { SendMessageW(window, WM_SYSCOMMAND, SC_KEYMENU, ' '); }},
        {"click on the icon", [&] { clickNonClient(window, buttonCentre(object, core::caSysMenuIcon)); }},
        {"right click on the title", [&] {
             // The point (200, 14) is in the title bar, away from the caption buttons. The message
             // is posted and pumped so the menu opens from the queue, as a real right click would
             // open it.
             PostMessageW(window, WM_NCRBUTTONDOWN, HTCAPTION, screenParam(window, POINT{200, 14}));
             win_testing::pumpPending();
         }},
    };
    for (const Case& c : cases) {
        object->LastSysMenuTick = GetTickCount() - 10000;  // no double click with the case before
        MenuSeen seen = useSystemMenu(object, c.open, 0);
        EXPECT_TRUE(seen.open) << c.how;
        EXPECT_TRUE(seen.skinned) << c.how;
        EXPECT_EQ(seen.popupMode, pmSystemMenu) << c.how;
        // The skinned menu mirrors every item of the window's system menu.
        EXPECT_EQ(seen.items, seen.systemItems) << c.how;
        // For a normal window, Maximise is enabled and Restore disabled.
        EXPECT_TRUE(seen.maximiseEnabled) << c.how;
        EXPECT_FALSE(seen.restoreEnabled) << c.how;
        // The popup object is freed once its menu closes.
        EXPECT_EQ(object->SysPopup, nullptr) << c.how;
    }
    // The menu window's skinning object went with the menu.
    EXPECT_TRUE(SkinManager()->PopupMenus.empty());
    // After the menu the mode is back to context menu, so the next popup is not taken for a system
    // menu.
    EXPECT_EQ(SkinManager()->PopupMode, pmContextMenu);
}

TEST_F(CommandsTest, SystemMenuCommandsMaximiseRestoreMinimiseAndClose)
{
    auto form = makeForm();
    bool closed = false;
    form->OnClose = [&](toolkit::TObject*, toolkit::TCloseAction&) { closed = true; };
    TVerOruzForm* object = showSkinned(form.get());
    ASSERT_NE(object, nullptr);
    HWND window = form->Handle();
    // The tick is reset on each opening, so two openings in a row are not taken as a double click
    // on the icon, which would close the window.
    auto open = [&] {
        object->LastSysMenuTick = GetTickCount() - 10000;
        SendMessageW(window, WM_SYSCOMMAND, SC_KEYMENU, ' ');
    };

    useSystemMenu(object, open, SC_MAXIMIZE);
    ASSERT_TRUE(win_testing::pumpUntil([&] { return IsZoomed(window) != FALSE; }));
    win_testing::pumpUntilPainted(window);

    // Opened on the maximised window, the menu has Restore enabled and Maximise disabled.
    MenuSeen seen = useSystemMenu(object, open, SC_RESTORE);
    EXPECT_FALSE(seen.maximiseEnabled);
    EXPECT_TRUE(seen.restoreEnabled);
    ASSERT_TRUE(win_testing::pumpUntil([&] { return !IsZoomed(window); }));
    win_testing::pumpUntilPainted(window);

    useSystemMenu(object, open, SC_MINIMIZE);
    ASSERT_TRUE(win_testing::pumpUntil([&] { return IsIconic(window) != FALSE; }));
    SendMessageW(window, WM_SYSCOMMAND, SC_RESTORE, 0);
    ASSERT_TRUE(win_testing::pumpUntil([&] { return !IsIconic(window); }));
    // Brings the window to the foreground again after the restore, before the next Alt+Space.
    SetForegroundWindow(window);
    win_testing::pumpUntilPainted(window);

    useSystemMenu(object, open, SC_CLOSE);
    EXPECT_TRUE(win_testing::pumpUntil([&] { return closed; }));
}

TEST_F(CommandsTest, DoubleClicksCloseOnTheIconAndMaximiseOnTheTitle)
{
    auto form = makeForm();
    bool closed = false;
    form->OnClose = [&](toolkit::TObject*, toolkit::TCloseAction&) { closed = true; };
    TVerOruzForm* object = showSkinned(form.get());
    ASSERT_NE(object, nullptr);
    HWND window = form->Handle();

    // A double click on the title maximises; the same double click again restores.
    PostMessageW(window, WM_NCLBUTTONDBLCLK, HTCAPTION, screenParam(window, POINT{200, 14}));
    ASSERT_TRUE(win_testing::pumpUntil([&] { return IsZoomed(window) != FALSE; }));
    PostMessageW(window, WM_NCLBUTTONDBLCLK, HTCAPTION, screenParam(window, POINT{200, 14}));
    ASSERT_TRUE(win_testing::pumpUntil([&] { return !IsZoomed(window); }));
    win_testing::pumpUntilPainted(window);

    // Two clicks on the icon within the double-click time: the second one closes instead of
    // opening the menu again.
    object->LastSysMenuTick = GetTickCount();
    // The icon is made the hot object so ShowSystemMenu acts as for a click on the icon. With
    // LastSysMenuTick just set, the call falls within the double-click time and closes instead of
    // opening.
    object->HotObject = buttonOf(object, core::caSysMenuIcon);
    object->ShowSystemMenu(toScreen(window, buttonCentre(object, core::caSysMenuIcon)));
    EXPECT_TRUE(win_testing::pumpUntil([&] { return closed; }));
    closed = false;
    // The form is shown again and skinned anew before the last case.
    form->Show();
    ASSERT_NE(waitSkinned(window), nullptr);

    // A double-click message at the icon's place closes the window as well.
    PostMessageW(window, WM_NCLBUTTONDBLCLK, HTCAPTION, screenParam(window, buttonCentre(object, core::caSysMenuIcon)));
    EXPECT_TRUE(win_testing::pumpUntil([&] { return closed; }));
}

TEST_F(CommandsTest, ADoubleClickMaximisesOnlyOnTheCaption)
{
    auto form = makeForm();
    TVerOruzForm* object = showSkinned(form.get());
    ASSERT_NE(object, nullptr);
    HWND window = form->Handle();
    RECT wr;
    GetWindowRect(window, &wr);
    // The window's size places points on its borders; for a 400 by 300 window the left-border
    // point is (1, 150).
    const int w = wr.right - wr.left;
    const int h = wr.bottom - wr.top;
    struct Case {
        const char* where;
        WPARAM hit;
        POINT point;
        bool maximises;
    };
    const Case cases[] = {
        {"left border", HTLEFT, {1, h / 2}, false},
        {"right border", HTRIGHT, {w - 2, h / 2}, false},
        {"bottom border", HTBOTTOM, {w / 2, h - 2}, false},
        {"bottom-right corner", HTBOTTOMRIGHT, {w - 2, h - 2}, false},
        {"top edge", HTTOP, {w / 2, 1}, false},
        {"caption", HTCAPTION, {200, 14}, true},
    };
    for (const Case& c : cases) {
        // Each case posts a double click with its own hit code. Only HTCAPTION maximises, and the
        // caption case comes last, so earlier cases start from a normal window.
        PostMessageW(window, WM_NCLBUTTONDBLCLK, c.hit, screenParam(window, c.point));
        win_testing::pumpPending();
        if (c.maximises)
            EXPECT_TRUE(win_testing::pumpUntil([&] { return IsZoomed(window) != FALSE; })) << c.where;
        else
            EXPECT_FALSE(IsZoomed(window)) << c.where;
        EXPECT_EQ(object->ShowState, c.maximises ? ssMaximized : ssNormal) << c.where;
    }
}

TEST_F(CommandsTest, AltSpaceOnAMinimisedWindowOpensOnlyTheSkinnedMenu)
{
    auto form = makeForm();
    TVerOruzForm* object = showSkinned(form.get());
    ASSERT_NE(object, nullptr);
    HWND window = form->Handle();
    clickNonClient(window, buttonCentre(object, core::caMinimize));
    ASSERT_TRUE(win_testing::pumpUntil([&] { return IsIconic(window) != FALSE; }));
    // Minimised by its button, the window has its system menu style back: the system would open
    // its own menu too.
    ASSERT_TRUE(GetWindowLongW(window, GWL_STYLE) & WS_SYSMENU);
    // Clears the last menu time so this Alt+Space is not taken as a second click.
    object->LastSysMenuTick = GetTickCount() - 10000;
    bool skinnedMenu = false;
    bool systemsMenu = false;
    duringModalLoop([&] { SendMessageW(window, WM_SYSCOMMAND, SC_KEYMENU, ' '); },
                    [&] {
                        if (!findThreadWindow(L"#32768")) return false;
                        (object->SysPopup ? skinnedMenu : systemsMenu) = true;
                        EndMenu();
                        return false;  // watch until the key's handling has returned
                    },
                    2500);
    win_testing::pumpPending();
    EXPECT_TRUE(skinnedMenu);
    EXPECT_FALSE(systemsMenu);
}

TEST_F(CommandsTest, ARightClickOnACaptionWithoutSystemMenuLeavesTheNextMenuAContextMenu)
{
    auto form = makeForm();
    ASSERT_NE(showSkinned(form.get()), nullptr);
    auto plain = makePlainForm(560, 120, 260, 160, toolkit::bsSingle);
    // No border icons means no system menu for this window.
    plain->SetBorderIcons({});
    TVerOruzForm* object = showSkinned(plain.get());
    ASSERT_NE(object, nullptr);
    HWND window = plain->Handle();
    object->LastSysMenuTick = GetTickCount() - 10000;
    bool menu = false;
    duringModalLoop([&] { SendMessageW(window, WM_NCRBUTTONDOWN, HTCAPTION, screenParam(window, POINT{100, 14})); },
                    [&] {
                        if (findThreadWindow(L"#32768")) {
                            menu = true;
                            EndMenu();
                        }
                        // Returning true at once ends the watch: if no menu opened, there is
                        // nothing to wait for.
                        return true;
                    });
    win_testing::pumpPending();
    EXPECT_FALSE(menu);  // no system menu, nothing to show
    // The mode stays context menu, so a later popup is not treated as a system menu.
    EXPECT_EQ(SkinManager()->PopupMode, pmContextMenu);
}

TEST_F(CommandsTest, AltAloneNeverReachesTheSystem)
{
    auto form = makeForm();
    TVerOruzForm* object = showSkinned(form.get());
    ASSERT_NE(object, nullptr);
    // SC_KEYMENU with 0 as the key is Alt pressed alone; the engine answers 1 and no popup menu
    // appears.
    EXPECT_EQ(SendMessageW(form->Handle(), WM_SYSCOMMAND, SC_KEYMENU, 0), 1);
    EXPECT_EQ(findThreadWindow(L"#32768"), nullptr);
}

TEST_F(CommandsTest, HoverLightsAButtonAndTheHintFollowsTheRestingMouse)
{
    auto form = makeForm();
    TVerOruzForm* object = showSkinned(form.get());
    ASSERT_NE(object, nullptr);
    HWND window = form->Handle();
    TWinSysButton* close = buttonOf(object, core::caClose);
    ASSERT_NE(close, nullptr);
    POINT centre = buttonCentre(object, core::caClose);

    // Mouse over: state 3, painted with cell 3 of the picture.
    SetCursorPos(toScreen(window, centre).x, toScreen(window, centre).y);
    // Sent, not posted, so HotObject and the button state are set when the call returns.
    SendMessageW(window, WM_NCMOUSEMOVE, HTCAPTION, screenParam(window, centre));
    EXPECT_EQ(object->HotObject, close);
    EXPECT_EQ(close->State, nsHot);
    core::Bitmap shot = win_testing::captureWindow(window);
    const core::TDataSkinSysButton* element = close->Element();
    int cw = close->CellWidth();
    int differentFromNormal = 0;
    // Pixels 3 or more from each edge of the button are compared with the third cell of the
    // picture, which starts at 2 * cw. With cw 20 that is picture x 43 to 56 against window x
    // Rect.left + 3 to Rect.left + 16.
    for (int y = 3; y < close->CellHeight() - 3; ++y) {
        for (int x = 3; x < cw - 3; ++x) {
            COLORREF hot = win_testing::colourAt(element->Bitmap, 2 * cw + x, y);
            EXPECT_TRUE(win_testing::pixelIs(shot, close->Rect.left + x, close->Rect.top + y, hot));
            differentFromNormal += hot != win_testing::colourAt(element->Bitmap, x, y);
        }
    }
    // The hot cell must differ from the normal cell somewhere; otherwise the comparison above
    // would prove nothing.
    EXPECT_GT(differentFromNormal, 0);

    // Resting there: the hint shows "Close" after twice the hint pause, below the cursor.
    ASSERT_TRUE(win_testing::pumpUntil([&] { return form->SkinData1->HintShown == 1; }, 3000));
    EXPECT_EQ(form->SkinData1->HintWindow.Text(), L"Close");

    // Leaving: the next tick lets go of the button and hides the hint.
    SetCursorPos(toScreen(window, POINT{200, 150}).x, toScreen(window, POINT{200, 150}).y);
    ASSERT_TRUE(win_testing::pumpUntil([&] { return object->HotObject == nullptr; }, 2000));
    EXPECT_EQ(close->State, nsNormal);
    EXPECT_EQ(form->SkinData1->HintShown, 0);
    // The hint clock is reset too, so the next hover starts counting again.
    EXPECT_EQ(object->HintClock, 0);

    // An inactive window shows no hover feedback.
    auto other = makePlainForm(600, 400, 200, 150);
    ASSERT_NE(showSkinned(other.get()), nullptr);
    SendMessageW(window, WM_NCMOUSEMOVE, HTCAPTION, screenParam(window, centre));
    EXPECT_EQ(object->HotObject, nullptr);
}

}  // namespace
