// The container family on real windows: panels recoloured and given back, group boxes painted
// whole (frame, caption on either side), dialogs and size grips in the skin's face, and tab
// controls on all four sides with their turned pictures, focused tab, pane border and scroller.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "element_fixtures.h"
#include "skin_test_support.h"
#include "skinengine/controls/containers.h"
#include "skinengine/controls/edit_updown.h"
#include "skinengine/controls/tabs.h"
#include "support/win_test_support.h"
#include "toolkit/gdi.h"
#include "toolkit/group_box.h"
#include "toolkit/panel.h"
#include "toolkit/tab_controls.h"

namespace {

using namespace skinengine;
using namespace skintest;
using win_testing::captureClient;
using win_testing::captureWindow;
using win_testing::colourAt;
using win_testing::pixelIs;

// A face colour set into the skin, so painted pixels can be traced back to the skin.
constexpr COLORREF kFace = RGB(10, 120, 200);

class ContainersTest : public SkinnedFormTest {
protected:
    void SetUp() override
    {
        SkinnedFormTest::SetUp();
        // If the base set-up failed there is no skin to change.
        if (HasFatalFailure()) return;
        skin->Colours[core::ColourSlot::ButtonFace] = kFace;
        // The shadow colour frames group boxes; the tests look for it in their frames.
        shadow = skinColour(*skin, core::ColourSlot::ButtonShadow);
    }

    COLORREF shadow = 0;
};

TEST_F(ContainersTest, PanelIsRecolouredWithoutHookAndGivenBack)
{
    auto* panel = new toolkit::TPanel(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(20, 20, 100, 50);
    // Parent background and a red colour are set first, so Unskin can be seen giving both back.
    panel->SetParentBackground(true);
    panel->SetColor(toolkit::clRed);
    // The panel's window procedure is kept to show that skinning installs no hook.
    toolkit::TWndMethod own = panel->WindowProc();
    auto* s = attach<TSkinBox>(panel, true);
    EXPECT_TRUE(panel->WindowProc() == own);
    EXPECT_EQ(panel->Color(), static_cast<toolkit::TColor>(kFace));
    // Parent background is turned off, or the panel would not show its new colour.
    EXPECT_FALSE(panel->ParentBackground());
    // The skinning object is listed exactly once among the form's skinned controls.
    EXPECT_EQ(std::count(object->Controls.begin(), object->Controls.end(), s), 1);
    EXPECT_TRUE(pixelIs(painted(panel->Handle()), 50, 25, kFace));

    // Unskin marks the object detached and gives back the red colour and parent background.
    s->Unskin();
    EXPECT_EQ(s->FState, stDetached);
    EXPECT_EQ(panel->Color(), toolkit::clRed);
    EXPECT_TRUE(panel->ParentBackground());
    s->Unskin();  // a second time changes nothing
    EXPECT_EQ(panel->Color(), toolkit::clRed);
}

TEST_F(ContainersTest, GroupBoxFrameAndCaptionSide)
{
    struct Case {
        const char* name;
        const wchar_t* caption;
        bool right;
        bool lineAtLeft;   // the top line shows just right of the left caption place
        bool lineAtRight;  // and just left of the right one
    };
    const Case cases[] = {
        {"no caption: an unbroken frame", L"", false, true, true},
        {"caption at the left", L"照片 Photos", false, false, true},
        {"caption at the right (WS_EX_RIGHT)", L"照片 Photos", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* box = new toolkit::TGroupBox(form.get());
        box->SetParent(form.get());
        box->SetBounds(20, 20, 220, 100);
        box->SetCaption(c.caption);
        // The handle is created first because WS_EX_RIGHT is set on the handle itself.
        box->HandleNeeded();
        if (c.right) SetWindowLongW(box->Handle(), GWL_EXSTYLE, GetWindowLongW(box->Handle(), GWL_EXSTYLE) | WS_EX_RIGHT);
        auto* s = attach<TSkinGroupBox>(box);
        EXPECT_EQ(s->FVariant, TSkinGroupBox::gbPaintedWhole);
        core::Bitmap shot = painted(box->Handle());
        // Find the top line: the first row with the frame colour in the middle column... the
        // left line runs at x = 1 from there down.
        int y0 = -1;
        // y0 is the first row where the pixel at x = 3 and the pixel at x = 1 three rows lower are
        // both shadow: the top line with the left line running down from it. With the top line on
        // row 7, (3, 7) and (1, 10) match.
        for (int y = 0; y < shot.height() && y0 < 0; ++y)
            if (colourAt(shot, 1, y + 3) == shadow && colourAt(shot, 3, y) == shadow) y0 = y;
        ASSERT_GE(y0, 0);
        EXPECT_TRUE(pixelIs(shot, 1, shot.height() / 2, shadow));
        EXPECT_TRUE(pixelIs(shot, shot.width() - 2, shot.height() / 2, shadow));
        EXPECT_TRUE(pixelIs(shot, shot.width() / 2, shot.height() - 2, shadow));
        EXPECT_TRUE(pixelIs(shot, shot.width() / 2, shot.height() / 2, kFace));
        // At x = 10 the top line is broken only by a caption on the left; at width - 11, only by
        // one on the right.
        EXPECT_EQ(colourAt(shot, 10, y0) == shadow, c.lineAtLeft);
        EXPECT_EQ(colourAt(shot, shot.width() - 11, y0) == shadow, c.lineAtRight);
        // Each case frees its box so the next one is painted alone.
        box->Free();
    }
}

TEST_F(ContainersTest, DialogInsideAndSizeGripTakeTheFace)
{
    // "#32770" is the dialog window class, created here as a child of the form.
    HWND dialog = CreateWindowExW(0, L"#32770", L"", WS_CHILD | WS_VISIBLE, 20, 20, 160, 80, form->Handle(), nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    HWND label = CreateWindowExW(0, L"STATIC", L"文字", WS_CHILD | WS_VISIBLE, 10, 10, 60, 20, dialog, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    HWND grip = CreateWindowExW(0, L"SCROLLBAR", nullptr, WS_CHILD | WS_VISIBLE | SBS_SIZEGRIP, 200, 20, 20, 20,
                                form->Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
    // Raw windows the toolkit does not wrap are skinned by handle.
    attachHandle<TSkinBoxH>(dialog);
    attachHandle<TSkinSizer>(grip);

    core::Bitmap shot = painted(dialog);
    // (120, 60) lies in the dialog, clear of the label at 10..70 by 10..30.
    EXPECT_TRUE(pixelIs(shot, 120, 60, kFace));
    toolkit::WindowDc dc(label);
    // The dialog answers WM_CTLCOLORSTATIC with the skin's face brush and sets the DC's background
    // to the face, so static text sits on the face colour.
    EXPECT_EQ(SendMessageW(dialog, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.get()), reinterpret_cast<LPARAM>(label)),
              reinterpret_cast<LRESULT>(skin->FaceBrush()));
    EXPECT_EQ(GetBkColor(dc.get()), kFace);

    shot = painted(grip);
    // Opposite corners of the 20 by 20 grip both show the face.
    EXPECT_TRUE(pixelIs(shot, 2, 2, kFace));
    EXPECT_TRUE(pixelIs(shot, 17, 17, kFace));
    // These windows were made with CreateWindowExW, so they are destroyed by hand.
    DestroyWindow(dialog);
    DestroyWindow(grip);
}

// Tabs cells: the outer half (away from the page) and the inner half in their own colours, one
// pair for the normal and one for the focused tab; the pane picture in one colour.
constexpr COLORREF kOuter[] = {RGB(200, 0, 0), RGB(0, 0, 200)};
constexpr COLORREF kInner[] = {RGB(0, 160, 0), RGB(220, 220, 0)};
constexpr COLORREF kPane = RGB(100, 50, 0);

class TabTest : public ContainersTest {
protected:
    void SetUp() override
    {
        ContainersTest::SetUp();
        // The tab picture holds two cells, normal then focused, each with an outer and an inner
        // half; Bitmap2 is the pane picture in one colour.
        skin->Tabs = std::make_unique<core::TDataSkinBorder>("Tabs");
        skin->Tabs->Bitmap = twoToneStrip({{kOuter[0], kInner[0]}, {kOuter[1], kInner[1]}}, 20, 20);
        skin->Tabs->Frame = 2;
        skin->Tabs->Bitmap2 = solidStrip({kPane}, 20, 20);
        skin->Tabs->NormalColour2 = RGB(0, 0, 0);
        skin->Tabs->MouseOverColour2 = RGB(0, 0, 0);
    }
    // Gives tabs "Tab 0" up to "Tab count-1" and creates the handle so tab messages can be sent at
    // once.
    toolkit::TTabControl* makeTabs(toolkit::TTabPosition position, int count, int width = 300)
    {
        auto* tabs = new toolkit::TTabControl(form.get());
        tabs->SetParent(form.get());
        tabs->SetTabPosition(position);
        tabs->SetBounds(10, 10, width, 200);
        for (int i = 0; i < count; ++i) tabs->Tabs()->Add("Tab " + std::to_string(i));
        tabs->HandleNeeded();
        return tabs;
    }
};

TEST_F(TabTest, FourSidesWithTurnedPicturesFocusedTabAndPane)
{
    struct Case {
        const char* name;
        toolkit::TTabPosition position;
        std::uint8_t orientation;
    };
    const Case cases[] = {
        {"top", toolkit::tpTop, toTop},
        {"bottom", toolkit::tpBottom, toBottom},
        {"left", toolkit::tpLeft, toLeft},
        {"right", toolkit::tpRight, toRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        toolkit::TTabControl* tabs = makeTabs(c.position, 3);
        // Tab 1 is selected and focused, so tab 0 must show the normal colours kOuter[0] and
        // kInner[0], and tab 1 the focused ones.
        tabs->SetTabIndex(1);
        HWND w = tabs->Handle();
        SendMessageW(w, TCM_SETCURFOCUS, 1, 0);
        auto* s = attach<TSkinTab>(tabs);
        // The orientation follows the tab position.
        EXPECT_EQ(s->FOrientation, c.orientation);
        core::Bitmap shot = painted(w);
        for (int i = 0; i < 2; ++i) {
            RECT r{};
            ASSERT_TRUE(SendMessageW(w, TCM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r)));
            // A point near the tab's outer edge and one near its page side, both off the text.
            POINT outer, inner;
            switch (c.orientation) {
            case toTop: outer = {r.left + 2, r.top + 3}; inner = {r.left + 2, r.bottom - 2}; break;
            case toBottom: outer = {r.left + 2, r.bottom - 4}; inner = {r.left + 2, r.top + 1}; break;
            case toLeft: outer = {r.left + 2, r.top + 3}; inner = {r.right - 3, r.top + 3}; break;
            default: outer = {r.right - 4, r.top + 2}; inner = {r.left + 2, r.top + 2}; break;
            }
            SCOPED_TRACE(i);
            EXPECT_TRUE(pixelIs(shot, outer.x, outer.y, kOuter[i]));
            EXPECT_TRUE(pixelIs(shot, inner.x, inner.y, kInner[i]));
        }
        // The pane border on the side away from the tabs.
        RECT page{0, 0, shot.width(), shot.height()};
        SendMessageW(w, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&page));
        InflateRect(&page, 4, 4);
        POINT away{};
        switch (c.orientation) {
        // With the tabs on top, the point is 2 pixels inside the widened page's bottom edge,
        // halfway across.
        case toTop: away = {(page.left + page.right) / 2, page.bottom - 2}; break;
        case toBottom: away = {(page.left + page.right) / 2, page.top + 2}; break;
        case toLeft: away = {page.right - 2, (page.top + page.bottom) / 2}; break;
        default: away = {page.left + 2, (page.top + page.bottom) / 2}; break;
        }
        EXPECT_TRUE(pixelIs(shot, away.x, away.y, kPane));
        // Each case frees its control so the next side starts alone.
        tabs->Free();
    }
}

TEST_F(TabTest, ScrollerGetsItsUpDownSkin)
{
    // Eight cells of solid colour: the first four in the first colour, the last four in the
    // second.
    skin->UpDownHorz = solidElement<core::TDataSkinBorder>(
        "UpDownHorz", {kOuter[0], kOuter[0], kOuter[0], kOuter[0], kInner[0], kInner[0], kInner[0], kInner[0]});
    // 20 tabs do not fit in 160 pixels, so the control shows its scroller.
    toolkit::TTabControl* tabs = makeTabs(toolkit::tpTop, 20, 160);
    auto* s = attach<TSkinTab>(tabs);
    // Painted first; the scroller is looked up afterwards.
    painted(tabs->Handle());
    HWND scroller = FindWindowExW(tabs->Handle(), nullptr, UPDOWN_CLASSW, nullptr);
    ASSERT_NE(scroller, nullptr);
    ASSERT_NE(s->FUpDown, nullptr);
    EXPECT_EQ(s->FUpDown->FHandle, scroller);
    // The scroller is not marked as an up-down that belongs to an edit.
    EXPECT_FALSE(s->FUpDown->FInEdit);
    // The cursor is moved away so the arrows are drawn in their normal state, not hot.
    SetCursorPos(0, 0);
    core::Bitmap shot = painted(scroller);
    // The left arrow shows the first colour and the right arrow the second.
    EXPECT_TRUE(pixelIs(shot, shot.width() / 4, shot.height() / 2, kOuter[0]));
    EXPECT_TRUE(pixelIs(shot, shot.width() * 3 / 4, shot.height() / 2, kInner[0]));
}

}  // namespace
