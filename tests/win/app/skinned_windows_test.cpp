// The program's windows under the stored skin and under the second bundled skin: every combo
// box, edit and up-down of the main window, the size dialog and the picker is skinned once the
// window is, and combo frames and edit borders read back in the skin's own colours.
#include <gtest/gtest.h>

#include <string>

#include "app/main_form.h"
#include "app/picker_form.h"
#include "app/size_form.h"
#include "app/skin_option.h"
#include "skinengine/skin_messages.h"
#include "support/win_test_support.h"
#include "toolkit/graphics.h"
#include "toolkit/text.h"

namespace {

using namespace app;
using namespace toolkit;
using win_testing::captureWindow;
using win_testing::pixelIs;

bool skinned(TWinControl* control) { return SendMessageW(control->Handle(), skinengine::WM_SKINQUERY, 0, 0) == 1; }

bool waitSkinned(std::initializer_list<TWinControl*> controls)
{
    return win_testing::pumpUntil([&] {
        for (TWinControl* control : controls)
            if (!skinned(control)) return false;
        return true;
    }, 5000);
}

class AppSkinnedWindows : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        main.reset(new TfrmMain(nullptr));
        if (*GetParam()) {
            ASSERT_EQ(UseSkinFile(main->SkinData1, toWide(std::string(SKINS_DIR "/") + GetParam())), L"");
        }
        main->Show();
        shadow = ColorToRGB(static_cast<TColor>(main->SkinData1->Colours[core::ColourSlot::ButtonShadow]));
    }
    // A bordered edit: the skin's shadow line outside, white inside.
    void expectEditBorder(TWinControl* edit)
    {
        win_testing::pumpUntilPainted(edit->Handle());
        core::Bitmap shot = captureWindow(edit->Handle());
        EXPECT_TRUE(pixelIs(shot, 0, shot.height() / 2, shadow)) << edit->Name();
        EXPECT_TRUE(pixelIs(shot, 1, shot.height() / 2, RGB(255, 255, 255))) << edit->Name();
    }
    // Both skins draw the flat combo box: a frame in the shadow colour around the control.
    void expectComboFrame(TWinControl* combo)
    {
        ASSERT_EQ(main->SkinData1->ComboButton->Style, 1);
        win_testing::pumpUntilPainted(combo->Handle());
        core::Bitmap shot = captureWindow(combo->Handle());
        EXPECT_TRUE(pixelIs(shot, 0, shot.height() / 2, shadow)) << combo->Name();
        EXPECT_TRUE(pixelIs(shot, shot.width() - 1, shot.height() / 2, shadow)) << combo->Name();
    }

    TOwned<TfrmMain> main;
    COLORREF shadow = 0;
};

TEST_P(AppSkinnedWindows, MainWindowSizeDialogAndPickerHaveTheirFieldsSkinned)
{
    // The main window's path edits have no border of their own (the artwork frames them): they
    // are skinned, and the skin leaves them as they are.
    ASSERT_TRUE(waitSkinned({main->txtPath1, main->txtPath2, main->cmbSize}));
    expectComboFrame(main->cmbSize);

    auto* size = new TfrmSize(main.get());
    size->Show();
    ASSERT_TRUE(waitSkinned({size->edtWidth, size->edtHeight, size->UpDown1, size->UpDown2}));
    expectEditBorder(size->edtWidth);
    expectEditBorder(size->edtHeight);
    size->Hide();

    auto* picker = new TForm3(main.get());
    picker->Show();
    ASSERT_TRUE(waitSkinned({picker->DriveComboBox1}));
    expectComboFrame(picker->DriveComboBox1);
    picker->Hide();
}

INSTANTIATE_TEST_SUITE_P(BothSkins, AppSkinnedWindows, ::testing::Values("", "vellumo_sand.skn"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(*info.param ? "Sand" : "Stored");
                         });

}  // namespace
