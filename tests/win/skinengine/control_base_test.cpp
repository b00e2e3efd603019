// The skinned-control base on real windows: attaching through the toolkit and by handle, the
// routing order, WM_SKINQUERY and WM_SKINSTATE, ParentBackground, WM_NCDESTROY while active,
// destruction in every order, DrawElement's pixels and the property helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin_test_support.h"
#include "skinengine/controls/skin_control.h"
#include "skinengine/skin_messages.h"
#include "support/win_test_support.h"
#include "toolkit/bitmap.h"
#include "toolkit/panel.h"

namespace {

using namespace skinengine;
using namespace skintest;
using toolkit::TMessage;

constexpr UINT kProbe = WM_APP + 11;
constexpr COLORREF kSkinFill = RGB(10, 200, 30);

// Shared by TProbeSkin, DefaultRecorder and recordingProc, so one vector shows the order in which
// the stages of a probe's routing ran; each test clears it before sending and then compares the
// whole sequence.
std::vector<std::string> gLog;

// A skin that logs the probe message at each stage, handles kProbe + 1 alone, and paints its
// window one colour.
class TProbeSkin : public TSkinControl {
    TOOLKIT_CLASS(TProbeSkin)
public:
    using TSkinControl::TSkinControl;
    // Counts DrawControl calls, so a test can tell that a repaint happened by comparing the count
    // before and after a step.
    int draws = 0;
    // Returning false for kProbe + 1 ends the routing there: the tests then expect neither
    // "default" nor "after" in the log. Every other message goes on to the base class, which is
    // what answers WM_SKINQUERY and WM_SKINSTATE.
    bool BeforeDefault(TMessage& m) override
    {
        if (m.Msg == kProbe) gLog.push_back("before");
        if (m.Msg == kProbe + 1) {
            gLog.push_back("alone");
            return false;
        }
        return TSkinControl::BeforeDefault(m);
    }
    // Runs only when BeforeDefault let the message through, so for kProbe the log reads "before",
    // "default", "after" in that order.
    void AfterDefault(TMessage& m) override
    {
        if (m.Msg == kProbe || m.Msg == kProbe + 1) gLog.push_back("after");
        TSkinControl::AfterDefault(m);
    }
    // Fills the whole given rect, so any pixel of the panel showing kSkinFill proves the skin
    // painted after the panel's own red paint.
    void DrawControl(HDC dc, const RECT& rect) override
    {
        ++draws;
        FillColor(dc, rect, static_cast<toolkit::TColor>(kSkinFill));
    }
};

}  // namespace

// Gives the class its toolkit name and names TSkinControl as its parent class; the info is a
// function-local static built on the first call.
const toolkit::TClassInfo& TProbeSkin::StaticClass()
{
    static const toolkit::TClassInfo info("TProbeSkin", &TSkinControl::StaticClass());
    return info;
}

namespace {

// The panel's own procedure, recorded: the hook installed before the skin is what the skin's
// CallDefault runs.
struct DefaultRecorder {
    toolkit::TControl* control = nullptr;
    // The procedure that was in place when install ran; every message is forwarded to it, and
    // putting it back with SetWindowProc removes the hook.
    toolkit::TWndMethod previous;
    // A static entry point, because TWndMethod carries the object as a context pointer: it logs
    // "default" for both probes and passes every message on unchanged.
    static void handle(void* context, TMessage& m)
    {
        auto* self = static_cast<DefaultRecorder*>(context);
        if (m.Msg == kProbe || m.Msg == kProbe + 1) gLog.push_back("default");
        self->previous(m);
    }
    // Must run before the skin attaches: the skin keeps whatever WindowProc is current as its old
    // procedure, so this hook becomes what the skin's CallDefault reaches.
    void install(toolkit::TControl* target)
    {
        control = target;
        previous = target->WindowProc();
        target->SetWindowProc(toolkit::TWndMethod(this, &DefaultRecorder::handle));
    }
};

// The window procedure of a raw window class, doing DefaultRecorder's job for a window that has no
// toolkit control. Answering WM_SKINQUERY with 0 makes the window report itself unskinned until a
// skin subclasses it.
LRESULT CALLBACK recordingProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == kProbe || msg == kProbe + 1) gLog.push_back("default");
    if (msg == WM_SKINQUERY) return 0;
    return DefWindowProcW(window, msg, wParam, lParam);
}

class ControlBaseTest : public SkinTest {
protected:
    // The panel starts red with ParentBackground on, which gives the recolouring tests a known
    // colour and flag to restore. HandleNeeded creates its window before any skin attaches, and
    // the pump waits out the first paint so later pixel checks see settled output.
    void SetUp() override
    {
        SkinTest::SetUp();
        gLog.clear();
        form = makeForm();
        object = showSkinned(form.get());
        ASSERT_NE(object, nullptr);
        panel = new toolkit::TPanel(form.get());
        panel->SetParent(form.get());
        panel->SetBounds(20, 20, 120, 60);
        panel->SetParentBackground(true);
        panel->SetColor(toolkit::clRed);
        panel->HandleNeeded();
        win_testing::pumpUntilPainted(form->Handle());
    }
    // Resetting the form first frees the panel and anything attached to it before the base fixture
    // tears down.
    void TearDown() override
    {
        form.reset();
        SkinTest::TearDown();
    }
    // changeColor goes straight to SkinInit; with false the panel's colour and ParentBackground
    // are left as SetUp set them.
    TProbeSkin* attach(bool changeColor = true)
    {
        auto* skin = new TProbeSkin(panel);
        skin->SkinInit(object, form->SkinData1, object->ControlCanvas.get(), changeColor);
        return skin;
    }
    // A linear search of the window object's list of attached skins.
    bool listed(TSkinControl* skin) const
    {
        return std::find(object->Controls.begin(), object->Controls.end(), skin) != object->Controls.end();
    }
    // A raw Win32 button on the form with no toolkit control, used for attaching by handle; the
    // caller is responsible for the returned HWND.
    HWND bareButton()
    {
        return CreateWindowExW(0, L"BUTTON", L"Bare 照片", WS_CHILD | WS_VISIBLE, 160, 20, 90, 30, form->Handle(),
                               nullptr, GetModuleHandleW(nullptr), nullptr);
    }

    toolkit::TOwned<TSkinTestForm> form;
    TVerOruzForm* object = nullptr;
    // The panel is passed as the constructor argument of every skin the tests attach.
    toolkit::TPanel* panel = nullptr;  // owned by the form
};

TEST_F(ControlBaseTest, AttachesThroughTheToolkitAndAnswersTheQuery)
{
    // Before any skin is attached, the panel's own procedure answers the query with 0.
    EXPECT_EQ(panel->Perform(WM_SKINQUERY), 0);
    // Kept so the test can show that the skin replaced the toolkit procedure and holds the old one
    // as FOldWindowProc.
    toolkit::TWndMethod own = panel->WindowProc();
    TProbeSkin* skin = attach();
    EXPECT_EQ(skin->FControl, panel);
    EXPECT_EQ(skin->FHandle, panel->Handle());
    EXPECT_TRUE(skin->FUnicode);
    EXPECT_EQ(skin->FState, stAttached);
    EXPECT_TRUE(skin->FActive);
    EXPECT_FALSE(panel->WindowProc() == own);
    EXPECT_TRUE(skin->FOldWindowProc() == own);
    EXPECT_TRUE(listed(skin));
    // Answered both on the toolkit path (Perform) and through the real window procedure
    // (SendMessageW).
    EXPECT_EQ(panel->Perform(WM_SKINQUERY), 1);
    EXPECT_EQ(SendMessageW(panel->Handle(), WM_SKINQUERY, 0, 0), 1);

    // Painted over after the panel's own paint.
    ASSERT_TRUE(win_testing::pumpUntilPainted(panel->Handle()));
    EXPECT_GT(skin->draws, 0);
    // (5, 5) lies well inside the 120 x 60 panel, so the pixel is the skin's fill rather than the
    // form's background.
    EXPECT_TRUE(win_testing::pixelIs(win_testing::captureClient(panel->Handle()), 5, 5, kSkinFill));
}

TEST_F(ControlBaseTest, AttachesByHandle)
{
    win_testing::Window button(bareButton());
    // No control: the skin works only from the window handle given to SkinInitHandle.
    auto* skin = new TProbeSkin(nullptr);
    skin->SkinInitHandle(button.get(), form->SkinData1, object->ControlCanvas.get(), object);
    EXPECT_EQ(skin->FControl, nullptr);
    EXPECT_EQ(skin->FCaption, L"Bare 照片");
    EXPECT_EQ(skin->FState, stAttached);
    EXPECT_TRUE(skin->FEnabled);
    // Attaching by handle subclasses the window: GWLP_WNDPROC now points at the skin's
    // FObjectInstance, and the button's previous procedure is kept in FOldWndProc.
    EXPECT_EQ(reinterpret_cast<void*>(GetWindowLongPtrW(button.get(), GWLP_WNDPROC)), skin->FObjectInstance());
    EXPECT_NE(skin->FOldWndProc(), nullptr);
    EXPECT_TRUE(listed(skin));
    EXPECT_EQ(SendMessageW(button.get(), WM_SKINQUERY, 0, 0), 1);
    // Text goes to the button's own procedure unchanged.
    SetWindowTextW(button.get(), L"新 text");
    wchar_t text[32] = {};
    GetWindowTextW(button.get(), text, 32);
    EXPECT_STREQ(text, L"新 text");
    WNDPROC previous = skin->FOldWndProc();
    // Free must put the saved procedure back into the window and take the skin off the window
    // object's list.
    skin->Free();
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(button.get(), GWLP_WNDPROC)), previous);
    EXPECT_TRUE(object->Controls.empty());
}

TEST_F(ControlBaseTest, RoutesBeforeDefaultAfterAndStopsWhenHandled)
{
    // Gives the bare window recordingProc as its own procedure, the counterpart of the recorder
    // hooked onto the panel.
    win_testing::WindowClass cls(L"VellumoRecording", recordingProc);
    win_testing::Window bare(CreateWindowExW(0, L"VellumoRecording", L"", WS_CHILD, 0, 0, 10, 10, form->Handle(),
                                             nullptr, GetModuleHandleW(nullptr), nullptr));
    DefaultRecorder recorder;
    recorder.install(panel);
    attach();
    auto* byHandle = new TProbeSkin(nullptr);
    byHandle->SkinInitHandle(bare.get(), form->SkinData1, object->ControlCanvas.get(), object);

    const std::vector<std::string> passed{"before", "default", "after"};
    const std::vector<std::string> alone{"alone"};
    // Both ways of attaching must route the same way: the panel through the toolkit hook, the bare
    // window through subclassing.
    for (HWND window : {panel->Handle(), bare.get()}) {
        gLog.clear();
        SendMessageW(window, kProbe, 0, 0);
        EXPECT_EQ(gLog, passed);
        gLog.clear();
        SendMessageW(window, kProbe + 1, 0, 0);
        EXPECT_EQ(gLog, alone);
    }
    // recorder is a local, so the panel must not keep a procedure that points at it once the test
    // returns.
    byHandle->Free();
    panel->SetWindowProc(recorder.previous);
}

TEST_F(ControlBaseTest, SkinStateOffPassesEverythingOnAndEitherWayRepaints)
{
    DefaultRecorder recorder;
    recorder.install(panel);
    TProbeSkin* skin = attach();
    ASSERT_TRUE(win_testing::pumpUntilPainted(panel->Handle()));

    gLog.clear();
    // wParam 0 turns the skin off. The skin answers the message itself and stays attached.
    SendMessageW(panel->Handle(), WM_SKINSTATE, 0, 0);
    EXPECT_TRUE(gLog.empty());  // not even the default procedure sees it
    EXPECT_FALSE(skin->FActive);
    // While inactive, kProbe bypasses BeforeDefault and AfterDefault and reaches only the default
    // procedure.
    SendMessageW(panel->Handle(), kProbe, 0, 0);
    EXPECT_EQ(gLog, std::vector<std::string>{"default"});
    EXPECT_EQ(panel->Perform(WM_SKINQUERY), 0);  // exactly like an unskinned control
    EXPECT_FALSE(win_testing::pixelIs(win_testing::captureClient(panel->Handle()), 5, 5, kSkinFill))
        << "still showing the skin until something repaints it";

    int draws = skin->draws;
    // wParam 1 turns the skin back on and repaints synchronously, so draws has grown before
    // SendMessageW returns.
    SendMessageW(panel->Handle(), WM_SKINSTATE, 1, 0);
    EXPECT_TRUE(skin->FActive);
    EXPECT_GT(skin->draws, draws);  // repainted at once
    EXPECT_TRUE(win_testing::pixelIs(win_testing::captureClient(panel->Handle()), 5, 5, kSkinFill));
    EXPECT_EQ(panel->Perform(WM_SKINQUERY), 1);
    skin->Free();
    panel->SetWindowProc(recorder.previous);
}

TEST_F(ControlBaseTest, SecondSkinInitChangesNothing)
{
    TProbeSkin* skin = attach();
    toolkit::TWndMethod installed = panel->WindowProc();
    toolkit::TCanvas other;
    // A second SkinInit on a skin that is already attached ignores every argument, even a null
    // form and null skin data; the checks show that the fields, the hook and the single list entry
    // are all unchanged.
    skin->SkinInit(nullptr, nullptr, &other, false);
    EXPECT_EQ(skin->FForm, object);
    EXPECT_EQ(skin->FSkinData, form->SkinData1);
    EXPECT_EQ(skin->FCanvas, object->ControlCanvas.get());
    EXPECT_TRUE(skin->FChangeColor);
    EXPECT_TRUE(panel->WindowProc() == installed);
    EXPECT_EQ(std::count(object->Controls.begin(), object->Controls.end(), skin), 1);
}

TEST_F(ControlBaseTest, ParentBackgroundIsSwitchedOffWhileSkinnedUnlessTheOptionSaysNo)
{
    // The skin data's button-face colour, which a recolouring skin gives the panel.
    auto face = static_cast<toolkit::TColor>(form->SkinData1->Colours[core::ColourSlot::ButtonFace]);
    // Recolouring turns ParentBackground off, records that in FVariant 1, and keeps the earlier
    // red in FSavedColor for Unskin.
    TProbeSkin* skin = attach();
    EXPECT_FALSE(panel->ParentBackground());
    EXPECT_TRUE(skin->FParentBackgroundChanged);
    EXPECT_EQ(skin->FVariant, 1);
    EXPECT_EQ(panel->Color(), face);
    EXPECT_EQ(skin->FSavedColor, toolkit::clRed);
    // Unskin restores both the flag and the saved colour.
    skin->Unskin();
    EXPECT_TRUE(panel->ParentBackground());
    EXPECT_EQ(panel->Color(), toolkit::clRed);
    skin->Free();

    // Without recolouring nothing is touched.
    skin = attach(false);
    EXPECT_TRUE(panel->ParentBackground());
    EXPECT_EQ(skin->FVariant, 0);
    EXPECT_EQ(panel->Color(), toolkit::clRed);
    skin->Free();

    // With xoParentBackGround set, ParentBackground is left on (FVariant 0), but the colour is
    // still replaced and later restored.
    form->SkinData1->SetOptions(form->SkinData1->Options() + TSkinOptions{xoParentBackGround});
    skin = attach();
    EXPECT_TRUE(panel->ParentBackground());
    EXPECT_EQ(skin->FVariant, 0);
    EXPECT_EQ(panel->Color(), face);
    skin->Unskin();
    EXPECT_TRUE(panel->ParentBackground());
    EXPECT_EQ(panel->Color(), toolkit::clRed);
}

TEST_F(ControlBaseTest, WindowDestroyedWhileActiveUnskinsWithoutTouchingTheControl)
{
    auto face = static_cast<toolkit::TColor>(form->SkinData1->Colours[core::ColourSlot::ButtonFace]);
    TProbeSkin* skin = attach();
    // Destroying the handle sends WM_NCDESTROY while the skin is active. The skin moves to
    // stWindowGone and goes inactive, but leaves the control's colour and ParentBackground as the
    // skin had set them.
    panel->DestroyHandle();
    EXPECT_EQ(skin->FState, stWindowGone);
    EXPECT_FALSE(skin->FActive);
    EXPECT_EQ(panel->Color(), face);
    EXPECT_FALSE(panel->ParentBackground());
    // The window object lets go of it at the next skinning step.
    object->FreeDeadControls();
    // FreeDeadControls removes and frees the skins whose window is gone.
    EXPECT_TRUE(object->Controls.empty());
}

// How the skin object, its control and the window object can go, one after the other.
enum class Ending { ControlFreed, SkinFreed, WindowObjectFreed, FormFreed, ControlHookedOverThenSkinFreed };

// Runs the same test body once for each Ending value.
class ControlBaseEndings : public ControlBaseTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(ControlBaseEndings, LeaveNothingDangling)
{
    toolkit::TWndMethod own = panel->WindowProc();
    TProbeSkin* skin = attach();
    switch (GetParam()) {
    case Ending::ControlFreed:
        // The skin was built with the panel as its argument; once the panel is freed, no entry may
        // be left in the window object's list.
        panel->Free();
        EXPECT_TRUE(object->Controls.empty());
        break;
    case Ending::SkinFreed:
        skin->Free();
        EXPECT_TRUE(panel->WindowProc() == own);
        EXPECT_TRUE(object->Controls.empty());
        EXPECT_EQ(panel->Perform(WM_SKINQUERY), 0);
        break;
    case Ending::WindowObjectFreed:
        // Freeing the window object unskins each control first. The procedure, colour and
        // ParentBackground are back to the panel's own, and ComponentCount 0 shows the skin no
        // longer sits among the panel's components.
        object->Free();
        EXPECT_TRUE(panel->WindowProc() == own);
        EXPECT_EQ(panel->Color(), toolkit::clRed);  // told to Unskin while its window lived
        EXPECT_TRUE(panel->ParentBackground());
        EXPECT_EQ(panel->ComponentCount(), 0);
        break;
    case Ending::FormFreed:
        // Everything goes at once here. TearDown's reset then has nothing left to free.
        form.reset();
        break;
    case Ending::ControlHookedOverThenSkinFreed: {
        // This hook goes on top of the skin's. Freeing the skin must leave the chain intact below
        // it, so kProbe still reaches this hook (the one "default") and then the panel.
        DefaultRecorder over;
        over.install(panel);
        skin->Free();
        gLog.clear();
        SendMessageW(panel->Handle(), kProbe, 0, 0);  // reaches the hook on top and the panel
        EXPECT_EQ(gLog, std::vector<std::string>{"default"});
        EXPECT_EQ(panel->Perform(WM_SKINQUERY), 0);
        // The panel is freed here because its procedure still leads into the local hook.
        panel->Free();
        break;
    }
    }
    // Drains queued messages, so one addressed to a freed object would fail inside this test.
    win_testing::pumpPending();
}

INSTANTIATE_TEST_SUITE_P(Orders, ControlBaseEndings,
                         ::testing::Values(Ending::ControlFreed, Ending::SkinFreed, Ending::WindowObjectFreed,
                                           Ending::FormFreed, Ending::ControlHookedOverThenSkinFreed));

TEST_F(ControlBaseTest, BareWindowDestroyedFirstIsFreedAsDead)
{
    // A bare HWND with no wrapper, so the test itself decides when the window is destroyed.
    HWND button = bareButton();
    auto* skin = new TProbeSkin(nullptr);
    skin->SkinInitHandle(button, form->SkinData1, object->ControlCanvas.get(), object);
    DestroyWindow(button);
    EXPECT_EQ(skin->FState, stWindowGone);
    EXPECT_FALSE(skin->FActive);
    object->FreeDeadControls();
    EXPECT_TRUE(object->Controls.empty());
}

TEST_F(ControlBaseTest, SkinChangeOfTheWindowReachesEveryListedControl)
{
    TProbeSkin* skin = attach();
    // Blue is set after attaching; SkinChangeControls must apply button face again and repaint.
    panel->SetColor(toolkit::clBlue);
    int draws = skin->draws;
    object->SkinChangeControls();
    EXPECT_EQ(panel->Color(), static_cast<toolkit::TColor>(form->SkinData1->Colours[core::ColourSlot::ButtonFace]));
    EXPECT_GT(skin->draws, draws);
}

// --- DrawElement -------------------------------------------------------------------------------

// Three 3 x 3 cells side by side: red, green, blue, each with a magenta centre.
core::TDataSkinObject threeCells(int trans)
{
    core::TDataSkinObject element("Probe");
    // 9 x 3 pixels: frame f (counting from 1) covers x = 3(f-1) to 3f-1; Frame = 3 below gives the
    // cell count.
    core::Bitmap pixels(9, 3);
    const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 9; ++x) {
            // The centre of each cell, for example (4, 1) in the green one, is magenta.
            COLORREF c = (x % 3 == 1 && y == 1) ? RGB(255, 0, 255) : colours[x / 3];
            std::uint8_t* p = pixels.ref().pixel(x, y);
            // The bytes go in blue, green, red order, the layout of a 24-bit bitmap's pixels.
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
        }
    element.Bitmap = core::SkinPicture(std::move(pixels), 24);
    element.Frame = 3;
    // A nonzero Trans makes magenta transparent; 0 draws it like any other colour.
    element.Trans = trans;
    return element;
}

TEST(DrawElement, DrawsTheFrameAskedForWithMagentaTransparent)
{
    struct Case {
        int frame;
        int trans;
        RECT rect;
        COLORREF edge;    // at (1, 1) of the window
        COLORREF centre;  // at (2, 2)
    };
    const COLORREF white = RGB(255, 255, 255);
    // Each rect is 3 x 3 at (1, 1), the size of one cell, so (1, 1) shows the cell's corner, (2,
    // 2) its centre, and (5, 5) lies outside and stays white. With Trans 0 the magenta shows; with
    // 1 the white behind it shows through.
    const Case cases[] = {
        {1, 0, {1, 1, 4, 4}, RGB(255, 0, 0), RGB(255, 0, 255)},
        {2, 1, {1, 1, 4, 4}, RGB(0, 255, 0), white},
        {3, 1, {1, 1, 4, 4}, RGB(0, 0, 255), white},
        {9, 1, {1, 1, 4, 4}, RGB(0, 0, 255), white},  // past the last frame: the last one
        {2, 1, {4, 4, 1, 1}, white, white},           // inverted: nothing
    };
    auto* skin = new TProbeSkin(nullptr);
    for (const Case& c : cases) {
        core::TDataSkinObject element = threeCells(c.trans);
        win_testing::PaintedWindow window(20, 20, [&](HDC dc, const RECT& client) {
            // White goes down first, so pixels left transparent show as white.
            FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            skin->DrawElement(dc, c.rect, 3, c.frame, &element);
        });
        core::Bitmap shown = win_testing::captureClient(window.hwnd());
        EXPECT_TRUE(win_testing::pixelIs(shown, 1, 1, c.edge)) << "frame " << c.frame;
        EXPECT_TRUE(win_testing::pixelIs(shown, 2, 2, c.centre)) << "frame " << c.frame;
        EXPECT_TRUE(win_testing::pixelIs(shown, 5, 5, white)) << "frame " << c.frame;
    }
    skin->Free();
}

TEST(DrawElement, MaskBltAndTheThreePassWayAgree)
{
    core::TDataSkinObject element = threeCells(1);
    // Frame 2 of 3 (green) scaled from 3 x 3 to 6 x 6. Each source pixel becomes 2 x 2, so the
    // magenta centre covers piece pixels 2..3; drawn at (2, 2), that is window pixels 4..5.
    core::Bitmap piece = core::elementPiece(element, 6, 6, core::ElementFrame{3, 2});
    // Both of DrawKeyed's ways must give the same pixels across the whole 10 x 10 window.
    for (bool maskBlt : {true, false}) {
        win_testing::PaintedWindow window(10, 10, [&](HDC dc, const RECT& client) {
            FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
            DrawKeyed(dc, piece.ref(), 2, 2, maskBlt);
        });
        core::Bitmap shown = win_testing::captureClient(window.hwnd());
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                bool inside = x >= 2 && x < 8 && y >= 2 && y < 8;
                bool key = inside && x >= 4 && x < 6 && y >= 4 && y < 6;  // the centre, stretched twice
                // The grey stock brush gives RGB(128, 128, 128) wherever nothing was drawn, both
                // outside the piece and at its transparent centre.
                COLORREF expected = inside && !key ? RGB(0, 255, 0) : RGB(128, 128, 128);
                ASSERT_TRUE(win_testing::pixelIs(shown, x, y, expected)) << (maskBlt ? "MaskBlt" : "three passes");
            }
    }
}

// --- properties by name ------------------------------------------------------------------------

TEST_F(ControlBaseTest, PropertyHelpersGiveNeutralValuesForMissingObjectsAndProperties)
{
    panel->SetTag(42);
    panel->SetCaption(L"照片 ünï");
    // Names match whatever their case. A property that is not an integer, a name that does not
    // exist, or a null object each give -1.
    EXPECT_EQ(TSkinControl::GetIntProp(panel, "Tag"), 42);
    EXPECT_EQ(TSkinControl::GetIntProp(panel, "tag"), 42);
    EXPECT_EQ(TSkinControl::GetIntProp(panel, "Caption"), -1);
    EXPECT_EQ(TSkinControl::GetIntProp(panel, "NoSuch"), -1);
    EXPECT_EQ(TSkinControl::GetIntProp(nullptr, "Tag"), -1);
    // The enumeration's name for the value comes back for an enumerated property such as a
    // boolean; any other property gives an empty string.
    EXPECT_EQ(TSkinControl::GetEnumText(panel, "ParentBackground"), "True");
    EXPECT_EQ(TSkinControl::GetEnumText(panel, "Tag"), "");
    EXPECT_EQ(TSkinControl::GetEnumText(nullptr, "Visible"), "");
    EXPECT_EQ(TSkinControl::GetTextProp(panel, "Caption"), L"照片 ünï");
    EXPECT_EQ(TSkinControl::GetTextProp(panel, "Name"), L"");
    EXPECT_EQ(TSkinControl::GetTextProp(panel, "Tag"), L"");
    EXPECT_EQ(TSkinControl::GetTextProp(nullptr, "Caption"), L"");
    // The object is returned only when it is of the class asked for: Font comes back as a TFont
    // but not as a TBitmap.
    EXPECT_NE(TSkinControl::GetObjectPropOf(panel, "Font", &toolkit::TFont::StaticClass()), nullptr);
    EXPECT_EQ(TSkinControl::GetObjectPropOf(panel, "Font", &toolkit::TBitmap::StaticClass()), nullptr);
    EXPECT_EQ(TSkinControl::GetObjectPropOf(panel, "Glyph", &toolkit::TBitmap::StaticClass()), nullptr);
    EXPECT_EQ(TSkinControl::GetObjectPropOf(nullptr, "Font", &toolkit::TFont::StaticClass()), nullptr);

    // The text is converted to the property's type; "seven" does not convert, so Tag keeps 7.
    TSkinControl::SetPropText(panel, "Tag", L"7");
    EXPECT_EQ(panel->Tag(), 7);
    TSkinControl::SetPropText(panel, "Tag", L"seven");
    EXPECT_EQ(panel->Tag(), 7);
    TSkinControl::SetPropText(panel, "ParentBackground", L"False");
    EXPECT_FALSE(panel->ParentBackground());
    TSkinControl::SetPropText(panel, "Caption", L"新");
    EXPECT_EQ(panel->Caption(), L"新");
    TSkinControl::SetPropText(panel, "Font", L"Arial");  // a class property is left alone
    TSkinControl::SetPropText(panel, "NoSuch", L"1");
    TSkinControl::SetPropText(nullptr, "Tag", L"1");
}

TEST_F(ControlBaseTest, ParentColourAndForwardedMouseDown)
{
    TProbeSkin* skin = attach(false);
    // An attached skin takes the colour of its control's parent, here the form. A skin with no
    // control returns the fallback it was given.
    EXPECT_EQ(skin->GetParentColor(toolkit::clLime), form->Color());
    auto* bare = new TProbeSkin(nullptr);
    EXPECT_EQ(bare->GetParentColor(toolkit::clLime), toolkit::clLime);
    bare->Free();

    int gotX = 0, gotY = 0;
    panel->OnMouseDown = [&](toolkit::TObject*, toolkit::TMouseButton, toolkit::TShiftState, int x, int y) {
        gotX = x;
        gotY = y;
    };
    // MAKELPARAM packs x into the low 16 bits, so the -3 only comes back if that word is read as
    // signed.
    TMessage down{WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-3, 12), 0};
    skin->ForwardMouseDown(down);
    EXPECT_EQ(gotX, -3);
    EXPECT_EQ(gotY, 12);

    // Past 32768 pixels lParam cannot hold the position: the cursor's is taken. No window is
    // that wide, so the control is a windowless one.
    auto* wide = new toolkit::TGraphicControl(form.get());
    wide->SetParent(form.get());
    wide->SetBounds(10, 10, 40000, 60);
    wide->OnMouseDown = panel->OnMouseDown;
    auto* wideSkin = new TProbeSkin(wide);
    wideSkin->SkinInit(object, form->SkinData1, object->ControlCanvas.get(), false);
    // The cursor is put at (25, 17) in wide's client coordinates; the expected values are those.
    POINT origin = wide->ClientToScreen(POINT{0, 0});
    SetCursorPos(origin.x + 25, origin.y + 17);
    wideSkin->ForwardMouseDown(down);
    EXPECT_EQ(gotX, 25);
    EXPECT_EQ(gotY, 17);
}

}  // namespace
