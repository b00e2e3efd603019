// The window tracker: which windows it skins, when, and that it never skins one twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/image/blit.h"

#include "skin_test_support.h"
#include "skinengine/skin_messages.h"
#include "support/win_test_support.h"
#include "toolkit/streams.h"
#include "toolkit/text.h"

namespace {

using namespace skinengine;
using namespace skintest;

class TrackerTest : public SkinTest {};

// Handles nothing itself, so these windows never answer WM_SKINQUERY on their own.
LRESULT CALLBACK plainProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(window, msg, wParam, lParam);
}

// A window that says it is skinned already (as a window skinned by another copy of the engine).
LRESULT CALLBACK alreadySkinnedProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Answers 1, the same reply a window skinned by this tracker gives.
    if (msg == WM_SKINQUERY) return 1;
    return DefWindowProcW(window, msg, wParam, lParam);
}

// Returning TRUE for WM_INITDIALOG lets the system set the first focus; FALSE everywhere else
// leaves messages to the default dialog handling.
INT_PTR CALLBACK dialogProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG ? TRUE : FALSE; }

// A modeless system dialog ("#32770") of this module, shown and active.
HWND makeDialog(DWORD extraStyle)
{
    // A zeroed buffer of 64 WORDs holds the template. The header takes 9 WORDs, the menu and class
    // words follow, and the title with its terminator ends at WORD 18. With cdit 0 the dialog has
    // no controls.
    std::vector<WORD> data(64, 0);
    auto* header = reinterpret_cast<DLGTEMPLATE*>(data.data());
    header->style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE | extraStyle;
    header->cdit = 0;
    header->x = 20;
    header->y = 20;
    header->cx = 160;
    header->cy = 80;
    WORD* tail = data.data() + sizeof(DLGTEMPLATE) / sizeof(WORD);
    tail[0] = 0;  // no menu
    tail[1] = 0;  // the dialog class
    const wchar_t title[] = L"Dialog";
    std::copy(std::begin(title), std::end(title), reinterpret_cast<wchar_t*>(tail + 2));
    HWND dialog = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), header, nullptr, &dialogProc, 0);
    // Bringing the dialog to the foreground activates it, and activation is what the tracker's
    // hook reacts to.
    if (dialog) SetForegroundWindow(dialog);
    return dialog;
}

TEST_F(TrackerTest, SchedulingBeforeAnyActivationOnlySwitchesSkinningOnAndTheHookSkinsAtFirstActivation)
{
    auto form = makeForm();
    TSkinManage* tracker = SkinManager();
    ASSERT_NE(tracker, nullptr);
    // Loading the component set the tracker to wait and to activate, with no timer running and
    // this component as the main one.
    EXPECT_EQ(tracker->RunState, rsWaiting);
    EXPECT_EQ(tracker->Active, 1);
    EXPECT_EQ(tracker->PendingAction, saActivate);
    EXPECT_FALSE(tracker->ScheduleTimer->Enabled());
    EXPECT_EQ(tracker->MainComponent, form->SkinData1);
    EXPECT_NE(SkinHook(), nullptr);

    // Created is not activated: no skinning object yet.
    HWND window = form->Handle();
    // The handle exists but the window was never activated, so even after pumping there is no
    // object.
    win_testing::pumpPending();
    EXPECT_EQ(skinObject(window), nullptr);

    TVerOruzForm* object = showSkinned(form.get());
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(tracker->RunState, rsRunning);
    EXPECT_EQ(object->Form, form.get());
    EXPECT_EQ(object->Owner(), form.get());
    EXPECT_EQ(object->SkinData, form->SkinData1);
    EXPECT_EQ(object->ClassNameForEvents, "TSkinTestForm");
    EXPECT_EQ(SendMessageW(window, WM_SKINQUERY, 0, 0), 1);
}

TEST_F(TrackerTest, ASkinnedWindowNeverGetsASecondObject)
{
    auto form = makeForm();
    TVerOruzForm* object = showSkinned(form.get());
    ASSERT_NE(object, nullptr);
    TSkinManage* tracker = SkinManager();
    // SkinWindow refuses a window that already has an object.
    EXPECT_FALSE(tracker->SkinWindow(form->Handle()));
    // Activating it again goes through the hook once more.
    auto other = makePlainForm(600, 100, 200, 150);
    ASSERT_NE(showSkinned(other.get()), nullptr);
    // Returning to the form activates it again; the hook runs but the count stays 1.
    SetForegroundWindow(form->Handle());
    win_testing::pumpPending();
    EXPECT_EQ(objectCount(form->Handle()), 1);

    // A window that answers WM_SKINQUERY itself is left to whoever skinned it.
    win_testing::WindowClass cls(L"SkinTestAlreadySkinned", &alreadySkinnedProc);
    win_testing::Window foreign(CreateWindowExW(0, cls.name(), L"skinned elsewhere", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                                300, 300, 200, 120, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr));
    SetForegroundWindow(foreign.get());
    win_testing::pumpPending();
    // The tracker refuses any window that already answers WM_SKINQUERY.
    EXPECT_FALSE(tracker->SkinWindow(foreign.get()));
    EXPECT_EQ(objectCount(foreign.get()), 0);
}

TEST_F(TrackerTest, TheWindowsTheTrackerSkinsAndTheOnesItLeavesAlone)
{
    auto form = makeForm();
    ASSERT_NE(showSkinned(form.get()), nullptr);

    struct Case {
        const char* what;
        std::function<HWND()> make;
        bool skinned;
    };
    std::vector<toolkit::TOwned<toolkit::TForm>> forms;
    std::vector<std::unique_ptr<win_testing::Window>> windows;
    win_testing::WindowClass cls(L"SkinTestPlain", &plainProc);
    auto plainWindow = [&](DWORD style, int width, int height) {
        windows.push_back(std::make_unique<win_testing::Window>(CreateWindowExW(
            0, cls.name(), L"plain", style | WS_VISIBLE, 400, 300, width, height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr)));
        SetForegroundWindow(windows.back()->get());
        return windows.back()->get();
    };
    auto formWithTag = [&](int tag) {
        forms.push_back(makePlainForm(500, 200, 220, 160));
        forms.back()->SetTag(tag);
        forms.back()->Show();
        SetForegroundWindow(forms.back()->Handle());
        return forms.back()->Handle();
    };
    const Case cases[] = {
        {"form with tag 99", [&] { return formWithTag(99); }, false},
        {"form with tag 98", [&] { return formWithTag(98); }, true},
        {"system dialog", [] { return makeDialog(0); }, true},
        {"system dialog with style bit 0x200", [] { return makeDialog(0x200); }, false},
        {"zero-sized top-level window", [&] { return plainWindow(WS_POPUP, 0, 0); }, false},
        {"top-level window of the program", [&] { return plainWindow(WS_OVERLAPPEDWINDOW, 240, 160); }, true},
    };
    for (const Case& c : cases) {
        HWND window = c.make();
        ASSERT_NE(window, nullptr) << c.what;
        // Windows expected to stay unskinned get only 300 ms, so the test does not wait the full
        // three seconds for an object that should never come. The result is checked afterwards
        // either way.
        win_testing::pumpUntil([&] { return skinObject(window) && skinObject(window)->State == wsActive; }, c.skinned ? 3000 : 300);
        EXPECT_EQ(SendMessageW(window, WM_SKINQUERY, 0, 0) == 1, c.skinned) << c.what;
        EXPECT_EQ(objectCount(window), c.skinned ? 1 : 0) << c.what;
        wchar_t name[16] = {};
        GetClassNameW(window, name, 16);
        // Dialogs are destroyed here because no vector owns them. Forms and plain windows are
        // freed with their vectors at the end of the test.
        if (std::wstring(name) == L"#32770") DestroyWindow(window);
    }
}

TEST_F(TrackerTest, AMessageBoxIsSkinnedAsADialogAndLeavesNothingBehind)
{
    auto form = makeForm();
    ASSERT_NE(showSkinned(form.get()), nullptr);
    HWND box = nullptr;
    bool sawSkinned = false;
    bool dialogFrame = false;
    bool closeShown = false;
    bool iconHidden = false;
    duringModalLoop([&] { MessageBoxW(form->Handle(), L"Done.", L"\u63d0\u793a", MB_OK); },
                    [&] {
                        box = findThreadWindow(L"#32770");
                        TVerOruzForm* object = box ? skinObject(box) : nullptr;
                        // The timer keeps returning false until the box exists and its object is
                        // in State 1.
                        if (!object || object->State != 1) return false;
                        sawSkinned = SendMessageW(box, WM_SKINQUERY, 0, 0) == 1;
                        dialogFrame = object->FrameKind == fkDialog && object->IsMessageDialog;
                        closeShown = buttonOf(object, core::caClose) != nullptr;
                        iconHidden = buttonOf(object, core::caSysMenuIcon) == nullptr;
                        // IDOK closes the box, which ends MessageBoxW and the modal loop.
                        PostMessageW(box, WM_COMMAND, IDOK, 0);
                        return true;
                    });
    EXPECT_TRUE(sawSkinned);
    EXPECT_TRUE(dialogFrame);
    EXPECT_TRUE(closeShown);
    EXPECT_TRUE(iconHidden);
    // The box is gone; its object waits, marked destroyed, until the next purge frees it.
    TSkinManage* tracker = SkinManager();
    // The purge frees objects of destroyed windows, so only the form's object remains.
    tracker->PurgeSkinnedWindows();
    EXPECT_EQ(objectCount(box), 0);
    ASSERT_EQ(tracker->SkinnedWindows.size(), 1u);
    EXPECT_EQ(tracker->SkinnedWindows.front()->Window, form->Handle());
}

TEST_F(TrackerTest, AnOnFormSkinHandlerHasTheLastWordAndItsErrorsStayInTheHook)
{
    auto form = makeForm();
    std::vector<std::string> asked;
    form->SkinData1->OnFormSkin = [&](toolkit::TObject*, const std::string& name, bool& doSkin) {
        asked.push_back(name);
        // The throw for the plain form's class must not reach the test. That form stays unskinned
        // while the first form was skinned.
        if (name == "TForm") throw std::runtime_error("handler failed");
        doSkin = true;
    };
    ASSERT_NE(showSkinned(form.get()), nullptr);
    auto plain = makePlainForm(500, 200, 220, 160);
    plain->Show();
    SetForegroundWindow(plain->Handle());
    win_testing::pumpPending();
    EXPECT_EQ(objectCount(plain->Handle()), 0);
    EXPECT_NE(std::find(asked.begin(), asked.end(), "TSkinTestForm"), asked.end());
    EXPECT_NE(std::find(asked.begin(), asked.end(), "TForm"), asked.end());
}

TEST_F(TrackerTest, ReskinningReadsTheNewSkinIntoTheWindowAndKeepsItsClientArea)
{
    auto form = makeForm();
    TVerOruzForm* object = showSkinned(form.get());
    ASSERT_NE(object, nullptr);
    HWND window = form->Handle();
    TSkinData* skin = form->SkinData1;
    int changes = 0;
    skin->OnSkinChanged = [&](toolkit::TObject*) { ++changes; };
    auto size = [&] {
        RECT r;
        GetWindowRect(window, &r);
        return SIZE{r.right - r.left, r.bottom - r.top};
    };
    auto clientSize = [&] {
        RECT r;
        GetClientRect(window, &r);
        return SIZE{r.right, r.bottom};
    };
    const SIZE before = size();
    const SIZE client = clientSize();
    const int title = object->TitleHeight;
    // The skin's bytes are kept to write back out below, restoring the skin as it was.
    const std::vector<std::uint8_t> package = skin->SkinStream()->Bytes();

    // A skin with a title 12 pixels taller, applied at once; the scheduled re-skin announces it.
    core::TDataSkinBorder& top = *skin->TopBorder;
    // At least one frame is used. Each frame is 12 pixels taller than the title: a title of 30
    // with 2 frames gives a 84-pixel-high picture.
    const int frames = std::max(1, top.Frame);
    core::Bitmap taller(top.Bitmap.width(), frames * (title + 12));
    core::fillRect(taller.ref(), core::Rect{0, 0, taller.width(), taller.height()}, 0x336699);
    top.Bitmap = core::SkinPicture(std::move(taller), 24);
    // The change applies at once: the window grows by 12 and keeps its client size.
    skin->ApplySkinChange();
    EXPECT_EQ(object->TitleHeight, title + 12);
    EXPECT_EQ(size().cy, before.cy + 12);
    EXPECT_EQ(size().cx, before.cx);
    EXPECT_EQ(clientSize().cx, client.cx);
    EXPECT_EQ(clientSize().cy, client.cy);
    EXPECT_EQ(object->State, wsActive);
    // The scheduled re-skin announces the change later, so it is pumped for.
    ASSERT_TRUE(win_testing::pumpUntil([&] { return changes == 1; }));
    EXPECT_EQ(SkinManager()->PendingComponent, nullptr);
    EXPECT_EQ(skinObject(window), object);

    // The package read back from a file: the window is as it was.
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    std::wstring path = std::wstring(folder) + L"vellumo_reskin_test.skn";
    {
        // The stream in this block is freed before the file is read back.
        toolkit::TOwned<toolkit::TMemoryStream> file(new toolkit::TMemoryStream);
        file->WriteBuffer(package.data(), static_cast<std::int64_t>(package.size()));
        file->SaveToFile(toolkit::toUtf8(path));
    }
    // The file is deleted once read; the skin has already been loaded from it.
    skin->SetSkinFile(toolkit::toUtf8(path));
    DeleteFileW(path.c_str());
    EXPECT_EQ(skin->NoSkin, 0);
    EXPECT_EQ(object->TitleHeight, title);
    EXPECT_EQ(size().cy, before.cy);
    EXPECT_EQ(clientSize().cy, client.cy);
    ASSERT_TRUE(win_testing::pumpUntil([&] { return changes == 2; }));
}

TEST_F(TrackerTest, ScheduledReskinAndRecreate)
{
    auto form = makeForm();
    TVerOruzForm* object = showSkinned(form.get());
    ASSERT_NE(object, nullptr);
    HWND window = form->Handle();
    TSkinData* skin = form->SkinData1;
    TSkinManage* tracker = SkinManager();
    int changes = 0;
    skin->OnSkinChanged = [&](toolkit::TObject*) { ++changes; };

    // Re-skin: every window of the component re-reads the skin (the caption buttons are made
    // afresh), and the component hears of it once.
    object->HotObject = buttonOf(object, core::caClose);
    // A re-skin acts on the pending component.
    tracker->PendingComponent = skin;
    tracker->Schedule(saReskin, 10);
    ASSERT_TRUE(win_testing::pumpUntil([&] { return changes == 1; }));
    EXPECT_EQ(object->HotObject, nullptr);
    EXPECT_EQ(skinObject(window), object);
    EXPECT_EQ(tracker->PendingComponent, nullptr);

    // Re-create: the window gets a new skinning object; the change is not announced and the
    // component stays pending.
    object->CaptionPrefix = L"old object";
    tracker->PendingComponent = skin;
    tracker->RecreateWindow = window;
    tracker->Schedule(saRecreate, 10);
    ASSERT_TRUE(win_testing::pumpUntil([&] {
        TVerOruzForm* now = skinObject(window);
        return now && now->CaptionPrefix != L"old object" && now->State == wsActive;
    }));
    EXPECT_EQ(objectCount(window), 1);
    EXPECT_EQ(SendMessageW(window, WM_SKINQUERY, 0, 0), 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(tracker->PendingComponent, skin);

    // Re-create for a window without an object does nothing.
    auto plain = makePlainForm(560, 120, 200, 120);
    // With Active 0 while showing, the hook leaves the plain form alone; the value is then
    // restored.
    tracker->Active = 0;
    plain->Show();
    tracker->Active = 1;
    win_testing::pumpPending();
    ASSERT_EQ(objectCount(plain->Handle()), 0);
    tracker->RecreateWindow = plain->Handle();
    tracker->Schedule(saRecreate, 10);
    // The timer goes off once the scheduled action has run.
    win_testing::pumpUntil([&] { return !tracker->ScheduleTimer->Enabled(); });
    win_testing::pumpPending();
    EXPECT_EQ(objectCount(plain->Handle()), 0);
    EXPECT_EQ(tracker->PendingComponent, skin);
    // Cleared so no pending component is left when the test ends.
    tracker->PendingComponent = nullptr;
}

TEST_F(TrackerTest, ComponentsThatSkinOnlyTheirFormNeverMakeTheTrackerLookDestroyed)
{
    auto form = makeForm();
    ASSERT_NE(showSkinned(form.get()), nullptr);
    TSkinManage* tracker = SkinManager();
    ASSERT_EQ(tracker->RunState, rsRunning);
    // Each such component counts itself in when loaded; four of them would reach the value of a
    // tracker being destroyed.
    auto owner = makePlainForm(80, 420, 200, 120);
    // Each component is loaded as a dialog-type one on the same owner. After each load, the
    // tracker's state must never read rsDestroying.
    for (int i = 0; i < 4; ++i) {
        auto* extra = new TSkinData(owner.get());
        extra->SetSkinFormtype(sfDialog);
        extra->Loaded();
        EXPECT_NE(tracker->RunState, rsDestroying) << i;
    }
    EXPECT_GT(tracker->RunState, rsDestroying);
    // The list still follows the windows: a skinned form that goes leaves it.
    auto other = makePlainForm(560, 120, 200, 120);
    ASSERT_NE(showSkinned(other.get()), nullptr);
    HWND gone = other->Handle();
    // Destroying the form removes its object from the list at once; the purge then leaves only the
    // first form's object.
    other.reset();
    EXPECT_EQ(objectCount(gone), 0);
    tracker->PurgeSkinnedWindows();
    EXPECT_EQ(tracker->SkinnedWindows.size(), 1u);
}

}  // namespace
