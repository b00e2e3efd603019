// Combo boxes and list boxes with and without their windows: items and the current entry from
// a layout, choices made with real keys and clicks (CBN_SELCHANGE, LBN_SELCHANGE) reaching
// OnClick and OnChange, multi-selection with Ctrl and Shift clicks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control_testing.h"
#include "toolkit/combo_box.h"
#include "toolkit/exceptions.h"
#include "toolkit/list_box.h"
#include "toolkit/text.h"

using namespace toolkit;
using namespace control_testing;

namespace {

// Three combo boxes for the tests below. cmbSize is a list-only box with no ItemIndex set. cmb2 is
// hidden and gives ItemIndex before its items. Typed1 is an editable box whose Text matches none
// of its entries. Each test builds its own form from this text, so changes made in one test do not
// reach another.
constexpr char kCombos[] = R"(object Form1: TForm
  Left = 60
  Top = 60
  ClientWidth = 300
  ClientHeight = 120
  object cmbSize: TComboBox
    Left = 10
    Top = 10
    Width = 200
    Style = csDropDownList
    Items.Strings = (
      '1 inch'
      '2 inch'
      '5 inch')
  end
  object cmb2: TComboBox
    Left = 10
    Top = 40
    Width = 120
    Style = csDropDownList
    Visible = False
    ItemIndex = 2
    Items.Strings = (
      '94*132'
      '125*83'
      '1153*767 ')
  end
  object Typed1: TComboBox
    Left = 10
    Top = 70
    Width = 120
    Text = 'free text'
    Items.Strings = (
      'alpha'
      'beta')
  end
end
)";

// Keys sent to the window drive the choice. Each move fires OnClick and then OnChange, and both
// handlers already see the new ItemIndex and Text. The events vector records that order.
TEST(ToolkitComboBox, ChoosingWithTheKeyboardFiresOnClickThenOnChange)
{
    LayoutForm form(kCombos);
    auto* combo = form.find<TComboBox>("cmbSize");
    std::vector<std::string> events;
    combo->OnClick = [&](TObject*) { events.push_back("click " + std::to_string(combo->ItemIndex())); };
    combo->OnChange = [&](TObject*) { events.push_back("change " + toUtf8(combo->Text())); };
    form.show();
    EXPECT_EQ(combo->ItemIndex(), -1) << "no entry is current at start";
    EXPECT_EQ(combo->Text(), L"");

    // SendMessageW handles the key before it returns. The first VK_DOWN moves from -1 to entry 0
    // and the second to entry 1, which gives the four events checked below.
    SendMessageW(combo->Handle(), WM_KEYDOWN, VK_DOWN, 1);
    SendMessageW(combo->Handle(), WM_KEYDOWN, VK_DOWN, 1);
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(combo->Text(), L"2 inch");
    EXPECT_EQ(events, (std::vector<std::string>{"click 0", "change 1 inch", "click 1", "change 2 inch"}));

    // Set by the program: no events.
    events.clear();
    // Setting the index from code changes the window's current selection but adds nothing to
    // events.
    combo->SetItemIndex(2);
    EXPECT_EQ(SendMessageW(combo->Handle(), CB_GETCURSEL, 0, 0), 2);
    // The list holds three entries at this point, so 7 is out of range. The control answers with
    // no current entry rather than failing.
    combo->SetItemIndex(7);
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_TRUE(events.empty());

    // Items added later reach the window and can be chosen.
    combo->Items()->Add("640*480");
    // The window now holds four entries: the three from the layout plus the one just added.
    EXPECT_EQ(SendMessageW(combo->Handle(), CB_GETCOUNT, 0, 0), 4);
    // Count() - 1 is 3, the entry just added.
    combo->SetItemIndex(combo->Items()->Count() - 1);
    EXPECT_EQ(combo->Text(), L"640*480");
}

// A hidden combo box gets no window when the form is shown. Its items, index and text live in the
// control until SetVisible creates the window and hands them over.
TEST(ToolkitComboBox, AHiddenComboBoxWithoutWindowKeepsItemsIndexAndText)
{
    LayoutForm form(kCombos);
    auto* hidden = form.find<TComboBox>("cmb2");
    form.show();
    EXPECT_FALSE(hidden->HandleAllocated());
    // ItemIndex came before the items in the layout: applied once everything was read.
    EXPECT_EQ(hidden->ItemIndex(), 2);
    EXPECT_EQ(hidden->Text(), L"1153*767 ");
    hidden->SetItemIndex(0);
    EXPECT_EQ(hidden->Text(), L"94*132");
    // Inserting at 0 pushes the current entry "94*132" from index 0 to index 1.
    hidden->Items()->Insert(0, "first");
    EXPECT_EQ(hidden->ItemIndex(), 1) << "the current entry moves with the insertion";
    // The entry at 1 is the current one, so deleting it leaves no current entry.
    hidden->Items()->Delete(1);
    EXPECT_EQ(hidden->ItemIndex(), -1);
    hidden->SetText(L"125*83");  // a list-only combo box: the text chooses the entry
    // The list is now "first", "125*83", "1153*767 ", so the text picks index 1.
    EXPECT_EQ(hidden->ItemIndex(), 1);
    // Shown at last: the window starts with what the control kept.
    hidden->SetVisible(true);
    ASSERT_TRUE(hidden->HandleAllocated());
    // These are the three entries kept while the control had no window.
    EXPECT_EQ(SendMessageW(hidden->Handle(), CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageW(hidden->Handle(), CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(windowText(hidden->Handle()), L"125*83");
}

// An editable combo box keeps its typed text until an entry is chosen. CB_SETCURSEL sends no
// notification of its own, so the test sends the parent the CBN_SELCHANGE command the system would
// send.
TEST(ToolkitComboBox, AnEditComboKeepsTypedTextAndChoosingAnEntryReplacesIt)
{
    LayoutForm form(kCombos);
    auto* combo = form.find<TComboBox>("Typed1");
    int changes = 0;
    combo->OnChange = [&](TObject*) { ++changes; };
    form.show();
    EXPECT_EQ(combo->Text(), L"free text");
    EXPECT_EQ(combo->ItemIndex(), -1);
    SendMessageW(combo->Handle(), CB_SETCURSEL, 1, 0);
    // The notification goes to the form, with the control id in the low word and the code in the
    // high word; the form's handling has to pass it on to the combo's OnChange.
    SendMessageW(form->Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo->Handle()), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo->Handle()));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(combo->Text(), L"beta");
}

// Height reports only the edit field. Dropping the list down must not change it.
TEST(ToolkitComboBox, DropDownListShowsItsEntriesAndTheFieldStaysOneLineHigh)
{
    LayoutForm form(kCombos);
    auto* combo = form.find<TComboBox>("cmbSize");
    form.show();
    // With nothing dropped down, Height is one line of text plus the frame, hence the 10 to 40
    // range.
    int fieldHeight = combo->Height();
    EXPECT_GT(fieldHeight, 10);
    EXPECT_LT(fieldHeight, 40);
    combo->SetDroppedDown(true);
    // Lets the drop-down's messages run before its state and list window are read.
    win_testing::pumpPending();
    EXPECT_TRUE(combo->DroppedDown());
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    // GetComboBoxInfo gives the handle of the drop-down list window, which is separate from the
    // combo window.
    ASSERT_TRUE(GetComboBoxInfo(combo->Handle(), &info));
    RECT list{};
    GetWindowRect(info.hwndList, &list);
    // cmbSize has three entries, so the open list needs at least three item heights.
    EXPECT_GE(list.bottom - list.top, 3 * combo->ItemHeight()) << "room for the three entries";
    combo->SetDroppedDown(false);
    EXPECT_EQ(combo->Height(), fieldHeight);
}

// Multi1 is a visible multi-select list of five entries, 150 pixels high, which is more than five
// rows. Hidden1 is a hidden multi-select list of three entries that has no window until it is
// shown.
constexpr char kLists[] = R"(object Form1: TForm
  Left = 60
  Top = 60
  ClientWidth = 300
  ClientHeight = 200
  object Multi1: TListBox
    Left = 10
    Top = 10
    Width = 120
    Height = 150
    MultiSelect = True
    Items.Strings = (
      'a'
      'b'
      'c'
      'd'
      'e')
  end
  object Hidden1: TListBox
    Left = 140
    Top = 10
    Visible = False
    MultiSelect = True
    Items.Strings = (
      'x'
      'y'
      'z')
  end
end
)";

// Asks Selected for each index in turn and collects the selected ones in ascending order. It goes
// through the control, so it works with or without a window, and gives an empty vector for an
// empty list.
std::vector<int> selection(TListBox* list)
{
    std::vector<int> selected;
    for (int i = 0; i < list->Items()->Count(); ++i)
        if (list->Selected(i)) selected.push_back(i);
    return selected;
}

// Real mouse clicks with modifier flags build the selection. The anchor for Shift is the last item
// clicked.
TEST(ToolkitListBox, CtrlAndShiftClicksExtendTheSelection)
{
    LayoutForm form(kLists);
    auto* list = form.find<TListBox>("Multi1");
    int clicks = 0;
    list->OnClick = [&](TObject*) { ++clicks; };
    form.show();
    // Clicks 5 pixels in from the item's left edge, half way down it. keys carries MK_CONTROL or
    // MK_SHIFT as a mouse message would.
    auto clickItem = [&](int index, WPARAM keys) {
        RECT item = list->ItemRect(index);
        click(list->Handle(), item.left + 5, (item.top + item.bottom) / 2, keys);
    };
    // A plain click selects only item 1 and makes it the anchor.
    clickItem(1, 0);
    EXPECT_EQ(selection(list), (std::vector<int>{1}));
    // Ctrl adds item 3 and keeps item 1; item 3 becomes the anchor.
    clickItem(3, MK_CONTROL);
    EXPECT_EQ(selection(list), (std::vector<int>{1, 3}));
    // Shift selects from anchor 3 through 4 and drops item 1, which is outside that range.
    clickItem(4, MK_SHIFT);
    EXPECT_EQ(selection(list), (std::vector<int>{3, 4})) << "Shift selects from the anchor";
    clickItem(0, 0);
    EXPECT_EQ(selection(list), (std::vector<int>{0}));
    EXPECT_EQ(list->SelCount(), 1);
    // At least one OnClick per click, without requiring exactly one.
    EXPECT_GE(clicks, 4);
    // With true, only a point on an item gives its index.
    EXPECT_EQ(list->ItemAtPos(POINT{5, list->ItemRect(2).top + 1}, true), 2);
    int below = list->ClientRect().bottom - 2;
    // Two pixels above the bottom of a 150-pixel list lies below the fifth entry, where there is
    // no item.
    EXPECT_EQ(list->ItemAtPos(POINT{5, below}, true), -1);
    // With false, the same point gives the index one past the last entry: 5 for five entries.
    EXPECT_EQ(list->ItemAtPos(POINT{5, below}, false), 5);

    list->SelectAll();
    EXPECT_EQ(list->SelCount(), 5);
    list->SetSelected(2, false);
    EXPECT_EQ(selection(list), (std::vector<int>{0, 1, 3, 4}));
    // Valid indexes are 0 to 4, so 5 raises EStringListError.
    EXPECT_THROW(list->Selected(5), EStringListError);
}

// Without a window the control keeps its own selection and moves it with insertions. It hands the
// selection to the window when one is created and takes it back when the window is destroyed.
TEST(ToolkitListBox, SelectionWithoutAWindowIsKeptAndHandedToIt)
{
    LayoutForm form(kLists);
    auto* list = form.find<TListBox>("Hidden1");
    form.show();
    EXPECT_FALSE(list->HandleAllocated());
    list->SetSelected(0, true);
    list->SetSelected(2, true);
    EXPECT_EQ(selection(list), (std::vector<int>{0, 2}));
    EXPECT_EQ(list->SelCount(), 2);
    // Inserting at 1 moves the selected "z" from 2 to 3; index 0 stays where it is.
    list->Items()->Insert(1, "w");
    EXPECT_EQ(selection(list), (std::vector<int>{0, 3})) << "selection moves with the entries";
    list->SetVisible(true);
    ASSERT_TRUE(list->HandleAllocated());
    // The new window received both kept selections.
    EXPECT_EQ(SendMessageW(list->Handle(), LB_GETSELCOUNT, 0, 0), 2);
    EXPECT_EQ(selection(list), (std::vector<int>{0, 3}));
    list->SetVisible(false);
    list->DestroyHandle();  // and back: the window's selection is kept
    // After DestroyHandle, selecting 1 adds to the {0, 3} taken back from the window.
    list->SetSelected(1, true);
    EXPECT_EQ(selection(list), (std::vector<int>{0, 1, 3}));
    list->ClearSelection();
    EXPECT_EQ(list->SelCount(), 0);
}

// List and combo boxes keep clWindow and do not take the parent's colour. The lime is set only
// after both controls are on the form.
TEST(ToolkitListBox, ListAndComboBoxesKeepTheirWindowColourOnAColouredForm)
{
    LayoutForm form(kLists);
    // A combo box made in code, owned by the form and placed on it by SetParent.
    auto* combo = new TComboBox(form.get());
    combo->SetParent(form.get());
    form->SetColor(clLime);
    for (TControl* control : {static_cast<TControl*>(form.find<TListBox>("Multi1")), static_cast<TControl*>(combo)}) {
        EXPECT_EQ(control->Color(), clWindow) << control->ClassName();
        EXPECT_FALSE(control->ParentColor()) << control->ClassName();
    }
}

}  // namespace
