// The skinned control families on real windows: buttons, check boxes and radio buttons, progress
// bars. The skin's pictures are replaced by strips whose frames are solid, distinct colours, so
// the frame a control chose shows as the colour read back from its window.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "core/image/blit.h"
#include "skin_test_support.h"
#include "skinengine/controls/buttons.h"
#include "skinengine/controls/check_radio.h"
#include "skinengine/controls/progress_track.h"
#include "support/win_test_support.h"
#include "toolkit/bit_button.h"
#include "toolkit/button_controls.h"
#include "toolkit/progress_bar.h"
#include "toolkit/track_bar.h"

#include <commctrl.h>

namespace {

using namespace skinengine;
using namespace skintest;

// Frame k of a strip is colour k - 1 of this list.
const COLORREF kFrameColours[] = {RGB(200, 0, 0),   RGB(0, 160, 0),   RGB(0, 0, 220),   RGB(200, 200, 0),
                                  RGB(0, 200, 200), RGB(200, 0, 200), RGB(90, 60, 30),  RGB(30, 90, 60),
                                  RGB(60, 30, 90),  RGB(150, 90, 40), RGB(40, 150, 90), RGB(90, 40, 150)};

// Builds a strip of `frames` cells, each `cellWidth` wide, where cell k is filled with colour k of
// the list. For example, strip(5, 8, 8) is 40 x 8 with frame 1 red in x 0 to 7. `frames` may be at
// most 12, the size of the list.
core::SkinPicture strip(int frames, int cellWidth, int height)
{
    core::Bitmap pixels(frames * cellWidth, height);
    for (int k = 0; k < frames; ++k) {
        COLORREF c = kFrameColours[k];
        core::fillRect(pixels.ref(), core::Rect{k * cellWidth, 0, (k + 1) * cellWidth, height},
                       static_cast<core::Colour>(c));
    }
    return core::SkinPicture(std::move(pixels), 24);
}

// Frame numbers count from 1, as skin frames do, so frame 1 maps to entry 0.
COLORREF frameColour(int frame) { return kFrameColours[frame - 1]; }

// Each channel becomes max + min - itself: the colour across its own lightness (the sand skin's
// rule), magenta kept.
COLORREF skinartComplement(COLORREF c)
{
    // Example: RGB(200, 0, 0) has max 200 and min 0, so the sum is 200 and the result is RGB(0,
    // 200, 200). Magenta returns before the sum; the formula would turn it into green.
    int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    if (c == RGB(255, 0, 255)) return c;
    int sum = std::max({r, g, b}) + std::min({r, g, b});
    return RGB(sum - r, sum - g, sum - b);
}

// Every test gets a fresh form whose button, check and radio pictures are the coloured strips.
// They are set before the form is shown, so the controls skinned at show time read the strips.
class SkinnedControlsTest : public SkinTest {
protected:
    void SetUp() override
    {
        SkinTest::SetUp();
        form = makeForm();
        core::TDataSkinButton& buttons = *form->SkinData1->Buttons;
        // Five 8 x 8 frames; Frame gives the count of frames in the strip. The bf* constants used
        // below name the frames by number.
        buttons.Bitmap = strip(5, 8, 8);
        buttons.Frame = 5;
        buttons.Trans = 0;
        buttons.Margins = {};
        // Check and radio strips have four 13 x 13 frames, which selects the four-cell rows of the
        // frame tables.
        buttons.CheckButton = strip(4, 13, 13);
        buttons.CheckButtonFrame = 4;
        buttons.RadioButton = strip(4, 13, 13);
        buttons.RadioButtonFrame = 4;
    }
    void TearDown() override
    {
        // The form goes first, so its windows are destroyed before the base class checks that the
        // test left none behind.
        form.reset();
        SkinTest::TearDown();
    }
    template <class T>
    T* add(int left, int top, int width, int height)
    {
        auto* control = new T(form.get());
        control->SetParent(form.get());
        control->SetBounds(left, top, width, height);
        return control;
    }
    void show()
    {
        object = showSkinned(form.get());
        ASSERT_NE(object, nullptr);
    }
    // Returns the first component owned by the control that is of class S. The skinning objects
    // are found there, owned by the control they skin.
    template <class S>
    S* skinOf(toolkit::TControl* control)
    {
        for (int i = 0; i < control->ComponentCount(); ++i)
            if (auto* skin = dynamic_cast<S*>(control->Components(i))) return skin;
        return nullptr;
    }
    COLORREF shown(toolkit::TWinControl* control, int x, int y)
    {
        // Waits for the pending paint, then reads one pixel of the captured client area, in client
        // coordinates.
        win_testing::pumpUntilPainted(control->Handle());
        return win_testing::colourAt(win_testing::captureClient(control->Handle()), x, y);
    }

    toolkit::TOwned<TSkinTestForm> form;
    TVerOruzForm* object = nullptr;
};

// --- buttons -----------------------------------------------------------------------------------

TEST_F(SkinnedControlsTest, ButtonFaceFollowsItsState)
{
    auto* button = add<toolkit::TButton>(20, 20, 100, 30);
    auto* other = add<toolkit::TButton>(20, 60, 100, 30);
    button->SetCaption(L"确定");
    show();
    auto* skin = skinOf<TSkinButton>(button);
    ASSERT_NE(skin, nullptr);
    HWND h = button->Handle();
    // Moving focus away first makes the button start in the plain, unfocused frame.
    other->SetFocus();
    EXPECT_EQ(shown(button, 2, 2), frameColour(bfNormal));

    // A move over the button makes it hot.
    SendMessageW(h, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(shown(button, 2, 2), frameColour(bfHot));
    SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(shown(button, 2, 2), frameColour(bfPressed));
    // Leaving clears both the hot and the pressed look. The press gave the button the focus, which
    // it keeps.
    SendMessageW(h, WM_MOUSELEAVE, 0, 0);
    // Focused by the press, neither hot nor pressed.
    EXPECT_EQ(shown(button, 2, 2), frameColour(bfFocused));

    other->SetFocus();
    button->SetDefault(true);
    button->Invalidate();
    // The existing comment's frame 5 is bfFocused. The button is shown as default without holding
    // the focus.
    EXPECT_EQ(shown(button, 2, 2), frameColour(bfFocused));  // default shows frame 5 without focus
    button->SetEnabled(false);
    // A disabled button ignores the move; the disabled frame wins over hot.
    SendMessageW(h, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(shown(button, 2, 2), frameColour(bfDisabled));  // over everything
}

TEST_F(SkinnedControlsTest, ButtonClicksOnReleaseOverItAndNotAfterLeaving)
{
    auto* button = add<toolkit::TButton>(20, 20, 100, 30);
    show();
    int clicks = 0;
    button->OnClick = [&](toolkit::TObject*) { ++clicks; };
    HWND h = button->Handle();
    // Press and release both at (5, 5), over the button, counts one click.
    SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(h, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(clicks, 1);
    SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // Leaving between press and release cancels the click, so the count stays at 1.
    SendMessageW(h, WM_MOUSELEAVE, 0, 0);
    SendMessageW(h, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(clicks, 1);
    // The space key: the skin shows the press, the native button raises the click.
    button->SetFocus();
    SendMessageW(h, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_TRUE(skinOf<TSkinButton>(button)->FMouseState & msPressed);
    // 0xC0000001 is a key-up lParam as the system builds one: repeat count 1 and the
    // previous-state and transition bits set.
    SendMessageW(h, WM_KEYUP, VK_SPACE, 0xC0000001);
    // Lets any message still queued by the native button's key handling arrive before the clicks
    // are counted.
    win_testing::pumpPending();
    EXPECT_EQ(clicks, 2);
}

int gCommandId = -1;
HWND gCommandFrom = nullptr;
// Window procedure of the test parent. It keeps the id (low word of wParam) and the sender
// (lParam) of the last WM_COMMAND, and passes every message on to DefWindowProcW.
LRESULT CALLBACK commandParent(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_COMMAND) {
        gCommandId = static_cast<int>(LOWORD(wParam));
        gCommandFrom = reinterpret_cast<HWND>(lParam);
    }
    return DefWindowProcW(window, msg, wParam, lParam);
}

TEST_F(SkinnedControlsTest, BareButtonPostsItsCommandAndBreaksItsCaptionOnce)
{
    show();
    win_testing::WindowClass cls(L"VellumoCommandParent", commandParent);
    win_testing::Window parent(CreateWindowExW(0, L"VellumoCommandParent", L"", WS_POPUP | WS_VISIBLE, 300, 300, 200,
                                               100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr));
    // The child id 1234 goes in the menu argument; the button's WM_COMMAND must report it.
    HWND button = CreateWindowExW(0, L"BUTTON", L"One||Two||Three", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 120,
                                  50, parent.get(), reinterpret_cast<HMENU>(1234), GetModuleHandleW(nullptr), nullptr);
    // The skin is attached through the window's handle and has no owning control. That is why it
    // is freed by hand at the end.
    auto* skin = new TSkinButton(nullptr);
    skin->SkinInitHandle(button, form->SkinData1, object->ControlCanvas.get(), object);
    // RDW_UPDATENOW paints at once, so the caption has been broken and the face drawn before the
    // checks.
    RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // Only the first "||" becomes a line break; the second stays as text.
    EXPECT_EQ(skin->FCaption, L"One\r\nTwo||Three");
    EXPECT_TRUE(win_testing::pixelIs(win_testing::captureClient(button), 1, 1, frameColour(bfNormal)));
    // Resetting the record first shows that the id seen afterwards came from this click.
    gCommandId = -1;
    SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    win_testing::pumpPending();
    EXPECT_EQ(gCommandId, 1234);
    EXPECT_EQ(gCommandFrom, button);
    skin->Free();
}

TEST(GlyphPlacement, LayoutsMarginsAndSpacing)
{
    struct Case {
        SIZE client, glyph, text;
        int layout, margin, spacing;
        bool centred;
        POINT glyphAt, textAt;
    };
    // First case traced: the free width is 100 - 16 - 40 = 44, a third is 14, so the glyph sits at
    // x 14 and the text at 14 + 16 + 14 = 44. Vertically, the glyph is at (30 - 16) / 2 = 7 and
    // the text at (30 - 14) / 2 = 8. In layout 1, the glyph is margin 4 from the right (100 - 4 -
    // 16 = 80) and the text spacing 4 before it (80 - 4 - 40 = 36).
    const Case cases[] = {
        // Margin and Spacing automatic: equal thirds of the free space on the main axis.
        {{100, 30}, {16, 16}, {40, 14}, 0, -1, -1, false, {14, 7}, {44, 8}},
        {{100, 30}, {16, 16}, {40, 14}, 1, 4, 4, false, {80, 7}, {36, 8}},
        {{60, 60}, {16, 16}, {30, 14}, 2, -1, 4, false, {22, 13}, {15, 33}},
        {{60, 60}, {16, 16}, {30, 14}, 3, 5, -1, false, {22, 39}, {15, 13}},
        // No caption: no spacing, the glyph alone centred.
        {{100, 30}, {16, 16}, {0, 0}, 0, -1, 4, false, {42, 7}, {58, 15}},
        // Centred by the control's Alignment overrides a given margin.
        {{100, 30}, {16, 16}, {40, 14}, 0, 3, -1, true, {14, 7}, {44, 8}},
    };
    // The message names only the layout, and layout 0 appears in three cases; a failure there is
    // told apart by the expected values.
    for (const Case& c : cases) {
        GlyphPlacement p = PlaceGlyph(c.client, c.glyph, c.text, c.layout, c.margin, c.spacing, c.centred);
        EXPECT_EQ(p.glyph.x, c.glyphAt.x) << "layout " << c.layout;
        EXPECT_EQ(p.glyph.y, c.glyphAt.y) << "layout " << c.layout;
        EXPECT_EQ(p.text.x, c.textAt.x) << "layout " << c.layout;
        EXPECT_EQ(p.text.y, c.textAt.y) << "layout " << c.layout;
    }
}

TEST_F(SkinnedControlsTest, BitButtonShowsItsGlyphOnTheSkinnedFace)
{
    // Adding a class-name entry to Skin3rd makes the tracker skin TBitBtn controls as the given
    // kind; without it they stay native.
    form->SkinData1->Skin3rd()->Add("TBitBtn=bitbtn");
    auto* button = add<toolkit::TBitBtn>(20, 20, 100, 30);
    toolkit::TBitmap glyph(16, 16);
    glyph.Canvas()->Brush()->SetColor(static_cast<toolkit::TColor>(RGB(10, 20, 200)));
    glyph.Canvas()->FillRect(RECT{0, 0, 16, 16});
    // The bottom-left pixel gives the glyph's transparent colour, so that pixel must show the face
    // behind it.
    glyph.Canvas()->SetPixel(0, 15, toolkit::clWhite);  // the transparent colour
    button->SetGlyph(&glyph);
    show();
    ASSERT_NE(skinOf<TSkinBitButton>(button), nullptr);
    // No caption: the glyph alone, centred: (42, 7) to (58, 23).
    EXPECT_EQ(shown(button, 50, 15), RGB(10, 20, 200));
    // The only control has the focus: frame 5; the key pixel shows the face.
    EXPECT_EQ(shown(button, 42, 22), frameColour(bfFocused));
    EXPECT_EQ(shown(button, 5, 5), frameColour(bfFocused));
    // Disabled, a one-image strip is embossed: the shape in the shadow colour.
    button->SetEnabled(false);
    // Every pixel of the glyph that is not transparent becomes the system's shadow colour.
    EXPECT_EQ(shown(button, 50, 15), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(shown(button, 5, 5), frameColour(bfDisabled));
}

TEST_F(SkinnedControlsTest, SpeedButtonIsPaintedIntoItsParentByState)
{
    // The speed button has no window of its own, so it is painted into the form. Its colours are
    // read from the form's client area at the button's place.
    form->SkinData1->Skin3rd()->Add("TSpeedButton=speedbutton");
    auto* speed = add<toolkit::TSpeedButton>(20, 20, 60, 30);
    auto* flat = add<toolkit::TSpeedButton>(100, 20, 60, 30);
    flat->SetFlat(true);
    show();
    ASSERT_NE(skinOf<TSkinSpeedButton>(speed), nullptr);
    auto at = [&](int x, int y) {
        // The whole form is invalidated each time, so the speed buttons are redrawn with their
        // current state.
        form->Invalidate();
        win_testing::pumpUntilPainted(form->Handle());
        return win_testing::colourAt(win_testing::captureClient(form->Handle()), x, y);
    };
    COLORREF face = toolkit::ColorToRGB(static_cast<toolkit::TColor>(form->SkinData1->Colours[core::ColourSlot::ButtonFace]));
    EXPECT_EQ(at(24, 24), frameColour(bfNormal));
    EXPECT_EQ(at(104, 24), face);  // flat: no face while neither hot nor pressed
    // CM_MOUSEENTER alone makes the flat button hot, without a real mouse.
    flat->Perform(toolkit::CM_MOUSEENTER);
    EXPECT_EQ(at(104, 24), frameColour(bfHot));
    speed->SetDown(true);
    EXPECT_EQ(at(24, 24), frameColour(bfPressed));
    speed->SetDown(false);
    speed->SetEnabled(false);
    EXPECT_EQ(at(24, 24), frameColour(bfDisabled));

    // The static rule is checked directly: Down wins over disabled, and pressed wins over hot.
    EXPECT_EQ(TSkinSpeedButton::SpeedFaceFrame(true, false, 0), bfPressed);  // Down over disabled
    EXPECT_EQ(TSkinSpeedButton::SpeedFaceFrame(false, true, msHot | msPressed), bfPressed);
}

// --- check boxes and radio buttons ---------------------------------------------------------------

TEST(CheckFrames, StateToFrameTables)
{
    // The `s` field is the control's state number: for check boxes, 1 is unchecked and 2 is
    // checked.
    struct Case {
        int frames;
        int s;
        bool disabled;
        bool indeterminate;
        int frame;
    };
    // In four cells, the frames are unchecked, checked, then the two disabled ones, and grey
    // always shows frame 4. In twelve cells, checked adds 4, disabled adds 3, and grey starts at
    // frame 9, so grey, disabled and checked reach 12. Six cells follow the four-cell rows.
    const Case checks[] = {
        {4, 1, false, false, 1},  {4, 2, false, false, 2}, {4, 1, true, false, 3},  {4, 2, true, false, 4},
        {4, 1, false, true, 4},   {4, 1, true, true, 4},   {12, 1, false, false, 1}, {12, 2, false, false, 5},
        {12, 1, true, false, 4},  {12, 2, true, false, 8}, {12, 1, false, true, 9}, {12, 2, true, true, 12},
        {6, 2, true, false, 4},
    };
    for (const Case& c : checks)
        EXPECT_EQ(CheckFrame(c.frames, c.s, c.disabled, c.indeterminate), c.frame)
            << c.frames << " cells, state " << c.s << (c.disabled ? " disabled" : "") << (c.indeterminate ? " grey" : "");
    // Four radio cells show the state's own number. In eight cells, states 2 and 3 map to frames 5
    // and 4.
    const Case radios[] = {{4, 1, false, false, 1}, {4, 4, false, false, 4}, {8, 1, false, false, 1},
                           {8, 2, false, false, 5}, {8, 3, false, false, 4}, {8, 4, false, false, 8}};
    for (const Case& c : radios) EXPECT_EQ(RadioFrame(c.frames, c.s), c.frame) << c.frames << " cells, state " << c.s;
}

TEST_F(SkinnedControlsTest, CheckBoxAndRadioButtonShowTheirStateFrame)
{
    auto* check = add<toolkit::TCheckBox>(20, 20, 150, 20);
    auto* radio = add<toolkit::TRadioButton>(20, 50, 150, 20);
    auto* right = add<toolkit::TCheckBox>(20, 80, 150, 20);
    check->SetCaption(L"保留原图");
    check->SetAllowGrayed(true);
    // This check box shows its box at the right and its caption on the left.
    right->SetAlignment(toolkit::taLeftJustify);  // the box on the right
    show();
    ASSERT_NE(skinOf<TSkinCheckBox>(check), nullptr);
    ASSERT_NE(skinOf<TSkinRadioButton>(radio), nullptr);
    EXPECT_EQ(skinOf<TSkinCheckBox>(check)->FVariant, 1);
    // The box is at the left edge, vertically centred: (6, 10) is inside it.
    EXPECT_EQ(shown(check, 6, 10), frameColour(1));
    EXPECT_EQ(shown(radio, 6, 10), frameColour(1));
    check->SetChecked(true);
    radio->SetChecked(true);
    EXPECT_EQ(shown(check, 6, 10), frameColour(2));
    EXPECT_EQ(shown(radio, 6, 10), frameColour(2));
    // With four cells, the grey state shows frame 4, as in the table above.
    check->SetState(toolkit::cbGrayed);
    EXPECT_EQ(shown(check, 6, 10), frameColour(4));
    check->SetState(toolkit::cbUnchecked);
    check->SetEnabled(false);
    radio->SetEnabled(false);
    // The radio button is still checked, so disabled it shows frame 4, while the unchecked check
    // box shows frame 3.
    EXPECT_EQ(shown(check, 6, 10), frameColour(3));
    EXPECT_EQ(shown(radio, 6, 10), frameColour(4));
    // The caption area is the skin's face colour, not the box.
    COLORREF face = toolkit::ColorToRGB(static_cast<toolkit::TColor>(form->SkinData1->Colours[core::ColourSlot::ButtonFace]));
    EXPECT_EQ(shown(check, 148, 2), face);
    // In the right-aligned box, the box spans x 137 to 149 of the 150-pixel width, so x 143 is
    // inside it and x 6 is caption area.
    EXPECT_EQ(shown(right, 143, 10), frameColour(1));
    EXPECT_EQ(shown(right, 6, 10), face);
}

// --- progress bars -----------------------------------------------------------------------------

core::TDataSkinObject progressBar(int style)
{
    core::TDataSkinObject bar("Progress");
    bar.Bitmap = strip(style == kProgressChunkStyle ? 1 : 2, 10, 10);
    bar.Frame = style == kProgressChunkStyle ? 1 : 2;
    bar.Style = style;
    return bar;
}

TEST(ProgressPixels, FillsByPositionWithinTheRange)
{
    core::TDataSkinObject bar = progressBar(0);
    core::TDataSkinObject single = progressBar(kProgressChunkStyle);
    core::TDataSkinObject chunk("ProgressChunk");
    chunk.Bitmap = core::SkinPicture(core::Bitmap(4, 10), 24);  // black chunks
    chunk.Tile = 1;
    struct Case {
        const core::TDataSkinObject* bar;
        int position, low, high;
        int filledTo;  // the first column that shows the empty frame again
    };
    // First case: (70 - 20) / (120 - 20) of 100 pixels fills 50 columns. An empty range (low equal
    // to high) fills nothing. A position past the top is capped at the full width.
    const Case cases[] = {
        {&bar, 70, 20, 120, 50}, {&bar, 0, 0, 100, 0}, {&bar, 50, 0, 0, 0}, {&bar, 100, 0, 100, 100},
        {&bar, 150, 0, 100, 100},
    };
    for (const Case& c : cases) {
        core::Bitmap pixels = ProgressPixels(*c.bar, nullptr, 100, 10, c.position, c.low, c.high, 0xFFFFFF);
        // Checks both edges of the fill and both ends of the bar. Columns outside 0 to 99 are
        // skipped, which happens when the fill is 0 or 100.
        for (int x : {0, c.filledTo - 1, c.filledTo, 99}) {
            if (x < 0 || x > 99) continue;
            COLORREF expected = x < c.filledTo ? frameColour(2) : frameColour(1);
            EXPECT_TRUE(win_testing::pixelIs(pixels, x, 5, expected)) << "position " << c.position << ", x " << x;
        }
    }
    // The chunk variant counts from 0: 70 of 120 of 100 pixels is 58; chunks start at x 2.
    core::Bitmap chunked = ProgressPixels(single, &chunk, 100, 10, 70, 20, 120, 0xFFFFFF);
    // With 58 chunk pixels from x 2, black covers x 2 to 59 and x 60 shows the empty frame again.
    EXPECT_TRUE(win_testing::pixelIs(chunked, 1, 5, frameColour(1)));
    EXPECT_TRUE(win_testing::pixelIs(chunked, 2, 5, RGB(0, 0, 0)));
    EXPECT_TRUE(win_testing::pixelIs(chunked, 59, 5, RGB(0, 0, 0)));
    EXPECT_TRUE(win_testing::pixelIs(chunked, 60, 5, frameColour(1)));
}

TEST_F(SkinnedControlsTest, ProgressBarsAreDrawnFromTheSkinBothWays)
{
    auto* across = add<toolkit::TProgressBar>(20, 20, 200, 16);
    auto* upright = add<toolkit::TProgressBar>(240, 20, 16, 100);
    upright->SetOrientation(toolkit::pbVertical);
    // The bar picture is replaced before show, so both bars are skinned with the two-frame strip.
    form->SkinData1->Progress = std::make_unique<core::TDataSkinBorder>("Progress");
    form->SkinData1->Progress->Bitmap = strip(2, 10, 10);
    form->SkinData1->Progress->Frame = 2;
    across->SetPosition(25);
    upright->SetPosition(25);
    show();
    ASSERT_NE(skinOf<TSkinProgress>(across), nullptr);
    // A quarter of the 200-pixel bar is filled, so x 10 shows the filled frame and x 100 the empty
    // one.
    EXPECT_EQ(shown(across, 10, 8), frameColour(2));
    EXPECT_EQ(shown(across, 100, 8), frameColour(1));
    // Turned: filled from the bottom up.
    EXPECT_EQ(shown(upright, 8, 95), frameColour(2));
    EXPECT_EQ(shown(upright, 8, 10), frameColour(1));
}

TEST_F(SkinnedControlsTest, TrackBarChannelAndThumbComeFromTheSkinWhenMapped)
{
    // As with the other optional classes, the entry is what makes the track bar skinned.
    form->SkinData1->Skin3rd()->Add("TTrackBar=trackbar");
    form->SkinData1->Track->Bitmap = strip(1, 16, 4);  // the channel: frame colour 1
    form->SkinData1->Track->Margins = {};
    form->SkinData1->TrackbarThumbHorz = std::make_unique<core::TDataSkinObject>("Trackbar.ThumbHorz");
    form->SkinData1->TrackbarThumbHorz->Bitmap = strip(5, 10, 20);  // the thumb: frame 2 is drawn
    auto* track = add<toolkit::TTrackBar>(20, 20, 200, 36);
    track->SetMax(10);
    track->SetPosition(5);
    show();
    ASSERT_NE(skinOf<TSkinTrackBar>(track), nullptr);
    HWND h = track->Handle();
    RECT thumb{}, channel{};
    // The thumb and channel rectangles come from the native control, so the points read do not
    // depend on its layout.
    SendMessageW(h, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    SendMessageW(h, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
    EXPECT_EQ(shown(track, (thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2), frameColour(2));
    int height = channel.bottom - channel.top;
    int lineTop = channel.top + (4 < height ? height / 2 : 0);
    EXPECT_EQ(shown(track, channel.left + 2, lineTop + 1), frameColour(1));
}

// --- the skin given --------------------------------------------------------------------------------

// The sand skin is the default one in complementary colours, pixel for pixel: a control drawn
// from it shows, at every point of its face, the complement of what the default skin shows.
TEST(SkinFollowed, ControlsAreDrawnFromTheSkinTheyAreGiven)
{
    // A plain TEST without the fixture frees any tracker itself, so the form loads its default
    // skin from scratch.
    FreeSkinManager();
    auto form = makeForm();
    auto* button = new toolkit::TButton(form.get());
    button->SetParent(form.get());
    button->SetBounds(20, 20, 100, 30);
    auto* check = new toolkit::TCheckBox(form.get());
    check->SetParent(form.get());
    check->SetBounds(20, 60, 100, 20);
    ASSERT_NE(showSkinned(form.get()), nullptr);
    auto face = [](toolkit::TWinControl* control, int x, int y) {
        control->Invalidate();
        win_testing::pumpUntilPainted(control->Handle());
        return win_testing::colourAt(win_testing::captureClient(control->Handle()), x, y);
    };
    // Three points on the button face, read under both skins.
    const POINT points[] = {{10, 8}, {50, 4}, {90, 24}};
    std::vector<COLORREF> light;
    for (POINT p : points) light.push_back(face(button, p.x, p.y));
    COLORREF lightBox = face(check, 6, 10);

    // Loading the file re-skins the live form in place; the same controls are read again under the
    // new skin.
    form->SkinData1->SetSkinFile(SKINS_DIR "/vellumo_sand.skn");
    ASSERT_EQ(form->SkinData1->SkinName, "Vellumo Sand");
    for (std::size_t i = 0; i < std::size(points); ++i) {
        COLORREF expected = static_cast<COLORREF>(skinartComplement(light[i]));
        EXPECT_EQ(face(button, points[i].x, points[i].y), expected) << "point " << i;
    }
    EXPECT_EQ(face(check, 6, 10), static_cast<COLORREF>(skinartComplement(lightBox)));
    // The form is freed before the manager, leaving no tracker behind, as at the start.
    form.reset();
    FreeSkinManager();
}

}  // namespace
