// Control hints driven by real mouse messages and the real timers: the hint window comes after
// the hint pause when the mouse rests on a control with ShowHint, goes after the hide pause, on
// a button press or when the mouse leaves, and never comes for a control without ShowHint.
#include <gtest/gtest.h>

#include "control_testing.h"
#include "toolkit/hint_window.h"
#include "toolkit/label.h"

using namespace toolkit;
using namespace control_testing;

namespace {

constexpr char kHinted[] = R"(object Form1: TForm
  Left = 80
  Top = 80
  ClientWidth = 300
  ClientHeight = 160
  object Image3: TLabel
    Left = 20
    Top = 20
    Width = 100
    Height = 40
    AutoSize = False
    Transparent = True
    Cursor = crHandPoint
    ShowHint = True
    Hint = 'Protect your pictures|shown in a status bar'
  end
  object Quiet1: TLabel
    Left = 160
    Top = 20
    Width = 100
    Height = 40
    AutoSize = False
    Hint = 'never shown'
  end
end
)";

// Sets the hint pauses for one test and puts the program's back afterwards; moves the real
// mouse pointer, so that the system's own mouse tracking agrees with the messages sent.
class HintScope {
public:
    HintScope(int pause, int hidePause)
        : pause_(Application->HintPause()), hidePause_(Application->HintHidePause())
    {
        Application->SetHintPause(pause);
        Application->SetHintHidePause(hidePause);
    }
    ~HintScope()
    {
        CancelHint();
        Application->SetHintPause(pause_);
        Application->SetHintHidePause(hidePause_);
        SetCursorPos(0, 0);
    }

private:
    int pause_;
    int hidePause_;
};

bool hintShowing()
{
    THintWindow* hint = ApplicationHintWindow();
    return hint && hint->IsShowing();
}

void restOn(TForm* form, TControl* control, int x, int y)
{
    POINT screen = control->ClientToScreen(POINT{x, y});
    SetCursorPos(screen.x, screen.y);
    SendMessageW(form->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(control->Left() + x, control->Top() + y));
}

TEST(ToolkitHints, TheHintComesAfterThePauseBelowTheMouseAndGoesAfterTheHidePause)
{
    const int pause = 300;
    const int hidePause = 800;
    HintScope scope(pause, hidePause);
    LayoutForm form(kHinted);
    form.show();
    auto* hinted = form.find<TLabel>("Image3");

    DWORD start = GetTickCount();
    restOn(form.get(), hinted, 10, 10);
    EXPECT_FALSE(hintShowing()) << "not before the pause";
    ASSERT_TRUE(win_testing::pumpUntil(hintShowing, 5000));
    DWORD shownAfter = GetTickCount() - start;
    // Timers may fire up to one system tick early.
    EXPECT_GE(shownAfter + 20, static_cast<DWORD>(pause));
    EXPECT_EQ(HintControl(), hinted);

    THintWindow* hint = ApplicationHintWindow();
    EXPECT_EQ(windowClassName(hint->Handle()), L"THintWindow");
    EXPECT_EQ(windowText(hint->Handle()), L"Protect your pictures") << "the part before '|'";
    RECT bounds{};
    GetWindowRect(hint->Handle(), &bounds);
    POINT mouse = hinted->ClientToScreen(POINT{10, 10});
    EXPECT_GT(bounds.top, mouse.y);
    EXPECT_NEAR(bounds.left, mouse.x, 2);
    EXPECT_NE(GetActiveWindow(), hint->Handle()) << "the hint takes no activation";
    core::Bitmap shot = win_testing::captureClient(hint->Handle());
    EXPECT_TRUE(win_testing::pixelIs(shot, 1, shot.height() - 2, GetSysColor(COLOR_INFOBK)));

    DWORD shownAt = GetTickCount();
    ASSERT_TRUE(win_testing::pumpUntil([] { return !hintShowing(); }, 5000));
    EXPECT_GE(GetTickCount() - shownAt + 20, static_cast<DWORD>(hidePause));
    // Resting on, the hint does not come again.
    restOn(form.get(), hinted, 12, 12);
    EXPECT_FALSE(win_testing::pumpUntil(hintShowing, pause * 2));
}

TEST(ToolkitHints, NoHintWithoutShowHintAndAPressOrLeavingEndsIt)
{
    const int pause = 200;
    HintScope scope(pause, 10000);
    LayoutForm form(kHinted);
    form.show();
    auto* hinted = form.find<TLabel>("Image3");
    auto* quiet = form.find<TLabel>("Quiet1");

    restOn(form.get(), quiet, 10, 10);
    EXPECT_FALSE(win_testing::pumpUntil(hintShowing, pause * 3));

    restOn(form.get(), hinted, 10, 10);
    ASSERT_TRUE(win_testing::pumpUntil(hintShowing, 5000));
    SendMessageW(form->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(hinted->Left() + 10, hinted->Top() + 10));
    SendMessageW(form->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(hinted->Left() + 10, hinted->Top() + 10));
    EXPECT_FALSE(hintShowing()) << "a press hides it";

    // Onto another control and back: the hint comes again; leaving the control hides it.
    restOn(form.get(), quiet, 10, 10);
    restOn(form.get(), hinted, 10, 10);
    ASSERT_TRUE(win_testing::pumpUntil(hintShowing, 5000));
    hinted->Perform(CM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(hintShowing());
    EXPECT_EQ(HintControl(), nullptr);

    // A control freed while its hint is pending is forgotten.
    restOn(form.get(), quiet, 10, 10);
    restOn(form.get(), hinted, 10, 10);
    hinted->Free();
    EXPECT_EQ(HintControl(), nullptr);
    EXPECT_FALSE(win_testing::pumpUntil(hintShowing, pause * 2));
}

}  // namespace
