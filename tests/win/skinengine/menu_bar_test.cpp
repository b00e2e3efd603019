// The skinned menu bar and the skinned menus, driven with real input under Wine: the bar drawn
// from the skin in place of the system's, its drop-downs opening under the buttons, the keyboard
// and the mouse moving across the bar, commands reaching the form, and the window getting its
// menu back; the entries of drop-downs, popup menus and the system menu drawn from the skin's
// MenuBackground and MenuItem pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/image/blit.h"
#include "skin_test_support.h"
#include "skinengine/menu_item_paint.h"
#include "skinengine/skin_menus.h"
#include "skinengine/skin_messages.h"
#include "skinengine/ver_oruz_menu.h"
#include "skinengine/sys_popup.h"
#include "support/win_test_support.h"
#include "toolkit/menus.h"

namespace {

using namespace skinengine;
using namespace skintest;
using toolkit::TMenuItem;

// Colours of the test pictures, none of them in the default skin.
constexpr core::Colour kBarActive = core::rgb(40, 160, 90);
constexpr core::Colour kBarInactive = core::rgb(150, 150, 40);
constexpr core::Colour kBarEnd = core::rgb(20, 60, 120);
constexpr core::Colour kMenuEdge = core::rgb(120, 20, 60);
constexpr core::Colour kMenuFace = core::rgb(250, 236, 200);
constexpr core::Colour kSeparator = core::rgb(200, 40, 40);
constexpr core::Colour kSelected = core::rgb(60, 90, 200);

COLORREF ref(core::Colour colour) { return static_cast<COLORREF>(colour); }

core::SkinPicture solid(int width, int height, core::Colour colour)
{
    core::Bitmap picture(width, height);
    core::fillRect(picture.ref(), core::Rect{0, 0, width, height}, colour);
    return core::SkinPicture(std::move(picture), 24);
}

// The bar: two frames stacked (active above inactive), 2-pixel ends of their own colour.
std::unique_ptr<core::TDataSkinObject> barPicture()
{
    auto bar = std::make_unique<core::TDataSkinObject>("MenuBar");
    bar->Bitmap = solid(20, 20, kBarEnd);
    core::fillRect(bar->Bitmap.ref(), core::Rect{2, 0, 18, 10}, kBarActive);
    core::fillRect(bar->Bitmap.ref(), core::Rect{2, 10, 18, 20}, kBarInactive);
    bar->Tile = 1;
    bar->Margins.LeftWidth = 2;
    bar->Margins.RightWidth = 2;
    bar->Frame = 1;
    return bar;
}

// A popup's frame: a 3-pixel edge around a plain face.
std::unique_ptr<core::TDataSkinObject> backgroundPicture()
{
    auto back = std::make_unique<core::TDataSkinObject>("MenuBackground");
    back->Bitmap = solid(20, 20, kMenuEdge);
    core::fillRect(back->Bitmap.ref(), core::Rect{3, 3, 17, 17}, kMenuFace);
    back->Margins = core::SkinMargins{3, 3, 3, 3};
    back->Frame = 1;
    return back;
}

// Five cells of 20 x 18: 1 transparent, 2 a separator line on rows 13 and 14, 4 the selection.
std::unique_ptr<core::TDataSkinObject> itemPicture()
{
    auto item = std::make_unique<core::TDataSkinObject>("MenuItem");
    item->Bitmap = solid(100, 18, core::kKeyColour);
    core::fillRect(item->Bitmap.ref(), core::Rect{22, 13, 38, 15}, kSeparator);
    core::fillRect(item->Bitmap.ref(), core::Rect{60, 0, 80, 18}, kSelected);
    item->Margins = core::SkinMargins{2, 3, 2, 3};
    item->Frame = 5;
    item->Trans = 1;
    return item;
}

// The test form with the test menu, and the test pictures in its skin.
struct MenuForm {
    toolkit::TOwned<TSkinTestForm> form = makeForm();
    TestMenu items{form.get()};
    std::vector<std::wstring>& clicks = items.clicks;

    MenuForm()
    {
        TSkinData* skin = form->SkinData1;
        skin->MenuBarElement = barPicture();
        skin->MenuBackground = backgroundPicture();
        skin->MenuItem = itemPicture();
    }
    HWND window() const { return form->Handle(); }
    TestMenu* operator->() { return &items; }
};

class MenuBarTest : public SkinTest {};

// The innermost menu window shown, and the menu it shows.
HWND menuWindow() { return findThreadWindow(L"#32768"); }
HMENU shownMenu(HWND popup) { return popup ? reinterpret_cast<HMENU>(SendMessageW(popup, 0x01E1, 0, 0)) : nullptr; }

int highlighted(HMENU menu)
{
    for (int i = 0; i < GetMenuItemCount(menu); ++i)
        if (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_HILITE) return i;
    return -1;
}

void key(WORD vk, bool up = false)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof input);
}

void tap(WORD vk)
{
    key(vk);
    key(vk, true);
}

POINT centreOf(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// Runs steps one after the other while a modal menu loop runs inside `modal`: each step waits for
// its condition, then acts. The last step's action should close the menu.
struct Step {
    std::function<bool()> ready;
    std::function<void()> act;
};

// `start` sets the menu going (real input); the steps run from a timer inside the menu loop.
bool runSteps(const std::function<void()>& start, const std::vector<Step>& steps, DWORD timeoutMs = 6000)
{
    std::size_t next = 0;
    bool finished = false;
    duringModalLoop(
        [&] {
            start();
            win_testing::pumpUntil([&] { return finished; }, timeoutMs);
        },
        [&] {
            if (next < steps.size() && steps[next].ready()) {
                steps[next].act();
                ++next;
            }
            finished = next == steps.size();
            return finished;
        },
        timeoutMs);
    win_testing::pumpPending();
    return next == steps.size();
}

TEST_F(MenuBarTest, TheBarIsDrawnFromTheSkinInPlaceOfTheSystemsAndTheMenuGoesBackOnDetach)
{
    MenuForm f;
    TSkinManage* tracker = SkinManager();
    tracker->Active = 0;  // shown plain first, to see it as it was
    f.form->Show();
    SetForegroundWindow(f.window());
    win_testing::pumpUntilPainted(f.window());
    HWND window = f.window();
    HMENU menu = GetMenu(window);
    ASSERT_EQ(menu, f->menu->Handle());
    RECT clientBefore;
    GetClientRect(window, &clientBefore);

    int changes = 0;
    f.form->SkinData1->OnSkinChanged = [&](toolkit::TObject*) { ++changes; };
    f.form->SkinData1->SetActive(false);
    ASSERT_TRUE(win_testing::pumpUntil([&] { return changes == 1; }));
    f.form->SkinData1->SetActive(true);
    ASSERT_TRUE(win_testing::pumpUntil([&] { return changes == 2; }));
    TVerOruzForm* object = waitSkinned(window);
    ASSERT_NE(object, nullptr);
    ASSERT_NE(object->MenuBar, nullptr);

    // The system's bar is gone; the skin's strip sits under the title, the client keeps its size.
    EXPECT_EQ(GetMenu(window), nullptr);
    EXPECT_EQ(object->MenuBarHeight, GetSystemMetrics(SM_CYMENU));
    RECT wr, client;
    GetWindowRect(window, &wr);
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    EXPECT_EQ(origin.y - wr.top, object->TitleHeight + object->MenuBarHeight);
    EXPECT_EQ(client.bottom, clientBefore.bottom);
    EXPECT_EQ(client.right, clientBefore.right);

    TVerOruzMenu* bar = object->MenuBar;
    ASSERT_EQ(bar->MenuButtons.size(), 4u);
    const wchar_t* captions[] = {L"&File", L"&Edit", L"&View", L"&Help"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(bar->Button(i)->Caption, captions[i]);
    EXPECT_FALSE(bar->Button(1)->ItemEnabled);
    EXPECT_EQ(bar->Button(3)->SubMenu, nullptr);
    // Buttons follow each other from the bar picture's left end + 4, inside the strip.
    EXPECT_EQ(bar->Button(0)->Rect.left, object->BorderLeft + 2 + 4);
    EXPECT_EQ(bar->Button(1)->Rect.left, bar->Button(0)->Rect.right);
    EXPECT_EQ(bar->Button(0)->Rect.top, object->TitleHeight);
    EXPECT_EQ(hitTest(window, centreOf(bar->Button(2)->Rect)), HTMENU);

    // Pixels: the active frame of the picture, its ends, and captions on it.
    core::Bitmap shot = win_testing::captureWindow(window);
    const int y = object->TitleHeight + object->MenuBarHeight / 2;
    const int w = wr.right - wr.left;
    EXPECT_TRUE(win_testing::pixelIs(shot, w - object->BorderRight - 10, y, ref(kBarActive)));
    EXPECT_TRUE(win_testing::pixelIs(shot, object->BorderLeft, y, ref(kBarEnd)));
    int captionPixels = 0;
    const RECT file = bar->Button(0)->Rect;
    for (int x = file.left; x < file.right; ++x)
        for (int yy = file.top; yy < file.bottom; ++yy)
            if (win_testing::colourAt(shot, x, yy) != ref(kBarActive)) ++captionPixels;
    EXPECT_GT(captionPixels, 10);

    // Inactive: the second frame.
    auto other = makePlainForm(600, 400, 200, 150);
    ASSERT_NE(showSkinned(other.get()), nullptr);
    win_testing::pumpUntilPainted(window);
    shot = win_testing::captureWindow(window);
    EXPECT_TRUE(win_testing::pixelIs(shot, w - object->BorderRight - 10, y, ref(kBarInactive)));

    // Switched off, the window has its own menu bar again and the same client area.
    f.form->SkinData1->SetActive(false);
    ASSERT_TRUE(win_testing::pumpUntil([&] { return changes == 3; }));
    EXPECT_EQ(GetMenu(window), menu);
    GetClientRect(window, &client);
    EXPECT_EQ(client.bottom, clientBefore.bottom);
    EXPECT_EQ(client.right, clientBefore.right);
}

TEST_F(MenuBarTest, AClickOpensTheDropDownUnderItsButtonWithTheFirstEntrySelectedAndEnterRunsIt)
{
    MenuForm f;
    TVerOruzForm* object = showSkinned(f.form.get());
    ASSERT_NE(object, nullptr);
    TMenuBtn* file = object->MenuBar->Button(0);
    RECT wr;
    GetWindowRect(f.window(), &wr);
    RECT popupRect{};
    bool skinned = false;
    bool tracked = false;
    ASSERT_TRUE(runSteps([&] { clickScreen(toScreen(f.window(), centreOf(file->Rect))); },
                         {
                             {[&] { return shownMenu(menuWindow()) == f->file->Handle() && highlighted(f->file->Handle()) == 0; },
                              [&] {
                                  GetWindowRect(menuWindow(), &popupRect);
                                  skinned = SendMessageW(menuWindow(), WM_SKINQUERY, 0, 0) == 1;
                                  tracked = object->Tracking && SkinManager()->MenuBarPopup;
                                  tap(VK_RETURN);
                              }},
                         }));
    EXPECT_EQ(popupRect.left, wr.left + file->Rect.left);
    EXPECT_EQ(popupRect.top, wr.top + file->Rect.bottom);
    EXPECT_TRUE(skinned);
    EXPECT_TRUE(tracked);
    ASSERT_TRUE(win_testing::pumpUntil([&] { return f.clicks.size() >= 2; }));
    // The top-level item hears its click as its menu opens, then the chosen entry.
    EXPECT_EQ(f.clicks, (std::vector<std::wstring>{L"&File", L"&Open"}));
    EXPECT_FALSE(object->Tracking);
    EXPECT_EQ(SkinManager()->MenuBarPopup, 0);
    EXPECT_EQ(SkinManager()->PopupMode, 0);
}

TEST_F(MenuBarTest, TheKeyboardWalksTheBarWithWrapAroundAndRightOpensASubmenuFirst)
{
    MenuForm f;
    TVerOruzForm* object = showSkinned(f.form.get());
    ASSERT_NE(object, nullptr);
    auto shows = [&](TMenuItem* item) { return [&f, item] { return shownMenu(menuWindow()) == item->Handle(); }; };
    // Edit is disabled and Help has no drop-down: the keys pass over them.
    const std::vector<Step> steps = {
        {shows(f->file), [] { tap(VK_LEFT); }},                   // from the first to the last: View
        {shows(f->view), [] { tap(VK_RIGHT); }},                  // Zoom has a submenu: it opens
        {shows(f->zoom), [] { tap(VK_ESCAPE); }},                 // back to View
        {shows(f->view), [] { tap(VK_DOWN); }},                   // Status, no submenu
        {[&] { return highlighted(f->view->Handle()) == 1; }, [] { tap(VK_RIGHT); }},  // wraps to File
        {shows(f->file), [] { tap(VK_ESCAPE); }},
    };
    // Alt+F, as the keyboard gives it.
    EXPECT_TRUE(runSteps(
        [] {
            key(VK_MENU);
            tap('F');
            key(VK_MENU, true);
        },
        steps));
    EXPECT_TRUE(win_testing::pumpUntil([&] { return !object->Tracking && !menuWindow(); }));
    EXPECT_TRUE(std::find(f.clicks.begin(), f.clicks.end(), L"&Status") == f.clicks.end());

    // Alt alone opens the first menu.
    EXPECT_TRUE(runSteps([] { tap(VK_MENU); }, {{shows(f->file), [] { tap(VK_ESCAPE); }}}));
}

TEST_F(MenuBarTest, MovingTheMouseAcrossTheBarSwitchesMenusAndWmSkinOpenMenuOpensOne)
{
    MenuForm f;
    TVerOruzForm* object = showSkinned(f.form.get());
    ASSERT_NE(object, nullptr);
    HWND window = f.window();
    TVerOruzMenu* bar = object->MenuBar;
    auto moveTo = [&](int button) {
        POINT p = toScreen(window, centreOf(bar->Button(button)->Rect));
        SetCursorPos(p.x, p.y);
        INPUT input{};
        input.type = INPUT_MOUSE;
        input.mi.dwFlags = MOUSEEVENTF_MOVE;
        SendInput(1, &input, sizeof input);
    };
    EXPECT_TRUE(runSteps([&] { clickScreen(toScreen(window, centreOf(bar->Button(0)->Rect))); },
                         {
                             {[&] { return shownMenu(menuWindow()) == f->file->Handle(); }, [&] { moveTo(1); }},
                             // Over the disabled Edit nothing changes; over View its menu opens.
                             {[&] { return shownMenu(menuWindow()) == f->file->Handle(); }, [&] { moveTo(2); }},
                             {[&] { return shownMenu(menuWindow()) == f->view->Handle(); },
                              [&] { EXPECT_EQ(object->HotObject, bar->Button(2)); tap(VK_ESCAPE); }},
                         }));
    // WM_SKINOPENMENU opens the menu of the button at a screen point, as a click there does.
    EXPECT_TRUE(runSteps(
        [&] { PostMessageW(window, WM_SKINOPENMENU, 0, screenParam(window, centreOf(bar->Button(2)->Rect))); },
        {{[&] { return shownMenu(menuWindow()) == f->view->Handle(); }, [] { tap(VK_ESCAPE); }}}));
}

TEST_F(MenuBarTest, ADisabledItemOpensNothingAndAnItemWithoutDropDownSendsItsCommand)
{
    MenuForm f;
    TVerOruzForm* object = showSkinned(f.form.get());
    ASSERT_NE(object, nullptr);
    HWND window = f.window();
    bool opened = false;
    duringModalLoop(
        [&] {
            clickNonClient(window, centreOf(object->MenuBar->Button(1)->Rect));
            clickNonClient(window, centreOf(object->MenuBar->Button(3)->Rect));
            win_testing::pumpUntil([&] { return !f.clicks.empty(); }, 2000);
        },
        [&] {
            opened = opened || menuWindow() != nullptr;
            return false;
        },
        2500);
    EXPECT_FALSE(opened);
    EXPECT_EQ(f.clicks, (std::vector<std::wstring>{L"&Help"}));
    // Nothing is left marked as open: the system menu still opens.
    EXPECT_EQ(SkinManager()->MenuBarPopup, 0);
    EXPECT_FALSE(object->Tracking);
}

TEST_F(MenuBarTest, ChangingTheFormsMenuRebuildsTheBar)
{
    MenuForm f;
    TVerOruzForm* object = showSkinned(f.form.get());
    ASSERT_NE(object, nullptr);
    f->help->SetCaption(L"&About");
    f->edit->SetEnabled(true);
    win_testing::pumpPending();
    EXPECT_EQ(GetMenu(f.window()), nullptr);
    ASSERT_EQ(object->MenuBar->MenuButtons.size(), 4u);
    EXPECT_EQ(object->MenuBar->Button(3)->Caption, L"&About");
    EXPECT_TRUE(object->MenuBar->Button(1)->ItemEnabled);
    EXPECT_GT(object->MenuBar->Button(3)->Rect.right, object->MenuBar->Button(3)->Rect.left);
}

// What an open menu shows, read back from its window: the frame and the entries' backgrounds.
struct MenuPixels {
    COLORREF corner = 0;
    COLORREF selected = 0;
    COLORREF separator = 0;
    COLORREF plain = 0;
    bool read = false;
};

MenuPixels readMenu(HWND popup, HMENU menu)
{
    MenuPixels pixels;
    core::Bitmap shot = win_testing::captureWindow(popup);
    RECT wr;
    GetWindowRect(popup, &wr);
    auto at = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < shot.width() && y < shot.height() ? win_testing::colourAt(shot, x, y) : CLR_INVALID;
    };
    pixels.corner = at(0, 0);
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        RECT r;
        if (!GetMenuItemRect(nullptr, menu, static_cast<UINT>(i), &r)) continue;
        OffsetRect(&r, -wr.left, -wr.top);
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STATE;
        GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
        // Right of any text and shortcut, inside the picture's right end.
        COLORREF edge = at(r.right - 5, r.top + 2);
        if (info.fType & MFT_SEPARATOR)
            pixels.separator = at((r.left + r.right) / 2, r.bottom - 5);
        else if (info.fState & MFS_HILITE)
            pixels.selected = edge;
        else
            pixels.plain = edge;
    }
    pixels.read = true;
    return pixels;
}

TEST_F(MenuBarTest, ARightToLeftMenuPlacesItsButtonsFromTheRightEnd)
{
    MenuForm f;
    f->menu->SetBiDiMode(toolkit::bdRightToLeft);
    TVerOruzForm* object = showSkinned(f.form.get());
    ASSERT_NE(object, nullptr);
    TVerOruzMenu* bar = object->MenuBar;
    RECT wr;
    GetWindowRect(f.window(), &wr);
    // The bar picture's right end is 2 pixels; a right-to-left bar starts 8 further in.
    EXPECT_EQ(bar->Button(0)->Rect.right, (wr.right - wr.left) - object->BorderRight - (2 + 8));
    EXPECT_EQ(bar->Button(1)->Rect.right, bar->Button(0)->Rect.left);
    EXPECT_LT(bar->Button(3)->Rect.left, bar->Button(2)->Rect.left);
}

TEST_F(MenuBarTest, DropDownsPopupMenusAndTheSystemMenuAreDrawnFromTheSkin)
{
    MenuForm f;
    auto* popupMenu = new toolkit::TPopupMenu(f.form.get());
    f->add(popupMenu->Items(), L"Cu&t");
    f->add(popupMenu->Items(), L"-");
    f->add(popupMenu->Items(), L"&Paste");
    TVerOruzForm* object = showSkinned(f.form.get());
    ASSERT_NE(object, nullptr);
    HWND window = f.window();
    struct Case {
        const char* what;
        std::function<void()> open;
        std::function<HMENU()> menu;
    };
    const Case cases[] = {
        {"menu-bar drop-down", [&] { clickScreen(toScreen(window, centreOf(object->MenuBar->Button(0)->Rect))); },
         [&] { return f->file->Handle(); }},
        {"the form's popup menu", [&] { popupMenu->Popup(300, 300); }, [&] { return popupMenu->Handle(); }},
        {"system menu", [&] { SendMessageW(window, WM_SYSCOMMAND, SC_KEYMENU, ' '); },
         [&] { return object->SysPopup ? object->SysPopup->Handle() : nullptr; }},
    };
    for (const Case& c : cases) {
        MenuPixels pixels;
        int settled = 0;
        EXPECT_TRUE(runSteps(c.open,
                             {
                                 {[&] { return menuWindow() != nullptr && c.menu() != nullptr; },
                                  [&] {
                                      if (highlighted(c.menu()) < 0) tap(VK_DOWN);
                                  }},
                                 // The selection drawn: two more ticks of the menu loop.
                                 {[&] { return highlighted(c.menu()) >= 0 && ++settled > 2; },
                                  [&] {
                                      pixels = readMenu(menuWindow(), c.menu());
                                      tap(VK_ESCAPE);
                                  }},
                             }))
            << c.what;
        ASSERT_TRUE(pixels.read) << c.what;
        EXPECT_EQ(pixels.corner, ref(kMenuEdge)) << c.what;
        EXPECT_EQ(pixels.selected, ref(kSelected)) << c.what;
        EXPECT_EQ(pixels.separator, ref(kSeparator)) << c.what;
        EXPECT_EQ(pixels.plain, ref(kMenuFace)) << c.what;
        win_testing::pumpUntil([] { return menuWindow() == nullptr; }, 2000);
    }
}

TEST_F(MenuBarTest, TheFormsMenusGetTheSkinnedHandlersAndLoseThemWhenSkinningStops)
{
    MenuForm f;
    auto* popup = new toolkit::TPopupMenu(f.form.get());
    TMenuItem* copy = f->add(popup->Items(), L"&Copy");
    auto* excluded = new toolkit::TPopupMenu(f.form.get());
    excluded->SetTag(f.form->SkinData1->DisableTag());
    TMenuItem* kept = f->add(excluded->Items(), L"&Kept");
    // An item that draws itself keeps its own handler.
    bool ownDrawn = false;
    f->exit->OnDrawItem = [&](toolkit::TObject*, toolkit::TCanvas*, const RECT&, bool) { ownDrawn = true; };
    TSkinData* skin = f.form->SkinData1;
    skin->SetSkinControls(skin->SkinControls() + TSkinControlTypes{xcMenuItem});
    int changes = 0;
    skin->OnSkinChanged = [&](toolkit::TObject*) { ++changes; };
    ASSERT_NE(showSkinned(f.form.get()), nullptr);

    EXPECT_TRUE(f->menu->OwnerDraw());
    EXPECT_TRUE(f->open->OnDrawItem);
    EXPECT_TRUE(f->open->OnMeasureItem);
    EXPECT_FALSE(f->file->OnDrawItem);  // the top level is the skinned bar
    EXPECT_TRUE(HasOwnDrawHandler(f->exit));
    EXPECT_TRUE(popup->OwnerDraw());
    EXPECT_TRUE(copy->OnDrawItem);
    EXPECT_FALSE(excluded->OwnerDraw());
    EXPECT_FALSE(kept->OnDrawItem);
    EXPECT_EQ(GetMenu(f.window()), nullptr);

    // Measured with the skin's room: the toolkit's own size, then the picture's left end and
    // the glyph column.
    MEASUREITEMSTRUCT measure{};
    measure.CtlType = ODT_MENU;
    measure.itemID = f->open->Command();
    ASSERT_TRUE(f->menu->DispatchMeasureItem(measure));
    f->open->OnMeasureItem = nullptr;
    MEASUREITEMSTRUCT plain{};
    plain.CtlType = ODT_MENU;
    plain.itemID = f->open->Command();
    ASSERT_TRUE(f->menu->DispatchMeasureItem(plain));
    EXPECT_EQ(measure.itemWidth - plain.itemWidth, static_cast<UINT>(2 + 35));
    EXPECT_EQ(measure.itemHeight, plain.itemHeight);

    skin->SetActive(false);
    ASSERT_TRUE(win_testing::pumpUntil([&] { return changes == 1; }));
    EXPECT_FALSE(f->menu->OwnerDraw());
    EXPECT_FALSE(copy->OnDrawItem);
    EXPECT_TRUE(f->exit->OnDrawItem);
    EXPECT_EQ(GetMenu(f.window()), f->menu->Handle());
    EXPECT_FALSE(ownDrawn);
}

LRESULT CALLBACK plainMenuWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_COMMAND) SetPropW(window, L"LastCommand", reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(LOWORD(wParam))));
    return DefWindowProcW(window, msg, wParam, lParam);
}

TEST_F(MenuBarTest, APlainWindowsMenuIsSkinnedFromItsHandleAndItsCommandsReachIt)
{
    MenuForm f;  // the skin component and the test pictures
    ASSERT_NE(showSkinned(f.form.get()), nullptr);
    win_testing::WindowClass cls(L"SkinTestPlainMenuWindow", &plainMenuWindowProc);
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, 201, L"&Open\tCtrl+O");
    AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(file, MF_STRING | MF_CHECKED, 202, L"&Checked");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&File");
    AppendMenuW(bar, MF_STRING, 203, L"&Go");
    win_testing::Window window(CreateWindowExW(0, cls.name(), L"Plain window with a menu", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                               150, 150, 360, 240, nullptr, bar, GetModuleHandleW(nullptr), nullptr));
    SetForegroundWindow(window.get());
    TVerOruzForm* object = waitSkinned(window.get());
    ASSERT_NE(object, nullptr);
    ASSERT_NE(object->MenuBar, nullptr);
    EXPECT_EQ(GetMenu(window.get()), nullptr);
    ASSERT_EQ(object->MenuBar->MenuButtons.size(), 2u);
    EXPECT_EQ(object->MenuBar->Button(0)->Caption, L"&File");
    EXPECT_EQ(object->MenuBar->Button(0)->SubMenu, file);

    MenuPixels pixels;
    EXPECT_TRUE(runSteps([&] { clickScreen(toScreen(window.get(), centreOf(object->MenuBar->Button(0)->Rect))); },
                         {
                             {[&] { return shownMenu(menuWindow()) == file && highlighted(file) == 0; },
                              [&] {
                                  pixels = readMenu(menuWindow(), file);
                                  tap(VK_RETURN);
                              }},
                         }));
    EXPECT_EQ(pixels.selected, ref(kSelected));
    EXPECT_EQ(pixels.separator, ref(kSeparator));
    EXPECT_EQ(pixels.plain, ref(kMenuFace));
    EXPECT_TRUE(win_testing::pumpUntil([&] { return GetPropW(window.get(), L"LastCommand") != nullptr; }));
    EXPECT_EQ(reinterpret_cast<UINT_PTR>(GetPropW(window.get(), L"LastCommand")), 201u);

    // A command item gets its command and opens nothing.
    clickNonClient(window.get(), centreOf(object->MenuBar->Button(1)->Rect));
    EXPECT_TRUE(win_testing::pumpUntil([&] { return reinterpret_cast<UINT_PTR>(GetPropW(window.get(), L"LastCommand")) == 203; }));
    RemovePropW(window.get(), L"LastCommand");
}

}  // namespace
