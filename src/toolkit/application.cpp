// TApplication (message loop, default error display, hidden window) and TScreen; the globals.
#include "toolkit/application.h"

#include <algorithm>

#include "toolkit/exceptions.h"
#include "toolkit/streams.h"
#include "toolkit/text.h"

namespace toolkit {

namespace {

// The window class name: Handle registers the class under it and creates the hidden window with
// it.
constexpr wchar_t kApplicationClass[] = L"TApplication";

// The exception being handled as a std::exception; other thrown values get a fixed text.
template <class Use>
void withException(Use use)
{
    // The bare `throw;` rethrows the exception being handled so that the catch clauses below can
    // sort it. It is only valid inside a catch block, which is why HandleException checks
    // std::current_exception before calling this.
    try {
        throw;
    } catch (const EAbort&) {
        // Abort() ends an operation without a message.
    } catch (const std::exception& e) {
        use(e);
    } catch (...) {
        // A thrown value that is not a std::exception still reaches `use`, with a fixed text
        // instead of its own.
        use(std::runtime_error("Unknown error"));
    }
}

}  // namespace

// WM_CLOSE closes the main form rather than the hidden window. WM_QUERYENDSESSION returns nonzero,
// allowing the session to end, when there is no main form or its CloseQuery agrees. WM_ENDSESSION
// with a nonzero wParam ends the message loop.
LRESULT CALLBACK applicationWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    try {
        switch (msg) {
        case WM_CLOSE:
            if (Application->MainForm()) Application->MainForm()->Close();
            return 0;
        case WM_QUERYENDSESSION:
            return !Application->MainForm() || Application->MainForm()->CloseQuery();
        case WM_ENDSESSION:
            if (wParam) Application->Terminate();
            return 0;
        default:
            break;
        }
    } catch (...) {
        // An exception from form code is shown here and the message counts as handled with 0, so
        // it never unwinds through the system's message dispatch.
        Application->HandleException(Application);
        return 0;
    }
    return DefWindowProcW(window, msg, wParam, lParam);
}

// --- TApplication ---------------------------------------------------------------------------

const TClassInfo& TApplication::StaticClass()
{
    static const TClassInfo info = TClassInfo("TApplication", &TComponent::StaticClass());
    return info;
}

TApplication::TApplication(TComponent* owner) : TComponent(owner) {}

TApplication::~TApplication() = default;

// Destroying runs first, before any owned component goes. FHandle is cleared after DestroyWindow
// so that Handle() never returns a destroyed window.
void TApplication::BeforeDestruction()
{
    Destroying();
    TComponent::BeforeDestruction();  // the forms it owns go first, while the window is there
    if (FHandle) {
        DestroyWindow(FHandle);
        FHandle = nullptr;
    }
}

void TApplication::Initialize()
{
    // Each flag asks for one group of common control classes; the structure's first field must
    // hold its own size.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS |
                                                       ICC_UPDOWN_CLASS | ICC_BAR_CLASSES | ICC_TAB_CLASSES};
    InitCommonControlsEx(&controls);
    // Creates the hidden window at start-up instead of on first use.
    Handle();
}

HWND TApplication::Handle()
{
    if (FHandle) return FHandle;
    // The lambda runs at most once per process. A failed registration therefore stays failed, and
    // every later call raises.
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = &applicationWindowProc;
        windowClass.hInstance = MainInstance();
        windowClass.hIcon = LoadIconW(MainInstance(), L"MAINICON");
        windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        windowClass.lpszClassName = kApplicationClass;
        // A class that is already registered counts as success.
        return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    if (!registered) RaiseLastOSError("RegisterClassExW");
    // Hidden and sizeless: the owner of the program's forms, never shown.
    FHandle = CreateWindowExW(0, kApplicationClass, FTitle.c_str(),
                              WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, 0, 0,
                              nullptr, nullptr, MainInstance(), nullptr);
    // FHandle stays null on failure, so the next call tries CreateWindowExW again.
    if (!FHandle) RaiseLastOSError("CreateWindowExW");
    return FHandle;
}

// The title is kept even before the window exists; Handle uses FTitle as the window text when it
// creates the window.
void TApplication::SetTitle(const std::wstring& value)
{
    FTitle = value;
    if (FHandle) SetWindowTextW(FHandle, value.c_str());
}

std::string TApplication::ExeName() const
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // GetModuleFileNameW returns the buffer size when the path is cut off. A length below the
        // size means the whole path fit. For example, a 300-character path in the 260-character
        // buffer returns 260, the buffer grows to 520, and the retry returns 300, which is kept.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return toUtf8(path);
}

void TApplication::formCreated(TCustomForm* form)
{
    // Only the first form created becomes the main form, and it gets its window at once; later
    // forms leave FMainForm unchanged.
    if (!FMainForm) {
        form->HandleNeeded();
        FMainForm = form;
    }
}

void TApplication::CreateForm(TClass formClass, TCustomForm** reference)
{
    // Cleared first so that *reference is null, not stale, if the class's constructor throws or
    // the class is not a form.
    if (reference) *reference = nullptr;
    TComponent* created = formClass->CreateInstance(this);
    auto* form = dynamic_cast<TCustomForm*>(created);
    if (!form) {
        // The created component is freed before the throw, and *reference stays null.
        created->Free();
        throw EInvalidOperation(std::string(formClass->Name) + " is not a form class");
    }
    if (reference) *reference = form;
    formCreated(form);
}

void TApplication::FormDestroyed(TCustomForm* form)
{
    if (form == FMainForm) FMainForm = nullptr;
}

void TApplication::Run()
{
    // Run returns only once FTerminated is set, that is, after processMessage has read WM_QUIT.
    if (FMainForm && FShowMainForm) FMainForm->Show();
    while (!FTerminated) HandleMessage();
}

void TApplication::Terminate()
{
    // Checked by the loops; the quit message wakes one that waits for messages.
    if (!FTerminated) PostQuitMessage(0);
}

bool TApplication::isKeyMsg(MSG& msg)
{
    if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST) return false;
    // While the mouse is captured, keys go to the capturing window; if that window is not a
    // toolkit control, the key is not routed.
    HWND window = GetCapture();
    if (!window) {
        window = msg.hwnd;
        // The nearest toolkit control: a combo box's edit passes its keys to the combo box.
        while (window && !FindControl(window)) window = GetParent(window);
        if (!window) return false;
    }
    TWinControl* control = FindControl(window);
    if (!control) return false;
    // CN_BASE plus the key message gives the control's notification form of it, for example
    // CN_KEYDOWN. A nonzero result means the control used the key, and it is then neither
    // translated nor dispatched.
    return control->Perform(CN_BASE + msg.message, msg.wParam, msg.lParam) != 0;
}

bool TApplication::processMessage(MSG& msg)
{
    // Returns false only when the queue is empty; WM_QUIT counts as a handled message.
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
    if (msg.message == WM_QUIT) {
        FTerminated = true;
        return true;
    }
    try {
        bool handled = false;
        // OnMessage sees each message first and can set `handled` to skip both key routing and
        // dispatch.
        if (OnMessage) OnMessage(msg, handled);
        if (!handled && !isKeyMsg(msg)) {
            // TranslateMessage runs before dispatch so that key-down messages also produce their
            // character messages.
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    } catch (...) {
        HandleException(this);
    }
    return true;
}

void TApplication::idle()
{
    // Done starts true, so without OnIdle the loop sleeps in WaitMessage. An OnIdle that sets it
    // to false makes the next HandleMessage return without waiting.
    bool done = true;
    try {
        if (OnIdle) OnIdle(this, done);
    } catch (...) {
        HandleException(this);
    }
    if (done) WaitMessage();
}

void TApplication::HandleMessage()
{
    MSG msg{};
    if (!processMessage(msg)) idle();
}

void TApplication::ProcessMessages()
{
    MSG msg{};
    // Each call removes one message; the loop stops at an empty queue without calling OnIdle or
    // waiting.
    while (processMessage(msg)) {
    }
}

void TApplication::HandleException(TObject* sender)
{
    if (!std::current_exception()) return;  // called outside a catch block: nothing to show
    // EAbort shows nothing; every other exception goes to OnException when it is set, else to
    // ShowException.
    withException([&](const std::exception& e) {
        try {
            if (OnException)
                OnException(sender, e);
            else
                ShowException(e);
        } catch (...) {
            // The error display itself failed: nothing is left to show it with.
        }
    });
}

void TApplication::ShowException(const std::exception& e)
{
    // With no title, the caption is "Error".
    std::wstring caption = FTitle.empty() ? L"Error" : FTitle;
    MessageBox(toWide(e.what()), caption, MB_OK | MB_ICONSTOP);
}

int TApplication::MessageBox(const std::wstring& text, const std::wstring& caption, UINT flags)
{
    HWND owner = GetActiveWindow();
    // The owner is the active window, else the main form's window if it already has one, else the
    // hidden window.
    if (!owner) owner = FMainForm && FMainForm->HandleAllocated() ? FMainForm->Handle() : FHandle;
    return MessageBoxW(owner, text.c_str(), caption.c_str(), flags);
}

// --- TScreen --------------------------------------------------------------------------------

const TClassInfo& TScreen::StaticClass()
{
    static const TClassInfo info = TClassInfo("TScreen", &TComponent::StaticClass());
    return info;
}

TScreen::TScreen(TComponent* owner) : TComponent(owner) {}

TScreen::~TScreen() = default;

TCustomForm* TScreen::Forms(int index) const
{
    // Out-of-range indexes throw instead of reading past the list.
    if (index < 0 || index >= FormCount()) throw EInvalidOperation("Form index out of bounds (" + std::to_string(index) + ")");
    return FForms[static_cast<std::size_t>(index)];
}

TWinControl* TScreen::ActiveControl() const { return FActiveForm ? FActiveForm->ActiveControl() : nullptr; }

void TScreen::AddForm(TCustomForm* form)
{
    // Adding a form that is already listed changes nothing.
    if (std::find(FForms.begin(), FForms.end(), form) == FForms.end()) FForms.push_back(form);
}

void TScreen::RemoveForm(TCustomForm* form)
{
    FForms.erase(std::remove(FForms.begin(), FForms.end(), form), FForms.end());
    // The active form is cleared so that ActiveControl never reaches a removed form.
    if (FActiveForm == form) FActiveForm = nullptr;
}

void TScreen::SetActiveForm(TCustomForm* form)
{
    // No change means no reorder and no OnActiveFormChange.
    if (form == FActiveForm) return;
    FActiveForm = form;
    // The active form moves to the front of the list, as the classic screen keeps it.
    auto it = std::find(FForms.begin(), FForms.end(), form);
    // std::rotate moves the found form to the front and shifts the ones before it back by one:
    // activating C in [A, B, C] gives [C, A, B]. A form not in the list still becomes active, but
    // the list stays as it was.
    if (it != FForms.end()) std::rotate(FForms.begin(), it, it + 1);
    if (OnActiveFormChange) OnActiveFormChange(this);
}

namespace {

NONCLIENTMETRICSW nonClientMetrics()
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        // Older systems know the structure without its last field.
        metrics.cbSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);
        // If this call fails too, metrics stays zeroed; the empty face names then give fonts with
        // TFont's defaults.
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0);
    }
    return metrics;
}

std::unique_ptr<TFont> fontFrom(const LOGFONTW& description)
{
    auto font = std::make_unique<TFont>();
    // An empty face name, as from a failed system call, keeps TFont's defaults.
    if (description.lfFaceName[0]) font->AssignLogFont(description);
    return font;
}

}  // namespace

TFont* TScreen::MenuFont()
{
    // Read once and cached, so later changes to the system settings are not seen.
    if (!FMenuFont) FMenuFont = fontFrom(nonClientMetrics().lfMenuFont);
    return FMenuFont.get();
}

TFont* TScreen::HintFont()
{
    if (!FHintFont) FHintFont = fontFrom(nonClientMetrics().lfStatusFont);
    return FHintFont.get();
}

TFont* TScreen::IconFont()
{
    if (!FIconFont) {
        LOGFONTW description{};
        // The result is unchecked; a failed call leaves the description zeroed, and the font keeps
        // its defaults.
        SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof description, &description, 0);
        FIconFont = fontFrom(description);
    }
    return FIconFont.get();
}

HCURSOR TScreen::Cursors(TCursor cursor)
{
    // Cached handles come first, including ones set by SetCursors, so they override the built-in
    // mapping.
    if (auto it = FCursors.find(cursor); it != FCursors.end()) return it->second;
    // The arrow is used for crDefault and for every value without a case below.
    const wchar_t* id = IDC_ARROW;
    switch (cursor) {
    // crNone returns null without caching anything.
    case crNone: return nullptr;
    case crCross: id = IDC_CROSS; break;
    case crIBeam: id = IDC_IBEAM; break;
    case crSizeNESW: id = IDC_SIZENESW; break;
    case crSizeNS:
    case crVSplit: id = IDC_SIZENS; break;
    case crSizeNWSE: id = IDC_SIZENWSE; break;
    case crSizeWE:
    case crHSplit: id = IDC_SIZEWE; break;
    case crUpArrow: id = IDC_UPARROW; break;
    case crHourGlass:
    case crSQLWait: id = IDC_WAIT; break;
    case crNo:
    case crNoDrop: id = IDC_NO; break;
    case crAppStart: id = IDC_APPSTARTING; break;
    case crHelp: id = IDC_HELP; break;
    case crHandPoint: id = IDC_HAND; break;
    case crSizeAll: id = IDC_SIZEALL; break;
    default: break;
    }
    HCURSOR handle = LoadCursorW(nullptr, id);
    // A system cursor that cannot be loaded falls back to the arrow. Either result is cached, so
    // each value is loaded once.
    if (!handle) handle = LoadCursorW(nullptr, IDC_ARROW);
    FCursors[cursor] = handle;
    return handle;
}

void TScreen::SetCursors(TCursor cursor, HCURSOR handle) { FCursors[cursor] = handle; }

void TScreen::SetCursor(TCursor value)
{
    if (value == FCursor) return;
    FCursor = value;
    POINT point{};
    GetCursorPos(&point);
    SetCursorPos(point.x, point.y);  // makes the window under the mouse ask for its cursor again
}

int TScreen::PixelsPerInch() const
{
    HDC dc = GetDC(nullptr);
    // 96 is used when there is no screen device context or the result is not positive.
    int ppi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
    if (dc) ReleaseDC(nullptr, dc);
    return ppi > 0 ? ppi : 96;
}

RECT TScreen::WorkAreaRect() const
{
    // Starts as the full screen, which is what is returned if the call leaves the rectangle
    // untouched.
    RECT area{0, 0, Width(), Height()};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

// --- the globals ----------------------------------------------------------------------------

TApplication* Application = nullptr;
TScreen* Screen = nullptr;

namespace {

// Makes Screen and Application before main and frees them after it; the application first,
// so that its forms still find the screen while they go.
struct Globals {
    Globals()
    {
        // The screen is created before the application and freed after it.
        Screen = new TScreen(nullptr);
        Application = new TApplication(nullptr);
    }
    ~Globals()
    {
        Application->Free();
        // The pointers are nulled after Free, so code that runs later sees null rather than a
        // freed object.
        Application = nullptr;
        Screen->Free();
        Screen = nullptr;
        // Called last, after every form and control has gone with the application.
        ReleaseControlAtom();
    }
} globals;

}  // namespace

}  // namespace toolkit
