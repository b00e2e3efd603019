// Buttons, check boxes and radio buttons driven with real messages: clicks (BM_CLICK and the
// mouse) reach OnClick through the reflected BN_CLICKED, a button's ModalResult ends ShowModal,
// Enter and Escape click the default and cancel buttons, radio buttons of one parent form a
// group, check boxes step through their states.
#include <gtest/gtest.h>

#include "control_testing.h"
#include "toolkit/button_controls.h"
#include "toolkit/panel.h"

using namespace toolkit;
using namespace control_testing;

namespace {

// OK is the Default button with ModalResult mrOk and the accelerator &OK, Cancel is the Cancel
// button with mrCancel, and Plain has neither. The tests can therefore tell a button that sets
// ModalResult from one that leaves it alone. Each LayoutForm reads its own form from this text.
constexpr char kButtons[] = R"(object Form1: TForm
  Left = 60
  Top = 60
  ClientWidth = 260
  ClientHeight = 120
  object OkButton: TButton
    Left = 10
    Top = 10
    Caption = '&OK'
    Default = True
    ModalResult = mrOk
  end
  object CancelButton: TButton
    Left = 100
    Top = 10
    Caption = 'Cancel'
    Cancel = True
    ModalResult = mrCancel
  end
  object PlainButton: TButton
    Left = 10
    Top = 50
    Caption = 'Plain'
  end
end
)";

TEST(ToolkitButton, ClicksByMessageAndMouseFireOnClickAndSetModalResult)
{
    LayoutForm form(kButtons);
    auto* ok = form.find<TButton>("OkButton");
    auto* plain = form.find<TButton>("PlainButton");
    int okClicks = 0;
    int plainClicks = 0;
    ok->OnClick = [&](TObject* sender) {
        EXPECT_EQ(sender, ok);
        ++okClicks;
    };
    plain->OnClick = [&](TObject*) { ++plainClicks; };
    form.show();

    // Sent, not posted: the test expects BN_CLICKED to have reached OnClick and ModalResult by the
    // time SendMessageW returns, so it checks without pumping.
    SendMessageW(ok->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(form->ModalResult(), mrOk);

    // Clears the mrOk left by OK, so the next check shows only what Plain does.
    form->SetModalResult(mrNone);
    // (20, 10) lies inside Plain; click() sends a move, a press and a release there.
    click(plain->Handle(), 20, 10);
    EXPECT_EQ(plainClicks, 1);
    EXPECT_EQ(form->ModalResult(), mrNone) << "a button without ModalResult leaves it";
    // Pressed here, released elsewhere: no click.
    SendMessageW(plain->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 10));
    // The release lands far outside the button, and a button clicks only when released over
    // itself, so Plain's count stays at 1.
    SendMessageW(plain->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(200, 200));
    EXPECT_EQ(plainClicks, 1);
}

TEST(ToolkitButton, ModalResultOfTheClickedButtonEndsShowModal)
{
    for (const char* name : {"OkButton", "CancelButton"}) {
        // A fresh form for each name, so the ModalResult of the previous round cannot carry over.
        LayoutForm form(kButtons);
        auto* button = form.find<TButton>(name);
        // Creates the windows so button->Handle() is valid before ShowModal runs.
        form->HandleNeeded();
        // Posted rather than sent, so BM_CLICK waits in the queue until ShowModal's own message
        // loop dispatches it.
        PostMessageW(button->Handle(), BM_CLICK, 0, 0);
        // OK must end the loop with mrOk and Cancel with mrCancel.
        EXPECT_EQ(form->ShowModal(), button->ModalResult()) << name;
        EXPECT_FALSE(form->Visible());
    }
}

TEST(ToolkitButton, EnterClicksTheDefaultButtonAndEscapeTheCancelButton)
{
    LayoutForm form(kButtons);
    form.show();
    auto* ok = form.find<TButton>("OkButton");
    auto* plain = form.find<TButton>("PlainButton");
    // The low four style bits hold the button type; Default = True in the layout makes OK a
    // BS_DEFPUSHBUTTON.
    EXPECT_EQ(GetWindowLongW(ok->Handle(), GWL_STYLE) & 0x0F, BS_DEFPUSHBUTTON);
    // CM_DIALOGKEY answers 1 when a button took the key.
    EXPECT_EQ(form->Perform(CM_DIALOGKEY, VK_RETURN, 0), 1);
    EXPECT_EQ(form->ModalResult(), mrOk);
    EXPECT_EQ(form->Perform(CM_DIALOGKEY, VK_ESCAPE, 0), 1);
    EXPECT_EQ(form->ModalResult(), mrCancel);
    // With another button focused, that one is the default and Enter does not reach OK.
    form->SetModalResult(mrNone);
    // lParam carries the newly focused control, here Plain.
    form->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(plain));
    EXPECT_EQ(GetWindowLongW(ok->Handle(), GWL_STYLE) & 0x0F, BS_PUSHBUTTON);
    EXPECT_EQ(GetWindowLongW(plain->Handle(), GWL_STYLE) & 0x0F, BS_DEFPUSHBUTTON);
    // Enter now clicks Plain, which has no ModalResult, so mrNone remains.
    form->Perform(CM_DIALOGKEY, VK_RETURN, 0);
    EXPECT_EQ(form->ModalResult(), mrNone);
    // Alt+O: the accelerator of "&OK".
    EXPECT_EQ(form->Perform(CM_DIALOGCHAR, L'o', 0), 1);
    EXPECT_EQ(form->ModalResult(), mrOk);
}

// r1 to r3 share the form as parent, and Inner1 sits on Panel1 and is also checked. r1 and r2
// paint white with highlight-coloured text, while r3 keeps the defaults for comparison.
constexpr char kRadios[] = R"(object Form1: TForm
  Left = 60
  Top = 60
  ClientWidth = 320
  ClientHeight = 100
  object r1: TRadioButton
    Left = 10
    Top = 10
    Width = 73
    Height = 17
    Caption = 'MMM'
    Checked = True
    Color = clWhite
    Font.Color = clHighlight
  end
  object r2: TRadioButton
    Left = 90
    Top = 10
    Width = 73
    Height = 17
    Caption = 'JPG'
    Color = clWhite
    Font.Color = clHighlight
  end
  object r3: TRadioButton
    Left = 170
    Top = 10
    Width = 73
    Height = 17
    Caption = 'BMP'
  end
  object Panel1: TPanel
    Left = 10
    Top = 40
    Width = 200
    Height = 40
    object Inner1: TRadioButton
      Left = 5
      Top = 10
      Caption = 'inner'
      Checked = True
    end
  end
end
)";

TEST(ToolkitRadioButton, CheckingOneUnchecksTheOthersOfTheSameParentOnly)
{
    LayoutForm form(kRadios);
    TRadioButton* radios[] = {form.find<TRadioButton>("r1"), form.find<TRadioButton>("r2"), form.find<TRadioButton>("r3")};
    auto* inner = form.find<TRadioButton>("Inner1");
    int clicks[3] = {0, 0, 0};
    // i is captured by value, so each lambda counts its own button in the shared array.
    for (int i = 0; i < 3; ++i) radios[i]->OnClick = [&clicks, i](TObject*) { ++clicks[i]; };
    form.show();
    // For each button, checks that the window's BM_GETCHECK agrees with Checked, then returns
    // Checked as 0 or 1.
    auto checkedStates = [&] {
        std::vector<int> states;
        for (TRadioButton* r : radios) {
            EXPECT_EQ(SendMessageW(r->Handle(), BM_GETCHECK, 0, 0), r->Checked() ? BST_CHECKED : BST_UNCHECKED);
            states.push_back(r->Checked() ? 1 : 0);
        }
        return states;
    };
    EXPECT_EQ(checkedStates(), (std::vector<int>{1, 0, 0}));

    SendMessageW(radios[1]->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(checkedStates(), (std::vector<int>{0, 1, 0}));
    click(radios[2]->Handle(), 5, 8);
    EXPECT_EQ(checkedStates(), (std::vector<int>{0, 0, 1}));
    SendMessageW(radios[2]->Handle(), BM_CLICK, 0, 0);  // already checked: nothing happens
    // r2 and r3 were each clicked once while unchecked; the repeat click on r3 must add nothing,
    // so the total is 2.
    EXPECT_EQ(clicks[0] + clicks[1] + clicks[2], 2);
    EXPECT_EQ(clicks[1], 1);
    EXPECT_TRUE(inner->Checked()) << "a radio button on another parent is another group";

    // Set by the program, r1 still unchecks its siblings as a click would.
    radios[0]->SetChecked(true);
    EXPECT_EQ(checkedStates(), (std::vector<int>{1, 0, 0}));
    // Only the checked button of the group is a tab stop; r3 is unchecked, so it has none.
    EXPECT_TRUE(radios[0]->TabStop());
    EXPECT_FALSE(radios[2]->TabStop());
}

TEST(ToolkitRadioButton, PaintsItsColourWithTheTextInItsFontColour)
{
    LayoutForm form(kRadios);
    form.show();
    core::Bitmap shot = form.capture();
    // r2's bounds from the layout: Left 90, Top 10, width 73 and height 17 give right 163 and
    // bottom 27.
    RECT r2{90, 10, 163, 27};
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    // More than half of 73 * 17 = 1241 pixels, so at least 621, must be pure white.
    EXPECT_GT(countColour(shot, r2, RGB(255, 255, 255)), 73 * 17 / 2) << "the white Color";
    // A tolerance of 40 per channel lets smoothed text edges count as the highlight colour.
    EXPECT_GT(countColour(shot, r2, highlight, 40), 5) << "the caption in the highlight colour";
    EXPECT_EQ(countColour(shot, RECT{170, 10, 243, 27}, highlight, 40), 0) << "r3 keeps the default colours";
}

TEST(ToolkitCheckBox, ClicksToggleOrStepThroughGrayedAndOnClickFollowsEveryChange)
{
    LayoutForm form(R"(object Form1: TForm
  Left = 60
  Top = 60
  ClientWidth = 200
  ClientHeight = 80
  object Check1: TCheckBox
    Left = 10
    Top = 10
    Caption = 'two'
    Checked = True
  end
  object Check2: TCheckBox
    Left = 10
    Top = 40
    Caption = 'three'
    AllowGrayed = True
  end
end
)");
    auto* two = form.find<TCheckBox>("Check1");
    auto* three = form.find<TCheckBox>("Check2");
    int clicks = 0;
    two->OnClick = [&](TObject*) { ++clicks; };
    three->OnClick = [&](TObject*) { ++clicks; };
    form.show();
    EXPECT_TRUE(two->Checked()) << "read from the layout without a click";
    EXPECT_EQ(SendMessageW(two->Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
    click(two->Handle(), 5, 8);
    EXPECT_FALSE(two->Checked());
    SendMessageW(two->Handle(), BM_CLICK, 0, 0);
    EXPECT_TRUE(two->Checked());
    EXPECT_EQ(clicks, 2);

    // With AllowGrayed, each click moves the unchecked box one step through this cycle.
    TCheckBoxState expected[] = {cbGrayed, cbChecked, cbUnchecked, cbGrayed};
    for (TCheckBoxState state : expected) {
        SendMessageW(three->Handle(), BM_CLICK, 0, 0);
        EXPECT_EQ(three->State(), state);
        // The cast compares only because these TCheckBoxState values equal BST_UNCHECKED,
        // BST_CHECKED and BST_INDETERMINATE.
        EXPECT_EQ(SendMessageW(three->Handle(), BM_GETCHECK, 0, 0), static_cast<LRESULT>(state));
    }
    // 2 clicks on two plus 4 on three.
    EXPECT_EQ(clicks, 6);
    // Set by the program: the window follows, and OnClick fires as for a click.
    two->SetChecked(false);
    EXPECT_EQ(SendMessageW(two->Handle(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(clicks, 7);
    // The box is already unchecked, so there is no change and no OnClick.
    two->SetChecked(false);
    EXPECT_EQ(clicks, 7);
}

}  // namespace
