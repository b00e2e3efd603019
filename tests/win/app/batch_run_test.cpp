// The batch run, started by a click on its hot spot after the source, the output folder and a
// size were chosen through the dialogs: converted files, the window during and after the run,
// the closing message, and the runs that meet bad input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_form.h"
#include "app/picker_form.h"
#include "app/size_form.h"
#include "app_driving.h"
#include "core/batch/picture_files.h"
#include "core/file_io.h"
#include "core/image/bitmap.h"
#include "picture_folder.h"
#include "support/win_test_support.h"
#include "toolkit/text.h"

using namespace app;
using namespace app_testing;
using namespace toolkit;

namespace {

// What the window looked like at a moment of the run.
struct WindowState {
    // There is one flag per hot spot, Label1 to Label4 in that order.
    bool hotSpotsEnabled[4];
    bool progressVisible;
    int progressPosition;
    int progressMax;
    bool timerOn;
};

// Members are destroyed in reverse order. The watcher's timer therefore stops before the form
// goes, and the form goes before the source folder is removed.
class AppBatchRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.reset(new TfrmMain(nullptr));
        form->Show();
        // An ASSERT in SetUp ends the test when the form never paints.
        ASSERT_TRUE(win_testing::pumpUntilPainted(form->Handle()));
        // Progress states are recorded at each step of the run. The message state is recorded when
        // a box appears, before the watcher presses its OK button.
        form->OnBatchProgress = [this](int) { during.push_back(state()); };
        watcher.OnBox = [this](HWND) { atMessage.push_back(state()); };
    }

    WindowState state()
    {
        // The progress bar's real window visibility is read here, while expectIdle also checks the
        // control's own Visible flag, so the two must agree.
        return {{form->Label1->Enabled(), form->Label2->Enabled(), form->Label3->Enabled(), form->Label4->Enabled()},
                IsWindowVisible(form->ProgressBar1->Handle()) != FALSE,
                form->ProgressBar1->Position(),
                form->ProgressBar1->Max(),
                form->Timer1->Enabled()};
    }

    void expectIdle()
    {
        WindowState now = state();
        for (bool enabled : now.hotSpotsEnabled) EXPECT_TRUE(enabled);
        EXPECT_FALSE(now.progressVisible);
        EXPECT_FALSE(form->ProgressBar1->Visible());
        EXPECT_EQ(now.progressPosition, 0);
        EXPECT_FALSE(now.timerOn);
    }

    // Source pictures chosen in the picker: everything it lists, or the named ones.
    void chooseSource(const std::vector<std::string>& names = {})
    {
        // The handler captures `names` by reference. This is sound only because the dialog opens
        // and the handler runs inside the clickControl below, before this function returns.
        watcher.OnForm(L"TForm3", [&](TCustomForm* shown) {
            auto* dialog = static_cast<TForm3*>(shown);
            dialog->DirectoryListBox1->SetDirectory(source.wide());
            // With no names, chkSel selects everything listed. Otherwise each named entry is
            // ctrl-clicked, and names the list lacks are passed over silently.
            if (names.empty()) clickButton(dialog->chkSel);
            TStrings* items = dialog->FileListBox1->Items();
            for (const std::string& name : names)
                for (int i = 0; i < items->Count(); ++i)
                    if (items->Strings(i) == name) ctrlClickItem(dialog->FileListBox1, i);
            clickButton(dialog->Button1);
        });
        // Label1 opens the picker. Its modal loop, and with it the handler, runs inside this
        // click.
        clickControl(form->Label1);
    }

    void chooseOutput(const PictureFolder& folder)
    {
        watcher.OnForm(L"TForm3", [&](TCustomForm* shown) {
            auto* dialog = static_cast<TForm3*>(shown);
            dialog->DirectoryListBox1->SetDirectory(folder.wide());
            clickButton(dialog->Button1);
        });
        // Label2 opens the same dialog class, which here picks the output folder.
        clickControl(form->Label2);
    }

    void chooseSize(const std::wstring& width, const std::wstring& height)
    {
        watcher.OnForm(L"TfrmSize", [&](TCustomForm* shown) {
            auto* dialog = static_cast<TfrmSize*>(shown);
            typeText(dialog->edtWidth, width);
            typeText(dialog->edtHeight, height);
            clickButton(dialog->Button1);
        });
        // Label3 opens the size dialog. The width and height go in as typed text, so bad text
        // reaches the run unchecked.
        clickControl(form->Label3);
    }

    PictureFolder source;
    TOwned<TfrmMain> form;
    ModalWatcher watcher;
    std::vector<WindowState> during;
    std::vector<WindowState> atMessage;
};

// Returns false when the data is shorter than the magic bytes.
bool startsWith(const std::vector<std::uint8_t>& bytes, std::initializer_list<std::uint8_t> magic)
{
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

TEST_F(AppBatchRun, ConvertsTheChosenPicturesAndNamesTheOnesThatFailed)
{
    source.addPicture("a.jpg", 64, 48);
    source.addPicture("B.bmp", 50, 40);
    source.addPicture("c.JPG", 30, 30);
    source.addPicture("gone.jpg", 16, 16);
    source.addFile("bad.jpg", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'});
    source.addFile("notes.txt", {'x'});
    PictureFolder output;

    chooseSource();
    chooseOutput(output);
    chooseSize(L"40", L"30");
    // With r2, every output is written as JPEG, even the one from B.bmp, as the expected names
    // below show.
    clickButton(form->r2);
    // gone.jpg stays selected in the form's list while its file no longer exists, so the run meets
    // it as a failure.
    std::filesystem::remove(source.path() / "gone.jpg");  // vanished after it was chosen
    // Zero pending handlers shows that every dialog appeared and was handled. An empty list of
    // boxes shows that nothing failed before the run.
    ASSERT_EQ(watcher.pending(), 0u);
    ASSERT_TRUE(watcher.boxes.empty());

    clickControl(form->Label4);

    ASSERT_EQ(watcher.boxes.size(), 1u);
    const MessageBoxSeen& box = watcher.boxes[0];
    EXPECT_EQ(box.caption, L"提示");
    EXPECT_EQ(box.owner, form->Handle());
    EXPECT_EQ(box.text.rfind(L"  图片已经转换完毕!  ", 0), 0u) << toUtf8(box.text);
    // Failed files are named in the closing message, and converted ones are not.
    EXPECT_NE(box.text.find(L"bad.jpg"), std::wstring::npos) << toUtf8(box.text);
    EXPECT_NE(box.text.find(L"gone.jpg"), std::wstring::npos) << toUtf8(box.text);
    EXPECT_EQ(box.text.find(L"a.jpg"), std::wstring::npos) << toUtf8(box.text);

    // The hidden list holds six files, five of them selected (notes.txt was not offered): the
    // bar moves five times, and its maximum counts all six.
    ASSERT_EQ(during.size(), 5u);
    for (const WindowState& s : during) {
        for (bool enabled : s.hotSpotsEnabled) EXPECT_FALSE(enabled);
        EXPECT_TRUE(s.progressVisible);
        EXPECT_TRUE(s.timerOn);
        EXPECT_EQ(s.progressMax, 6);
    }
    ASSERT_EQ(atMessage.size(), 1u);
    for (bool enabled : atMessage[0].hotSpotsEnabled) EXPECT_TRUE(enabled);
    // When the message appears, the bar stands at its maximum of six, even though only five steps
    // were reported.
    EXPECT_EQ(atMessage[0].progressPosition, 6);
    EXPECT_FALSE(atMessage[0].timerOn);
    expectIdle();

    // Output names get an upper-case first letter and the written type's lower-case extension, so
    // "c.JPG" becomes "C.jpg".
    EXPECT_EQ(output.names(), (std::vector<std::string>{"A.jpg", "B.jpg", "C.jpg"}));
    for (const std::string& name : output.names()) {
        std::vector<std::uint8_t> bytes = core::readFile(output.utf8(name));
        EXPECT_TRUE(startsWith(bytes, {0xFF, 0xD8, 0xFF})) << name << " is not a JPEG file";
        core::Bitmap picture;
        // LoadPicture reports the size as "width*height". Every output must match the chosen 40 by
        // 30.
        EXPECT_EQ(core::LoadPicture(output.utf8(name), picture), "40*30") << name;
    }
}

TEST_F(AppBatchRun, FormatButtonsDecideTheOutputTypes)
{
    source.addPicture("a.jpg", 20, 20);
    source.addPicture("b.bmp", 20, 20);
    chooseSource();
    chooseSize(L"12", L"9");
    struct Case {
        TRadioButton* button;
        std::vector<std::string> names;
    };
    // r1 keeps each source's own type, and r3 writes BMP for both.
    for (const Case& c : {Case{form->r1, {"A.jpg", "B.bmp"}}, Case{form->r3, {"A.bmp", "B.bmp"}}}) {
        PictureFolder output;
        // Each case gets a new, empty output folder, typed into the path edit instead of chosen in
        // the dialog.
        typeText(form->txtPath2, output.wide());  // the folder may be typed in, too
        clickButton(c.button);
        clickControl(form->Label4);
        EXPECT_EQ(output.names(), c.names) << toUtf8(c.button->Caption());
        for (const std::string& name : output.names()) {
            std::vector<std::uint8_t> bytes = core::readFile(output.utf8(name));
            bool bmp = name.ends_with(".bmp");
            EXPECT_TRUE(bmp ? startsWith(bytes, {'B', 'M'}) : startsWith(bytes, {0xFF, 0xD8})) << name;
        }
    }
    // Each of the two runs ends with a box. The second box holds only the closing line, since
    // nothing failed.
    ASSERT_EQ(watcher.boxes.size(), 2u);
    EXPECT_EQ(watcher.boxes[1].text, L"  图片已经转换完毕!  ");
}

TEST_F(AppBatchRun, SizeThatDoesNotConvertEndsTheRunWithTheErrorAndLeavesTheWindowReady)
{
    source.addPicture("a.jpg", 20, 20);
    source.addPicture("b.jpg", 20, 20);
    PictureFolder output;
    chooseSource();
    typeText(form->txtPath2, output.wide());
    // No size chosen: the size text is empty.
    clickControl(form->Label4);

    // The empty size text makes the first picture fail, and the run stops there.
    ASSERT_EQ(watcher.boxes.size(), 1u);
    EXPECT_EQ(watcher.boxes[0].caption, L"Vellumo");  // the application's error display
    // This is the text of the integer conversion of the empty width.
    EXPECT_EQ(watcher.boxes[0].text, L"'' is not a valid integer value");
    EXPECT_TRUE(during.empty()) << "the run ends at the first picture";
    ASSERT_EQ(atMessage.size(), 1u);
    for (bool enabled : atMessage[0].hotSpotsEnabled) EXPECT_TRUE(enabled);
    // The bar is already hidden and the hot spots enabled when the error box shows.
    EXPECT_FALSE(atMessage[0].progressVisible);
    expectIdle();
    EXPECT_TRUE(output.names().empty());
}

TEST_F(AppBatchRun, CancelledSourceConvertsNothingAndStillCloses)
{
    source.addPicture("a.jpg", 20, 20);
    PictureFolder output;
    chooseSource();
    // The picker is opened again and left with Button2. The earlier choice is not kept, since the
    // run below converts nothing.
    watcher.OnForm(L"TForm3", [](TCustomForm* shown) { clickButton(static_cast<TForm3*>(shown)->Button2); });
    clickControl(form->Label1);
    typeText(form->txtPath2, output.wide());
    chooseSize(L"10", L"10");
    clickControl(form->Label4);
    ASSERT_EQ(watcher.boxes.size(), 1u);
    // With nothing to convert, the run still ends with the plain closing message.
    EXPECT_EQ(watcher.boxes[0].text, L"  图片已经转换完毕!  ");
    EXPECT_TRUE(during.empty());
    EXPECT_TRUE(output.names().empty());
    expectIdle();
}

}  // namespace
