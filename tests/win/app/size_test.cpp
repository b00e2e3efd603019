// Custom sizes: the rule a size text must pass, and the size dialog opened by its hot spot,
// filled in with typing and arrow clicks.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/main_form.h"
#include "app/size_form.h"
#include "app/size_text.h"
#include "app_driving.h"
#include "support/win_test_support.h"
#include "toolkit/text.h"

using namespace app;
using namespace app_testing;
using namespace toolkit;

namespace {

// Maps texts to the three results. Without a star the result is None; each side must be a plain
// signed decimal that fits in 32 bits, with no spaces, separators, other symbols or full-width
// digits.
TEST(AppSizeText, OnlyStrictIntegersOnBothSidesOfTheFirstStarPass)
{
    struct Case {
        const wchar_t* text;
        CustomSize expected;
    };
    const Case cases[] = {
        {L"640*480", CustomSize::Valid},    {L"100*0", CustomSize::Valid},
        {L"+5*-7", CustomSize::Valid},      {L"2147483647*-2147483648", CustomSize::Valid},
        {L"640x480", CustomSize::None},     {L"", CustomSize::None},
        {L"a*480", CustomSize::Invalid},    {L"1,000*100", CustomSize::Invalid},
        {L" 640*480", CustomSize::Invalid}, {L"640*480 ", CustomSize::Invalid},
        {L"640*", CustomSize::Invalid},     {L"*480", CustomSize::Invalid},
        {L"640*480*2", CustomSize::Invalid}, {L"$10*5", CustomSize::Invalid},
        {L"2147483648*1", CustomSize::Invalid}, {L"-*1", CustomSize::Invalid},
        {L"１２*3", CustomSize::Invalid},  // full-width digits are not decimal digits here
    };
    for (const Case& c : cases) EXPECT_EQ(checkCustomSize(c.text), c.expected) << toUtf8(c.text);
}

// One dialog scenario. act runs while the size dialog is shown, added is the text expected as the
// twelfth entry of both lists, and error says whether an error box is expected.
struct DialogCase {
    const char* name;
    std::function<void(TfrmSize*)> act;
    const wchar_t* added;  // null: the lists stay as they were
    bool error;
};

// Lets gtest print a case by its name, since DialogCase holds a std::function it could not print
// otherwise.
void PrintTo(const DialogCase& c, std::ostream* out) { *out << c.name; }

class AppSizeDialog : public ::testing::TestWithParam<DialogCase> {};

TEST_P(AppSizeDialog, AddsValidSizesToBothListsAndRejectsTheRest)
{
    const DialogCase& c = GetParam();
    TOwned<TfrmMain> form(new TfrmMain(nullptr));
    form->Show();
    ASSERT_TRUE(win_testing::pumpUntilPainted(form->Handle()));
    ModalWatcher watcher;
    // The handler drives the dialog while it is shown, and the pending check after the click fails
    // if it never appeared.
    watcher.OnForm(L"TfrmSize", [&](TCustomForm* shown) { c.act(static_cast<TfrmSize*>(shown)); });
    clickControl(form->Label3);
    ASSERT_EQ(watcher.pending(), 0u);

    if (c.added) {
        // The 11 presets come first; a valid size is appended at index 11 and selected in both
        // lists, and cmb2 shows its text.
        ASSERT_EQ(form->cmbSize->Items()->Count(), 12);
        ASSERT_EQ(form->cmb2->Items()->Count(), 12);
        EXPECT_EQ(toWide(form->cmbSize->Items()->Strings(11)), c.added);
        EXPECT_EQ(toWide(form->cmb2->Items()->Strings(11)), c.added);
        EXPECT_EQ(form->cmbSize->ItemIndex(), 11);
        EXPECT_EQ(form->cmb2->ItemIndex(), 11);
        EXPECT_EQ(form->cmb2->Text(), c.added);
    } else {
        EXPECT_EQ(form->cmbSize->Items()->Count(), 11);
        EXPECT_EQ(form->cmb2->Items()->Count(), 11);
        EXPECT_EQ(form->cmbSize->ItemIndex(), -1);
        EXPECT_EQ(form->cmb2->ItemIndex(), -1);
    }
    // A rejected size shows one box, owned by the main window rather than by the dialog.
    if (c.error) {
        ASSERT_EQ(watcher.boxes.size(), 1u);
        EXPECT_EQ(watcher.boxes[0].text, L"定义尺寸有错！");
        EXPECT_EQ(watcher.boxes[0].caption, L"提示");
        EXPECT_EQ(watcher.boxes[0].owner, form->Handle());
    } else {
        EXPECT_TRUE(watcher.boxes.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AppSizeDialog,
    ::testing::Values(
        DialogCase{"Typed",
                   [](TfrmSize* d) {
                       typeText(d->edtWidth, L"640");
                       typeText(d->edtHeight, L"480");
                       clickButton(d->Button1);
                       EXPECT_EQ(d->SizeText, L"640*480");
                   },
                   L"640*480", false},
        DialogCase{"Defaults", [](TfrmSize* d) { clickButton(d->Button1); }, L"100*100", false},
        DialogCase{"Letters",
                   [](TfrmSize* d) {
                       typeText(d->edtWidth, L"a");
                       clickButton(d->Button1);
                   },
                   nullptr, true},
        DialogCase{"ArrowToAThousand",
                   [](TfrmSize* d) {
                       typeText(d->edtWidth, L"999");
                       clickArrow(d->UpDown1, true);
                       EXPECT_EQ(d->edtWidth->Text(), L"1,000");  // the locale's thousands separator
                       clickButton(d->Button1);
                       // Because of the separator the dialog hands over "1,000*100", which the
                       // check rejects, so no entry is added and the error box appears.
                       EXPECT_EQ(d->SizeText, L"1,000*100");
                   },
                   nullptr, true},
        DialogCase{"ArrowDownToZero",
                   [](TfrmSize* d) {
                       typeText(d->edtHeight, L"1");
                       clickArrow(d->UpDown2, false);
                       clickArrow(d->UpDown2, false);  // stops at the minimum, no wrap
                       EXPECT_EQ(d->edtHeight->Text(), L"0");
                       clickButton(d->Button1);
                   },
                   L"100*0", false},
        DialogCase{"Cancelled",
                   [](TfrmSize* d) {
                       typeText(d->edtWidth, L"640");
                       clickButton(d->Button2);
                       // Cancelling leaves SizeText empty even though a width was typed.
                       EXPECT_TRUE(d->SizeText.empty());
                   },
                   nullptr, false},
        DialogCase{"ClosedByItsCloseBox", [](TfrmSize* d) { SendMessageW(d->Handle(), WM_CLOSE, 0, 0); }, nullptr,
                   false}),
    [](const ::testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.name); });

}  // namespace
