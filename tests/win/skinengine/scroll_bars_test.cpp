// Skinned scroll bars on real windows: the overlay lies exactly over the native bar and shows the
// skin's picture of its state, follows hiding, showing, resizing and content that fits, scrolls
// a long file list with real mouse input exactly as the native bar does, and is given back cleanly;
// FixedColor, the border, the skin of a bare window, a recreated window and the drop-down list.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>

#include "skin_test_support.h"
#include "skinengine/controls/scroll_bars.h"
#include "skinengine/gdi_pixels.h"
#include "skinengine/skin_helpers.h"
#include "skinengine/skin_messages.h"
#include "support/win_test_support.h"
#include "toolkit/combo_box.h"
#include "toolkit/draw_grid.h"
#include "toolkit/edit.h"
#include "toolkit/file_controls.h"
#include "toolkit/list_box.h"
#include "toolkit/panel.h"
#include "toolkit/typinfo.h"

namespace {

using namespace skinengine;
using namespace skintest;

// Adds nothing to TPanel but its own class name, so a Skin3rd entry can name this panel's class
// apart from plain panels.
class TEmbeddingPanel : public toolkit::TPanel {
    TOOLKIT_CLASS(TEmbeddingPanel)
public:
    using TPanel::TPanel;
};

}  // namespace

// Builds the class record once, on first call, as a function-local static, with TPanel's record as
// its parent.
const toolkit::TClassInfo& TEmbeddingPanel::StaticClass()
{
    static const toolkit::TClassInfo info("TEmbeddingPanel", &toolkit::TPanel::StaticClass());
    return info;
}

namespace {

// QueryScrollBarInfo needs cbSize set before the call. A failed query is recorded as a non-fatal
// expectation and returns the zeroed struct, so callers go on with an empty rectangle. The default
// asks for the vertical bar.
SCROLLBARINFO barInfo(HWND window, LONG id = OBJID_VSCROLL)
{
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    EXPECT_TRUE(QueryScrollBarInfo(window, id, &info));
    return info;
}

// Index of the first visible item; the scrolling tests compare this between the skinned and the
// native list.
int topIndex(HWND list) { return static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0)); }

// Mouse input as the user makes it: each step moves the cursor to a screen point and presses,
// releases or only moves. The steps after the first run from a timer, so they also reach a
// modal loop (the platform's scroll-bar tracking) that the first one starts.
struct MouseStep {
    // Screen coordinates in pixels, converted to absolute input units when sent.
    POINT at;
    DWORD button;  // MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP or 0
};
// Shared between drive, which fills it, and the timer callback, which sends and removes its front
// step on each tick.
std::deque<MouseStep> gSteps;

// Moves first, then presses or releases, in one SendInput, so the button event lands at the new
// point; with no button only the move is sent. Absolute input wants 0..65535 units, so pixels are
// scaled with rounding: on a 1920-wide screen x = 960 gives (960*65536 + 960) / 1920 = 32768.
void sendStep(const MouseStep& step)
{
    INPUT input[2] = {};
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    input[0].type = INPUT_MOUSE;
    input[0].mi.dx = (step.at.x * 65536 + width / 2) / width;
    input[0].mi.dy = (step.at.y * 65536 + height / 2) / height;
    input[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    input[1].type = INPUT_MOUSE;
    input[1].mi.dwFlags = step.button;
    SendInput(step.button ? 2 : 1, input, sizeof(INPUT));
}

// A thread timer with no window, so its ticks are handled by whatever loop runs on this thread,
// including the scroll-bar tracking loop the first press starts. It sends one step per tick and
// kills itself once the queue is empty.
void CALLBACK nextStep(HWND, UINT, UINT_PTR timer, DWORD)
{
    if (gSteps.empty()) {
        KillTimer(nullptr, timer);
        return;
    }
    sendStep(gSteps.front());
    gSteps.pop_front();
}

// Steps go out every 40 ms; the wait gives up after 8 seconds if the queue never empties. The
// timer is killed here as well, since the tick that sends the last step leaves it running.
void drive(std::deque<MouseStep> steps)
{
    gSteps = std::move(steps);
    UINT_PTR timer = SetTimer(nullptr, 0, 40, &nextStep);
    win_testing::pumpUntil([] { return gSteps.empty(); }, 8000);
    KillTimer(nullptr, timer);
    // The last step's messages, and the tracking loop's end.
    win_testing::pumpUntil([] { return GetCapture() == nullptr && win_testing::pumpPending() == 0; }, 3000);
}

// The horizontal centre of the bar, `along` pixels below its top; rcScrollBar is in screen
// coordinates, which is what sendStep expects.
POINT barPoint(const SCROLLBARINFO& bar, int along)
{
    return POINT{(bar.rcScrollBar.left + bar.rcScrollBar.right) / 2, bar.rcScrollBar.top + along};
}

// A folder of 100 picture names, far more than a file list shows at once.
class LongFolder {
public:
    // The process id in the folder name keeps concurrent test processes apart. Files are
    // IMG_1000.JPG through IMG_1099.JPG, one byte each.
    LongFolder() : path_(std::filesystem::temp_directory_path() / ("vellumo-scroll-" + std::to_string(GetCurrentProcessId())))
    {
        std::filesystem::create_directories(path_);
        for (int i = 0; i < 100; ++i) std::ofstream(path_ / ("IMG_" + std::to_string(1000 + i) + ".JPG")).put('x');
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    ~LongFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::wstring wide() const { return path_.wstring(); }

private:
    std::filesystem::path path_;
};

// The folder is built once per suite; each test gets a fresh skinned form with two identical file
// lists, where the left one is given a scroll-bar skin and the right one stays native as the
// reference.
class ScrollBarsTest : public SkinTest {
protected:
    static void SetUpTestSuite() { folder = new LongFolder; }
    static void TearDownTestSuite()
    {
        delete folder;
        folder = nullptr;
    }
    // The form must be shown skinned first, because attach needs its window object and canvas; the
    // final paint gives the native bars their geometry before a test reads it.
    void SetUp() override
    {
        SkinTest::SetUp();
        form = makeForm();
        object = showSkinned(form.get());
        ASSERT_NE(object, nullptr);
        skinned = makeList(10, 10);
        native = makeList(200, 10);
        skin = attach(skinned);
        win_testing::pumpUntilPainted(form->Handle());
    }
    // The form goes before the base tear-down, taking its lists and their skins with it.
    void TearDown() override
    {
        form.reset();
        SkinTest::TearDown();
    }
    // A file list over the long folder, as the picker shows one.
    toolkit::TFileListBox* makeList(int left, int top)
    {
        // Owned by the form, so it is destroyed with it.
        auto* list = new toolkit::TFileListBox(form.get());
        list->SetParent(form.get());
        list->SetBounds(left, top, 150, 160);
        list->SetDirectory(folder->wide());
        list->HandleNeeded();
        return list;
    }
    // The variant is set before SkinInit so initialisation already sees it, e.g. svSingle turns
    // the border off.
    TSkinScrollbar* attach(toolkit::TWinControl* control, std::int32_t variant = 0)
    {
        auto* result = new TSkinScrollbar(control);
        result->FVariant = variant;
        result->SkinInit(object, form->SkinData1, object->ControlCanvas.get(), false);
        return result;
    }
    // What the overlay should show for the bar's current state, composed independently.
    core::Bitmap expectedBar(const SCROLLBARINFO& info, int part, bool pressed)
    {
        // Every field comes from the native bar: its size, the arrow size, enabled unless the
        // whole-bar state (rgstate[0]) is unavailable, the requested part and press, and the
        // native thumb's start and end.
        core::ScrollBarState state{true,
                                   info.rcScrollBar.right - info.rcScrollBar.left,
                                   info.rcScrollBar.bottom - info.rcScrollBar.top,
                                   GetSystemMetrics(SM_CXHSCROLL),
                                   !(info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE),
                                   part,
                                   pressed,
                                   static_cast<int>(info.xyThumbTop),
                                   static_cast<int>(info.xyThumbBottom)};
        // The skin stores its face colour as a toolkit colour; composeScrollBar takes an RGB
        // value.
        COLORREF face = toolkit::ColorToRGB(static_cast<toolkit::TColor>(form->SkinData1->Colours[core::ColourSlot::ButtonFace]));
        return core::composeScrollBar(ScrollBarElementsOf(form->SkinData1, true), face, state);
    }

    toolkit::TOwned<TSkinTestForm> form;
    TVerOruzForm* object = nullptr;
    static inline LongFolder* folder = nullptr;
    toolkit::TFileListBox* skinned = nullptr;  // owned by the form
    // Never attached: its native bar is the yardstick for the skinned list.
    toolkit::TFileListBox* native = nullptr;
    TSkinScrollbar* skin = nullptr;  // owned by `skinned`
};

// The overlay must be a tool window owned by the form, not the list, sitting exactly on the native
// bar's screen rectangle and directly above the list in z-order so it covers the bar.
TEST_F(ScrollBarsTest, OverlayLiesOverTheNativeBarAndShowsTheSkinForEachState)
{
    TWScrollbar* bar = skin->FVertBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->FShown);
    EXPECT_FALSE(skin->FHorzBar()->FShown);  // no horizontal bar on a list box
    HWND overlay = bar->Handle();
    SCROLLBARINFO info = barInfo(skinned->Handle());
    RECT placed{};
    GetWindowRect(overlay, &placed);
    EXPECT_TRUE(EqualRect(&placed, &info.rcScrollBar));
    EXPECT_EQ(GetWindow(skinned->Handle(), GW_HWNDPREV), overlay);  // directly above the list
    EXPECT_EQ(GetParent(overlay), form->Handle());
    EXPECT_EQ(GetWindowLongW(overlay, GWL_EXSTYLE), WS_EX_TOOLWINDOW);

    struct Case {
        const char* what;
        int part;
        bool pressed;
        bool disabled;
    };
    const Case cases[] = {
        {"normal", core::sbNoPart, false, false},
        {"second arrow hot", core::sbSecondArrow, false, false},
        {"second arrow pressed", core::sbSecondArrow, true, false},
        {"thumb hot", core::sbThumb, false, false},
        {"disabled", core::sbNoPart, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Disabling the native bar changes rgstate, which expectedBar reads, so the expected
        // picture follows the same state.
        EnableScrollBar(skinned->Handle(), SB_VERT, c.disabled ? ESB_DISABLE_BOTH : ESB_ENABLE_BOTH);
        bar->FPart = c.part;
        bar->FPressed = c.pressed;
        bar->Invalidate();
        // The capture must come after the overlay has repainted, or it would show the previous
        // case.
        ASSERT_TRUE(win_testing::pumpUntilPainted(form->Handle()));
        // Read again because enabling or disabling can change the reported state and thumb.
        info = barInfo(skinned->Handle());
        core::Bitmap expected = expectedBar(info, c.part, c.pressed);
        core::Bitmap shown = win_testing::captureClient(overlay);
        ASSERT_EQ(shown.width(), expected.width());
        ASSERT_EQ(shown.height(), expected.height());
        // Every third pixel each way, about one in nine, is compared; the first mismatch stops the
        // case and reports its coordinates.
        for (int y = 0; y < shown.height(); y += 3)
            for (int x = 0; x < shown.width(); x += 3)
                ASSERT_EQ(win_testing::colourAt(shown, x, y), win_testing::colourAt(expected, x, y)) << x << ", " << y;
    }
    // Leaves the bar unpressed for any later use in this test.
    bar->FPressed = false;
}

// Messages go straight to the overlay in its client coordinates: height - arrow/2 is the middle of
// the bottom arrow (with arrow 17 and height 156, y = 148) and y = 2 lies in the top arrow.
TEST_F(ScrollBarsTest, HoverMarksThePartUnderTheMouseAndLeavingClearsIt)
{
    TWScrollbar* bar = skin->FVertBar();
    SCROLLBARINFO info = barInfo(skinned->Handle());
    const int height = info.rcScrollBar.bottom - info.rcScrollBar.top;
    const int arrow = GetSystemMetrics(SM_CXHSCROLL);
    SendMessageW(bar->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(4, height - arrow / 2));
    EXPECT_EQ(bar->FPart, core::sbSecondArrow);
    SendMessageW(bar->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(4, 2));
    EXPECT_EQ(bar->FPart, core::sbFirstArrow);
    SendMessageW(bar->Handle(), WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(bar->FPart, core::sbNoPart);
}

// Each action is played on the skinned list and then on the native one, both from the top, with
// points worked out from each list's own bar; both must end on the same top index, and a positive
// one, so the action really scrolled.
TEST_F(ScrollBarsTest, RealMouseScrollsTheListExactlyAsTheNativeBarDoes)
{
    const int arrow = GetSystemMetrics(SM_CXHSCROLL);
    struct Action {
        const char* what;
        // Steps relative to the bar of the list being driven.
        std::deque<MouseStep> (*steps)(const SCROLLBARINFO& bar, int arrow);
    };
    const Action actions[] = {
        {"second arrow",
         [](const SCROLLBARINFO& bar, int arrow) {
             // The middle of the bottom arrow.
             POINT p = barPoint(bar, bar.rcScrollBar.bottom - bar.rcScrollBar.top - arrow / 2);
             return std::deque<MouseStep>{{p, MOUSEEVENTF_LEFTDOWN}, {p, MOUSEEVENTF_LEFTUP}};
         }},
        {"page below the thumb",
         [](const SCROLLBARINFO& bar, int arrow) {
             // end is the offset of the bottom arrow's top edge, so halfway between it and the
             // thumb's bottom lies in the page-down track.
             int end = bar.rcScrollBar.bottom - bar.rcScrollBar.top - arrow;
             POINT p = barPoint(bar, (bar.xyThumbBottom + end) / 2);
             return std::deque<MouseStep>{{p, MOUSEEVENTF_LEFTDOWN}, {p, MOUSEEVENTF_LEFTUP}};
         }},
        {"thumb dragged",
         [](const SCROLLBARINFO& bar, int) {
             // Pressed at the thumb's centre and dragged 45 pixels down, with a stop at 20 so the
             // tracking loop sees movement before the release.
             POINT from = barPoint(bar, (bar.xyThumbTop + bar.xyThumbBottom) / 2);
             POINT mid{from.x, from.y + 20};
             POINT to{from.x, from.y + 45};
             return std::deque<MouseStep>{{from, MOUSEEVENTF_LEFTDOWN}, {mid, 0}, {to, 0}, {to, MOUSEEVENTF_LEFTUP}};
         }},
    };
    for (const Action& action : actions) {
        SCOPED_TRACE(action.what);
        // Index 0 is the skinned list, index 1 the native one.
        int reached[2] = {};
        toolkit::TFileListBox* lists[2] = {skinned, native};
        for (int i = 0; i < 2; ++i) {
            // Both lists start from the top, so their bars and the computed points match.
            lists[i]->SetTopIndex(0);
            ASSERT_TRUE(win_testing::pumpUntilPainted(form->Handle()));
            drive(action.steps(barInfo(lists[i]->Handle()), arrow));
            reached[i] = topIndex(lists[i]->Handle());
        }
        // A result of 0 would mean nothing moved and the equality below would prove nothing.
        EXPECT_GT(reached[0], 0);
        EXPECT_EQ(reached[0], reached[1]);
        // The overlay follows: its thumb is where the native one now is.
        ASSERT_TRUE(win_testing::pumpUntilPainted(form->Handle()));
        SCROLLBARINFO after = barInfo(skinned->Handle());
        // xyThumbTop is relative to the bar, as the overlay's FThumbStart is, so equal values mean
        // the thumbs line up.
        EXPECT_EQ(skin->FVertBar()->FThumbStart, after.xyThumbTop);
        EXPECT_FALSE(skin->FVertBar()->FPressed);
    }
}

// Hiding and showing are checked without pumping: the overlay follows at once. After a resize it
// must again cover the native bar exactly.
TEST_F(ScrollBarsTest, OverlayFollowsHidingShowingResizingAndContentThatFits)
{
    TWScrollbar* bar = skin->FVertBar();
    skinned->Hide();
    EXPECT_FALSE(bar->FShown);
    EXPECT_FALSE(IsWindowVisible(bar->Handle()));
    skinned->Show();
    EXPECT_TRUE(bar->FShown);
    EXPECT_TRUE(IsWindowVisible(bar->Handle()));

    skinned->SetBounds(30, 40, 120, 100);
    win_testing::pumpUntilPainted(form->Handle());
    SCROLLBARINFO info = barInfo(skinned->Handle());
    RECT placed{};
    GetWindowRect(bar->Handle(), &placed);
    EXPECT_TRUE(EqualRect(&placed, &info.rcScrollBar));

    // The content fits: the native bar goes, and so does the overlay at the next paint.
    skinned->Items()->Clear();
    // A single item fits, so the list drops its native bar and the overlay must hide at the next
    // paint; fifty items bring both back.
    skinned->Items()->Add("一");
    skinned->Invalidate();
    win_testing::pumpUntilPainted(form->Handle());
    EXPECT_FALSE(bar->FShown);
    EXPECT_FALSE(IsWindowVisible(bar->Handle()));
    for (int i = 0; i < 50; ++i) skinned->Items()->Add(std::to_string(i));
    skinned->Invalidate();
    win_testing::pumpUntilPainted(form->Handle());
    EXPECT_TRUE(bar->FShown);
}

// Skinning switched off leaves the list looking as an unskinned one: its own bars, no overlay.
TEST_F(ScrollBarsTest, SkinStateOffUncoversTheNativeBarAndOnCoversItAgain)
{
    TWScrollbar* bar = skin->FVertBar();
    ASSERT_TRUE(IsWindowVisible(bar->Handle()));
    // wParam 0 switches skinning off and must hide the overlay at once; the paint that follows
    // must not show it again.
    SendMessageW(skinned->Handle(), WM_SKINSTATE, 0, 0);
    EXPECT_FALSE(IsWindowVisible(bar->Handle()));
    win_testing::pumpUntilPainted(form->Handle());
    EXPECT_FALSE(IsWindowVisible(bar->Handle())) << "a paint while off brought the overlay back";

    // wParam 1 switches it on: the overlay is shown again and placed over the native bar.
    SendMessageW(skinned->Handle(), WM_SKINSTATE, 1, 0);
    EXPECT_TRUE(IsWindowVisible(bar->Handle()));
    RECT placed{};
    GetWindowRect(bar->Handle(), &placed);
    SCROLLBARINFO info = barInfo(skinned->Handle());
    EXPECT_TRUE(EqualRect(&placed, &info.rcScrollBar));
}

// A grid's fixed colour is replaced by the skin's face colour while skinned and saved so it can be
// given back. With 30 rows both bars show, and a bordered skin draws a shadow line and then a face
// line down the frame's left edge.
TEST_F(ScrollBarsTest, BorderFixedColorAndGivingBack)
{
    auto* grid = new toolkit::TStringGrid(form.get());
    grid->SetParent(form.get());
    grid->SetBounds(10, 180, 150, 100);
    grid->SetRowCount(30);
    grid->SetFixedColor(toolkit::clRed);
    TSkinScrollbar* gridSkin = attach(grid);
    const toolkit::TColor face = gridSkin->SkinFaceColor();
    EXPECT_TRUE(gridSkin->FDrawBorder);
    EXPECT_TRUE(gridSkin->FFixedColorChanged);
    EXPECT_EQ(grid->FixedColor(), face);
    EXPECT_EQ(gridSkin->FSavedFixedColor, toolkit::clRed);
    EXPECT_TRUE(gridSkin->FVertBar()->FShown);
    EXPECT_TRUE(gridSkin->FHorzBar()->FShown);

    // The two-colour border over the frame.
    ASSERT_TRUE(win_testing::pumpUntilPainted(form->Handle()));
    // The border is in the non-client area, so the frame is invalidated and repainted at once
    // before the capture.
    RedrawWindow(grid->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    core::Bitmap framed = win_testing::captureWindow(grid->Handle());
    const COLORREF shadow = toolkit::ColorToRGB(static_cast<toolkit::TColor>(form->SkinData1->Colours[core::ColourSlot::ButtonShadow]));
    // x 0 is the outer border line, x 1 the inner one, sampled 40 pixels down the left edge.
    EXPECT_TRUE(win_testing::pixelIs(framed, 0, 40, shadow));
    EXPECT_TRUE(win_testing::pixelIs(framed, 1, 40, toolkit::ColorToRGB(face)));

    // A single scroll bar has no border.
    auto* single = makeList(200, 180);
    single->SetHeight(100);
    EXPECT_FALSE(attach(single, svSingle)->FDrawBorder);

    // A new window: the fresh skin saves the grid's own colour, not the skin's.
    HWND first = grid->Handle();
    // Recreating gives a new handle and a new skin object; the loop waits for an entry for this
    // grid with a handle other than the first. That skin must save red, not the face colour the
    // grid still carries.
    grid->RecreateWnd();
    ASSERT_TRUE(win_testing::pumpUntil([&] {
        gridSkin = nullptr;
        for (TSkinControl* listed : object->Controls)
            if (listed->FControl == grid && listed->FHandle != first) gridSkin = dynamic_cast<TSkinScrollbar*>(listed);
        return gridSkin != nullptr;
    }));
    EXPECT_EQ(gridSkin->FSavedFixedColor, toolkit::clRed);
    EXPECT_EQ(grid->FixedColor(), face);

    HWND overlay = gridSkin->FVertBar()->Handle();
    // Giving back restores the saved colour, drops the bar pointer and destroys the overlay
    // window.
    gridSkin->Unskin();
    EXPECT_EQ(grid->FixedColor(), toolkit::clRed);
    EXPECT_EQ(gridSkin->FVertBar(), nullptr);
    EXPECT_FALSE(IsWindow(overlay));
}

// After recreation exactly one skin object for the list remains in the window object's list, it is
// bound to the new handle, and the new window answers WM_SKINQUERY with 1.
TEST_F(ScrollBarsTest, RecreatedWindowGetsAFreshSkinThroughTheWindowObject)
{
    HWND before = skinned->Handle();
    skinned->RecreateWnd();
    HWND after = skinned->Handle();
    ASSERT_NE(before, after);
    TSkinScrollbar* fresh = nullptr;
    ASSERT_TRUE(win_testing::pumpUntil([&] {
        for (TSkinControl* listed : object->Controls)
            if (listed->FHandle == after) fresh = dynamic_cast<TSkinScrollbar*>(listed);
        return fresh != nullptr;
    }));
    int forList = 0;
    for (TSkinControl* listed : object->Controls) forList += listed->FControl == skinned;
    EXPECT_EQ(forList, 1);  // the old object is gone
    EXPECT_TRUE(fresh->FVertBar()->FShown);
    EXPECT_EQ(SendMessageW(after, WM_SKINQUERY, 0, 0), 1);
}

// A raw LISTBOX with no toolkit control behind it, skinned through its handle only, with no owning
// component.
TEST_F(ScrollBarsTest, BareWindowWithScrollBars)
{
    win_testing::Window list(CreateWindowExW(WS_EX_CLIENTEDGE, L"LISTBOX", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY,
                                             200, 180, 150, 100, form->Handle(), nullptr, GetModuleHandleW(nullptr), nullptr));
    for (int i = 0; i < 60; ++i) SendMessageW(list.get(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"item"));
    auto* bare = new TSkinScrollbarH(nullptr);
    bare->SkinInitHandle(list.get(), form->SkinData1, object->ControlCanvas.get(), object);
    ASSERT_TRUE(bare->FVertBar()->FShown);
    RECT placed{};
    GetWindowRect(bare->FVertBar()->Handle(), &placed);
    SCROLLBARINFO info = barInfo(list.get());
    EXPECT_TRUE(EqualRect(&placed, &info.rcScrollBar));

    // A page-down scroll message marks the track below the thumb as the bar's part.
    SendMessageW(list.get(), WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(bare->FVertBar()->FPart, core::sbTrackAfter);
    ShowWindow(list.get(), SW_HIDE);
    // wParam 1 asks for the whole frame; painting while hidden marks the bar as not shown.
    SendMessageW(list.get(), WM_NCPAINT, 1, 0);
    EXPECT_FALSE(bare->FVertBar()->FShown);
    bare->Unskin();
    bare->Free();
    // After Unskin and Free the object must not be left in the window object's list; an empty list
    // passes too.
    EXPECT_TRUE(object->Controls.empty() || std::find(object->Controls.begin(), object->Controls.end(), bare) == object->Controls.end());
}

// The drop-down list's bar is drawn into the list's own frame rather than an overlay, so the whole
// window is captured and the bar's area is compared with the composed picture, every fourth pixel
// each way.
TEST_F(ScrollBarsTest, DropDownListBarIsPaintedIntoItsFrameAndItsThumbIsDragged)
{
    auto* combo = new toolkit::TComboBox(form.get());
    combo->SetParent(form.get());
    combo->SetBounds(200, 200, 150, 24);
    for (int i = 0; i < 60; ++i) combo->Items()->Add("尺寸 " + std::to_string(i));
    combo->HandleNeeded();
    COMBOBOXINFO comboInfo{};
    comboInfo.cbSize = sizeof comboInfo;
    ASSERT_TRUE(QueryComboBoxInfo(combo->Handle(), &comboInfo));
    HWND dropped = comboInfo.hwndList;
    // Bound by handle to the list window found through QueryComboBoxInfo; it is freed at the end
    // of the test.
    auto* listSkin = new TComboxScrollBar(nullptr);
    listSkin->SkinInitHandle(dropped, form->SkinData1, object->ControlCanvas.get(), object);

    SendMessageW(combo->Handle(), CB_SHOWDROPDOWN, TRUE, 0);
    ASSERT_TRUE(win_testing::pumpUntilPainted(dropped));
    SCROLLBARINFO info = barInfo(dropped);
    core::Bitmap expected = expectedBar(info, core::sbNoPart, false);
    RECT window{};
    GetWindowRect(dropped, &window);
    core::Bitmap shown = win_testing::captureWindow(dropped);
    // Turns the bar's screen rectangle into an offset inside the window capture.
    const int x0 = info.rcScrollBar.left - window.left;
    const int y0 = info.rcScrollBar.top - window.top;
    for (int y = 0; y < expected.height(); y += 4)
        for (int x = 0; x < expected.width(); x += 4)
            ASSERT_EQ(win_testing::colourAt(shown, x0 + x, y0 + y), win_testing::colourAt(expected, x, y)) << x << ", " << y;

    // The thumb dragged by the list's own loop: the list follows the formula's position.
    POINT from = barPoint(info, (info.xyThumbTop + info.xyThumbBottom) / 2);
    // Dragged 30 pixels down and released there, so the list's own tracking loop sets the
    // position.
    drive({{from, MOUSEEVENTF_LEFTDOWN}, {POINT{from.x, from.y + 30}, 0}, {POINT{from.x, from.y + 30}, MOUSEEVENTF_LEFTUP}});
    SCROLLINFO range{};
    range.cbSize = sizeof range;
    range.fMask = SIF_ALL;
    GetScrollInfo(dropped, SB_VERT, &range);
    const int arrow = GetSystemMetrics(SM_CXHSCROLL);
    // The track is the bar's length less both arrows; the thumb's new offset into it is its old
    // top minus the top arrow, plus the 30-pixel drag, and core::trackedScrollPosition turns that
    // into the position the list must reach.
    const int track = info.rcScrollBar.bottom - info.rcScrollBar.top - 2 * arrow;
    const int wanted = core::trackedScrollPosition(info.xyThumbTop - arrow + 30, track, info.xyThumbBottom - info.xyThumbTop,
                                                   range.nMin, range.nMax, static_cast<int>(range.nPage));
    // A positive position shows the drag moved the list, so the equality below is meaningful.
    EXPECT_GT(wanted, 0);
    EXPECT_EQ(topIndex(dropped), wanted);
    SendMessageW(combo->Handle(), CB_SHOWDROPDOWN, FALSE, 0);
    listSkin->Free();
}

// --- which controls get a scroll-bar skin -------------------------------------------------------

class ScrollMappingTest : public SkinTest {
protected:
    // The form goes first, taking every added control and skin with it.
    void TearDown() override
    {
        form.reset();
        SkinTest::TearDown();
    }
    // Owned by the form but parented as asked, so a control can sit inside another one; each is
    // 100 by 80.
    template <class T>
    T* add(toolkit::TWinControl* parent, int left, int top)
    {
        auto* control = new T(form.get());
        control->SetParent(parent);
        control->SetBounds(left, top, 100, 80);
        return control;
    }
    // Looks for a scroll-bar skin among the components the control owns, which is where a
    // scroll-bar skin is created; null if there is none.
    static TSkinScrollbar* skinOf(toolkit::TControl* control)
    {
        for (int i = 0; i < control->ComponentCount(); ++i)
            if (auto* skin = dynamic_cast<TSkinScrollbar*>(control->Components(i))) return skin;
        return nullptr;
    }
    // Built when the fixture is made; the test replaces it once per pass.
    toolkit::TOwned<TSkinTestForm> form = makeForm();
};

// Run with xcScrollbar on and off: memo, list box, the grid mapped by Skin3rd and the list inside
// the mapped panel get a scroll-bar skin only when it is on; the edit, the combo box and the panel
// itself never do.
TEST_F(ScrollMappingTest, MemosListsAndSkin3rdKindsGetScrollBarSkins)
{
    for (bool scrollbarsOn : {true, false}) {
        SCOPED_TRACE(scrollbarsOn ? "xcScrollbar on" : "xcScrollbar off");
        form = makeForm();
        TSkinData* data = form->SkinData1;
        // Combo boxes switched off: their WS_VSCROLL still does not make them scroll-bar skins.
        data->SetSkinControls(data->SkinControls() - TSkinControlTypes{xcCombo});
        if (!scrollbarsOn) data->SetSkinControls(data->SkinControls() - TSkinControlTypes{xcScrollbar});
        // Skin3rd entries map a class name to a kind of skin; these are read when the form is
        // skinned, so they must be added before showSkinned.
        data->Skin3rd()->Add("TStringGrid=singlescrollbar");
        data->Skin3rd()->Add("TEmbeddingPanel=embedscrollbar");
        auto* memo = add<toolkit::TMemo>(form.get(), 10, 10);
        memo->SetScrollBars(toolkit::ssVertical);
        auto* list = add<toolkit::TListBox>(form.get(), 120, 10);
        auto* single = add<toolkit::TStringGrid>(form.get(), 230, 10);
        auto* edit = add<toolkit::TEdit>(form.get(), 10, 100);
        auto* combo = add<toolkit::TComboBox>(form.get(), 10, 190);
        auto* embedding = add<TEmbeddingPanel>(form.get(), 120, 100);
        // Widened so the 100-wide list at left 5 lies wholly inside the panel.
        embedding->SetWidth(200);
        auto* embedded = add<toolkit::TListBox>(embedding, 5, 5);
        // Skins are attached when the form is shown skinned, after all controls exist.
        ASSERT_NE(showSkinned(form.get()), nullptr);

        for (toolkit::TControl* scrolled : std::initializer_list<toolkit::TControl*>{memo, list, single, embedded})
            EXPECT_EQ(skinOf(scrolled) != nullptr, scrollbarsOn) << scrolled->ClassName();
        EXPECT_EQ(skinOf(edit), nullptr);
        EXPECT_EQ(skinOf(combo), nullptr);
        EXPECT_EQ(skinOf(embedding), nullptr);
        // With scroll bars off skinOf returns null, so the variant and border checks below only
        // run when on.
        if (!scrollbarsOn) continue;
        EXPECT_EQ(skinOf(single)->FVariant, svSingle);
        EXPECT_FALSE(skinOf(single)->FDrawBorder);
        EXPECT_TRUE(skinOf(list)->FDrawBorder);
    }
}

}  // namespace
