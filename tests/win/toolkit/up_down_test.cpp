// Up-down arrows attached to an edit, clicked with the mouse: the position steps by Increment,
// stops at the limits or wraps, and is written into the edit with the locale's thousands
// separator unless Thousands is off.
#include <gtest/gtest.h>

#include <string>

#include "control_testing.h"
#include "toolkit/edit.h"
#include "toolkit/up_down.h"

using namespace toolkit;
using namespace control_testing;

namespace {

std::string sizeDialog(const char* upDownExtra = "")
{
    return std::string(R"(object Form1: TForm
  Left = 60
  Top = 60
  ClientWidth = 300
  ClientHeight = 120
  object edtWidth: TEdit
    Left = 137
    Top = 38
    Width = 94
    Height = 20
    Text = '100'
  end
  object UpDown1: TUpDown
    Left = 231
    Top = 38
    Width = 15
    Height = 21
    Associate = edtWidth
    Min = 1
    Max = 10000
    Position = 100
)") + upDownExtra + "  end\nend\n";
}

// The thousands separator the system writes for this user.
std::wstring thousandsSeparator()
{
    wchar_t separator[8] = {};
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, separator, 8);
    return separator;
}

struct Arrows {
    TUpDown* upDown;
    void press(bool up)
    {
        RECT client{};
        GetClientRect(upDown->Handle(), &client);
        int y = up ? client.bottom / 4 : client.bottom * 3 / 4;
        click(upDown->Handle(), client.right / 2, y);
    }
};

TEST(ToolkitUpDown, ArrowsStepThePositionAndWriteItWithTheThousandsSeparator)
{
    LayoutForm form(sizeDialog());
    auto* edit = form.find<TEdit>("edtWidth");
    auto* upDown = form.find<TUpDown>("UpDown1");
    std::vector<TUDBtnType> clicks;
    upDown->OnClick = [&](TObject*, TUDBtnType button) { clicks.push_back(button); };
    form.show();
    // Attached, the arrows sit right of the edit, which keeps the width the layout gave it.
    EXPECT_EQ(edit->Left(), 137);
    EXPECT_EQ(edit->Width(), 94);
    EXPECT_EQ(upDown->Left(), 231);
    EXPECT_EQ(edit->Text(), L"100");

    Arrows arrows{upDown};
    arrows.press(true);
    EXPECT_EQ(upDown->Position(), 101);
    EXPECT_EQ(edit->Text(), L"101");
    arrows.press(false);
    arrows.press(false);
    EXPECT_EQ(edit->Text(), L"99");
    EXPECT_EQ(clicks, (std::vector<TUDBtnType>{btNext, btPrev, btPrev}));

    upDown->SetPosition(999);
    arrows.press(true);
    EXPECT_EQ(edit->Text(), L"1" + thousandsSeparator() + L"000");
    EXPECT_EQ(upDown->Position(), 1000) << "read back through the separator";

    // At the limits the arrows stop.
    upDown->SetPosition(10000);
    arrows.press(true);
    EXPECT_EQ(upDown->Position(), 10000);
    upDown->SetPosition(1);
    arrows.press(false);
    EXPECT_EQ(upDown->Position(), 1);
    EXPECT_EQ(edit->Text(), L"1");

    // Typed text the arrows cannot read leaves the position as it was.
    edit->SetText(L"abc");
    EXPECT_EQ(upDown->Position(), 1);
}

TEST(ToolkitUpDown, WrapIncrementThousandsAndOnChanging)
{
    LayoutForm form(sizeDialog("    Wrap = True\n    Increment = 500\n    Thousands = False\n"));
    auto* edit = form.find<TEdit>("edtWidth");
    auto* upDown = form.find<TUpDown>("UpDown1");
    form.show();
    Arrows arrows{upDown};
    upDown->SetPosition(1500);
    arrows.press(true);
    EXPECT_EQ(edit->Text(), L"2000") << "a step of Increment, no separator";
    upDown->SetIncrement(1);
    upDown->SetPosition(10000);
    arrows.press(true);
    EXPECT_EQ(upDown->Position(), 1) << "wrapped round to Min";

    bool allow = false;
    upDown->OnChanging = [&](TObject*, bool& allowChange) { allowChange = allow; };
    arrows.press(true);
    EXPECT_EQ(upDown->Position(), 1);
    allow = true;
    arrows.press(true);
    EXPECT_EQ(upDown->Position(), 2);
}

TEST(ToolkitUpDown, PositionIsKeptWithinTheLimitsWithoutAWindow)
{
    TOwned<TUpDown> upDown(new TUpDown(nullptr));
    upDown->SetMin(0);
    upDown->SetMax(10000);
    upDown->SetPosition(20000);
    EXPECT_EQ(upDown->Position(), 10000);
    upDown->SetPosition(-5);
    EXPECT_EQ(upDown->Position(), 0);
}

}  // namespace
