// Giving windows back: switching skinning off restores every window exactly as it was found, and
// whatever goes first (the form, its window, the skin component, the tracker, a plain window),
// the tracker's list and the skinning objects stay in agreement. Errors of event handlers stay
// inside the engine.
#include <gtest/gtest.h>

#include <stdexcept>

#include "skin_test_support.h"
#include "skinengine/skin_messages.h"
#include "support/win_test_support.h"

namespace {

using namespace skinengine;
using namespace skintest;

class LifetimeTest : public SkinTest {};

LRESULT CALLBACK plainProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(window, msg, wParam, lParam);
}

struct WindowState {
    LONG style = 0;
    LONG exStyle = 0;
    RECT window{};
    RECT client{};
    int regionType = 0;
    LONG_PTR procedure = 0;
};

WindowState stateOf(HWND window)
{
    WindowState s;
    s.style = GetWindowLongW(window, GWL_STYLE);
    s.exStyle = GetWindowLongW(window, GWL_EXSTYLE);
    GetWindowRect(window, &s.window);
    GetClientRect(window, &s.client);
    win_testing::GdiObject region(CreateRectRgn(0, 0, 0, 0));
    s.regionType = GetWindowRgn(window, static_cast<HRGN>(region.get()));
    s.procedure = GetWindowLongPtrW(window, GWLP_WNDPROC);
    return s;
}

bool sameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Every object in the tracker's list has a live window or is marked destroyed, and uses a
// registered component; after a purge only live windows remain.
void expectListConsistent(const char* when)
{
    TSkinManage* tracker = SkinManager();
    if (!tracker) return;
    for (TVerOruzForm* object : tracker->SkinnedWindows) {
        EXPECT_TRUE(IsWindow(object->Window) || object->State == wsDestroyed) << when;
        EXPECT_NE(std::find(tracker->SkinComponents.begin(), tracker->SkinComponents.end(), object->SkinData),
                  tracker->SkinComponents.end())
            << when;
    }
    tracker->PurgeSkinnedWindows();
    for (TVerOruzForm* object : tracker->SkinnedWindows) EXPECT_TRUE(IsWindow(object->Window)) << when;
}

TEST_F(LifetimeTest, SwitchingSkinningOffGivesEveryWindowBackExactlyAsItWas)
{
    auto form = makeForm();
    TSkinManage* tracker = SkinManager();
    int changes = 0;
    form->SkinData1->OnSkinChanged = [&](toolkit::TObject*) { ++changes; };
    tracker->Active = 0;  // shown plain first, to see it as it was
    form->Show();
    SetForegroundWindow(form->Handle());
    win_testing::pumpUntilPainted(form->Handle());
    HWND window = form->Handle();
    ASSERT_EQ(objectCount(window), 0);
    WindowState before = stateOf(window);
    toolkit::TWndMethod formProc = form->WindowProc();
    toolkit::TColor colour = form->Color();

    form->SkinData1->SetActive(false);
    ASSERT_TRUE(win_testing::pumpUntil([&] { return changes == 1; }));
    form->SkinData1->SetActive(true);
    ASSERT_TRUE(win_testing::pumpUntil([&] { return changes == 2; }));
    TVerOruzForm* object = waitSkinned(window);
    ASSERT_NE(object, nullptr);
    WindowState skinned = stateOf(window);
    EXPECT_EQ(skinned.regionType, COMPLEXREGION);
    EXPECT_NE(skinned.procedure, before.procedure);
    EXPECT_FALSE(skinned.style & WS_SYSMENU);
    EXPECT_FALSE(sameRect(skinned.window, before.window));
    EXPECT_FALSE(form->WindowProc() == formProc);
    EXPECT_NE(form->Color(), colour);

    form->SkinData1->SetActive(false);
    ASSERT_TRUE(win_testing::pumpUntil([&] { return changes == 3; }));
    EXPECT_EQ(objectCount(window), 0);
    WindowState after = stateOf(window);
    EXPECT_EQ(after.style, before.style);
    EXPECT_EQ(after.exStyle, before.exStyle);
    EXPECT_TRUE(sameRect(after.window, before.window));
    EXPECT_TRUE(sameRect(after.client, before.client));
    EXPECT_EQ(after.regionType, before.regionType);
    EXPECT_EQ(after.procedure, before.procedure);
    EXPECT_TRUE(form->WindowProc() == formProc);
    EXPECT_EQ(form->Color(), colour);
    EXPECT_EQ(SendMessageW(window, WM_SKINQUERY, 0, 0), 0);
}

TEST_F(LifetimeTest, EveryOrderOfDestructionLeavesNoObjectBehind)
{
    win_testing::WindowClass cls(L"SkinTestLifetime", &plainProc);
    struct Case {
        const char* what;
        std::function<void(toolkit::TOwned<TSkinTestForm>& form)> run;
    };
    const Case cases[] = {
        {"the form goes",
         [](toolkit::TOwned<TSkinTestForm>& form) {
             form.reset();
             EXPECT_TRUE(SkinManager()->SkinnedWindows.empty());
         }},
        {"the form's window goes, the form stays and is skinned again when shown",
         [](toolkit::TOwned<TSkinTestForm>& form) {
             HWND old = form->Handle();
             form->DestroyHandle();
             EXPECT_FALSE(IsWindow(old));
             expectListConsistent("after the window went");
             EXPECT_TRUE(SkinManager()->SkinnedWindows.empty());
             EXPECT_EQ(form->ComponentCount(), 1);  // only the skin component is left
             form->Hide();
             ASSERT_NE(showSkinned(form.get()), nullptr);
             EXPECT_EQ(objectCount(form->Handle()), 1);
         }},
        {"the skin component goes first",
         [](toolkit::TOwned<TSkinTestForm>& form) {
             HWND window = form->Handle();
             form->SkinData1->Free();
             EXPECT_TRUE(SkinManager()->SkinnedWindows.empty());
             EXPECT_TRUE(SkinManager()->SkinComponents.empty());
             EXPECT_EQ(SendMessageW(window, WM_SKINQUERY, 0, 0), 0);
             win_testing::GdiObject region(CreateRectRgn(0, 0, 0, 0));
             EXPECT_EQ(GetWindowRgn(window, static_cast<HRGN>(region.get())), ERROR);
         }},
        {"the tracker goes first",
         [](toolkit::TOwned<TSkinTestForm>& form) {
             HWND window = form->Handle();
             FreeSkinManager();
             EXPECT_EQ(SendMessageW(window, WM_SKINQUERY, 0, 0), 0);
             form.reset();
         }},
        {"the form goes while its skinned system menu is open",
         [](toolkit::TOwned<TSkinTestForm>& form) {
             HWND window = form->Handle();
             bool freed = false;
             duringModalLoop([&] { SendMessageW(window, WM_SYSCOMMAND, SC_KEYMENU, ' '); },
                             [&] {
                                 if (!findThreadWindow(L"#32768")) return false;
                                 form.reset();
                                 freed = true;
                                 return true;
                             });
             EXPECT_TRUE(freed);
             EXPECT_FALSE(IsWindow(window));
             EXPECT_TRUE(SkinManager()->SkinnedWindows.empty());
         }},
        {"a dialog owned by the form, the form goes",
         [](toolkit::TOwned<TSkinTestForm>& form) {
             auto* dialog = new toolkit::TForm(form.get());
             dialog->SetBounds(560, 120, 240, 160);
             ASSERT_NE(showSkinned(dialog), nullptr);
             EXPECT_EQ(SkinManager()->SkinnedWindows.size(), 2u);
             form.reset();
             EXPECT_TRUE(SkinManager()->SkinnedWindows.empty());
         }},
        {"a skinned plain window goes",
         [&cls](toolkit::TOwned<TSkinTestForm>&) {
             HWND plain = CreateWindowExW(0, cls.name(), L"plain", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 560, 120, 240,
                                          160, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
             SetForegroundWindow(plain);
             TVerOruzForm* object = waitSkinned(plain);
             ASSERT_NE(object, nullptr);
             EXPECT_EQ(object->Owner(), nullptr);
             DestroyWindow(plain);
             EXPECT_EQ(object->State, wsDestroyed);
             expectListConsistent("after the plain window went");
             EXPECT_EQ(objectCount(plain), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreeSkinManager();
        auto form = makeForm();
        ASSERT_NE(showSkinned(form.get()), nullptr);
        c.run(form);
        expectListConsistent(c.what);
        form.reset();
        expectListConsistent(c.what);
        win_testing::pumpPending();
    }
}

TEST_F(LifetimeTest, ErrorsOfEventHandlersStayInsideTheEngine)
{
    auto form = makeForm();
    form->SkinData1->OnAfterSkinForm = [](toolkit::TObject*, HWND, const std::string&) {
        throw std::runtime_error("after skin failed");
    };
    form->Show();
    SetForegroundWindow(form->Handle());
    // The window is skinned and painted all the same; the error went nowhere.
    ASSERT_TRUE(win_testing::pumpUntil([&] { return skinObject(form->Handle()) && skinObject(form->Handle())->State == wsActive; }));
    win_testing::GdiObject region(CreateRectRgn(0, 0, 0, 0));
    EXPECT_EQ(GetWindowRgn(form->Handle(), static_cast<HRGN>(region.get())), COMPLEXREGION);

    // A handler failing before the window is attached leaves it unskinned and unlisted.
    form->SkinData1->OnBeforeSkinForm = [](toolkit::TObject*, HWND, const std::string&) {
        throw std::runtime_error("before skin failed");
    };
    auto other = makePlainForm(560, 120, 240, 160);
    other->Show();
    SetForegroundWindow(other->Handle());
    win_testing::pumpPending();
    EXPECT_EQ(objectCount(other->Handle()), 0);
    EXPECT_EQ(SendMessageW(other->Handle(), WM_SKINQUERY, 0, 0), 0);
    EXPECT_EQ(other->ComponentCount(), 0);
}

// Another library's hook on a form's WindowProc, installed after the engine's.
struct ForeignFormHook {
    toolkit::TWndMethod previous;
    int calls = 0;
    void handle(toolkit::TMessage& m)
    {
        ++calls;
        previous(m);
    }
};

TEST_F(LifetimeTest, AFormHookInstalledAfterTheEngineOutlivesTheSkinObject)
{
    ForeignFormHook hook;  // outlives the form: the form's chain calls it until the form goes
    auto form = makeForm();
    TVerOruzForm* object = showSkinned(form.get());
    ASSERT_NE(object, nullptr);
    HWND window = form->Handle();
    ASSERT_EQ(SendMessageW(window, WM_SKINQUERYFORM, 0, SkinMagic), SkinMagic);  // the engine's hook answers
    hook.previous = form->WindowProc();
    form->SetWindowProc(toolkit::TWndMethod(&hook, &ForeignFormHook::handle));

    // Skinning off frees the object while the foreign hook still calls what was under it.
    form->SkinData1->SetActive(false);
    ASSERT_TRUE(win_testing::pumpUntil([&] { return objectCount(window) == 0; }));
    win_testing::pumpPending();
    int before = hook.calls;
    // The form itself answers now, through a chain that no longer reaches the freed object.
    EXPECT_EQ(SendMessageW(window, WM_SKINQUERYFORM, 0, SkinMagic), 0);
    SetWindowTextW(window, L"Still answering");
    EXPECT_EQ(form->Caption(), L"Still answering");
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    EXPECT_GT(hook.calls, before + 2);

    // Skinned again, the form gets a new hook on top of the foreign one, which keeps working.
    form->SkinData1->SetActive(true);
    ASSERT_NE(waitSkinned(window), nullptr);
    EXPECT_EQ(SendMessageW(window, WM_SKINQUERYFORM, 0, SkinMagic), SkinMagic);
    before = hook.calls;
    SendMessageW(window, WM_NULL, 0, 0);
    EXPECT_EQ(hook.calls, before + 1);
}

TEST_F(LifetimeTest, ActivationRunsOnceAndCompletesWhateverTheAfterSkinHandlerDoes)
{
    auto form = makeForm();
    TSkinManage* tracker = SkinManager();
    tracker->Active = 0;  // shown plain first, to see it as it was
    form->Show();
    SetForegroundWindow(form->Handle());
    win_testing::pumpUntilPainted(form->Handle());
    HWND window = form->Handle();
    WindowState before = stateOf(window);
    tracker->Active = 1;
    ASSERT_TRUE(tracker->SkinWindow(window));
    TVerOruzForm* object = waitSkinned(window);
    ASSERT_NE(object, nullptr);
    WindowState skinned = stateOf(window);
    RECT original = object->OrigFrameSize;

    // A second activation message measures nothing again: the skinned frame is not the window's
    // own, and detaching gives the window its own size back.
    SendMessageW(window, WM_SKINACTIVATE, 0, SkinActivateParam);
    EXPECT_TRUE(sameRect(object->OrigFrameSize, original));
    EXPECT_TRUE(sameRect(stateOf(window).window, skinned.window));
    tracker->UnskinAll();
    EXPECT_TRUE(sameRect(stateOf(window).window, before.window));
    EXPECT_TRUE(sameRect(stateOf(window).client, before.client));

    // A failing handler after skinning: a window without a caption (which becomes active only at
    // the end of activation) is active all the same, and its hint clock runs.
    tracker->Active = 1;
    form->SkinData1->OnAfterSkinForm = [](toolkit::TObject*, HWND, const std::string&) {
        throw std::runtime_error("after skin failed");
    };
    auto bare = makePlainForm(560, 120, 240, 160, toolkit::bsNone);
    bare->Show();
    SetForegroundWindow(bare->Handle());
    ASSERT_TRUE(win_testing::pumpUntil([&] { return skinObject(bare->Handle()) && skinObject(bare->Handle())->Activated; }));
    TVerOruzForm* bareObject = skinObject(bare->Handle());
    EXPECT_EQ(bareObject->State, wsActive);
    ASSERT_NE(bareObject->HintTimer, nullptr);
    EXPECT_TRUE(bareObject->HintTimer->Enabled());
}

}  // namespace
