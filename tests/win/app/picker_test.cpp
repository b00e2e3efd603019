// The picker dialog as the main window uses it: source mode (nothing chosen, some chosen, select
// all and unselect, cancel) and output mode, each opened by a click on the hot spot; a long file
// list shows the skin's scroll bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_form.h"
#include "app/picker_form.h"
#include "app_driving.h"
#include "picture_folder.h"
#include "skinengine/skin_messages.h"
#include "support/win_test_support.h"
#include "toolkit/text.h"

using namespace app;
using namespace app_testing;
using namespace toolkit;

namespace {

// Names of the selected entries in list order; the tests use it on the main form's hidden list to
// see which files a pick chose.
std::vector<std::string> selectedNames(TCustomListBox* list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list->Items()->Count(); ++i)
        if (list->Selected(i)) names.push_back(list->Items()->Strings(i));
    return names;
}

std::vector<std::string> allNames(TCustomListBox* list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list->Items()->Count(); ++i) names.push_back(list->Items()->Strings(i));
    return names;
}

// Index of the entry with exactly this name; a missing name records a failure and returns 0, so
// the test goes on with the first entry.
int indexOf(TCustomListBox* list, const std::string& name)
{
    for (int i = 0; i < list->Items()->Count(); ++i)
        if (list->Items()->Strings(i) == name) return i;
    ADD_FAILURE() << name << " is not listed";
    return 0;
}

// Each test gets a folder with three small pictures and one text file, plus a shown main form; the
// text file shows which lists filter by the picker's mask.
class AppPicker : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.addPicture("a.jpg", 8, 8);
        folder.addPicture("b.jpg", 8, 8);
        folder.addPicture("c.bmp", 8, 8);
        folder.addFile("notes.txt", {'n', 'o'});
        form.reset(new TfrmMain(nullptr));
        form->Show();
        ASSERT_TRUE(win_testing::pumpUntilPainted(form->Handle()));
    }

    // Opens the picker with a click on `hotSpot`, points it at the folder and hands it on.
    void pick(TLabel* hotSpot, const std::function<void(TForm3*)>& act)
    {
        // The handler is registered before the click, and the pending check after it fails if no
        // picker was shown; it captures by reference, which holds because it runs within this
        // call.
        watcher.OnForm(L"TForm3", [&](TCustomForm* shown) {
            auto* dialog = static_cast<TForm3*>(shown);
            // Sets the dialog's directory before the case acts, so every case sees the test
            // folder, whatever folder the dialog opened on.
            dialog->DirectoryListBox1->SetDirectory(folder.wide());
            act(dialog);
        });
        clickControl(hotSpot);
        EXPECT_EQ(watcher.pending(), 0u) << "the picker never showed";
    }

    PictureFolder folder;
    TOwned<TfrmMain> form;
    ModalWatcher watcher;
};

// A click on Label1 opens the picker in source mode, which refuses OK until a file is selected and
// hands the selection back to the main form.
TEST_F(AppPicker, SourceModeInsistsOnAFileThenSelectsTheChosenOnesInTheHiddenList)
{
    HWND dialogWindow = nullptr;
    pick(form->Label1, [&](TForm3* dialog) {
        dialogWindow = dialog->Handle();
        EXPECT_TRUE(dialog->FilesRequired);
        EXPECT_TRUE(dialog->chkSel->Visible());
        EXPECT_EQ(dialog->lblPath2->Caption(), folder.wide());
        // notes.txt is not listed here, because the dialog's file list uses the mask for .jpg and
        // .bmp.
        EXPECT_EQ(allNames(dialog->FileListBox1), (std::vector<std::string>{"a.jpg", "b.jpg", "c.bmp"}));

        // OK with nothing selected shows one message box and leaves the dialog open.
        clickButton(dialog->Button1);  // nothing selected yet
        EXPECT_EQ(watcher.boxes.size(), 1u);
        EXPECT_TRUE(IsWindowVisible(dialog->Handle())) << "the dialog stays open";

        ctrlClickItem(dialog->FileListBox1, indexOf(dialog->FileListBox1, "a.jpg"));
        ctrlClickItem(dialog->FileListBox1, indexOf(dialog->FileListBox1, "c.bmp"));
        clickButton(dialog->Button1);
        // The names are joined with commas and wrapped in them as well: selecting a.jpg and c.bmp
        // gives ",a.jpg,c.bmp,".
        EXPECT_EQ(dialog->SelectedNames, L",a.jpg,c.bmp,");
        EXPECT_EQ(dialog->SelectedPath, folder.wide());
    });
    ASSERT_EQ(watcher.boxes.size(), 1u);
    EXPECT_EQ(watcher.boxes[0].text, L" 您没有选择任何文件! ");
    EXPECT_EQ(watcher.boxes[0].caption, L"提示");
    // The box belongs to the dialog window, whose handle is kept because the dialog is freed once
    // the pick ends.
    EXPECT_EQ(watcher.boxes[0].owner, dialogWindow);

    EXPECT_EQ(form->txtPath1->Text(), folder.wide());
    // The hidden list holds every file of the folder; the chosen ones are selected.
    EXPECT_EQ(allNames(form->fList), (std::vector<std::string>{"a.jpg", "b.jpg", "c.bmp", "notes.txt"}));
    EXPECT_EQ(selectedNames(form->fList), (std::vector<std::string>{"a.jpg", "c.bmp"}));
    // FindComponent on the main form finds no Form3 once the dialog is gone.
    EXPECT_EQ(form->FindComponent("Form3"), nullptr) << "the dialog is freed after use";
}

// The first pick selects b.jpg. The second selects all, unselects all and then cancels, which
// clears the source path but keeps the hidden list.
TEST_F(AppPicker, SelectAllThenUnselectClearsEverythingAndCancelClearsTheSource)
{
    pick(form->Label1, [&](TForm3* dialog) {
        ctrlClickItem(dialog->FileListBox1, indexOf(dialog->FileListBox1, "b.jpg"));
        clickButton(dialog->Button1);
    });
    ASSERT_EQ(selectedNames(form->fList), std::vector<std::string>{"b.jpg"});

    pick(form->Label1, [&](TForm3* dialog) {
        ctrlClickItem(dialog->FileListBox1, indexOf(dialog->FileListBox1, "a.jpg"));
        clickButton(dialog->chkSel);
        // Select all covers the three listed files, including the one already chosen by hand.
        EXPECT_EQ(dialog->FileListBox1->SelCount(), 3);
        clickButton(dialog->chkSel);
        EXPECT_EQ(dialog->FileListBox1->SelCount(), 0) << "the entry chosen by hand is unselected too";
        clickButton(dialog->Button2);
    });
    EXPECT_TRUE(watcher.boxes.empty());
    EXPECT_TRUE(form->txtPath1->Text().empty());
    // The four names from the first pick remain in the hidden list.
    EXPECT_EQ(allNames(form->fList).size(), 4u) << "an empty source leaves the list where it was";
    EXPECT_TRUE(selectedNames(form->fList).empty());
}

// A click on Label2 opens output mode: PickMode 2, no select-all box, no required file, and OK
// with nothing selected takes the folder.
TEST_F(AppPicker, OutputModeShowsTheFilesOnlyAndTakesTheFolderWithoutAChoice)
{
    pick(form->Label2, [&](TForm3* dialog) {
        EXPECT_EQ(dialog->PickMode, 2);
        EXPECT_FALSE(dialog->FilesRequired);
        EXPECT_FALSE(dialog->chkSel->Visible());
        EXPECT_EQ(dialog->Label1->Caption(), kOutputModeLabel);
        // The three pictures are still listed, though none needs to be chosen.
        EXPECT_EQ(dialog->FileListBox1->Items()->Count(), 3);
        clickButton(dialog->Button1);
    });
    EXPECT_TRUE(watcher.boxes.empty());
    EXPECT_EQ(form->txtPath2->Text(), folder.wide());

    // The close box is a cancel: the fresh dialog's empty folder.
    pick(form->Label2, [&](TForm3* dialog) { SendMessageW(dialog->Handle(), WM_CLOSE, 0, 0); });
    EXPECT_TRUE(form->txtPath2->Text().empty());
}

// Picks the same folder twice, adding d.jpg in between; all four end up selected, so the main
// form's list is filled from the folder again on the second pick.
TEST_F(AppPicker, SameFolderChosenAgainListsFilesThatCameSince)
{
    pick(form->Label1, [&](TForm3* dialog) {
        clickButton(dialog->chkSel);
        clickButton(dialog->Button1);
    });
    folder.addPicture("d.jpg", 8, 8);
    pick(form->Label1, [&](TForm3* dialog) {
        clickButton(dialog->chkSel);
        clickButton(dialog->Button1);
    });
    EXPECT_EQ(selectedNames(form->fList), (std::vector<std::string>{"a.jpg", "b.jpg", "c.bmp", "d.jpg"}));
}

}  // namespace

// This test sits outside the anonymous namespace but uses the same fixture.
TEST_F(AppPicker, ALongFileListShowsTheSkinsScrollBarOverTheNativeOne)
{
    // Sixty more files, IMG_1000.JPG to IMG_1059.JPG, make the file list long enough to need a
    // vertical scroll bar.
    for (int i = 0; i < 60; ++i) folder.addFile("IMG_" + std::to_string(1000 + i) + ".JPG", {'x'});
    pick(form->Label1, [&](TForm3* dialog) {
        HWND list = dialog->FileListBox1->Handle();
        // The dialog is skinned once it is active; its lists then answer the engine's query.
        ASSERT_TRUE(win_testing::pumpUntil([&] { return SendMessageW(list, skinengine::WM_SKINQUERY, 0, 0) == 1; }));
        HWND overlay = nullptr;
        ASSERT_TRUE(win_testing::pumpUntil([&] {
            // The overlay is looked for as the window just before the list in z-order, with the
            // class name TWScrollbar, and it must be visible.
            overlay = GetWindow(list, GW_HWNDPREV);
            wchar_t name[32] = {};
            if (overlay) GetClassNameW(overlay, name, 32);
            return std::wstring(name) == L"TWScrollbar" && IsWindowVisible(overlay);
        }));
        SCROLLBARINFO bar{};
        bar.cbSize = sizeof bar;
        ASSERT_TRUE(GetScrollBarInfo(list, OBJID_VSCROLL, &bar));
        RECT placed{};
        GetWindowRect(overlay, &placed);
        // GetWindowRect and rcScrollBar are both in screen coordinates, so equal rectangles mean
        // the overlay covers the native bar exactly.
        EXPECT_TRUE(EqualRect(&placed, &bar.rcScrollBar));
        // Closing the dialog ends its modal loop, so the pick can return.
        SendMessageW(dialog->Handle(), WM_CLOSE, 0, 0);
    });
}
