// Menus: a main menu read from a layout and shown as the form's menu bar, commands and
// shortcuts reaching the items, changes reaching the Win32 menu, and an owner-drawn popup menu
// whose measure and draw events paint the entries on screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control_testing.h"
#include "toolkit/menus.h"
#include "toolkit/text.h"
#include "toolkit/typinfo.h"

using namespace toolkit;
using namespace control_testing;

namespace {

// The form's Menu property names MainMenu1. File holds Open with a shortcut, a '-' separator and
// Exit. Help starts with no children.
constexpr char kMenuForm[] = R"(object Form1: TForm
  Left = 60
  Top = 60
  ClientWidth = 300
  ClientHeight = 120
  Menu = MainMenu1
  object MainMenu1: TMainMenu
    object File1: TMenuItem
      Caption = '&File'
      object Open1: TMenuItem
        Caption = '&Open'
        ShortCut = 16463
      end
      object N1: TMenuItem
        Caption = '-'
      end
      object Exit1: TMenuItem
        Caption = 'E&xit'
      end
    end
    object Help1: TMenuItem
      Caption = '&Help'
    end
  end
end
)";

// Reads an entry's caption by position into a zeroed 128-character buffer. If the call fails the
// result is an empty string, and longer text is cut to fit the buffer.
std::wstring entryText(HMENU menu, int position)
{
    wchar_t text[128] = {};
    GetMenuStringW(menu, static_cast<UINT>(position), text, 128, MF_BYPOSITION);
    return text;
}

// Asks only for type, state, id and sub-menu; the other fields stay zero. A failed call leaves the
// flags zero, so the flag checks read false.
MENUITEMINFOW entryInfo(HMENU menu, int position)
{
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU;
    GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info);
    return info;
}

// The layout's menu becomes the form's bar once the window exists. Commands and shortcuts reach
// the items, and property changes are written through to the Win32 menu handles.
TEST(ToolkitMainMenu, TheLayoutsMenuIsTheFormsMenuBarAndCommandsReachItsItems)
{
    LayoutForm form(kMenuForm);
    auto* menu = form.find<TMainMenu>("MainMenu1");
    auto* file = form.find<TMenuItem>("File1");
    auto* open = form.find<TMenuItem>("Open1");
    auto* exit = form.find<TMenuItem>("Exit1");
    int opens = 0;
    open->OnClick = [&](TObject* sender) {
        EXPECT_EQ(sender, open);
        ++opens;
    };
    form.show();
    // GetMenu returns the bar attached to the form's window.
    HMENU bar = GetMenu(form->Handle());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar, menu->Handle());
    ASSERT_EQ(GetMenuItemCount(bar), 2);
    EXPECT_EQ(entryText(bar, 0), L"&File");
    EXPECT_EQ(entryInfo(bar, 0).hSubMenu, file->Handle());
    HMENU sub = file->Handle();
    ASSERT_EQ(GetMenuItemCount(sub), 3);
    // The Win32 caption has the shortcut text added after a tab.
    EXPECT_EQ(entryText(sub, 0), L"&Open\tCtrl+O");
    EXPECT_EQ(entryInfo(sub, 0).wID, open->Command());
    EXPECT_TRUE(entryInfo(sub, 1).fType & MFT_SEPARATOR);
    EXPECT_EQ(menu->FindItem(open->Command(), fkCommand), open);
    // fkHandle matches by menu handle: the File item's sub-menu handle, cast to UINT, finds File.
    EXPECT_EQ(menu->FindItem(static_cast<UINT>(reinterpret_cast<UINT_PTR>(sub)), fkHandle), file);
    EXPECT_EQ(GetPropValue(open, "Caption"), "&Open");

    // A menu command: the item's id in the low word and notification code 0.
    SendMessageW(form->Handle(), WM_COMMAND, MAKEWPARAM(open->Command(), 0), 0);
    EXPECT_EQ(opens, 1);
    // A match also runs the item's OnClick, which is why opens reaches 2. Without Ctrl nothing
    // matches and nothing runs.
    EXPECT_TRUE(menu->IsShortCut('O', TShiftState{ssCtrl}));
    EXPECT_FALSE(menu->IsShortCut('O', TShiftState{}));
    EXPECT_EQ(opens, 2);

    // Changes reach the Win32 menu.
    open->SetCaption(L"&Load");
    EXPECT_EQ(entryText(sub, 0), L"&Load\tCtrl+O");
    exit->SetEnabled(false);
    EXPECT_TRUE(entryInfo(sub, 2).fState & MFS_GRAYED);
    open->SetChecked(true);
    EXPECT_TRUE(entryInfo(sub, 0).fState & MFS_CHECKED);
    exit->SetVisible(false);
    // A hidden item leaves the Win32 menu entirely, so three entries become two.
    EXPECT_EQ(GetMenuItemCount(sub), 2);
    auto* added = new TMenuItem(form.get());
    added->SetCaption(L"&About");
    // Help had no children. Adding one gives its bar entry a sub-menu while the bar keeps the same
    // handle.
    form.find<TMenuItem>("Help1")->Add(added);
    EXPECT_NE(entryInfo(bar, 1).hSubMenu, nullptr) << "Help now opens a sub-menu";
    EXPECT_EQ(GetMenu(form->Handle()), bar);

    // The skin's hook: owner drawing switched on for every entry.
    menu->SetOwnerDraw(true);
    EXPECT_TRUE(entryInfo(sub, 0).fType & MFT_OWNERDRAW);
    EXPECT_TRUE(entryInfo(bar, 0).fType & MFT_OWNERDRAW);

    // The window going does not take the menu with it.
    form->DestroyHandle();
    EXPECT_TRUE(IsMenu(bar));
    form->HandleNeeded();
    EXPECT_EQ(GetMenu(form->Handle()), bar);
    // Freeing Help's only child takes its sub-menu away again.
    added->Free();
    EXPECT_EQ(entryInfo(bar, 1).hSubMenu, nullptr);
}

// Each case must convert to text and parse back to the same value.
TEST(ToolkitMenus, ShortCutsAsText)
{
    struct Case {
        TShortCut shortCut;
        const wchar_t* text;
    } cases[] = {
        {scCtrl | 'O', L"Ctrl+O"},
        {scAlt | VK_F4, L"Alt+F4"},
        {scShift | scCtrl | VK_DELETE, L"Shift+Ctrl+Del"},
        {VK_F12, L"F12"},
        {'5', L"5"},
        {scNone, L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShortCutToText(c.shortCut), c.text);
        EXPECT_EQ(TextToShortCut(c.text), c.shortCut) << toUtf8(c.text);
    }
    // Parsing accepts lower-case names.
    EXPECT_EQ(TextToShortCut(L"ctrl+o"), scCtrl | 'O');
    // A modifier with no key parses as scNone.
    EXPECT_EQ(TextToShortCut(L"Ctrl+"), scNone);
    // ShortCut builds the same value as OR-ing the sc flags with the key.
    EXPECT_EQ(ShortCut('S', TShiftState{ssCtrl, ssShift}), scCtrl | scShift | 'S');
}

// What the timer inside the popup's loop saw before it closed the menu.
struct PopupWatch {
    // Number of timer calls so far; past 60 the callback closes the menu whatever it saw.
    int ticks = 0;
    // Set once a capture of the open popup holds more than 100 pure red pixels.
    bool sawRed = false;
    // The id SetTimer returned, used to kill the timer after Popup returns.
    UINT_PTR timer = 0;
};
// A thread timer with no window carries no user data, so the callback finds its state here. It is
// set only while Popup runs.
PopupWatch* g_watch = nullptr;

// Runs every 50 ms while Popup's menu loop is open. It checks the popup's pixels for the red fill
// of the draw event, then ends the menu so Popup returns.
void CALLBACK watchPopup(HWND, UINT, UINT_PTR, DWORD)
{
    PopupWatch& watch = *g_watch;
    ++watch.ticks;
    // Finds the popup menu window by its system class name.
    HWND popup = FindWindowW(L"#32768", nullptr);
    if (popup && IsWindowVisible(popup)) {
        core::Bitmap shot = win_testing::captureClient(popup);
        RECT all{0, 0, shot.width(), shot.height()};
        watch.sawRed = countColour(shot, all, RGB(255, 0, 0)) > 100;
    }
    // Closed once the entries are on screen, or after a few seconds whatever happened.
    if (watch.sawRed || watch.ticks > 60) EndMenu();
}

// The popup's OnPopup fires once. Its entries, including the separator, are sized and painted by
// their own events. A command for an entry posted to the popup list window reaches that entry's
// OnClick.
TEST(ToolkitPopupMenu, OwnerDrawnEntriesAreMeasuredAndDrawnByTheirEvents)
{
    LayoutForm form(R"(object Form1: TForm
  Left = 60
  Top = 60
  ClientWidth = 200
  ClientHeight = 100
  object PopupMenu1: TPopupMenu
    OwnerDraw = True
    object One1: TMenuItem
      Caption = 'One'
    end
    object N1: TMenuItem
      Caption = '-'
    end
    object Two1: TMenuItem
      Caption = 'Two'
    end
  end
end
)");
    auto* popup = form.find<TPopupMenu>("PopupMenu1");
    std::vector<std::string> measured;
    std::vector<std::string> drawn;
    int clicks = 0;
    for (const char* name : {"One1", "N1", "Two1"}) {
        auto* item = form.find<TMenuItem>(name);
        // Every entry reports a width of 120. The separator is 6 high and the others 24.
        item->OnMeasureItem = [&measured, item](TObject*, TCanvas*, int& width, int& height) {
            measured.push_back(toUtf8(item->Caption()));
            width = 120;
            height = item->IsLine() ? 6 : 24;
        };
        // Text entries are filled red and the separator black. The red is what the timer looks for
        // on screen.
        item->OnAdvancedDrawItem = [&drawn, item](TObject*, TCanvas* canvas, const RECT& rect, TOwnerDrawState) {
            drawn.push_back(toUtf8(item->Caption()));
            canvas->Brush()->SetColor(item->IsLine() ? clBlack : clRed);
            canvas->FillRect(rect);
        };
    }
    form.find<TMenuItem>("Two1")->OnClick = [&](TObject*) { ++clicks; };
    int popups = 0;
    popup->OnPopup = [&](TObject*) { ++popups; };
    form.show();

    PopupWatch watch;
    g_watch = &watch;
    // With a null window, SetTimer makes a new timer and returns its id.
    watch.timer = SetTimer(nullptr, 0, 50, &watchPopup);
    RECT bounds{};
    GetWindowRect(form->Handle(), &bounds);
    // Blocks until the timer calls EndMenu. The point is in screen coordinates, 20 and 40 pixels
    // into the form's window.
    popup->Popup(bounds.left + 20, bounds.top + 40);
    KillTimer(nullptr, watch.timer);
    g_watch = nullptr;

    EXPECT_EQ(popups, 1);
    // PopupPoint keeps the screen position the popup was opened at.
    EXPECT_EQ(popup->PopupPoint().x, bounds.left + 20);
    EXPECT_NE(std::find(measured.begin(), measured.end(), "One"), measured.end());
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "Two"), drawn.end());
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "-"), drawn.end()) << "separators are owner-drawn too";
    EXPECT_TRUE(watch.sawRed) << "the entries were painted by the draw event";

    // A chosen entry's command comes back through the popup list window.
    PostMessageW(TPopupMenu::PopupListWindow(), WM_COMMAND, form.find<TMenuItem>("Two1")->Command(), 0);
    // The command is only posted, so messages are pumped until OnClick has run.
    win_testing::pumpUntil([&] { return clicks == 1; });
    EXPECT_EQ(clicks, 1);
}

// MeasureItem works out a default size from the caption, the shortcut text and the canvas font. An
// OnMeasureItem handler receives that size and may change it. Items work without any window, on a
// screen canvas.
TEST(ToolkitMenus, DefaultMeasureAndTheSkinsWrapAroundIt)
{
    // Items with no owner are freed by their TOwned holders.
    TOwned<TPopupMenu> popup(new TPopupMenu(nullptr));
    TOwned<TMenuItem> line(new TMenuItem(nullptr));
    TOwned<TMenuItem> text(new TMenuItem(nullptr));
    line->SetCaption(L"-");
    text->SetCaption(L"Some entry");
    text->SetShortCut(scCtrl | 'S');
    popup->Items()->Add(line.get());
    popup->Items()->Add(text.get());
    TCanvas canvas;
    HDC screen = GetDC(nullptr);
    canvas.SetHandle(screen);
    // The canvas uses the screen DC and the menu font, so the text widths below match those used
    // in measuring.
    canvas.SetFont(Screen->MenuFont());
    int width = 0;
    int height = 0;
    text->MeasureItem(&canvas, width, height);
    // Room for the caption and the shortcut text, plus some spacing.
    EXPECT_GT(width, canvas.TextWidth(L"Some entry") + canvas.TextWidth(L"Ctrl+S"));
    EXPECT_GE(height, canvas.TextHeight(L"Some entry"));
    int lineWidth = 0;
    int lineHeight = 0;
    line->MeasureItem(&canvas, lineWidth, lineHeight);
    // A separator measures lower than a text entry.
    EXPECT_LT(lineHeight, height);
    // A measure event adjusts the default size it is given.
    text->OnMeasureItem = [](TObject*, TCanvas*, int& w, int& h) {
        w += 10;
        h += 4;
    };
    int adjustedWidth = 0;
    int adjustedHeight = 0;
    // Both start at zero, but the handler gets the default size and adds to it: width + 10 and
    // height + 4.
    text->MeasureItem(&canvas, adjustedWidth, adjustedHeight);
    EXPECT_EQ(adjustedWidth, width + 10);
    EXPECT_EQ(adjustedHeight, height + 4);
    // Detaches the canvas before the DC is released.
    canvas.SetHandle(nullptr);
    ReleaseDC(nullptr, screen);
    // Items freed before their menu leave it.
    text.reset();
    // Line stays in the menu while text's removal takes it out, leaving one entry.
    EXPECT_EQ(popup->Items()->Count(), 1);
}

}  // namespace
