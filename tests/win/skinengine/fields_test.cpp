// The text-entry family on real windows: the combo box's button cell in each state and style read
// back as pixels, the ring and the text area it leaves alone, edits with and without a border, the
// spin edit's buttons inside the edit, up-down halves, and the date-time picker's arrow.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "element_fixtures.h"
#include "skin_test_support.h"
#include "skinengine/controls/combo_box.h"
#include "skinengine/controls/edit_updown.h"
#include "support/win_test_support.h"
#include "toolkit/combo_box.h"
#include "toolkit/date_time_picker.h"
#include "toolkit/edit.h"
#include "toolkit/spin_edit.h"
#include "toolkit/up_down.h"

namespace {

using namespace skinengine;
using namespace skintest;
using win_testing::captureClient;
using win_testing::captureWindow;
using win_testing::colourAt;
using win_testing::pixelIs;

// One colour per cell: normal, pressed, disabled, hot (and for up-downs the second button's four).
constexpr COLORREF kNormal = RGB(200, 0, 0);
constexpr COLORREF kPressed = RGB(0, 160, 0);
constexpr COLORREF kDisabled = RGB(0, 0, 200);
constexpr COLORREF kHot = RGB(220, 220, 0);
// All four cells of Bitmap2 share this colour, so a pixel in it shows the mirrored picture was
// drawn, whatever the state.
constexpr COLORREF kMirrored = RGB(0, 200, 200);
// SunkEdge has a single cell of this colour, so any pixel in it belongs to the ring.
constexpr COLORREF kEdge = RGB(120, 40, 160);
// Cells 5 to 8 of the up-down strips: the second button's normal, pressed, disabled and hot, in
// the same order as the first four.
constexpr COLORREF kSecond[] = {RGB(90, 0, 0), RGB(0, 90, 0), RGB(0, 0, 90), RGB(90, 90, 0)};

class FieldsTest : public SkinnedFormTest {
protected:
    // Gives every test a four-cell ComboButton, whose cell order matches kNormal, kPressed,
    // kDisabled and kHot, and a one-cell SunkEdge. If the base SetUp failed fatally, skin is not
    // touched.
    void SetUp() override
    {
        SkinnedFormTest::SetUp();
        if (HasFatalFailure()) return;
        skin->ComboButton = solidElement<core::TDataSkinBorder>("ComboButton", {kNormal, kPressed, kDisabled, kHot});
        // Bitmap2 is the picture drawn when the button is on the left; see the mirrored case in
        // ComboStylesAndSides.
        skin->ComboButton->Bitmap2 = solidStrip({kMirrored, kMirrored, kMirrored, kMirrored}, 16, 16);
        skin->SunkEdge = solidElement<core::TDataSkinObject>("SunkEdge", {kEdge});
        skin->ExtraImages.reset();
        // Something else holds the focus at the start.
        other = new toolkit::TEdit(form.get());
        other->SetParent(form.get());
        other->SetBounds(300, 200, 60, 22);
    }
    // Moves the focus to the spare edit and handles the queued messages, so the focus change has
    // been processed before the next capture.
    void focusElsewhere()
    {
        other->SetFocus();
        win_testing::pumpPending();
    }
    // HandleNeeded creates the window before the combo is attached or its Handle is read; the two
    // items give the list something to show.
    toolkit::TComboBox* makeCombo(toolkit::TComboBoxStyle style = toolkit::csDropDownList)
    {
        auto* combo = new toolkit::TComboBox(form.get());
        combo->SetParent(form.get());
        combo->SetStyle(style);
        combo->SetBounds(20, 20, 160, 24);
        combo->Items()->Add("一");
        combo->Items()->Add("two");
        combo->HandleNeeded();
        return combo;
    }

    // The spare edit at 300,200, away from the controls the tests place near the top left, gives
    // focusElsewhere a target, so a control can be checked unfocused.
    toolkit::TEdit* other = nullptr;
};

// Packs client coordinates the way mouse messages expect them: x in the low word, y in the high
// word.
LPARAM at(int x, int y) { return MAKELPARAM(x, y); }

TEST_F(FieldsTest, ComboButtonShowsTheCellOfEachState)
{
    toolkit::TComboBox* combo = makeCombo();
    auto* s = attach<TSkinComBox>(combo);
    HWND w = combo->Handle();
    focusElsewhere();
    core::Bitmap shot = painted(w);
    const int width = shot.width();
    const int height = shot.height();
    // The button is b+2 wide and ends at the right edge. With b = 17 and width = 160, button.x =
    // 160 - 8 - 2 = 150, inside 141..160, and text.x = 71, well left of it.
    const int b = GetSystemMetrics(SM_CXHSCROLL);
    const POINT button{width - b / 2 - 2, height / 2};
    const POINT text{(width - b) / 2, height / 2};

    struct Case {
        const char* name;
        std::function<void()> act;
        COLORREF expected;
    };
    // The rows run in order, and each one builds on the state the previous one left. Focus shows
    // the hot cell even with the mouse elsewhere. The release row sends CB_SHOWDROPDOWN with FALSE
    // and moves the focus away. Disabled comes last because nothing enables the combo again.
    const Case cases[] = {
        {"normal", [] {}, kNormal},
        {"hot", [&] { SendMessageW(w, WM_MOUSEMOVE, 0, at(button.x, button.y)); }, kHot},
        {"off the button again", [&] { SendMessageW(w, WM_MOUSEMOVE, 0, at(text.x, text.y)); }, kNormal},
        {"focused, mouse elsewhere", [&] { combo->SetFocus(); }, kHot},
        {"pressed", [&] { SendMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, at(button.x, button.y)); }, kPressed},
        {"released",
         [&] {
             SendMessageW(w, WM_LBUTTONUP, 0, at(button.x, button.y));
             // Closes the list the click opened, so that it does not stay up during the later
             // rows.
             SendMessageW(w, CB_SHOWDROPDOWN, FALSE, 0);
             focusElsewhere();
         },
         kNormal},
        {"disabled", [&] { combo->SetEnabled(false); }, kDisabled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        // Waits until the window has repainted, then captures the whole window, frame included,
        // since the ring lies in the outer two pixels.
        win_testing::pumpUntilPainted(w);
        shot = captureWindow(w);
        EXPECT_TRUE(pixelIs(shot, button.x, button.y, c.expected));
        // The 2-pixel ring comes from SunkEdge; the text area stays the control's own.
        EXPECT_TRUE(pixelIs(shot, 0, height / 2, kEdge));
        EXPECT_TRUE(pixelIs(shot, 1, 1, kEdge));
        // Column (width-b)/2 and column 4 are inside the ring, in the text area, and must not show
        // the SunkEdge colour.
        EXPECT_NE(colourAt(shot, text.x, height / 2), kEdge);
        EXPECT_NE(colourAt(shot, 4, height / 2), kEdge);
    }
    // With b = 17 and width = 160 the button rectangle runs from 141 to 160: the arrow width plus
    // two pixels, flush with the right edge.
    EXPECT_EQ(s->FButtonRect.right, width);
    EXPECT_EQ(s->FButtonRect.left, width - b - 2);
}

TEST_F(FieldsTest, ComboStylesAndSides)
{
    const int b = GetSystemMetrics(SM_CXHSCROLL);
    struct Case {
        const char* name;
        toolkit::TComboBoxStyle style;
        bool leftButton;
        std::int32_t buttonStyle;
        bool sunkEdge;
        // Expected pixels as (x from the left, or from the right when negative; y at the middle
        // unless 0) -> colour.
        std::vector<std::tuple<int, int, COLORREF>> pixels;
    };
    // A y equal to mid is read as the middle row of the shot; no real coordinate here takes this
    // value.
    const int mid = -1000;  // "the middle row"
    // The border colour expected where there is no skinned ring is the skin's ButtonShadow slot,
    // resolved through skinColour.
    const COLORREF shadow = skinColour(*form->SkinData1, core::ColourSlot::ButtonShadow);
    // A negative x counts from the right: -1 is the last column, and -(b/2+2) is 10 from the right
    // when b = 17. A colour of 0xFFFFFFFF asks only that the pixel is not kNormal, which shows the
    // normal cell is absent on the right when the button sits on the left.
    const Case cases[] = {
        {"drop-down with edit", toolkit::csDropDown, false, cbsRing, true, {{-(b / 2 + 2), mid, kNormal}, {0, mid, kEdge}}},
        {"button on the left, mirrored picture", toolkit::csDropDownList, true, cbsRing, true,
         {{b / 2 + 1, mid, kMirrored}, {-1, mid, kEdge}, {-(b / 2 + 2), mid, 0xFFFFFFFF}}},
        {"no SunkEdge: the edit's border", toolkit::csDropDownList, false, cbsRing, false,
         {{0, mid, shadow}, {1, mid, RGB(255, 255, 255)}, {-(b / 2 + 2), mid, kNormal}}},
        {"flat", toolkit::csDropDownList, false, cbsFlat, true, {{0, mid, shadow}, {-7, mid, kNormal}}},
        {"built face", toolkit::csDropDownList, false, cbsBuiltFace, true, {{0, mid, kNormal}, {40, mid, kNormal}}},
        {"built face on the left comes from SunkEdge", toolkit::csDropDownList, true, cbsBuiltFace, true,
         {{40, mid, kEdge}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Style stays on the shared element after the row ends; every row sets it again before
        // making its combo.
        skin->ComboButton->Style = c.buttonStyle;
        // The flat button's cells are 10 wide and higher than a thumb, so they are not shortened.
        if (c.buttonStyle == cbsFlat)
            skin->ComboButton->Bitmap = solidStrip({kNormal, kPressed, kDisabled, kHot}, 10, 40);
        // Only the row without SunkEdge drops it; the end of the loop puts it back.
        if (!c.sunkEdge) skin->SunkEdge.reset();
        toolkit::TComboBox* combo = makeCombo(c.style);
        // WS_EX_LEFTSCROLLBAR is set after the window exists but before attach, so the button
        // lands on the left when the skin is attached.
        if (c.leftButton)
            SetWindowLongW(combo->Handle(), GWL_EXSTYLE, GetWindowLongW(combo->Handle(), GWL_EXSTYLE) | WS_EX_LEFTSCROLLBAR);
        attach<TSkinComBox>(combo);
        focusElsewhere();
        core::Bitmap shot = painted(combo->Handle());
        for (auto [x, y, colour] : c.pixels) {
            // Example: with a shot 160 wide, x = -10 becomes px = 150 and x = 40 stays 40.
            int px = x < 0 ? shot.width() + x : x;
            int py = y == mid ? shot.height() / 2 : y;
            if (colour == 0xFFFFFFFF)
                EXPECT_NE(colourAt(shot, px, py), kNormal) << "at " << px;
            else
                EXPECT_TRUE(pixelIs(shot, px, py, colour)) << "at " << px;
        }
        // Frees the combo, then restores SunkEdge and the 16x16 strip, so each row starts from the
        // SetUp pictures apart from the Style it sets itself.
        combo->Free();
        skin->SunkEdge = solidElement<core::TDataSkinObject>("SunkEdge", {kEdge});
        skin->ComboButton->Bitmap = solidStrip({kNormal, kPressed, kDisabled, kHot}, 16, 16);
    }
}

// The list window comes from GetComboBoxInfo. A simple combo's list gets a TSkinScrollbarH in
// FListScroll and its handle in FListHandle. The drop-down styles get a TComboxScrollBar in
// FDropScroll, and the other pointer stays null.
TEST_F(FieldsTest, ComboListsGetTheirScrollBarSkins)
{
    for (toolkit::TComboBoxStyle style : {toolkit::csDropDownList, toolkit::csDropDown, toolkit::csSimple}) {
        SCOPED_TRACE(style);
        toolkit::TComboBox* combo = makeCombo(style);
        auto* s = attach<TSkinComBox>(combo);
        // COMBOBOXINFO needs its cbSize set before GetComboBoxInfo fills it; the first member is
        // initialised to sizeof info for that.
        COMBOBOXINFO info{sizeof info};
        ASSERT_TRUE(GetComboBoxInfo(combo->Handle(), &info));
        const bool simple = style == toolkit::csSimple;
        TSkinControl* listSkin = simple ? s->FListScroll : s->FDropScroll;
        ASSERT_NE(listSkin, nullptr);
        EXPECT_EQ(listSkin->FHandle, info.hwndList);
        EXPECT_EQ(std::string(listSkin->ClassName()), simple ? "TSkinScrollbarH" : "TComboxScrollBar");
        EXPECT_EQ(simple ? s->FDropScroll : s->FListScroll, nullptr);
        EXPECT_EQ(simple ? s->FListHandle : nullptr, simple ? info.hwndList : nullptr);
        // Given back, the list's skin goes too.
        s->Unskin();
        // After Unskin both scroll-bar pointers are null, whichever one was set.
        EXPECT_EQ(s->FListScroll, nullptr);
        EXPECT_EQ(s->FDropScroll, nullptr);
        combo->Free();
    }
}

// The unskinned look is captured with the focus already elsewhere, so both shots differ only by
// the attach. Without a ComboButton picture they are expected to be identical bitmaps.
TEST_F(FieldsTest, ComboWithoutButtonPictureKeepsItsOwnLook)
{
    skin->ComboButton.reset();
    toolkit::TComboBox* combo = makeCombo();
    focusElsewhere();
    core::Bitmap before = painted(combo->Handle());
    attach<TSkinComBox>(combo);
    EXPECT_TRUE(painted(combo->Handle()) == before);
}

// The bordered edit is checked twice, first unfocused and then focused. Each time the outer pixel
// must be the ButtonShadow colour and the next ring in must be white. The bare edit is captured
// before attach and must look the same at the end.
TEST_F(FieldsTest, EditBorderOnlyWhereThereIsOne)
{
    const COLORREF shadow = skinColour(*skin, core::ColourSlot::ButtonShadow);
    auto* bordered = new toolkit::TEdit(form.get());
    bordered->SetParent(form.get());
    bordered->SetBounds(20, 60, 120, 24);
    auto* bare = new toolkit::TEdit(form.get());
    bare->SetParent(form.get());
    bare->SetBorderStyle(toolkit::bsNone);
    bare->SetBounds(20, 100, 120, 24);
    core::Bitmap bareBefore = painted(bare->Handle());
    attach<TSkinEdit>(bordered);
    attach<TSkinEdit>(bare);

    for (bool focused : {false, true}) {
        SCOPED_TRACE(focused ? "focused" : "not focused");
        // Focus changes repaint the system's frame alone; the skin's border follows it.
        if (focused) bordered->SetFocus();
        // The focus change repaints only the system frame, so the loop waits for the painting
        // before capturing.
        win_testing::pumpUntilPainted(bordered->Handle());
        core::Bitmap shot = captureWindow(bordered->Handle());
        EXPECT_TRUE(pixelIs(shot, 0, 0, shadow));
        EXPECT_TRUE(pixelIs(shot, shot.width() - 1, shot.height() / 2, shadow));
        EXPECT_TRUE(pixelIs(shot, 1, 1, RGB(255, 255, 255)));
        EXPECT_TRUE(pixelIs(shot, 2, shot.height() - 3, RGB(255, 255, 255)));
    }
    EXPECT_TRUE(painted(bare->Handle()) == bareBefore);
}

// The eight-cell strip gives the upper button cells 1 to 4 and the lower button cells 5 to 8. The
// spin edit's button window is skinned as an up-down marked FInEdit.
TEST_F(FieldsTest, SpinEditButtonsAreSkinnedInsideTheEdit)
{
    skin->UpDownVert = solidElement<core::TDataSkinBorder>(
        "UpDownVert", {kNormal, kPressed, kDisabled, kHot, kSecond[0], kSecond[1], kSecond[2], kSecond[3]});
    auto* spin = new toolkit::TSpinEdit(form.get());
    spin->SetParent(form.get());
    spin->SetBounds(20, 60, 100, 26);
    spin->SetMaxValue(10);
    spin->SetValue(4);
    auto* s = attach<TSkinEdit>(spin);
    painted(spin->Handle());
    // The edit's skin holds the up-down skin of its buttons; the checks below tie it to
    // spin->Button().
    ASSERT_NE(s->FUpDown, nullptr);
    EXPECT_TRUE(s->FUpDown->FInEdit);
    EXPECT_EQ(s->FUpDown->FHandle, spin->Button());

    HWND buttons = spin->Button();
    core::Bitmap shot = painted(buttons);
    RECT own{}, edit{};
    GetWindowRect(buttons, &own);
    GetWindowRect(spin->Handle(), &edit);
    const int w = shot.width();
    const int h = shot.height();
    // 3 pixels from the edit's outer edge on the top, right and bottom stay white.
    const int top = 3 - (own.top - edit.top);
    // top and right convert a three-pixel band of the edit into button coordinates. If the buttons
    // start one pixel below the edit's top, top is 2, so button rows 0 and 1 lie in that band.
    const int right = 3 - (edit.right - own.right);
    // top must be positive for row top-1 to exist in the shot.
    ASSERT_GT(top, 0);
    EXPECT_TRUE(pixelIs(shot, w / 2, top - 1, RGB(255, 255, 255)));
    EXPECT_TRUE(pixelIs(shot, w - right, h / 4 + 1, RGB(255, 255, 255)));
    EXPECT_TRUE(pixelIs(shot, w / 2, h - 1, RGB(255, 255, 255)));
    // Just inside the band, the upper half shows the first normal cell and the lower half shows
    // the second button's normal cell.
    EXPECT_TRUE(pixelIs(shot, w / 2 - 1, top + 1, kNormal));
    EXPECT_TRUE(pixelIs(shot, w / 2 - 1, h - 3, kSecond[0]));

    // The native buttons still step the value.
    SendMessageW(buttons, WM_LBUTTONDOWN, MK_LBUTTON, at(w / 2, top + 2));
    // The press at top+2 is in the upper half and must step the value from 4 to 5, below the
    // maximum of 10.
    SendMessageW(buttons, WM_LBUTTONUP, 0, at(w / 2, top + 2));
    win_testing::pumpPending();
    EXPECT_EQ(spin->Value(), 5);
}

class UpDownTest : public FieldsTest {
protected:
    // Both orientations get the same eight-cell layout, so the expected colours in the table do
    // not depend on the orientation.
    void SetUp() override
    {
        FieldsTest::SetUp();
        skin->UpDownVert = solidElement<core::TDataSkinBorder>(
            "UpDownVert", {kNormal, kPressed, kDisabled, kHot, kSecond[0], kSecond[1], kSecond[2], kSecond[3]});
        skin->UpDownHorz = solidElement<core::TDataSkinBorder>(
            "UpDownHorz", {kNormal, kPressed, kDisabled, kHot, kSecond[0], kSecond[1], kSecond[2], kSecond[3]});
    }
    toolkit::TUpDown* makeUpDown(toolkit::TUDOrientation orientation)
    {
        auto* upDown = new toolkit::TUpDown(form.get());
        upDown->SetParent(form.get());
        upDown->SetOrientation(orientation);
        // A vertical up-down is 20 by 40 and a horizontal one is 40 by 20, both at 200,40 on the
        // form.
        upDown->SetBounds(200, 40, orientation == toolkit::udVertical ? 20 : 40, orientation == toolkit::udVertical ? 40 : 20);
        upDown->HandleNeeded();
        return upDown;
    }
    void cursorTo(HWND window, POINT client)
    {
        // SetCursorPos takes screen coordinates, so the client point is converted first.
        ClientToScreen(window, &client);
        SetCursorPos(client.x, client.y);
    }
};

TEST_F(UpDownTest, EachHalfShowsItsState)
{
    struct Case {
        const char* name;
        toolkit::TUDOrientation orientation;
        int cursorHalf;  // -1: away
        bool press;
        bool disabled;
        COLORREF first;
        COLORREF second;
    };
    // first is the expected colour of the upper or left half, second that of the lower or right
    // half. Disabling overrides the hover: the last row points at a half and still expects both
    // disabled cells.
    const Case cases[] = {
        {"vertical, mouse away", toolkit::udVertical, -1, false, false, kNormal, kSecond[0]},
        {"vertical, pressed on the lower half", toolkit::udVertical, 1, true, false, kNormal, kSecond[1]},
        {"vertical, hot upper half", toolkit::udVertical, 0, false, false, kHot, kSecond[0]},
        {"vertical, disabled", toolkit::udVertical, -1, false, true, kDisabled, kSecond[2]},
        {"horizontal, pressed on the left", toolkit::udHorizontal, 0, true, false, kPressed, kSecond[0]},
        {"horizontal, disabled", toolkit::udHorizontal, 1, false, true, kDisabled, kSecond[2]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        toolkit::TUpDown* upDown = makeUpDown(c.orientation);
        auto* s = attach<TSkinUpDown>(upDown);
        HWND w = upDown->Handle();
        const bool vertical = c.orientation == toolkit::udVertical;
        RECT client{};
        GetClientRect(w, &client);
        // Samples a quarter and three quarters along the buttons' axis, centred across it. A 20 by
        // 40 vertical client gives 10,10 and 10,30.
        POINT halves[2] = {vertical ? POINT{client.right / 2, client.bottom / 4} : POINT{client.right / 4, client.bottom / 2},
                           vertical ? POINT{client.right / 2, client.bottom * 3 / 4} : POINT{client.right * 3 / 4, client.bottom / 2}};
        if (c.disabled) upDown->SetEnabled(false);
        if (c.cursorHalf >= 0) {
            POINT p = halves[c.cursorHalf];
            // The real cursor and the WM_MOUSEMOVE name the same point, so the two agree on which
            // half is hot.
            cursorTo(w, p);
            SendMessageW(w, WM_MOUSEMOVE, 0, at(p.x, p.y));
            if (c.press) SendMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, at(p.x, p.y));
        } else {
            // Puts the cursor near the form's top-left corner, away from the up-down at 200,40.
            cursorTo(form->Handle(), POINT{5, 5});
        }
        win_testing::pumpUntilPainted(w);
        core::Bitmap shot = captureClient(w);
        EXPECT_TRUE(pixelIs(shot, halves[0].x, halves[0].y, c.first));
        EXPECT_TRUE(pixelIs(shot, halves[1].x, halves[1].y, c.second));
        // Only rows that pressed release the button; after WM_LBUTTONUP the msPressed bit of
        // FMouseState must be clear.
        if (c.press) {
            SendMessageW(w, WM_LBUTTONUP, 0, at(halves[c.cursorHalf].x, halves[c.cursorHalf].y));
            EXPECT_EQ(s->FMouseState & msPressed, 0);
        }
        // Each row frees its up-down, so the next one is created alone at the same place.
        upDown->Free();
    }
}

TEST_F(UpDownTest, WithoutStripsFramedButtonsInTheSkinColours)
{
    skin->UpDownVert.reset();
    toolkit::TUpDown* upDown = makeUpDown(toolkit::udVertical);
    attach<TSkinUpDown>(upDown);
    cursorTo(form->Handle(), POINT{5, 5});
    core::Bitmap shot = painted(upDown->Handle());
    // Without UpDownVert the buttons are drawn from the skin colours: ButtonDkShadow at the outer
    // corner and ButtonFace two pixels in, at the top and the bottom.
    EXPECT_TRUE(pixelIs(shot, 0, 0, skinColour(*skin, core::ColourSlot::ButtonDkShadow)));
    EXPECT_TRUE(pixelIs(shot, 2, 2, skinColour(*skin, core::ColourSlot::ButtonFace)));
    EXPECT_TRUE(pixelIs(shot, 2, shot.height() - 3, skinColour(*skin, core::ColourSlot::ButtonFace)));
}

TEST_F(FieldsTest, DateTimeArrowCoversTheButtonAndOpensTheCalendar)
{
    // Four solid cells for the arrow that the skin lays over the picker's own drop-down button.
    skin->ComboArrow = solidElement<core::TDataSkinObject>("ComboxArrow", {kNormal, kPressed, kDisabled, kHot});
    auto* picker = new toolkit::TDateTimePicker(form.get());
    picker->SetParent(form.get());
    picker->SetBounds(20, 60, 150, 24);
    auto* s = attach<TSkinDateTime>(picker);
    ASSERT_NE(s->FArrow, nullptr);
    HWND w = picker->Handle();
    // The picker gets WS_CLIPCHILDREN, so its own painting leaves the arrow window's area alone.
    EXPECT_NE(GetWindowLongW(w, GWL_STYLE) & WS_CLIPCHILDREN, 0);
    core::Bitmap shot = painted(w);
    RECT arrow{}, window{};
    GetWindowRect(s->FArrow->Handle(), &arrow);
    GetWindowRect(w, &window);
    // The arrow ends two pixels inside the picker's right edge and is SM_CXHSCROLL wide.
    EXPECT_EQ(arrow.right, window.right - 2);
    EXPECT_EQ(arrow.right - arrow.left, GetSystemMetrics(SM_CXHSCROLL));
    win_testing::pumpUntilPainted(s->FArrow->Handle());
    shot = captureWindow(w);
    // Three pixels into the arrow, converted to window coordinates, at half the window height.
    const int ax = arrow.left - window.left + 3;
    const int ay = (window.bottom - window.top) / 2;
    EXPECT_TRUE(pixelIs(shot, ax, ay, kNormal));
    EXPECT_TRUE(pixelIs(shot, 0, 0, skinColour(*skin, core::ColourSlot::ButtonShadow)));
    EXPECT_TRUE(pixelIs(shot, 1, 1, RGB(255, 255, 255)));

    // CM_MOUSEENTER sent through Perform makes the arrow hot without moving the cursor.
    s->FArrow->Perform(toolkit::CM_MOUSEENTER, 0, 0);
    win_testing::pumpUntilPainted(s->FArrow->Handle());
    EXPECT_TRUE(pixelIs(captureWindow(w), ax, ay, kHot));

    // A click on the arrow reaches the picker's own button below it.
    SendMessageW(s->FArrow->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at(3, 3));
    SendMessageW(s->FArrow->Handle(), WM_LBUTTONUP, 0, at(3, 3));
    // The picker opens its calendar asynchronously, so the check waits up to 3000 ms for
    // DTM_GETMONTHCAL to return a window.
    EXPECT_TRUE(win_testing::pumpUntil([&] { return SendMessageW(w, DTM_GETMONTHCAL, 0, 0) != 0; }, 3000));
    // Escape closes the calendar, so it does not stay open over later tests.
    if (HWND calendar = reinterpret_cast<HWND>(SendMessageW(w, DTM_GETMONTHCAL, 0, 0)))
        SendMessageW(calendar, WM_KEYDOWN, VK_ESCAPE, 0);
    win_testing::pumpPending();

    // Switched off, the picker shows its own button; on again, the skin's.
    SendMessageW(w, WM_SKINSTATE, 0, 0);
    // WM_SKINSTATE with wParam 0 hides the arrow, and wParam 1 shows it again.
    EXPECT_FALSE(IsWindowVisible(s->FArrow->Handle()));
    SendMessageW(w, WM_SKINSTATE, 1, 0);
    EXPECT_TRUE(IsWindowVisible(s->FArrow->Handle()));

    // Given back, the picker shows its own button.
    s->Unskin();
    // Unskin hides the arrow window, leaving the picker's native button visible.
    EXPECT_FALSE(IsWindowVisible(s->FArrow->Handle()));
}

}  // namespace

namespace {

// A combo box the window object skins as the window is first shown: the frame is painted before
// the client area is erased, and the skin must still end up on screen.
TEST_F(SkinTest, ComboSkinnedAsTheWindowAppearsIsPainted)
{
    // Unlike FieldsTest, this test sets up its own form and pictures, so that the combo is skinned
    // by showSkinned as the window first appears, not by attach.
    auto form = makeForm();
    TSkinData* skin = form->SkinData1;
    skin->ComboButton = solidElement<core::TDataSkinBorder>("ComboButton", {kNormal, kPressed, kDisabled, kHot});
    skin->SunkEdge = solidElement<core::TDataSkinObject>("SunkEdge", {kEdge});
    skin->ExtraImages.reset();
    auto* combo = new toolkit::TComboBox(form.get());
    combo->SetParent(form.get());
    combo->SetBounds(20, 20, 160, 24);
    combo->SetStyle(toolkit::csDropDownList);
    combo->Items()->Add("一寸");
    // Selecting the item gives the list style some text to draw beside the button.
    combo->SetItemIndex(0);
    auto* other = new toolkit::TEdit(form.get());
    other->SetParent(form.get());
    other->SetBounds(20, 80, 60, 22);
    // Tab order 0 gives the edit the focus when the form shows, so the combo is unfocused and must
    // show the normal cell.
    other->SetTabOrder(0);
    TVerOruzForm* object = showSkinned(form.get());
    ASSERT_NE(object, nullptr);
    win_testing::pumpUntilPainted(form->Handle());
    // Waits for the form first and then for the combo, since the combo's frame can be painted
    // before its client area is erased.
    win_testing::pumpUntilPainted(combo->Handle());
    core::Bitmap shot = captureWindow(combo->Handle());
    const int b = GetSystemMetrics(SM_CXHSCROLL);
    // Same button column as in ComboButtonShowsTheCellOfEachState: b/2 + 2 from the right edge.
    EXPECT_TRUE(pixelIs(shot, shot.width() - b / 2 - 2, shot.height() / 2, kNormal));
    EXPECT_TRUE(pixelIs(shot, 0, shot.height() / 2, kEdge));
}

}  // namespace
