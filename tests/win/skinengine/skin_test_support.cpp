// The skin test form, the fixture and the helpers that drive skinned windows.
#include "skin_test_support.h"

#include <algorithm>

#include "support/win_test_support.h"
#include "toolkit/application.h"
#include "toolkit/typinfo.h"

namespace skintest {

using namespace skinengine;

const toolkit::TClassInfo& TSkinTestForm::StaticClass()
{
    // Publishing the SkinData1 field lets the layout reader assign the component it creates to the
    // form member.
    static const toolkit::TFieldInfo fields[] = {toolkit::PublishedField<&TSkinTestForm::SkinData1>("SkinData1")};
    // The class info chains to TForm's so inherited published data is found, and the factory lets
    // the class registry construct this form by name.
    static const toolkit::TClassInfo info = toolkit::TClassInfo("TSkinTestForm", &toolkit::TForm::StaticClass())
                                                .WithFields(fields)
                                                .WithFactory<TSkinTestForm>();
    return info;
}

// The layout is read in the constructor, so the skin component and its package exist as soon as
// the form does.
TSkinTestForm::TSkinTestForm(toolkit::TComponent* owner) : TForm(owner) { ReadLayout(); }

void RegisterTestClasses()
{
    // The engine classes are registered before the form class, so the layout can create skin
    // components.
    RegisterSkinEngineClasses();
    toolkit::RegisterClass(&TSkinTestForm::StaticClass());
}

void SkinTest::SetUp()
{
    // The pointer is shared by every test on the display: one left over a control by an earlier
    // test would show that control's hover look. Tests that need it somewhere move it there.
    SetCursorPos(1023, 767);
    // The skin manager is freed here and in TearDown so each test starts with no tracked windows;
    // the pump drains messages left from earlier tests.
    FreeSkinManager();
    win_testing::pumpPending();
}

void SkinTest::TearDown()
{
    win_testing::pumpPending();
    FreeSkinManager();
}

void SkinnedFormTest::SetUp()
{
    SkinTest::SetUp();
    form = makeForm();
    // The skin is prepared before the form is shown, so the first skinning already uses it.
    prepareSkin(*form);
    skin = form->SkinData1;
    object = showSkinned(form.get());
    // showSkinned returns nullptr if the window did not become active in time, which stops the
    // test here.
    ASSERT_NE(object, nullptr);
}

void SkinnedFormTest::TearDown()
{
    // The form is destroyed while the manager still exists, and only then is the manager freed by
    // the base TearDown.
    form.reset();
    SkinTest::TearDown();
}

skinengine::TSkinControl* SkinnedFormTest::skinOf(toolkit::TControl* control) const
{
    // A linear search through the skin objects attached to the window; it returns nullptr when the
    // control has none.
    for (skinengine::TSkinControl* skin : object->Controls)
        if (skin->FControl == control) return skin;
    return nullptr;
}

std::string SkinnedFormTest::skinned(toolkit::TControl* control) const
{
    skinengine::TSkinControl* skin = skinOf(control);
    // An empty string means the control has no skin object.
    return skin ? skin->ClassName() : "";
}

core::Bitmap SkinnedFormTest::painted(HWND window)
{
    // Invalidating with erase and waiting for the paint makes the capture show a fresh frame, not
    // a stale one.
    InvalidateRect(window, nullptr, TRUE);
    win_testing::pumpUntilPainted(window);
    return win_testing::captureWindow(window);
}

std::string SkinnedFormTest::mapped(toolkit::TControl* control)
{
    // SkinControl is forced on the control first, so the result reflects the mapping rather than
    // whether the control was already skinned.
    object->SkinControl(control, form.get());
    return skinned(control);
}

toolkit::TOwned<TSkinTestForm> makeForm() { return toolkit::TOwned<TSkinTestForm>(new TSkinTestForm(nullptr)); }

toolkit::TOwned<toolkit::TForm> makePlainForm(int left, int top, int width, int height, toolkit::TFormBorderStyle style)
{
    toolkit::TOwned<toolkit::TForm> form(new toolkit::TForm(nullptr));
    form->SetBounds(left, top, width, height);
    form->SetBorderStyle(style);
    form->SetCaption(L"Plain form");
    return form;
}

TestMenu::TestMenu(toolkit::TCustomForm* form) : form_(form)
{
    // The menu and every item are owned by the form, so they are freed with it.
    menu = new toolkit::TMainMenu(form);
    file = add(menu->Items(), L"&File");
    open = add(file, L"&Open");
    open->SetShortCut(toolkit::ShortCut('O', {toolkit::ssCtrl}));
    line = add(file, L"-");
    checked = add(file, L"&Checked");
    checked->SetChecked(true);
    exit = add(file, L"E&xit");
    edit = add(menu->Items(), L"&Edit");
    undo = add(edit, L"&Undo");
    // Edit is disabled after its child is added, so the child is created while its parent is still
    // enabled.
    edit->SetEnabled(false);
    view = add(menu->Items(), L"&View");
    zoom = add(view, L"&Zoom");
    zoomIn = add(zoom, L"&In");
    status = add(view, L"&Status");
    help = add(menu->Items(), L"&Help");
    form->SetMenu(menu);
}

toolkit::TMenuItem* TestMenu::add(toolkit::TMenuItem* parent, const wchar_t* caption)
{
    auto* item = new toolkit::TMenuItem(form_);
    item->SetCaption(caption);
    parent->Add(item);
    // The caption is a string literal, so keeping its pointer in the click handler stays valid;
    // each click appends it to clicks.
    item->OnClick = [this, caption](toolkit::TObject*) { clicks.push_back(caption); };
    return item;
}

TVerOruzForm* skinObject(HWND window)
{
    TSkinManage* tracker = SkinManager();
    // Without a manager, no window counts as skinned.
    return tracker ? tracker->FindSkinnedWindow(window) : nullptr;
}

int objectCount(HWND window)
{
    TSkinManage* tracker = SkinManager();
    if (!tracker) return 0;
    // The count exposes duplicate skin objects for the same window, which a single lookup would
    // hide.
    return static_cast<int>(std::count_if(tracker->SkinnedWindows.begin(), tracker->SkinnedWindows.end(),
                                          [window](TVerOruzForm* object) { return object->Window == window; }));
}

TVerOruzForm* waitSkinned(HWND window, DWORD timeoutMs)
{
    win_testing::pumpUntil(
        [window] {
            TVerOruzForm* object = skinObject(window);
            return object && object->State == wsActive;
        },
        timeoutMs);
    TVerOruzForm* object = skinObject(window);
    if (!object || object->State != 1) return nullptr;
    // After activation, the pump continues until the window has painted, so callers see the
    // skinned frame.
    win_testing::pumpUntilPainted(window);
    return object;
}

TVerOruzForm* showSkinned(toolkit::TCustomForm* form)
{
    form->Show();
    SetForegroundWindow(form->Handle());
    return waitSkinned(form->Handle());
}

POINT toScreen(HWND window, POINT windowPoint)
{
    RECT r;
    GetWindowRect(window, &r);
    // The point is relative to the window rectangle, non-client area included, not to the client
    // area.
    return POINT{r.left + windowPoint.x, r.top + windowPoint.y};
}

LPARAM screenParam(HWND window, POINT windowPoint)
{
    POINT p = toScreen(window, windowPoint);
    return MAKELPARAM(p.x, p.y);
}

LRESULT hitTest(HWND window, POINT windowPoint)
{
    // WM_NCHITTEST takes screen coordinates, hence the conversion.
    return SendMessageW(window, WM_NCHITTEST, 0, screenParam(window, windowPoint));
}

void clickScreen(POINT screen)
{
    // The cursor is moved and the resulting messages pumped before the click, so hover handling
    // runs first; the input carries no move flag, so it clicks where the cursor now is.
    SetCursorPos(screen.x, screen.y);
    win_testing::pumpPending();
    INPUT input[2] = {};
    input[0].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].type = INPUT_MOUSE;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, input, sizeof(INPUT));
}

void clickNonClient(HWND window, POINT windowPoint)
{
    LPARAM where = screenParam(window, windowPoint);
    // The window's own hit-test code is reused as wParam for the posted move, press and release,
    // as the system would send them.
    auto code = static_cast<WPARAM>(SendMessageW(window, WM_NCHITTEST, 0, where));
    PostMessageW(window, WM_NCMOUSEMOVE, code, where);
    PostMessageW(window, WM_NCLBUTTONDOWN, code, where);
    PostMessageW(window, WM_NCLBUTTONUP, code, where);
    win_testing::pumpPending();
}

TWinSysButton* buttonOf(TVerOruzForm* object, int action, bool visibleOnly)
{
    if (!object) return nullptr;
    object->UpdateButtonVisibility();
    // Visibility is refreshed first so the Visible check reflects the current window state.
    for (const auto& button : object->CaptionButtons)
        if (button->Action() == action && (!visibleOnly || button->Visible)) return button.get();
    return nullptr;
}

POINT buttonCentre(TVerOruzForm* object, int action)
{
    TWinSysButton* button = buttonOf(object, action);
    if (!button) return POINT{-1, -1};
    // The centre is in window coordinates, matching what clickNonClient and hitTest expect.
    return POINT{(button->Rect.left + button->Rect.right) / 2, (button->Rect.top + button->Rect.bottom) / 2};
}

namespace {

// A thread timer callback receives no user data, so the check and its done flag are globals; only
// one duringModalLoop can run at a time.
std::function<bool()>* g_check = nullptr;
bool g_checkDone = false;

void CALLBACK checkTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    if (g_checkDone || !g_check) return;
    if ((*g_check)()) {
        g_checkDone = true;
        // With a null window, the timer is killed by the id the callback received.
        KillTimer(nullptr, id);
    }
}

}  // namespace

// The check is polled every 50 ms by a thread timer whose messages the modal loop's own pump
// dispatches, letting the test act while modal() blocks.
void duringModalLoop(const std::function<void()>& modal, const std::function<bool()>& check, DWORD timeoutMs)
{
    std::function<bool()> wrapped = check;
    DWORD start = GetTickCount();
    std::function<bool()> guarded = [&] {
        // The unsigned subtraction keeps the elapsed time right across a tick-count wraparound.
        if (GetTickCount() - start > timeoutMs) {
            // Give up without hanging the test: close whatever modal loop is running.
            EndMenu();
            // #32770 is the system dialog-box class, which covers message boxes.
            if (HWND box = findThreadWindow(L"#32770")) PostMessageW(box, WM_CLOSE, 0, 0);
            return true;
        }
        return wrapped();
    };
    g_check = &guarded;
    g_checkDone = false;
    UINT_PTR timer = SetTimer(nullptr, 0, 50, &checkTimer);
    modal();
    // The timer is still running if the check never succeeded, so it is killed here.
    if (!g_checkDone) KillTimer(nullptr, timer);
    g_check = nullptr;
}

namespace {

struct FindRequest {
    const wchar_t* className;
    HWND found = nullptr;
};

BOOL CALLBACK findWindowProc(HWND window, LPARAM data)
{
    auto* request = reinterpret_cast<FindRequest*>(data);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    // Class names are read into 64 characters, and only visible windows match; enumeration stops
    // at the first match.
    if (IsWindowVisible(window) && std::wstring(name) == request->className) {
        request->found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

HWND findThreadWindow(const wchar_t* className)
{
    FindRequest request{className};
    // Only the top-level windows of the calling thread are searched.
    EnumThreadWindows(GetCurrentThreadId(), &findWindowProc, reinterpret_cast<LPARAM>(&request));
    return request.found;
}

}  // namespace skintest

