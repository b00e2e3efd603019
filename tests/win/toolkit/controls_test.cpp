// Controls on real windows: window classes and the ControlOfs binding, WindowProc replaced and
// restored, Perform, reflection of child notifications, windowless children painted and fed
// with mouse messages by their parent, tab order and alignment.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "probes.h"
#include "support/win_test_support.h"
#include "toolkit/streams.h"

using namespace toolkit;
using namespace probes;
using namespace win_testing;

namespace {

constexpr COLORREF kFormColour = RGB(0x20, 0x60, 0xA0);

TColor colour(COLORREF c) { return static_cast<TColor>(c); }

// A form on screen at a known place with a known client size, painted.
TOwned<TForm> shownForm(int clientWidth, int clientHeight)
{
    TOwned<TForm> form(new TForm(nullptr));
    form->SetBounds(40, 40, 300, 200);
    form->SetClientWidth(clientWidth);
    form->SetClientHeight(clientHeight);
    form->SetColor(colour(kFormColour));
    form->SetCaption(L"before");
    return form;
}

void showAndPaint(TForm* form)
{
    form->Show();
    ASSERT_TRUE(pumpUntilPainted(form->Handle()));
}

// A replacement WindowProc that records what it sees and passes it on, except WM_SETTEXT,
// which it keeps when told to.
struct Hook {
    TWndMethod previous;
    std::vector<UINT> seen;
    bool keepSetText = false;
    LRESULT answer = 0;

    void Proc(TMessage& message)
    {
        seen.push_back(message.Msg);
        if (message.Msg == WM_APP + 1) {
            message.Result = answer;
            return;
        }
        if (message.Msg == WM_SETTEXT && keepSetText) {
            message.Result = TRUE;
            return;
        }
        previous(message);
    }
    bool saw(UINT msg) const { return std::find(seen.begin(), seen.end(), msg) != seen.end(); }
};

std::wstring windowText(HWND window)
{
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

std::wstring className(HWND window)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

TEST(ToolkitControls, WindowClassesCarryTheClassNameAndControlOfsFindsTheControl)
{
    TOwned<TForm> form = shownForm(200, 100);
    auto* button = new TTestButton(form.get());
    button->SetParent(form.get());
    auto* panel = new TTestPanel(form.get());
    panel->SetParent(form.get());
    panel->SetLeft(100);
    showAndPaint(form.get());

    EXPECT_EQ(className(form->Handle()), L"TForm");
    EXPECT_EQ(className(button->Handle()), L"TTestButton");
    EXPECT_EQ(className(panel->Handle()), L"TTestPanel");

    // Superclassed: BUTTON's window extra bytes, BUTTON's behaviour behind our procedure.
    WNDCLASSEXW ours{};
    ours.cbSize = sizeof ours;
    WNDCLASSEXW system{};
    system.cbSize = sizeof system;
    ASSERT_TRUE(GetClassInfoExW(MainInstance(), L"TTestButton", &ours));
    ASSERT_TRUE(GetClassInfoExW(nullptr, L"BUTTON", &system));
    EXPECT_EQ(ours.cbWndExtra, system.cbWndExtra);
    EXPECT_NE(ours.lpfnWndProc, system.lpfnWndProc);
    EXPECT_TRUE(SendMessageW(button->Handle(), WM_GETDLGCODE, 0, 0) & DLGC_BUTTON);

    // The window property "ControlOfs" + module instance + thread id leads back to the control.
    wchar_t expected[64];
    std::swprintf(expected, 64, L"ControlOfs%.8X%.8X", static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(GetModuleHandleW(nullptr))),
                  static_cast<unsigned>(GetCurrentThreadId()));
    EXPECT_EQ(ControlAtomName(), expected);
    EXPECT_EQ(GlobalFindAtomW(expected), ControlAtom());
    for (TWinControl* control : {static_cast<TWinControl*>(form.get()), static_cast<TWinControl*>(button),
                                 static_cast<TWinControl*>(panel)}) {
        EXPECT_EQ(GetPropW(control->Handle(), expected), control);
        EXPECT_EQ(FindControl(control->Handle()), control);
    }
    EXPECT_EQ(FindControl(Application->Handle()), nullptr);
    EXPECT_EQ(FindControl(nullptr), nullptr);

    // A window made again is bound again and keeps the text of the old one.
    button->SetCaption(L"按钮");
    HWND old = button->Handle();
    button->DestroyHandle();
    EXPECT_FALSE(button->HandleAllocated());
    EXPECT_FALSE(IsWindow(old));
    EXPECT_EQ(button->Caption(), L"按钮");
    HWND fresh = button->Handle();
    EXPECT_EQ(FindControl(fresh), button);
    EXPECT_EQ(windowText(fresh), L"按钮");
}

TEST(ToolkitControls, ReplacedWindowProcSeesEveryMessageAndTheSavedOneRestoresTheBehaviour)
{
    TOwned<TForm> form = shownForm(200, 100);
    showAndPaint(form.get());
    HWND window = form->Handle();

    Hook hook;
    hook.previous = form->WindowProc();
    hook.keepSetText = true;
    TWndMethod mine(&hook, &Hook::Proc);
    form->SetWindowProc(mine);
    EXPECT_TRUE(form->WindowProc() == mine);

    SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"kept"));
    EXPECT_TRUE(hook.saw(WM_SETTEXT));
    EXPECT_EQ(windowText(window), L"before");  // the replacement kept it from the form
    form->Perform(CM_MOUSEENTER, 0, 0);
    EXPECT_TRUE(hook.saw(CM_MOUSEENTER));
    form->SetEnabled(false);  // passed on: the form's own handling still runs
    EXPECT_TRUE(hook.saw(CM_ENABLEDCHANGED));
    EXPECT_FALSE(IsWindowEnabled(window));
    form->SetEnabled(true);
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    EXPECT_TRUE(hook.saw(WM_PAINT));

    form->SetWindowProc(hook.previous);
    EXPECT_TRUE(form->WindowProc() == hook.previous);
    EXPECT_FALSE(form->WindowProc() == mine);
    hook.seen.clear();
    SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"after"));
    form->Perform(CM_MOUSEENTER, 0, 0);
    EXPECT_EQ(windowText(window), L"after");
    EXPECT_EQ(form->Caption(), L"after");
    EXPECT_TRUE(hook.seen.empty());
}

TEST(ToolkitControls, PerformReachesWindowProcWithoutMakingAWindow)
{
    TOwned<TForm> form(new TForm(nullptr));
    auto* shape = new TTestShape(form.get());
    shape->SetParent(form.get());
    auto* panel = new TTestPanel(form.get());
    panel->SetParent(form.get());
    for (TControl* control : {static_cast<TControl*>(shape), static_cast<TControl*>(panel)}) {
        Hook hook;
        hook.previous = control->WindowProc();
        hook.answer = 77;
        control->SetWindowProc(TWndMethod(&hook, &Hook::Proc));
        EXPECT_EQ(control->Perform(WM_APP + 1, 2, 3), 77);
        control->SetCaption(L"标题");
        EXPECT_TRUE(hook.saw(WM_SETTEXT));
        EXPECT_EQ(control->Caption(), L"标题");
        control->SetWindowProc(hook.previous);
    }
    EXPECT_FALSE(form->HandleAllocated());
    EXPECT_FALSE(panel->HandleAllocated());
}

TEST(ToolkitControls, ChildNotificationsComeBackToTheChildAsCnMessages)
{
    TOwned<TForm> form = shownForm(200, 100);
    auto* button = new TTestButton(form.get());
    button->SetParent(form.get());
    int clicks = 0;
    button->OnClick = [&](TObject* sender) { clicks += sender == button; };
    showAndPaint(form.get());

    Hook formHook;
    formHook.previous = form->WindowProc();
    form->SetWindowProc(TWndMethod(&formHook, &Hook::Proc));
    SendMessageW(button->Handle(), BM_CLICK, 0, 0);
    pumpPending();
    EXPECT_TRUE(formHook.saw(WM_COMMAND));  // the parent's WindowProc sees it first
    ASSERT_FALSE(button->Reflected.empty());
    auto command = std::find_if(button->Reflected.begin(), button->Reflected.end(),
                                [](const TMessage& m) { return m.Msg == CN_COMMAND; });
    ASSERT_NE(command, button->Reflected.end());
    EXPECT_EQ(HIWORD(command->WParam), BN_CLICKED);
    EXPECT_EQ(command->LParam, reinterpret_cast<LPARAM>(button->Handle()));
    EXPECT_EQ(clicks, 1);

    // Painting: the button asks its parent for colours, and the question is the button's.
    button->Reflected.clear();
    InvalidateRect(button->Handle(), nullptr, TRUE);
    UpdateWindow(button->Handle());
    EXPECT_TRUE(std::any_of(button->Reflected.begin(), button->Reflected.end(),
                            [](const TMessage& m) { return m.Msg == CN_CTLCOLORBTN; }));

    // Commands that do not come from a toolkit control stay with the parent.
    button->Reflected.clear();
    SendMessageW(form->Handle(), WM_COMMAND, MAKEWPARAM(1, 0), reinterpret_cast<LPARAM>(Application->Handle()));
    SendMessageW(form->Handle(), WM_COMMAND, MAKEWPARAM(2, 0), 0);
    EXPECT_TRUE(button->Reflected.empty());
    form->SetWindowProc(formHook.previous);
}

TEST(ToolkitControls, ParentPaintsWindowlessChildrenMovedAndClippedToTheirBounds)
{
    TOwned<TForm> form = shownForm(200, 120);
    auto* a = new TTestShape(form.get());
    a->SetParent(form.get());
    a->SetBounds(20, 10, 40, 20);  // x 20..59, y 10..29
    a->SetColour(colour(RGB(255, 0, 0)));
    auto* b = new TTestShape(form.get());
    b->SetParent(form.get());
    b->SetBounds(40, 20, 40, 20);  // x 40..79, y 20..39, over a's corner
    b->SetColour(colour(RGB(0, 255, 0)));
    auto* hidden = new TTestShape(form.get());
    hidden->SetParent(form.get());
    hidden->SetBounds(100, 50, 40, 20);
    hidden->SetColour(colour(RGB(0, 0, 255)));
    hidden->Hide();
    showAndPaint(form.get());

    core::Bitmap shot = captureClient(form->Handle());
    EXPECT_TRUE(pixelIs(shot, 20, 10, TTestShape::Marker));  // each draws its own (0, 0)
    EXPECT_TRUE(pixelIs(shot, 40, 20, TTestShape::Marker));
    EXPECT_TRUE(pixelIs(shot, 21, 11, RGB(255, 0, 0)));
    EXPECT_TRUE(pixelIs(shot, 45, 25, RGB(0, 255, 0)));  // the later one is on top
    EXPECT_TRUE(pixelIs(shot, 79, 39, RGB(0, 255, 0)));
    // Clipped to their bounds although they fill far beyond.
    EXPECT_TRUE(pixelIs(shot, 19, 10, kFormColour));
    EXPECT_TRUE(pixelIs(shot, 20, 9, kFormColour));
    EXPECT_TRUE(pixelIs(shot, 60, 15, kFormColour));
    EXPECT_TRUE(pixelIs(shot, 80, 39, kFormColour));
    EXPECT_TRUE(pixelIs(shot, 79, 40, kFormColour));
    EXPECT_TRUE(pixelIs(shot, 110, 55, kFormColour));  // invisible: not painted
    EXPECT_NE(std::count(a->Messages.begin(), a->Messages.end(), WM_PAINT), 0);

    a->SetColour(colour(RGB(0, 0, 255)));
    hidden->Show();
    ASSERT_TRUE(pumpUntilPainted(form->Handle()));
    shot = captureClient(form->Handle());
    EXPECT_TRUE(pixelIs(shot, 25, 15, RGB(0, 0, 255)));
    EXPECT_TRUE(pixelIs(shot, 110, 55, RGB(0, 0, 255)));
}

// Posts a mouse message to the form at client point (x, y), with the real cursor there too so
// that the system's own mouse tracking agrees, and handles it.
void mouse(TForm* form, UINT msg, int x, int y)
{
    POINT screen{x, y};
    ClientToScreen(form->Handle(), &screen);
    SetCursorPos(screen.x, screen.y);
    WPARAM keys = msg == WM_LBUTTONDOWN ? MK_LBUTTON : 0;
    PostMessageW(form->Handle(), msg, keys, MAKELPARAM(x, y));
    pumpUntil([] { return false; }, 30);
}

int countOf(const std::vector<UINT>& messages, UINT msg)
{
    return static_cast<int>(std::count(messages.begin(), messages.end(), msg));
}

TEST(ToolkitControls, ParentRoutesMouseMessagesToTheWindowlessControlUnderThem)
{
    TOwned<TForm> form = shownForm(200, 120);
    int formClicks = 0;
    form->OnClick = [&](TObject*) { ++formClicks; };
    auto* a = new TTestShape(form.get());
    a->SetParent(form.get());
    a->SetBounds(20, 20, 60, 40);
    POINT lastMove{-1, -1};
    a->OnMouseMove = [&](TObject*, TShiftState, int x, int y) { lastMove = POINT{x, y}; };
    auto* disabled = new TTestShape(form.get());
    disabled->SetParent(form.get());
    disabled->SetBounds(120, 20, 40, 40);
    disabled->SetEnabled(false);
    showAndPaint(form.get());

    mouse(form.get(), WM_MOUSEMOVE, 30, 30);
    EXPECT_EQ(countOf(a->Messages, CM_MOUSEENTER), 1);
    EXPECT_EQ(lastMove.x, 10);  // in the control's own coordinates
    EXPECT_EQ(lastMove.y, 10);
    EXPECT_EQ(GetMouseControl(), a);

    mouse(form.get(), WM_LBUTTONDOWN, 30, 30);
    mouse(form.get(), WM_LBUTTONUP, 31, 31);
    EXPECT_EQ(a->Clicks, 1);
    ASSERT_EQ(a->Downs.size(), 1u);
    EXPECT_EQ(a->Downs[0].x, 10);
    EXPECT_EQ(a->Downs[0].y, 10);

    // Pressed on the control, released elsewhere: the control had the mouse captured and
    // sees the release, but it is no click, for it or for the form.
    mouse(form.get(), WM_LBUTTONDOWN, 30, 30);
    mouse(form.get(), WM_LBUTTONUP, 150, 100);
    EXPECT_EQ(a->Clicks, 1);
    EXPECT_EQ(countOf(a->Messages, WM_LBUTTONUP), 2);
    EXPECT_EQ(formClicks, 0);

    mouse(form.get(), WM_MOUSEMOVE, 5, 5);
    EXPECT_EQ(countOf(a->Messages, CM_MOUSELEAVE), 1);
    EXPECT_EQ(GetMouseControl(), form.get());

    // A disabled control is not hit: the parent gets the click.
    mouse(form.get(), WM_LBUTTONDOWN, 130, 30);
    mouse(form.get(), WM_LBUTTONUP, 130, 30);
    EXPECT_EQ(countOf(disabled->Messages, WM_LBUTTONDOWN), 0);
    EXPECT_EQ(formClicks, 1);

    // Of two controls under the mouse the topmost (later) one is hit.
    auto* top = new TTestShape(form.get());
    top->SetParent(form.get());
    top->SetBounds(40, 30, 20, 20);
    mouse(form.get(), WM_MOUSEMOVE, 25, 25);
    mouse(form.get(), WM_MOUSEMOVE, 45, 35);  // from a straight onto the one above it
    EXPECT_EQ(countOf(a->Messages, CM_MOUSELEAVE), 2);
    EXPECT_EQ(countOf(top->Messages, CM_MOUSEENTER), 1);
    mouse(form.get(), WM_LBUTTONDOWN, 45, 35);
    mouse(form.get(), WM_LBUTTONUP, 45, 35);
    EXPECT_EQ(top->Clicks, 1);
    EXPECT_EQ(a->Clicks, 1);
}

TEST(ToolkitControls, TabOrderListFollowsTabOrderRecursively)
{
    TOwned<TForm> form(new TForm(nullptr));
    auto make = [&](TWinControl* parent, const char* name) {
        auto* button = new TTestButton(form.get());
        button->SetName(name);
        button->SetParent(parent);
        return button;
    };
    TTestButton* b1 = make(form.get(), "B1");
    auto* panel = new TTestPanel(form.get());
    panel->SetName("P");
    panel->SetParent(form.get());
    TTestButton* p1 = make(panel, "P1");
    TTestButton* p2 = make(panel, "P2");
    TTestButton* b2 = make(form.get(), "B2");
    b2->SetTabOrder(0);
    p2->SetTabOrder(0);
    EXPECT_EQ(b2->TabOrder(), 0);
    EXPECT_EQ(b1->TabOrder(), 1);
    EXPECT_EQ(panel->TabOrder(), 2);
    EXPECT_EQ(p1->TabOrder(), 1);

    std::vector<TWinControl*> list;
    form->GetTabOrderList(list);
    std::vector<std::string> names;
    for (TWinControl* c : list) names.push_back(c->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"B2", "B1", "P", "P2", "P1"}));

    // Tab moves over controls that stop tabs; the panel does not.
    form->Show();
    EXPECT_EQ(form->FindNextControl(b1, true, true, false), p2);
    EXPECT_EQ(form->FindNextControl(p1, true, true, false), b2);
    EXPECT_EQ(form->FindNextControl(b2, false, true, false), p1);
    b1->SetTabOrder(99);  // beyond the end: last
    EXPECT_EQ(b1->TabOrder(), 2);
    form->Hide();
}

TEST(ToolkitControls, AlignedChildrenFillTheClientAreaAndFollowItsSize)
{
    TOwned<TForm> form = shownForm(200, 100);
    auto* top = new TTestPanel(form.get());
    top->SetParent(form.get());
    top->SetHeight(20);
    top->SetAlign(alTop);
    auto* rest = new TTestPanel(form.get());
    rest->SetParent(form.get());
    rest->SetAlign(alClient);
    showAndPaint(form.get());
    EXPECT_EQ(top->BoundsRect().right, 200);
    EXPECT_EQ(top->Height(), 20);
    EXPECT_EQ(rest->Top(), 20);
    EXPECT_EQ(rest->Height(), 80);
    form->SetClientWidth(260);
    form->SetClientHeight(150);
    EXPECT_EQ(top->Width(), 260);
    EXPECT_EQ(rest->Width(), 260);
    EXPECT_EQ(rest->Height(), 130);
}

}  // namespace
