// Entry of the skin engine tests. With --show=MODE it shows skinned windows for a screen capture
// instead (scripts/screenshots.sh): active, inactive, maximised, systemmenu, menu (the test menu's
// first drop-down open, as a click on the bar opens it), messagebox or scrollbars; the windows
// stay for a few seconds (--seconds=N), then the program ends.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "skin_test_support.h"
#include "skinengine/skin_messages.h"
#include "skinengine/ver_oruz_menu.h"
#include "support/win_test_support.h"
#include "toolkit/application.h"
#include "toolkit/draw_grid.h"
#include "toolkit/edit.h"
#include "toolkit/list_box.h"

namespace {

// Waits by pumping messages until the given time has passed since the start. The pump's own limit
// is 100 ms longer, so the elapsed-time check, not the limit, ends the wait. Unsigned subtraction
// keeps the elapsed time right across a tick-counter wrap.
void pumpFor(DWORD milliseconds)
{
    DWORD start = GetTickCount();
    win_testing::pumpUntil([&] { return GetTickCount() - start >= milliseconds; }, milliseconds + 100);
}

// Opens a menu and keeps it open for the given time.
void showMenuFor(DWORD seconds, const std::function<void()>& open)
{
    // The deadline is fixed once, before the loop starts. The timer check refuses until it passes,
    // then calls EndMenu; that ends the menu's modal loop and lets `open` return. The outer limit
    // is two seconds longer, so the check always gets its turn before it.
    DWORD deadline = GetTickCount() + seconds * 1000;
    skintest::duringModalLoop(open,
                              [&] {
                                  if (GetTickCount() < deadline) return false;
                                  EndMenu();
                                  return true;
                              },
                              seconds * 1000 + 2000);
}

// Scrolled and unscrolled lists, a memo with both bars and a grid, for the "scrollbars" picture.
void addScrollingControls(toolkit::TForm* form)
{
    // Sets the parent before the bounds, so the control is placed on the form it now belongs to.
    auto place = [form](toolkit::TControl* control, int left, int top, int width, int height) {
        control->SetParent(form);
        control->SetBounds(left, top, width, height);
    };
    auto* longList = new toolkit::TListBox(form);
    place(longList, 10, 10, 130, 120);
    // Sixty names such as "IMG_1001.JPG" are far more than a 120-pixel list can show, so this list
    // gets a vertical bar.
    for (int i = 1; i <= 60; ++i) longList->Items()->Add("IMG_" + std::to_string(1000 + i) + ".JPG");
    auto* shortList = new toolkit::TListBox(form);
    place(shortList, 150, 10, 130, 120);
    // Two items fit, so this is the list without a bar.
    for (const char* name : {"flowers.bmp", "portrait.jpg"}) shortList->Items()->Add(name);
    auto* memo = new toolkit::TMemo(form);
    place(memo, 290, 10, 200, 120);
    // Both bars are on and wrapping is off, so the long lines below need the horizontal bar too.
    memo->SetScrollBars(toolkit::ssBoth);
    memo->SetWordWrap(false);
    std::wstring text;
    for (int i = 1; i <= 30; ++i)
        text += L"\u7b2c " + std::to_wstring(i) + L" \u884c: a line that is longer than the memo is wide\r\n";
    memo->SetText(text);
    auto* grid = new toolkit::TStringGrid(form);
    place(grid, 10, 140, 480, 110);
    grid->SetColCount(10);
    grid->SetRowCount(20);
    // Only column 0 of rows 1 to 19 gets a label, the row number.
    for (int row = 1; row < 20; ++row) grid->SetCells(0, row, std::to_wstring(row));
    // Scrolls the long list to item 20, so its thumb shows away from the top.
    longList->SetTopIndex(20);
}

// Returns 2 when the form cannot be skinned or the menu bar has no first button, and 0 otherwise.
// Modes that run a modal loop return right after it; the other modes fall through to a plain wait.
int showcase(const std::string& mode, DWORD seconds)
{
    using namespace skintest;
    using namespace skinengine;
    auto form = makeForm();
    std::unique_ptr<TestMenu> menu;
    // The menu is built before the form is shown, so it is already the form's Menu when the form
    // is skinned.
    if (mode == "menu") menu = std::make_unique<TestMenu>(form.get());
    form->SetCaption(L"Vellumo \u76ae\u80a4 skin test");
    form->SetBounds(60, 60, 420, 300);
    if (mode == "scrollbars") {
        // The larger form holds the scrolling controls, which reach x 490 and y 250.
        form->SetBounds(60, 60, 520, 320);
        addScrollingControls(form.get());
    }
    // The second form is made in every mode but shown only for "inactive". Showing it activates
    // it, which leaves the first form drawn as inactive.
    auto other = makePlainForm(540, 60, 360, 220);
    other->SetCaption(L"Another window");
    if (!showSkinned(form.get())) return 2;
    if (mode == "inactive") {
        if (!showSkinned(other.get())) return 2;
    } else if (mode == "maximised") {
        SendMessageW(form->Handle(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    } else if (mode == "systemmenu") {
        // SC_KEYMENU with a space opens the window's system menu, as Alt+Space does.
        showMenuFor(seconds, [&] { SendMessageW(form->Handle(), WM_SYSCOMMAND, SC_KEYMENU, ' '); });
        return 0;
    } else if (mode == "menu") {
        TVerOruzForm* object = skinObject(form->Handle());
        if (!object || !object->MenuBar || !object->MenuBar->Button(0)) return 2;
        const RECT& button = object->MenuBar->Button(0)->Rect;
        // The button's Rect is in window coordinates; screenParam turns its centre into the screen
        // point a real click would carry.
        POINT centre{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
        showMenuFor(seconds, [&] { SendMessageW(form->Handle(), WM_SKINOPENMENU, 0, screenParam(form->Handle(), centre)); });
        return 0;
    } else if (mode == "messagebox") {
        DWORD deadline = GetTickCount() + seconds * 1000;
        duringModalLoop([&] { MessageBoxW(form->Handle(), L"The batch run is complete.\n12 pictures were converted.",
                                          L"\u63d0\u793a", MB_OK | MB_ICONINFORMATION); },
                        [&] {
                            if (GetTickCount() < deadline) return false;
                            // After the deadline the message box, a window of the "#32770" class,
                            // is sent WM_CLOSE. Closing it ends MessageBoxW and so the modal loop.
                            if (HWND box = findThreadWindow(L"#32770")) PostMessageW(box, WM_CLOSE, 0, 0);
                            return true;
                        },
                        seconds * 1000 + 2000);
        return 0;
    }
    pumpFor(seconds * 1000);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // Initialisation and class registration come first because both the capture path and the tests
    // make forms from the stored layout.
    toolkit::Application->Initialize();
    toolkit::Application->SetTitle(L"Vellumo skin engine tests");
    skintest::RegisterTestClasses();
    std::string mode;
    DWORD seconds = 6;
    for (int i = 1; i < argc; ++i) {
        // Only the prefix is compared. "--show=" with nothing after it leaves the mode empty, so
        // the tests run. A --seconds value atoi cannot read becomes 0.
        if (std::strncmp(argv[i], "--show=", 7) == 0) mode = argv[i] + 7;
        if (std::strncmp(argv[i], "--seconds=", 10) == 0) seconds = static_cast<DWORD>(std::atoi(argv[i] + 10));
    }
    // A mode skips Google Test entirely, so its command-line flags are not read in that case.
    if (!mode.empty()) return showcase(mode, seconds);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
