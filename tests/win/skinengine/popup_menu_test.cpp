// Popup-menu windows: which ones the tracker skins by what kind of menu opens, and that their
// skinning objects go with them.
#include <gtest/gtest.h>

#include "skin_test_support.h"
#include "skinengine/skin_messages.h"
#include "skinengine/ver_oruz_pop_menu.h"
#include "support/win_test_support.h"

namespace {

using namespace skinengine;
using namespace skintest;

class PopupMenuTest : public SkinTest {};

LRESULT CALLBACK ownerProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(window, msg, wParam, lParam);
}

TEST_F(PopupMenuTest, MenusAreSkinnedByTheirKindAndTheSwitchesForIt)
{
    auto form = makeForm();
    ASSERT_NE(showSkinned(form.get()), nullptr);
    TSkinData* skin = form->SkinData1;
    // A window nobody skins (never activated), owning context menus as a toolkit popup list does.
    win_testing::WindowClass cls(L"SkinTestMenuOwner", &ownerProc);
    win_testing::Window hiddenOwner(CreateWindowExW(0, cls.name(), L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                                    GetModuleHandleW(nullptr), nullptr));
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 101, L"First");
    AppendMenuW(menu, MF_STRING, 102, L"Second");
    const TSkinControlTypes all = TSkinControlTypes::FromBits(kDefaultSkinControls) - TSkinControlTypes{xcMenuItem};
    // The kind of menu is what the tracker was told just before the menu opened: a context menu,
    // a menu of a menu bar (the skinned menu bar says so), or the system menu.
    struct Case {
        const char* what;
        int mode;
        TSkinControlTypes controls;
        bool skinned;
    };
    const Case cases[] = {
        {"context menu", pmContextMenu, all, true},
        {"context menu without xcPopupMenu", pmContextMenu, all - TSkinControlTypes{xcPopupMenu}, false},
        {"menu-bar menu", pmMenuBar, all, true},
        {"menu-bar menu with xcMenuItem only", pmMenuBar, all - TSkinControlTypes{xcMainMenu} + TSkinControlTypes{xcMenuItem}, true},
        {"menu-bar menu without xcMainMenu and xcMenuItem", pmMenuBar, all - TSkinControlTypes{xcMainMenu}, false},
        {"system menu", pmSystemMenu, all, true},
        {"system menu without xcSystemMenu", pmSystemMenu, all - TSkinControlTypes{xcSystemMenu}, false},
    };
    for (const Case& c : cases) {
        skin->SetSkinControls(c.controls);
        bool skinned = false;
        bool seen = false;
        SkinManager()->PopupMode = c.mode;
        duringModalLoop(
            [&] { TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RETURNCMD, 300, 300, 0, hiddenOwner.get(), nullptr); },
            [&] {
                HWND window = findThreadWindow(L"#32768");
                if (!window) return false;
                seen = true;
                skinned = SendMessageW(window, WM_SKINQUERY, 0, 0) == 1;
                EXPECT_EQ(SkinManager()->IsPopupMenuSkinned(window), c.skinned) << c.what;
                EndMenu();
                return true;
            });
        EXPECT_TRUE(seen) << c.what;
        EXPECT_EQ(skinned, c.skinned) << c.what;
        win_testing::pumpPending();
        // The last menu closing resets the kind.
        EXPECT_TRUE(SkinManager()->PopupMenus.empty()) << c.what;
        if (c.skinned) {
            EXPECT_EQ(SkinManager()->PopupMode, pmContextMenu) << c.what;
        }
        SkinManager()->PopupMode = pmContextMenu;
    }

    // A menu that a skinned window owns tells the tracker it is not the system menu.
    skin->SetSkinControls(all);
    int mode = -1;
    duringModalLoop([&] { TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RETURNCMD, 300, 300, 0, form->Handle(), nullptr); },
                    [&] {
                        if (!findThreadWindow(L"#32768")) return false;
                        mode = SkinManager()->PopupMode;
                        EndMenu();
                        return true;
                    });
    EXPECT_EQ(mode, pmMenuBar);
    DestroyMenu(menu);
}

}  // namespace
