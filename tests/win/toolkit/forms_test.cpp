// Forms and the application: a real form placed and shown, modal loops ending by ModalResult
// and by closing, exceptions from handlers shown by HandleException while the loop goes on,
// the default error display, the hidden application window, keyboard navigation.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/error.h"
#include "probes.h"
#include "support/win_test_support.h"
#include "toolkit/exceptions.h"
#include "toolkit/menus.h"
#include "toolkit/text.h"
#include "toolkit/timer.h"

using namespace toolkit;
using namespace probes;
using namespace win_testing;

namespace {

// Text longer than the buffer is cut short.
std::wstring windowText(HWND window)
{
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return text;
}

// Records what HandleException hands to OnException while it lives.
struct ExceptionRecorder {
    std::vector<std::pair<TObject*, std::string>> seen;
    ExceptionRecorder()
    {
        Application->OnException = [this](TObject* sender, const std::exception& e) { seen.emplace_back(sender, e.what()); };
    }
    ~ExceptionRecorder() { Application->OnException = nullptr; }
};

// A timer owned by `owner` that runs `tick` with the tick number, every few milliseconds.
TTimer* ticker(TComponent* owner, std::function<void(int)> tick)
{
    // The counter sits in a shared_ptr so that every copy of the handler counts together, starting
    // at 1. The timer is freed with its owner.
    auto* timer = new TTimer(owner);
    timer->SetInterval(15);
    auto count = std::make_shared<int>(0);
    timer->OnTimer = [tick, count](TObject*) { tick(++*count); };
    return timer;
}

TEST(ToolkitForms, FormIsAWindowOfItsClassPlacedSizedAndOwnedAsAsked)
{
    // The screen counts the form as soon as it is constructed, before it has any window.
    int formsBefore = Screen->FormCount();
    TOwned<TForm> form(new TForm(nullptr));
    EXPECT_EQ(Screen->FormCount(), formsBefore + 1);
    int shows = 0;
    form->OnShow = [&](TObject*) { ++shows; };
    form->SetBorderStyle(bsDialog);
    form->SetClientWidth(250);  // before the window exists: from the style it will have
    form->SetClientHeight(120);
    form->SetPosition(poScreenCenter);
    form->SetCaption(L"窗体标题");
    EXPECT_FALSE(form->HandleAllocated());
    form->Show();
    ASSERT_TRUE(pumpUntilPainted(form->Handle()));

    HWND window = form->Handle();
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 250);
    EXPECT_EQ(client.bottom, 120);
    EXPECT_EQ(form->ClientWidth(), 250);
    RECT bounds{};
    GetWindowRect(window, &bounds);
    RECT work = Screen->WorkAreaRect();
    // Centred on the work area: the left and right gaps are equal, give or take the 1 pixel lost
    // when halving an odd difference.
    EXPECT_NEAR(bounds.left - work.left, work.right - bounds.right, 1);
    EXPECT_NEAR(bounds.top - work.top, work.bottom - bounds.bottom, 1);
    EXPECT_EQ(windowText(window), L"窗体标题");
    // The form's window is owned by the application's hidden window.
    EXPECT_EQ(GetWindow(window, GW_OWNER), Application->Handle());
    // bsDialog gives the form the dialog frame's extended style.
    EXPECT_TRUE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
    EXPECT_EQ(shows, 1);

    form->Hide();
    EXPECT_FALSE(IsWindowVisible(window));
    form.reset();
    EXPECT_EQ(Screen->FormCount(), formsBefore);
}

TEST(ToolkitForms, ShowModalRunsUntilModalResultWithTheOtherWindowsDisabled)
{
    TOwned<TForm> main(new TForm(nullptr));
    main->Show();
    auto* dialog = new TForm(main.get());  // owned: freed with the main form
    bool dialogDestroyed = false;
    dialog->OnDestroy = [&](TObject*) { dialogDestroyed = true; };

    bool mainEnabledDuring = true;
    bool dialogVisibleDuring = false;
    // The timer is owned by the dialog, so it ticks only while the dialog exists. Its first tick
    // records the state during the loop and then ends it.
    TTimer* timer = ticker(dialog, [&](int) {
        mainEnabledDuring = IsWindowEnabled(main->Handle());
        dialogVisibleDuring = IsWindowVisible(dialog->Handle());
        dialog->SetModalResult(mrOk);
    });
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    EXPECT_FALSE(mainEnabledDuring);
    EXPECT_TRUE(dialogVisibleDuring);
    EXPECT_TRUE(IsWindowEnabled(main->Handle()));
    EXPECT_FALSE(IsWindowVisible(dialog->Handle()));
    EXPECT_FALSE(dialog->FormState().Contains(fsModal));

    // Closing the dialog ends the loop with mrCancel; CloseQuery may refuse once.
    int queries = 0;
    // The first query refuses (1 > 1 is false). The timer posts WM_CLOSE again on its next tick,
    // and the second query allows the close, so queries ends at 2.
    dialog->OnCloseQuery = [&](TObject*, bool& canClose) { canClose = ++queries > 1; };
    TCloseAction closeAction = caNone;
    dialog->OnClose = [&](TObject*, TCloseAction& action) { closeAction = action; };
    timer->OnTimer = [&](TObject*) { PostMessageW(dialog->Handle(), WM_CLOSE, 0, 0); };
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
    EXPECT_EQ(queries, 2);
    EXPECT_EQ(closeAction, caHide);

    dialog->Show();
    // ShowModal on a form that is already visible throws.
    EXPECT_THROW(dialog->ShowModal(), EInvalidOperation);
    dialog->Hide();

    // Freeing the main form frees the dialog it owns.
    main.reset();
    EXPECT_TRUE(dialogDestroyed);
}

// A panel whose window procedure fails on WM_APP.
class TFailingPanel : public TTestPanel {
public:
    using TTestPanel::TTestPanel;
    void Dispatch(TMessage& message) override
    {
        // Throws while the window procedure is running, so the error has to be caught inside it
        // for SendMessage to return.
        if (message.Msg == WM_APP) throw core::Error("面板失败");
        TTestPanel::Dispatch(message);
    }
};

TEST(ToolkitForms, ExceptionsFromHandlersGoToHandleExceptionAndTheLoopGoesOn)
{
    ExceptionRecorder recorder;
    TOwned<TForm> dialog(new TForm(nullptr));
    auto* panel = new TFailingPanel(dialog.get());
    panel->SetParent(dialog.get());
    TTimer* timer = nullptr;
    // In order: tick 1 throws from the timer, tick 2 makes the panel's window procedure throw,
    // tick 3 throws a plain int, and tick 4 ends the loop. So exactly three exceptions are
    // reported, and the first one's sender is the timer.
    timer = ticker(dialog.get(), [&](int tick) {
        if (tick == 1) throw core::FormatError(core::FormatErrorCode::BadData, "第一次失败");
        if (tick == 2) {
            // Thrown inside a window procedure: SendMessage returns, the error is shown.
            LRESULT result = SendMessageW(panel->Handle(), WM_APP, 0, 0);
            EXPECT_EQ(result, 0);
            return;
        }
        if (tick == 3) throw 42;  // not even a std::exception
        dialog->SetModalResult(mrOk);
    });
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    ASSERT_EQ(recorder.seen.size(), 3u);
    EXPECT_EQ(recorder.seen[0].first, timer);
    EXPECT_EQ(recorder.seen[0].second, "第一次失败");
    EXPECT_EQ(recorder.seen[1].first, panel);
    EXPECT_EQ(recorder.seen[1].second, "面板失败");
    EXPECT_EQ(recorder.seen[2].second, "Unknown error");

    // Abort() is silent.
    recorder.seen.clear();
    // Abort raises a silent exception, which HandleException passes over without calling
    // OnException.
    try {
        Abort();
    } catch (...) {
        Application->HandleException(nullptr);
    }
    EXPECT_TRUE(recorder.seen.empty());
}

// What the message box showed, read by a timer while it is open, which then closes it.
std::wstring g_boxText;
std::wstring g_boxCaption;

// Joins the text of every Static child, which is where a message box keeps its message.
BOOL CALLBACK collectStatic(HWND child, LPARAM)
{
    wchar_t cls[32] = {};
    GetClassNameW(child, cls, 32);
    if (lstrcmpiW(cls, L"Static") == 0) g_boxText += windowText(child);
    return TRUE;
}

BOOL CALLBACK findBox(HWND window, LPARAM found)
{
    wchar_t cls[32] = {};
    GetClassNameW(window, cls, 32);
    // "#32770" is the system dialog class that message boxes use. Invisible dialogs are passed
    // over.
    if (lstrcmpW(cls, L"#32770") != 0 || !IsWindowVisible(window)) return TRUE;
    g_boxCaption = windowText(window);
    EnumChildWindows(window, &collectStatic, 0);
    // Presses OK, which ends the box's modal loop. Returning FALSE stops the enumeration at the
    // first box found.
    PostMessageW(window, WM_COMMAND, IDOK, 0);
    *reinterpret_cast<bool*>(found) = true;
    return FALSE;
}

// A thread timer with no window. It fires every 50 ms inside the message box's own loop until the
// box turns up, and then kills itself.
void CALLBACK closeMessageBox(HWND, UINT, UINT_PTR id, DWORD)
{
    bool found = false;
    EnumThreadWindows(GetCurrentThreadId(), &findBox, reinterpret_cast<LPARAM>(&found));
    if (found) KillTimer(nullptr, id);
}

TEST(ToolkitForms, DefaultErrorDisplayIsAMessageBoxWithTheExceptionText)
{
    // With no OnException handler set, HandleException falls back to its default display, the
    // message box.
    ASSERT_FALSE(static_cast<bool>(Application->OnException));
    g_boxText.clear();
    g_boxCaption.clear();
    UINT_PTR timer = SetTimer(nullptr, 0, 50, &closeMessageBox);
    try {
        throw core::FileError("照片.jpg: 找不到文件");
    } catch (...) {
        Application->HandleException(nullptr);
    }
    // Also covers the case where the box never appeared and the timer is still running.
    KillTimer(nullptr, timer);
    EXPECT_NE(g_boxText.find(L"照片.jpg: 找不到文件"), std::wstring::npos) << "shown: " << toolkit::toUtf8(g_boxText);
    EXPECT_EQ(g_boxCaption, Application->Title());
}

TEST(ToolkitForms, ApplicationKeepsAHiddenWindowOfClassTApplication)
{
    HWND window = Application->Handle();
    wchar_t cls[64] = {};
    GetClassNameW(window, cls, 64);
    EXPECT_STREQ(cls, L"TApplication");
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(windowText(window), Application->Title());
    // The application's default hint delays, in milliseconds.
    EXPECT_EQ(Application->HintPause(), 500);
    EXPECT_EQ(Application->HintHidePause(), 2500);
    EXPECT_FALSE(Screen->MenuFont()->Name().empty());
    EXPECT_NE(Screen->MenuFont()->Height(), 0);
    EXPECT_EQ(Screen->Cursors(crHandPoint), LoadCursorW(nullptr, IDC_HAND));
    EXPECT_EQ(Screen->Cursors(crDefault), LoadCursorW(nullptr, IDC_ARROW));
}

TEST(ToolkitForms, CreateFormMakesTheFirstFormTheMainFormAndRunShowsItUntilTerminated)
{
    // An application of its own, so that ending its loop leaves the program's one running.
    TOwned<TApplication> app(new TApplication(nullptr));
    TProbeForm* first = nullptr;
    TForm* second = nullptr;
    // Each CreateForm fills in the pointer it is given. The first form created becomes the main
    // form, and the application owns both.
    app->CreateForm(first);
    app->CreateForm(second);
    EXPECT_EQ(app->MainForm(), first);
    EXPECT_EQ(first->Owner(), app.get());
    bool shownWhileRunning = false;
    ticker(first, [&](int tick) {
        shownWhileRunning = IsWindowVisible(first->Handle());
        // Thrown on the first tick and handled inside Run, whose loop then carries on to tick 2
        // and Terminate.
        if (tick == 1) throw std::runtime_error("the loop survives this");
        app->Terminate();
    });
    ExceptionRecorder recorder;  // the forms' handlers report to the program's application
    app->Run();
    EXPECT_TRUE(app->Terminated());
    EXPECT_TRUE(shownWhileRunning);
    // Run shows only the main form.
    EXPECT_FALSE(IsWindowVisible(second->Handle()));
    ASSERT_EQ(recorder.seen.size(), 1u);
    EXPECT_EQ(recorder.seen[0].second, "the loop survives this");
    app.reset();  // frees both forms
    EXPECT_EQ(Screen->FormCount(), 0);
}

// A menu bar with one item; records the commands the form hands it.
class TTestMenu : public TMenu {
public:
    // Builds a real menu holding one item with id 42.
    explicit TTestMenu(TComponent* owner) : TMenu(owner)
    {
        FMenu = CreateMenu();
        AppendMenuW(FMenu, MF_STRING, 42, L"文件");
    }
    HMENU Handle() override { return FMenu; }
    // Records every id it is handed but claims only 42.
    bool DispatchCommand(WORD id) override
    {
        commands.push_back(id);
        return id == 42;
    }
    std::vector<WORD> commands;

protected:
    // The protected destructor means the menu is freed through Free, and freeing it destroys the
    // menu handle.
    ~TTestMenu() override { DestroyMenu(FMenu); }

private:
    HMENU FMenu;
};

TEST(ToolkitForms, MenuBarIsSetThroughCmMenuChangedAndGetsItsCommands)
{
    TOwned<TForm> form(new TForm(nullptr));
    form->SetBounds(60, 60, 300, 200);
    form->Show();
    std::vector<UINT> seen;
    // Records every message and then passes it on, so the form behaves as it would without the
    // hook.
    struct Hook {
        TWndMethod previous;
        std::vector<UINT>* seen;
        void Proc(TMessage& m)
        {
            seen->push_back(m.Msg);
            previous(m);
        }
    } hook{form->WindowProc(), &seen};
    form->SetWindowProc(TWndMethod(&hook, &Hook::Proc));

    auto* menu = new TTestMenu(nullptr);
    form->SetMenu(menu);
    EXPECT_NE(std::find(seen.begin(), seen.end(), CM_MENUCHANGED), seen.end());
    EXPECT_EQ(GetMenu(form->Handle()), menu->Handle());
    // A WM_COMMAND with lParam 0 carries a menu command, and the form hands it to its menu.
    SendMessageW(form->Handle(), WM_COMMAND, MAKEWPARAM(42, 0), 0);
    EXPECT_EQ(menu->commands, (std::vector<WORD>{42}));

    menu->Free();  // the form lets go of a menu that is freed
    EXPECT_EQ(form->Menu(), nullptr);
    EXPECT_EQ(GetMenu(form->Handle()), nullptr);
    // Put back before the function returns: the hook is a local, and the form outlives it.
    form->SetWindowProc(hook.previous);
}

TEST(ToolkitForms, ReleaseFreesTheFormOnceItsMessagesAreHandled)
{
    auto* form = new TForm(nullptr);
    bool destroyed = false;
    form->OnDestroy = [&](TObject*) { destroyed = true; };
    form->Show();
    // Release only schedules the destruction. The form is freed once pumped messages reach it,
    // which is why it is a raw pointer here.
    form->Release();
    EXPECT_FALSE(destroyed);
    EXPECT_TRUE(pumpUntil([&] { return destroyed; }));
}

TEST(ToolkitForms, TabMovesTheFocusThroughTheControlsAndAltKeysReachTheForm)
{
    TOwned<TForm> form(new TForm(nullptr));
    form->SetBounds(60, 60, 300, 150);
    auto* first = new TTestButton(form.get());
    first->SetParent(form.get());
    auto* second = new TTestButton(form.get());
    second->SetParent(form.get());
    second->SetLeft(100);
    std::vector<std::string> events;
    first->OnExit = [&](TObject*) { events.push_back("exit first"); };
    second->OnEnter = [&](TObject*) { events.push_back("enter second"); };
    form->Show();
    // Lets the form be shown and activated before the focus is set.
    Application->ProcessMessages();
    first->SetFocus();
    Application->ProcessMessages();
    ASSERT_EQ(GetFocus(), first->Handle());
    EXPECT_EQ(form->ActiveControl(), first);

    // Tab is posted as a key press to the focused button, with a repeat count of 1.
    PostMessageW(first->Handle(), WM_KEYDOWN, VK_TAB, 1);
    Application->ProcessMessages();
    EXPECT_EQ(GetFocus(), second->Handle());
    EXPECT_EQ(form->ActiveControl(), second);
    EXPECT_EQ(events, (std::vector<std::string>{"exit first", "enter second"}));

    // Alt+letter asks the form first, through its WindowProc (menu accelerators live there).
    std::vector<WPARAM> dialogChars;
    struct Hook {
        TWndMethod previous;
        std::vector<WPARAM>* chars;
        void Proc(TMessage& m)
        {
            if (m.Msg == CM_DIALOGCHAR) chars->push_back(m.WParam);
            previous(m);
        }
    } hook{form->WindowProc(), &dialogChars};
    form->SetWindowProc(TWndMethod(&hook, &Hook::Proc));
    // Bit 29 of lParam is the context code, which marks the Alt key as held down.
    PostMessageW(second->Handle(), WM_SYSCHAR, L'x', 1 << 29);
    Application->ProcessMessages();
    // The hook is removed before the check, while it is still in scope.
    form->SetWindowProc(hook.previous);
    EXPECT_EQ(dialogChars, (std::vector<WPARAM>{L'x'}));
}

TEST(ToolkitForms, AutoScrollShowsScrollBarsAndScrollsTheControls)
{
    TOwned<TForm> form(new TForm(nullptr));
    form->SetBounds(60, 60, 300, 200);
    form->SetClientWidth(120);
    form->SetClientHeight(90);
    auto* distant = new TTestPanel(form.get());
    distant->SetParent(form.get());
    distant->SetBounds(150, 120, 50, 40);  // reaches to 200 x 160
    form->SetAutoScroll(true);
    form->Show();
    ASSERT_TRUE(pumpUntilPainted(form->Handle()));

    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(form->Handle(), SB_HORZ, &info));
    // The range 0..199 covers the content's 200 pixels, since the panel's right edge is at 150 +
    // 50.
    EXPECT_EQ(info.nMax, 199);
    EXPECT_EQ(static_cast<int>(info.nPage), form->ClientWidth());
    SendMessageW(form->Handle(), WM_HSCROLL, SB_LINEDOWN, 0);
    // One line scrolls 8 pixels: the left edge goes from 150 to 142 and the position from 0 to 8.
    EXPECT_EQ(distant->Left(), 142);
    EXPECT_EQ(GetScrollPos(form->Handle(), SB_HORZ), 8);
    SendMessageW(form->Handle(), WM_VSCROLL, SB_BOTTOM, 0);
    // The content is 160 high and the client area 90, so the form scrolls by 70. The top moves
    // from 120 to 50, and 50 + 40 = 90.
    EXPECT_EQ(distant->Top() + distant->Height(), form->ClientHeight());  // the bottom edge in view
    SendMessageW(form->Handle(), WM_HSCROLL, SB_TOP, 0);
    EXPECT_EQ(distant->Left(), 150);

    form->SetAutoScroll(false);  // everything back to where it was, no bars
    EXPECT_EQ(distant->Top(), 120);
    EXPECT_FALSE(GetWindowLongW(form->Handle(), GWL_STYLE) & WS_VSCROLL);
}

}  // namespace
