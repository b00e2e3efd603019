// The radio group and the unskinned bit button on real windows: a group read from a stored layout
// makes its buttons from Items, checks ItemIndex and lays them out in Columns, clicks move
// ItemIndex; a bit button draws its own glyph and caption over the system button.
#include <gtest/gtest.h>

#include "control_testing.h"
#include "toolkit/bit_button.h"
#include "toolkit/group_box.h"
#include "toolkit/panel.h"
#include "toolkit/radio_group.h"
#include "toolkit/typinfo.h"

using namespace toolkit;
using namespace control_testing;

namespace {

TEST(ToolkitRadioGroup, ButtonsFromItemsInColumnsFollowItemIndexAndClicks)
{
    // ItemIndex comes before Items in the layout: the check waits until the whole group is read.
    LayoutForm form(R"(object Form1: TForm
  Left = 60
  Top = 60
  ClientWidth = 300
  ClientHeight = 160
  object Sizes: TRadioGroup
    Left = 10
    Top = 10
    Width = 280
    Height = 120
    Caption = 'Size'
    ItemIndex = 1
    Columns = 2
    Items.Strings = (
      'Passport'
      'Visa'
      'Print')
  end
end
)");
    auto* group = form.find<TRadioGroup>("Sizes");
    form.show();
    ASSERT_NE(group->Buttons(2), nullptr);
    EXPECT_EQ(group->Buttons(3), nullptr);
    EXPECT_EQ(windowText(group->Buttons(1)->Handle()), L"Visa");
    EXPECT_FALSE(group->Buttons(0)->Checked());
    EXPECT_TRUE(group->Buttons(1)->Checked());
    // Two rows in the first column, the third item in the second.
    EXPECT_EQ(group->Buttons(0)->Left(), group->Buttons(1)->Left());
    EXPECT_GT(group->Buttons(1)->Top(), group->Buttons(0)->Top());
    EXPECT_GT(group->Buttons(2)->Left(), group->Buttons(0)->Left() + group->Buttons(0)->Width() - 8);
    EXPECT_EQ(group->Buttons(2)->Top(), group->Buttons(0)->Top());

    int clicks = 0;
    group->OnClick = [&](TObject*) { ++clicks; };
    click(group->Buttons(2)->Handle(), 5, 5);
    EXPECT_EQ(group->ItemIndex(), 2);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(group->Buttons(1)->Checked());

    // By name, as a skin or a layout sets it; outside the list is none.
    SetOrdProp(group, "ItemIndex", 0);
    EXPECT_TRUE(group->Buttons(0)->Checked());
    EXPECT_EQ(clicks, 2);
    group->SetItemIndex(7);
    EXPECT_EQ(group->ItemIndex(), -1);
    EXPECT_FALSE(group->Buttons(0)->Checked());

    // Fewer items free the extra buttons; a checked item that is gone is no longer checked.
    group->SetItemIndex(2);
    group->Items()->Delete(2);
    EXPECT_EQ(group->Buttons(2), nullptr);
    EXPECT_EQ(group->ItemIndex(), -1);
    EXPECT_EQ(group->ControlCount(), 2);
    group->SetColumns(1);
    EXPECT_EQ(group->Buttons(0)->Left(), group->Buttons(1)->Left());
}

TEST(ToolkitGroupBox, AnAlignedChildSitsBelowTheCaptionAndTheBoxSettles)
{
    // Measuring the caption through the box's own canvas while laying it out made it repaint
    // endlessly: show() never returned.
    LayoutForm form(R"(object Form1: TForm
  Left = 60
  Top = 60
  ClientWidth = 240
  ClientHeight = 160
  object Box: TGroupBox
    Left = 10
    Top = 10
    Width = 200
    Height = 120
    Caption = 'Group'
    object Inside: TPanel
      Align = alClient
    end
  end
end
)");
    form.show();
    auto* inside = form.find<TPanel>("Inside");
    EXPECT_GT(inside->Top(), 2);
    EXPECT_LT(inside->Top(), 40);
    EXPECT_EQ(inside->Left(), 2);
    EXPECT_EQ(inside->Width(), 200 - 4);
}

TEST(ToolkitBitBtn, DrawsItsGlyphAndCaptionWithoutASkin)
{
    LayoutForm form(R"(object Form1: TForm
  Left = 60
  Top = 60
  ClientWidth = 260
  ClientHeight = 100
  object Go: TBitBtn
    Left = 10
    Top = 10
    Width = 120
    Height = 40
    Caption = 'Resize'
  end
end
)");
    auto* button = form.find<TBitBtn>("Go");
    TBitmap glyph(16, 16);
    glyph.Canvas()->Brush()->SetColor(static_cast<TColor>(RGB(10, 20, 200)));
    glyph.Canvas()->FillRect(RECT{0, 0, 16, 16});
    glyph.Canvas()->SetPixel(0, 15, clWhite);  // the transparent colour
    button->SetGlyph(&glyph);
    button->SetDefault(true);
    form.show();
    // Owner-drawn, and still so after becoming the default button (BM_SETSTYLE would undo it).
    EXPECT_EQ(GetWindowLongW(button->Handle(), GWL_STYLE) & 0x0F, BS_OWNERDRAW);
    core::Bitmap shot = form.capture();
    const RECT face{10, 10, 130, 50};
    EXPECT_GE(countColour(shot, face, RGB(10, 20, 200)), 16 * 16 - 1) << "the glyph but its key pixel";
    EXPECT_GT(countColour(shot, RECT{16, 16, 124, 44}, GetSysColor(COLOR_BTNTEXT), 60), 10) << "the caption beside it";

    button->SetEnabled(false);
    win_testing::pumpUntilPainted(form->Handle());
    shot = form.capture();
    EXPECT_EQ(countColour(shot, face, RGB(10, 20, 200)), 0) << "disabled: embossed";
    EXPECT_GT(countColour(shot, face, GetSysColor(COLOR_BTNSHADOW)), 16 * 16 / 2);
}

}  // namespace
