// The main window as its stored layout makes it: texts, lists, places, the artwork under the
// hot spots; the conversion panel and the links to the home page, driven by clicks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_form.h"
#include "app/picker_form.h"
#include "app/size_form.h"
#include "app_driving.h"
#include "core/batch/presets.h"
#include "core/image/bmp.h"
#include "support/win_test_support.h"
#include "toolkit/application.h"
#include "toolkit/bitmap.h"
#include "toolkit/text.h"

using namespace app;
using namespace app_testing;
using namespace toolkit;
using win_testing::pumpUntilPainted;

namespace {

// Copies each entry of a string list into a vector in list order, so a whole list can be compared
// in one EXPECT_EQ and a mismatch prints both sides.
std::vector<std::string> lines(TStrings* strings)
{
    std::vector<std::string> out;
    for (int i = 0; i < strings->Count(); ++i) out.push_back(strings->Strings(i));
    return out;
}

// One expected placement, found by component name; the four numbers are compared with Left, Top,
// Width and Height.
struct Place {
    const char* name;
    int left, top, width, height;  // height -1: the control sizes itself
};

// Checks the position and size of each listed control; the control's name is streamed into every
// failure, so a wrong entry names itself.
void expectPlaces(TComponent* form, const std::vector<Place>& places)
{
    for (const Place& place : places) {
        // dynamic_cast turns an unknown name, or a component that is not a control, into null,
        // which the ASSERT below catches.
        auto* control = dynamic_cast<TControl*>(form->FindComponent(place.name));
        // A fatal failure returns from this helper only: the rest of this call's places go
        // unchecked, but the calling test carries on.
        ASSERT_NE(control, nullptr) << place.name;
        EXPECT_EQ(control->Left(), place.left) << place.name;
        EXPECT_EQ(control->Top(), place.top) << place.name;
        EXPECT_EQ(control->Width(), place.width) << place.name;
        // Only a height of zero or more is compared, so the combo boxes and edits in the tables
        // pass -1 and are held to position and width alone.
        if (place.height >= 0) {
            EXPECT_EQ(control->Height(), place.height) << place.name;
        }
    }
}

// The form is built but never shown, so every value checked here comes from the stored layout and
// the constructor, not from painting or input.
TEST(AppMainWindow, LayoutHoldsThePresetsTheTableAndEveryControlInItsPlace)
{
    TOwned<TfrmMain> form(new TfrmMain(nullptr));
    EXPECT_EQ(form->Caption(), L"Vellumo  图片批处理");
    EXPECT_EQ(form->ClientWidth(), 673);
    EXPECT_EQ(form->ClientHeight(), 480);
    EXPECT_EQ(form->BorderStyle(), bsSingle);
    // Only the system menu and minimise are allowed, with no maximise box.
    EXPECT_EQ(form->BorderIcons(), (TBorderIcons{biSystemMenu, biMinimize}));
    EXPECT_EQ(form->Position(), poScreenCenter);
    EXPECT_EQ(form->Font()->Name(), "MS Sans Serif");

    std::vector<std::string> labels, pixels;
    // Both combo boxes are filled from the same preset table, labels in cmbSize and pixel sizes in
    // cmb2, index for index; the keyboard test below relies on this pairing.
    for (const core::SizePreset& preset : core::kSizePresets) {
        labels.emplace_back(preset.label);
        pixels.emplace_back(preset.pixels);
    }
    EXPECT_EQ(lines(form->cmbSize->Items()), labels);
    EXPECT_EQ(lines(form->cmb2->Items()), pixels);
    // Neither combo box starts with a choice, so the first down arrow later lands on entry 0.
    EXPECT_EQ(form->cmbSize->ItemIndex(), -1);
    EXPECT_EQ(form->cmb2->ItemIndex(), -1);
    // The conversion table is copied into strings so it compares directly with the memo's lines.
    std::vector<std::string> table(core::kConversionTableLines.begin(), core::kConversionTableLines.end());
    EXPECT_EQ(lines(form->Memo1->Lines()), table);

    EXPECT_EQ(form->Label5->Caption(), L"单位（寸、厘米）与像素转换说明");
    EXPECT_EQ(form->Label5->Font()->Color(), static_cast<TColor>(RGB(0, 64, 128)));
    EXPECT_EQ(form->Label6->Caption(), L"V4.0  ");
    EXPECT_EQ(form->r1->Caption(), L"自动");
    EXPECT_EQ(form->r2->Caption(), L"JPG格式");
    EXPECT_EQ(form->r3->Caption(), L"BMP格式");
    EXPECT_TRUE(form->r1->Checked());
    EXPECT_EQ(form->btnClose->Caption(), L"关闭");
    EXPECT_EQ(form->pnlIntroduce->Color(), static_cast<TColor>(RGB(208, 208, 255)));
    // The hot spots are captionless, transparent labels with the hand cursor, so the artwork
    // beneath them shows through while they still take clicks.
    for (TLabel* hotSpot : {form->Label1, form->Label2, form->Label3, form->Label4}) {
        EXPECT_TRUE(hotSpot->Caption().empty());
        EXPECT_TRUE(hotSpot->Transparent());
        EXPECT_EQ(hotSpot->Cursor(), crHandPoint);
    }
    std::wstring hint = std::wstring(L"保护您的图片请登录：") + kHomePage;
    EXPECT_EQ(form->Image3->Hint(), hint);
    EXPECT_EQ(form->Image4->Hint(), hint);
    EXPECT_FALSE(form->Timer1->Enabled());
    EXPECT_EQ(form->Timer1->Interval(), 400u);
    EXPECT_EQ(form->ProgressBar1->Step(), 1);
    // These controls start hidden; each name is streamed so a failure says which one was visible.
    for (TControl* hidden : std::initializer_list<TControl*>{form->cmb2, form->ProgressBar1, form->fList, form->Image2,
                                                             form->pnlIntroduce})
        EXPECT_FALSE(hidden->Visible()) << hidden->Name();
    EXPECT_TRUE(form->fList->MultiSelect());
    EXPECT_TRUE(form->Image2->AutoSize());

    // Client coordinates. pnlIntroduce starts at a negative left, and the click test below finds
    // it at (167, 63) once it is opened.
    expectPlaces(form.get(), {
        {"Image1", 0, 0, 674, 480},      {"Label1", 404, 186, 70, 20},     {"Label2", 404, 222, 70, 20},
        {"Label3", 405, 269, 70, 20},    {"Label4", 405, 323, 70, 34},     {"Label5", 125, 435, 204, 15},
        {"Label6", 352, 99, 49, 13},     {"Image3", 478, 178, 193, 294},   {"Image4", 16, 24, 273, 65},
        {"Image5", 352, 376, 129, 97},   {"txtPath1", 153, 186, 224, 19},  {"txtPath2", 153, 223, 224, 19},
        {"cmbSize", 155, 269, 225, -1},  {"cmb2", 500, 80, 145, -1},       {"r1", 156, 332, 73, 17},
        {"r2", 230, 332, 73, 17},        {"r3", 304, 332, 73, 17},         {"ProgressBar1", 127, 402, 327, 16},
        {"pnlIntroduce", -81, 375, 363, 338}, {"Memo1", 7, 6, 349, 302},   {"btnClose", 280, 311, 75, 23},
    });
    // Only Left is checked for these two hidden controls, which sit beyond the 673-pixel client
    // width at 840 and 731.
    EXPECT_EQ(form->fList->Left(), 840);
    EXPECT_EQ(form->Image2->Left(), 731);
}

// Builds both dialogs without showing them and checks their texts, links, starting state and
// placements.
TEST(AppMainWindow, DialogLayoutsHoldTheirTextsAndPlaces)
{
    TOwned<TForm3> picker(new TForm3(nullptr));
    EXPECT_EQ(picker->Caption(), L"选择目录");
    EXPECT_EQ(picker->ClientWidth(), 505);
    EXPECT_EQ(picker->ClientHeight(), 312);
    EXPECT_EQ(picker->BorderStyle(), bsDialog);
    EXPECT_EQ(picker->Font()->Charset(), GB2312_CHARSET);
    EXPECT_EQ(picker->Font()->Height(), -13);
    EXPECT_EQ(picker->Label1->Caption(), L"已选择的文件（按 CTRL 键多选）");
    EXPECT_EQ(picker->chkSel->Caption(), L"全选");
    EXPECT_EQ(picker->Button1->Caption(), L"确定");
    EXPECT_EQ(picker->Button2->Caption(), L"取消");
    EXPECT_EQ(picker->FileListBox1->Mask(), L"*.jpg;*.bmp");
    EXPECT_TRUE(picker->FileListBox1->MultiSelect());
    // The drive combo points at the directory list, and the directory list points at the file
    // list; the picker tests rely on this when they set the directory and then read the file list.
    EXPECT_EQ(picker->DriveComboBox1->DirList(), picker->DirectoryListBox1);
    EXPECT_EQ(picker->DirectoryListBox1->FileList(), picker->FileListBox1);
    // A fresh picker has mode 0, requires no files and holds no result; a click on a hot spot
    // changes these, as the picker tests show.
    EXPECT_EQ(picker->PickMode, 0);
    EXPECT_FALSE(picker->FilesRequired);
    EXPECT_TRUE(picker->SelectedPath.empty());
    EXPECT_TRUE(picker->SelectedNames.empty());
    expectPlaces(picker.get(), {
        {"DriveComboBox1", 16, 16, 217, -1}, {"DirectoryListBox1", 16, 40, 217, 234},
        {"FileListBox1", 256, 40, 233, 234}, {"Label1", 256, 21, 209, 13},
        {"lblPath2", 16, 284, 217, 15},      {"chkSel", 256, 282, 57, 17},
        {"Button1", 336, 280, 75, 25},       {"Button2", 416, 280, 75, 25},
    });

    TOwned<TfrmSize> size(new TfrmSize(nullptr));
    EXPECT_EQ(size->Caption(), L"自定义尺寸");
    // This dialog is checked by its outer Width and Height, while the other two forms are checked
    // by their client sizes.
    EXPECT_EQ(size->Width(), 337);
    EXPECT_EQ(size->Height(), 169);
    EXPECT_EQ(size->BorderStyle(), bsSizeable);
    EXPECT_EQ(size->BorderIcons(), TBorderIcons{biSystemMenu});
    EXPECT_EQ(size->Label3->Caption(), L"请输入目标图片的尺寸：    ");
    EXPECT_EQ(size->Label1->Caption(), L"图片宽：   ");
    EXPECT_EQ(size->Label2->Caption(), L"图片高：      ");
    EXPECT_EQ(size->edtWidth->Text(), L"100");
    EXPECT_EQ(size->edtHeight->Text(), L"100");
    EXPECT_EQ(size->UpDown1->Associate(), size->edtWidth);
    EXPECT_EQ(size->UpDown2->Associate(), size->edtHeight);
    // The width arrows stop at 1 and the height arrows at 0; the size tests arrow the height down
    // to 0 and expect it to stop there.
    EXPECT_EQ(size->UpDown1->Min(), 1);
    EXPECT_EQ(size->UpDown2->Min(), 0);
    EXPECT_EQ(size->UpDown1->Max(), 10000);
    EXPECT_EQ(size->UpDown2->Position(), 100);
    EXPECT_TRUE(size->SizeText.empty());
    expectPlaces(size.get(), {
        {"Label3", 32, 8, 185, 14},   {"Label1", 75, 41, 63, 13},   {"Label2", 75, 72, 66, 13},
        {"edtWidth", 137, 38, 94, -1}, {"edtHeight", 137, 70, 94, -1}, {"UpDown1", 231, 38, 15, 21},
        {"UpDown2", 231, 70, 15, 21}, {"Button1", 90, 104, 75, 25}, {"Button2", 171, 104, 75, 25},
    });
}

// Looks for each resource in the running executable, since GetModuleHandleW(nullptr) returns the
// module of the current process.
TEST(AppMainWindow, ProgramCarriesTheResourcesTheSkinEngineAndTheSystemLookFor)
{
    HMODULE self = GetModuleHandleW(nullptr);
    for (const wchar_t* name : {L"TRACK", L"TRACKVERT", L"DURUDUREROR"})
        EXPECT_NE(FindResourceW(self, name, MAKEINTRESOURCEW(2)), nullptr) << toUtf8(name);  // RT_BITMAP
    for (const wchar_t* name : {L"TFRMMAIN", L"TFORM3", L"TFRMSIZE"})
        EXPECT_NE(FindResourceW(self, name, MAKEINTRESOURCEW(10)), nullptr) << toUtf8(name);  // RT_RCDATA
    EXPECT_NE(FindResourceW(self, L"MAINICON", MAKEINTRESOURCEW(14)), nullptr);                // RT_GROUP_ICON
    EXPECT_NE(FindResourceW(self, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)), nullptr);        // RT_MANIFEST
    // Loading TRACK shows that the bitmap decodes and not only that it exists; it comes out 16 by
    // 4 pixels.
    TBitmap track;
    track.LoadFromResourceName(self, L"TRACK");
    EXPECT_EQ(track.Width(), 16);
    EXPECT_EQ(track.Height(), 4);
}

// Shows the main form and replaces OpenAddress with a recorder, so each address a click hands over
// is collected in opened instead of acted on.
class AppMainWindowShown : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.reset(new TfrmMain(nullptr));
        form->OpenAddress = [this](const std::wstring& address) { opened.push_back(address); };
        form->Show();
        // The test stops here if the window never paints, because the pixel and click tests need a
        // drawn window.
        ASSERT_TRUE(pumpUntilPainted(form->Handle()));
    }

    TOwned<TfrmMain> form;
    std::vector<std::wstring> opened;
};

// Captures the painted client area and compares it with the background bitmap at chosen points; a
// control or hot spot painting over the artwork would change those pixels.
TEST_F(AppMainWindowShown, ArtworkShowsThroughTheHotSpotsExactlyAsDrawn)
{
    core::Bitmap art = core::readBmpFile(APP_RES_DIR "/main_background.bmp");
    core::Bitmap shot = win_testing::captureClient(form->Handle());
    // Points on the drawn buttons under the four hot spots, on the header and on the footer,
    // away from every windowed control and from the label texts.
    const POINT points[] = {{410, 190}, {439, 196}, {470, 240}, {440, 275}, {412, 330},
                            {460, 350}, {30, 140},  {300, 110}, {20, 470},  {130, 405}};
    // Each point is compared on its own, and a failure reports its coordinates.
    for (POINT p : points)
        EXPECT_TRUE(win_testing::pixelIs(shot, p.x, p.y, win_testing::colourAt(art, p.x, p.y)))
            << "at " << p.x << ", " << p.y;
}

// Clicking Label5 shows the conversion panel at (167, 63) and btnClose hides it again; then each
// of the three pictures hands the home page to OpenAddress once.
TEST_F(AppMainWindowShown, ConversionPanelOpensAndClosesAndPicturesOpenTheHomePage)
{
    clickControl(form->Label5);
    EXPECT_TRUE(form->pnlIntroduce->Visible());
    EXPECT_EQ(form->pnlIntroduce->Left(), 167);
    EXPECT_EQ(form->pnlIntroduce->Top(), 63);
    // Memo1 is checked through the window system, so a visible panel whose memo window stayed
    // hidden would fail here.
    EXPECT_TRUE(IsWindowVisible(form->Memo1->Handle()));
    clickButton(form->btnClose);
    EXPECT_FALSE(form->pnlIntroduce->Visible());

    clickControl(form->Image3);
    clickControl(form->Image4);
    clickControl(form->Image5);
    // Three recorded addresses in click order, each the home page.
    EXPECT_EQ(opened, (std::vector<std::wstring>(3, kHomePage)));
}

TEST_F(AppMainWindowShown, ChoosingAPresetMakesItsPixelSizeCurrent)
{
    // The keyboard in the closed list: each arrow key chooses the next entry and says so.
    form->cmbSize->SetFocus();
    for (int expected : {0, 1, 2}) {
        // SendMessageW is handled before it returns, so both combo boxes can be read right after
        // the key pair without pumping messages.
        SendMessageW(form->cmbSize->Handle(), WM_KEYDOWN, VK_DOWN, 0);
        SendMessageW(form->cmbSize->Handle(), WM_KEYUP, VK_DOWN, 0);
        // Starting from -1, the arrows give 0, 1 and 2, and cmb2 follows each with the matching
        // preset's pixel text.
        EXPECT_EQ(form->cmbSize->ItemIndex(), expected);
        EXPECT_EQ(form->cmb2->ItemIndex(), expected);
        EXPECT_EQ(toUtf8(form->cmb2->Text()), core::kSizePresets[static_cast<std::size_t>(expected)].pixels);
    }
}

}  // namespace
