// TWinControl and TCustomControl: windows made on demand, window classes named like the
// toolkit class, the ControlOfs binding, message routing, reflection and focus.
#include "toolkit/controls.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "toolkit/application.h"
#include "toolkit/exceptions.h"
#include "toolkit/streams.h"
#include "toolkit/text.h"
#include "toolkit/scope_exit.h"
#include "toolkit/typinfo.h"

namespace toolkit {

// Makes each control's window on demand. CreateHandle runs CreateWnd, which reads CreateParams and
// registers one class per toolkit class name with toolkitWindowProc as its procedure, remembering
// the original procedure. It then creates the window with g_creatingControl set, so the first
// message binds the window to its control through a property keyed by a global atom. MainWndProc
// passes each message to FWindowProc; commands, notifications and colour requests that reach a
// parent are reflected to the child as CN_ messages, and unhandled ones reach the remembered
// procedure in DefaultHandler. Children live in a windowless list, a windowed list and a tab list,
// which drive alignment, painting, hit testing, tab order and focus moves, and TCustomControl adds
// a canvas bound only while painting.
void setMouseControl(TControl* control);  // control.cpp

namespace {

// The control whose CreateWindowExW is running: its window binds to it on the first message
// (which may come before WM_NCCREATE, e.g. WM_GETMINMAXINFO).
TWinControl* g_creatingControl = nullptr;

// Default procedures of the window classes this module registered, by class name.
std::map<std::wstring, WNDPROC>& registeredClasses()
{
    // Never destroyed: windows still get messages while the program's last objects go.
    static auto* classes = new std::map<std::wstring, WNDPROC>;
    return *classes;
}

WNDPROC defaultProcOf(HWND window)
{
    // Used for windows with no bound control. It looks up the original procedure stored under the
    // window's class name; an unknown class or a null entry falls back to DefWindowProcW.
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    auto& classes = registeredClasses();
    auto it = classes.find(name);
    return it != classes.end() && it->second ? it->second : &DefWindowProcW;
}

// Control ids of child windows: unique among the program's children so that WM_MEASUREITEM
// (which names its control by id) finds it, and clear of the dialog ids 1 to 9.
UINT nextControlId()
{
    // Ids run from 0x100 to 0xFFFF and then start again at 0x100, so 65280 ids are handed out
    // before any repeats.
    static UINT next = 0x100;
    UINT id = next++;
    if (next > 0xFFFF) next = 0x100;
    return id;
}

bool isWindowedChild(TControl* control) { return dynamic_cast<TWinControl*>(control) != nullptr; }

}  // namespace

std::wstring ControlAtomName()
{
    wchar_t name[64];
    // Both values are written as 8 hex digits, so the property name differs between module
    // instances and between threads.
    std::swprintf(name, 64, L"ControlOfs%.8X%.8X", static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(MainInstance())),
                  static_cast<unsigned>(GetCurrentThreadId()));
    return name;
}

namespace {

// Global atoms outlive the process that added them: this one is deleted again when the program
// ends (ReleaseControlAtom), or every run would leave one behind in the session's atom table.
ATOM g_controlAtom = 0;

}  // namespace

ATOM ControlAtom()
{
    // The atom is added on first use; every later lookup reuses it until ReleaseControlAtom.
    if (!g_controlAtom) g_controlAtom = GlobalAddAtomW(ControlAtomName().c_str());
    return g_controlAtom;
}

void ReleaseControlAtom()
{
    // Reset to 0, so a later ControlAtom adds the atom again instead of using a deleted one.
    if (g_controlAtom) GlobalDeleteAtom(g_controlAtom);
    g_controlAtom = 0;
}

TWinControl* FindControl(HWND window)
{
    if (!window) return nullptr;
    // The property holds the control pointer stored by bindHandle; a window without it gives
    // nullptr.
    return static_cast<TWinControl*>(GetPropW(window, MAKEINTATOM(ControlAtom())));
}

LRESULT CALLBACK toolkitWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    TWinControl* control = FindControl(window);
    // No bound control means either the first message of a window being created here, or a window
    // of one of these classes created by other code.
    if (!control) {
        TWinControl* creating = g_creatingControl;
        if (msg == WM_NCCREATE && creating) {
            auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
            // A WM_NCCREATE whose create parameter is set to something other than the creating
            // control is not bound to it, and goes to the class's original procedure.
            if (create->lpCreateParams && create->lpCreateParams != creating) creating = nullptr;
        }
        if (!creating) return CallWindowProcW(defaultProcOf(window), window, msg, wParam, lParam);
        // Cleared before binding, so a window created from within this control's handlers is not
        // mistaken for it.
        g_creatingControl = nullptr;
        creating->bindHandle(window);
        control = creating;
    }
    // From here on every message of this window goes through the control's own handling.
    LRESULT result = control->MainWndProc(msg, wParam, lParam);
    // A replaced WindowProc that kept WM_NCDESTROY from the control must not leave it bound
    // to a window that no longer exists.
    if (msg == WM_NCDESTROY && FindControl(window) == control) {
        RemovePropW(window, MAKEINTATOM(ControlAtom()));
        control->FHandle = nullptr;
    }
    return result;
}

// --- TWinControl ----------------------------------------------------------------------------

const TClassInfo& TWinControl::StaticClass()
{
    static const TClassInfo info = TClassInfo("TWinControl", &TControl::StaticClass());
    return info;
}

std::vector<TPropInfo> TWinControl::Publishable(std::initializer_list<const char*> names)
{
    // Matching is case-insensitive through sameText, and the result keeps the order of the
    // requested names. For {"Enabled", "TabOrder"}, Enabled comes from TControl::Publishable and
    // TabOrder from this table.
    static const TPropInfo candidates[] = {
        PropBool<&TWinControl::ParentBackground, &TWinControl::SetParentBackground>("ParentBackground"),
        PropInt<&TWinControl::TabOrder, &TWinControl::SetTabOrder>("TabOrder"),
        PropBool<&TWinControl::TabStop, &TWinControl::SetTabStop>("TabStop"),
        PropEvent<&TWinControl::OnEnter>("OnEnter"),
        PropEvent<&TWinControl::OnExit>("OnExit"),
        PropEvent<&TWinControl::OnKeyDown>("OnKeyDown"),
        PropEvent<&TWinControl::OnKeyPress>("OnKeyPress"),
        PropEvent<&TWinControl::OnKeyUp>("OnKeyUp"),
    };
    std::vector<TPropInfo> picked;
    for (const char* name : names) {
        auto it = std::find_if(std::begin(candidates), std::end(candidates),
                               [name](const TPropInfo& p) { return sameText(p.Name, name); });
        if (it != std::end(candidates))
            picked.push_back(*it);
        else
            picked.push_back(TControl::Publishable({name}).front());
    }
    return picked;
}

TWinControl::TWinControl(TComponent* owner) : TControl(owner), FBrush(std::make_unique<TBrush>())
{
    // The brush starts in the control's colour; CM_COLORCHANGED keeps it in step afterwards.
    FBrush->SetColor(FColor);
}

TWinControl::~TWinControl() = default;

void TWinControl::BeforeDestruction()
{
    // Focus is dropped and the window destroyed before any child is freed.
    Destroying();
    forgetFocus();
    DestroyHandle();
    // Children go with their parent, whoever owns them; each leaves this list as it goes.
    while (!FWinControls.empty() || !FControls.empty()) {
        // Windowed children are freed first, each time the last one in its list.
        TControl* last = !FWinControls.empty() ? static_cast<TControl*>(FWinControls.back()) : FControls.back();
        last->Free();
    }
    TControl::BeforeDestruction();
}

void TWinControl::forgetFocus()
{
    // A form does not defocus itself; only controls inside a form do.
    if (TCustomForm* form = GetParentForm(this); form && form != this) form->DefocusControl(this, true);
}

HWND TWinControl::Handle()
{
    // Reading Handle can create windows, including the parent's, because CreateWnd asks the parent
    // for its handle first.
    if (!FHandle) CreateHandle();
    return FHandle;
}

void TWinControl::SetParentWindow(HWND value)
{
    if (value == FParentWindow) return;
    // A parent window is only for controls without a parent control.
    if (FParent) throw EInvalidOperation("Control '" + Name() + "' has a parent control");
    FParentWindow = value;
    if (FHandle) {
        // An existing window is moved under the new parent window; clearing the parent window
        // destroys the window instead.
        if (value)
            ::SetParent(FHandle, value);
        else
            DestroyHandle();
    }
    UpdateShowing();
}

bool TWinControl::Showing() const { return FHandle && IsWindowVisible(FHandle); }

void TWinControl::bindHandle(HWND window)
{
    FHandle = window;
    // This property ties the window to the control for FindControl and toolkitWindowProc.
    SetPropW(window, MAKEINTATOM(ControlAtom()), this);
}

void TWinControl::CreateParams(TCreateParams& params)
{
    // Params are reset first, so nothing the caller left in them survives.
    params = TCreateParams{};
    params.Caption = FText;
    params.Style = WS_CHILD | WS_CLIPSIBLINGS;
    // Controls that accept children clip them when painting and join dialog tab navigation through
    // WS_EX_CONTROLPARENT.
    if (FControlStyle.Contains(csAcceptsControls)) {
        params.Style |= WS_CLIPCHILDREN;
        params.ExStyle |= WS_EX_CONTROLPARENT;
    }
    if (FVisible) params.Style |= WS_VISIBLE;
    if (!FEnabled) params.Style |= WS_DISABLED;
    if (FTabStop) params.Style |= WS_TABSTOP;
    if (UseRightToLeftReading()) params.ExStyle |= WS_EX_RTLREADING;
    params.X = FLeft;
    params.Y = FTop;
    params.Width = FWidth;
    params.Height = FHeight;
    // The parent control's handle is read as it stands; CreateWnd creates the parent's window
    // before calling this.
    params.WndParent = FParent ? FParent->FHandle : FParentWindow;
    params.WindowClass.cbSize = sizeof params.WindowClass;
    params.WindowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    // Plain controls default to DefWindowProcW; CreateSubClass replaces the class data with a
    // system class's.
    params.WindowClass.lpfnWndProc = &DefWindowProcW;
    params.WindowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    params.WindowClass.hInstance = MainInstance();
    // The window class is named after the toolkit class, as ClassName returns it.
    params.WinClassName = toWide(ClassName());
}

void TWinControl::CreateSubClass(TCreateParams& params, const wchar_t* systemClass)
{
    WNDCLASSEXW system{};
    system.cbSize = sizeof system;
    // The lookup tries the program's module first, then the system's classes.
    auto find = [&] { return GetClassInfoExW(MainInstance(), systemClass, &system) || GetClassInfoExW(nullptr, systemClass, &system); };
    if (!find()) {
        // The common controls' classes exist once comctl32 registered them.
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS |
                                                           ICC_UPDOWN_CLASS | ICC_BAR_CLASSES | ICC_TAB_CLASSES};
        // The common control classes are registered, and the lookup is tried once more; if it
        // still fails, EOutOfResources is thrown.
        InitCommonControlsEx(&controls);
        if (!find()) throw EOutOfResources("Window class " + toUtf8(systemClass) + " is not available");
    }
    // The whole system class is copied, including its procedure, which CreateWnd keeps as
    // FDefWndProc.
    params.WindowClass = system;
    params.WindowClass.cbSize = sizeof params.WindowClass;
    params.WindowClass.hInstance = MainInstance();
    // CS_GLOBALCLASS is cleared so the class registered from this copy stays local to the module.
    params.WindowClass.style &= ~static_cast<UINT>(CS_GLOBALCLASS);
}

void TWinControl::CreateHandle()
{
    // A control on its way out gets no new window, whatever asks for one meanwhile.
    if (FHandle || ComponentState().Contains(csDestroying)) return;
    CreateWnd();
    if (FParent) {
        // The window is placed just below the next sibling in FWinControls that has a window, or
        // at the top if none has one, so later siblings stay above earlier ones.
        SetWindowPos(FHandle, FParent->precedingWindow(this), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    // The loop runs over a copy, since creating a child can run handlers. Hidden children get
    // their windows later, on demand.
    for (TWinControl* child : std::vector<TWinControl*>(FWinControls))
        if (child->FVisible) child->CreateHandle();
    alignNow();
}

HWND TWinControl::precedingWindow(TWinControl* control) const
{
    auto it = std::find(FWinControls.begin(), FWinControls.end(), control);
    if (it == FWinControls.end()) return HWND_TOP;
    for (++it; it != FWinControls.end(); ++it)
        if ((*it)->FHandle) return (*it)->FHandle;
    return HWND_TOP;
}

void TWinControl::CreateWnd()
{
    // The parent's window must exist first, because CreateParams uses it as WndParent.
    if (FParent) FParent->HandleNeeded();
    TCreateParams params;
    CreateParams(params);
    // A child style without a parent window cannot be created, so it throws instead.
    if ((params.Style & WS_CHILD) && !params.WndParent)
        throw EInvalidOperation("Control '" + Name() + "' has no parent window");
    auto& classes = registeredClasses();
    auto known = classes.find(params.WinClassName);
    // If the class was already registered by an earlier window, its remembered procedure is reused
    // and nothing is registered again.
    if (known != classes.end()) {
        FDefWndProc = known->second;
    } else {
        FDefWndProc = params.WindowClass.lpfnWndProc ? params.WindowClass.lpfnWndProc : &DefWindowProcW;
        WNDCLASSEXW windowClass = params.WindowClass;
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = &toolkitWindowProc;
        windowClass.hInstance = MainInstance();
        windowClass.lpszClassName = params.WinClassName.c_str();
        // A class that already exists is accepted; any other failure raises the system error.
        if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
            RaiseLastOSError("RegisterClassExW");
        classes[params.WinClassName] = FDefWndProc;
    }
    CreateWindowHandle(params);
    if (!FHandle) RaiseLastOSError("CreateWindowExW");
    // The fields are read back from the real window, since the system can adjust the requested
    // size.
    UpdateBounds();
    // Every new window starts with the control's font.
    Perform(WM_SETFONT, reinterpret_cast<WPARAM>(FFont->Handle()), 0);
}

void TWinControl::CreateWindowHandle(const TCreateParams& params)
{
    // The outer creating control is saved and restored, so windows created inside another creation
    // do not lose it.
    TWinControl* outer = g_creatingControl;
    g_creatingControl = this;
    // Child windows get a fresh control id as their menu parameter; top-level windows get none.
    auto menu = (params.Style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nextControlId())) : nullptr;
    HWND window = CreateWindowExW(params.ExStyle, params.WinClassName.c_str(), params.Caption.c_str(), params.Style,
                                  params.X, params.Y, params.Width, params.Height, params.WndParent, menu,
                                  MainInstance(), params.Param ? params.Param : this);
    g_creatingControl = outer;
    // If no message bound the window during creation, it is bound here.
    if (window && !FHandle) bindHandle(window);
}

void TWinControl::DestroyHandle()
{
    if (!FHandle) return;
    // Children lose their windows first, in a loop over a copy of the list.
    for (TWinControl* child : std::vector<TWinControl*>(FWinControls)) child->DestroyHandle();
    DestroyWnd();
}

void TWinControl::DestroyWnd()
{
    FText = GetText();  // the window kept the text; the control keeps it from now on
    DestroyWindowHandle();
}

void TWinControl::DestroyWindowHandle()
{
    // The flag stays set only while DestroyWindow runs.
    FControlState.Include(csDestroyingHandle);
    HWND window = FHandle;
    DestroyWindow(window);
    // If WM_NCDESTROY handling has already unbound the control, FHandle no longer equals window;
    // otherwise the property and handle are cleared here.
    if (FHandle == window) {
        RemovePropW(window, MAKEINTATOM(ControlAtom()));
        FHandle = nullptr;
    }
    FControlState.Exclude(csDestroyingHandle);
}

void TWinControl::RecreateWnd()
{
    // The rebuild goes through CM_RECREATEWND so it can be handled as a message. Without a window
    // nothing happens, and the next CreateHandle reads the new settings.
    if (FHandle) Perform(CM_RECREATEWND, 0, 0);
}

void TWinControl::UpdateShowing()
{
    if (!FParent && !FParentWindow) return;  // top-level windows: the form decides
    // A child of a parent without a window waits; the parent's CreateHandle creates visible
    // children.
    if (FParent && !FParent->FHandle) return;
    if (FVisible) {
        if (!FHandle) CreateHandle();
        ShowWindow(FHandle, SW_SHOWNOACTIVATE);
    } else if (FHandle) {
        ShowWindow(FHandle, SW_HIDE);
    }
}

TControl* TWinControl::Controls(int index) const
{
    int graphic = static_cast<int>(FControls.size());
    if (index < 0 || index >= ControlCount())
        throw EInvalidOperation("Control index out of bounds (" + std::to_string(index) + ")");
    // Windowless children come first. With 2 windowless and 3 windowed children, index 3 gives
    // FWinControls[1].
    return index < graphic ? FControls[static_cast<std::size_t>(index)]
                           : FWinControls[static_cast<std::size_t>(index - graphic)];
}

void TWinControl::InsertControl(TControl* control)
{
    // A null control, or one already here, is ignored.
    if (!control || control->FParent == this) return;
    if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
        FWinControls.push_back(windowed);
        FTabList.push_back(windowed);
    } else {
        FControls.push_back(control);
    }
    control->FParent = this;
    // The new child picks up the parent's colour, font, hint and bidi settings.
    control->Perform(CM_PARENTCOLORCHANGED, 0, 0);
    control->Perform(CM_PARENTFONTCHANGED, 0, 0);
    control->Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
    control->Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
    if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
        // If the parent has a window, the child's existing window is re-parented, or a visible
        // child gets a new window.
        if (FHandle) {
            if (windowed->FHandle)
                ::SetParent(windowed->FHandle, FHandle);
            else if (windowed->FVisible)
                windowed->CreateHandle();
        }
    } else {
        control->Invalidate();
    }
    if (control->FAlign != alNone) Realign();
}

void TWinControl::RemoveControl(TControl* control)
{
    if (!control || control->FParent != this) return;
    if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
        // A leaving windowed child drops focus and its window before it leaves the lists.
        windowed->forgetFocus();
        windowed->DestroyHandle();
        FWinControls.erase(std::remove(FWinControls.begin(), FWinControls.end(), windowed), FWinControls.end());
        FTabList.erase(std::remove(FTabList.begin(), FTabList.end(), windowed), FTabList.end());
    } else {
        // The area the windowless child covered is repainted without it.
        control->InvalidateControl(control->FVisible, false);
        FControls.erase(std::remove(FControls.begin(), FControls.end(), control), FControls.end());
    }
    control->FParent = nullptr;
    if (control->FAlign != alNone) Realign();
}

bool TWinControl::ContainsControl(TControl* control) const
{
    // The check walks up the parent chain, so a control contains itself.
    for (TControl* c = control; c; c = c->FParent)
        if (c == this) return true;
    return false;
}

TControl* TWinControl::ControlAtPos(POINT point, bool allowDisabled, bool allowWinControls)
{
    auto hit = [&](TControl* c) {
        RECT bounds = c->BoundsRect();
        return c->FVisible && (c->FEnabled || allowDisabled) && PtInRect(&bounds, point);
    };
    // Windowed children are tested before windowless ones, each list from the last added.
    if (allowWinControls) {
        for (auto it = FWinControls.rbegin(); it != FWinControls.rend(); ++it)
            if (hit(*it)) return *it;
    }
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it)
        if (hit(*it)) return *it;
    return nullptr;
}

int TWinControl::TabOrder() const
{
    // The result is -1 when there is no parent or the control is not in the parent's tab list.
    if (!FParent) return -1;
    auto& list = FParent->FTabList;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int value)
{
    if (!FParent) return;
    auto& list = FParent->FTabList;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    int count = static_cast<int>(list.size());
    // An out-of-range value moves the control to the end; with 3 others, 7 or -1 becomes 3.
    if (value < 0 || value > count) value = count;
    list.insert(list.begin() + value, this);
}

void TWinControl::SetTabStop(bool value)
{
    if (value == FTabStop) return;
    FTabStop = value;
    if (FHandle) {
        LONG style = GetWindowLongW(FHandle, GWL_STYLE);
        SetWindowLongW(FHandle, GWL_STYLE, value ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP));
    }
    Perform(CM_TABSTOPCHANGED, 0, 0);
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list)
{
    // The list is depth-first: each control is followed by all of its descendants.
    for (TWinControl* control : FTabList) {
        list.push_back(control);
        control->GetTabOrderList(list);
    }
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool goForward, bool checkTabStop, bool checkParent)
{
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    if (list.empty()) return nullptr;
    int count = static_cast<int>(list.size());
    auto at = std::find(list.begin(), list.end(), current);
    // When current is not in the list, the first step lands on the first entry going forward or on
    // the last going backward.
    int start = at == list.end() ? (goForward ? count - 1 : 0) : static_cast<int>(at - list.begin());
    int i = start;
    for (int step = 0; step < count; ++step) {
        // The index wraps: with count 4, forward from 3 goes to 0, and backward from 0 goes to 3.
        i = goForward ? (i + 1) % count : (i + count - 1) % count;
        TWinControl* candidate = list[static_cast<std::size_t>(i)];
        // The search stops after a full circle back to current.
        if (candidate == current) break;
        if ((!checkTabStop || candidate->FTabStop) && (!checkParent || candidate->FParent == this) &&
            candidate->CanFocus())
            return candidate;
    }
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool goForward, bool checkTabStop)
{
    // Without tab stops the search stays among direct children; with them it covers all
    // descendants.
    TWinControl* next = FindNextControl(current, goForward, checkTabStop, !checkTabStop);
    if (!next) return;
    if (TCustomForm* form = GetParentForm(this))
        form->FocusControl(next);
    else
        next->SetFocus();
}

bool TWinControl::CanFocus()
{
    TCustomForm* form = GetParentForm(this);
    if (!form) return false;
    // Every control from this one up to, but not including, the form must be visible and enabled.
    for (TWinControl* c = this; c && c != form; c = c->FParent)
        if (!c->FVisible || !c->FEnabled) return false;
    return true;
}

bool TWinControl::Focused() { return FHandle && GetFocus() == FHandle; }

void TWinControl::SetFocus()
{
    // Inside a form, the form sets focus, so it can record the focused control.
    if (TCustomForm* form = GetParentForm(this); form && form != this) {
        form->FocusControl(this);
        return;
    }
    // Parents are focused first, up to the top, before this window takes focus.
    if (FParent) FParent->SetFocus();
    ::SetFocus(Handle());
}

void TWinControl::PaintControls(HDC dc, TControl* first)
{
    auto it = FControls.begin();
    if (first) {
        it = std::find(FControls.begin(), FControls.end(), first);
        if (it == FControls.end()) it = FControls.begin();
    }
    // The list starts at first, or at the start when first is null or missing, and runs over a
    // copy.
    std::vector<TControl*> list(it, FControls.end());
    for (TControl* control : list) {
        if (!control->FVisible) continue;
        RECT bounds = control->BoundsRect();
        if (!RectVisible(dc, &bounds)) continue;
        // Each child paints in its own coordinates: the origin moves to its top-left and clipping
        // limits it to its size, and both are restored afterwards.
        SavedDc saved(dc);
        OffsetViewportOrgEx(dc, control->FLeft, control->FTop, nullptr);
        IntersectClipRect(dc, 0, 0, control->FWidth, control->FHeight);
        control->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    }
}

void TWinControl::PaintWindow(HDC dc)
{
    TMessage message{WM_PAINT, reinterpret_cast<WPARAM>(dc), 0, 0};
    DefaultHandler(message);
}

void TWinControl::PaintHandler(TMessage& message)
{
    PaintDc paintDc(FHandle, message.WParam);
    HDC dc = paintDc.get();
    {
        // Opaque windowless children paint their whole area: the window need not paint there.
        SavedDc saved(dc);
        // SIMPLEREGION is the starting value, so a control with no opaque children still paints
        // its window.
        int clip = SIMPLEREGION;
        for (TControl* control : FControls) {
            if (!control->FVisible || !control->FControlStyle.Contains(csOpaque)) continue;
            clip = ExcludeClipRect(dc, control->FLeft, control->FTop, control->FLeft + control->FWidth,
                                   control->FTop + control->FHeight);
            // Once opaque children cover the whole area, the window itself is not painted.
            if (clip == NULLREGION) break;
        }
        if (clip != NULLREGION) PaintWindow(dc);
    }
    PaintControls(dc, nullptr);
}

void TWinControl::Broadcast(TMessage& message)
{
    for (int i = 0; i < ControlCount(); ++i) {
        // The loop stops at the first control that returns non-zero, and that result is kept.
        message.Result = Controls(i)->Perform(message.Msg, message.WParam, message.LParam);
        if (message.Result != 0) return;
    }
}

void TWinControl::NotifyControls(UINT msg)
{
    for (int i = 0; i < ControlCount(); ++i) Controls(i)->Perform(msg, 0, 0);
}

RECT TWinControl::computedClientRect()
{
    TCreateParams params;
    CreateParams(params);
    RECT frame{0, 0, 0, 0};
    // The frame size is taken from the creation styles without a window; WS_VISIBLE is dropped
    // from them. With a frame of 2 on each side, 100 by 50 gives 96 by 46; negative sizes become
    // 0.
    AdjustWindowRectEx(&frame, params.Style & ~static_cast<DWORD>(WS_VISIBLE), HasMenu(), params.ExStyle);
    int width = FWidth - (frame.right - frame.left);
    int height = FHeight - (frame.bottom - frame.top);
    return RECT{0, 0, std::max(width, 0), std::max(height, 0)};
}

RECT TWinControl::ClientRect()
{
    if (FHandle) {
        RECT client{};
        GetClientRect(FHandle, &client);
        return client;
    }
    return computedClientRect();
}

POINT TWinControl::ClientOrigin()
{
    POINT origin{0, 0};
    ::ClientToScreen(Handle(), &origin);
    return origin;
}

void TWinControl::SetClientWidth(int value)
{
    if (ComponentState().Contains(csLoading)) {
        // While loading, the client size is kept and applied in Loaded, after the other properties
        // are streamed.
        FPendingClientWidth = value;
        return;
    }
    TControl::SetClientWidth(value);
}

void TWinControl::SetClientHeight(int value)
{
    if (ComponentState().Contains(csLoading)) {
        FPendingClientHeight = value;
        return;
    }
    TControl::SetClientHeight(value);
}

void TWinControl::Loaded()
{
    TControl::Loaded();
    // std::exchange resets each pending value to -1, so it is applied only once.
    if (FPendingClientWidth >= 0) TControl::SetClientWidth(std::exchange(FPendingClientWidth, -1));
    if (FPendingClientHeight >= 0) TControl::SetClientHeight(std::exchange(FPendingClientHeight, -1));
    alignNow();
}

void TWinControl::SetBounds(int left, int top, int width, int height)
{
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
    if (FHandle) {
        // The window reports its new place in WM_WINDOWPOSCHANGED (UpdateBounds).
        SetWindowPos(FHandle, nullptr, left, top, std::max(width, 0), std::max(height, 0),
                     SWP_NOZORDER | SWP_NOACTIVATE);
        if (FAlign != alNone) RequestAlign();
        return;
    }
    // Without a window the fields are set directly, and children are realigned and Resize fired
    // only when the size changed.
    bool sized = width != FWidth || height != FHeight;
    setBoundsFields(left, top, width, height);
    if (FAlign != alNone) RequestAlign();
    if (sized) {
        alignNow();
        Resize();
    }
}

void TWinControl::UpdateBounds()
{
    if (!FHandle) return;
    RECT r{};
    GetWindowRect(FHandle, &r);
    HWND parent = GetParent(FHandle);
    // For a child window, the screen rectangle is mapped into the parent's client coordinates.
    if ((GetWindowLongW(FHandle, GWL_STYLE) & WS_CHILD) && parent)
        MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
    setBoundsFields(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void TWinControl::Realign() { alignNow(); }

void TWinControl::alignNow()
{
    // Alignment does not nest, and it does not run while loading or destroying.
    if (FAlignLevel > 0 || ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying)) return;
    bool anyAligned = std::any_of(FControls.begin(), FControls.end(), [](TControl* c) { return c->FAlign != alNone; }) ||
                      std::any_of(FWinControls.begin(), FWinControls.end(), [](TControl* c) { return c->FAlign != alNone; });
    if (!anyAligned) return;
    ++FAlignLevel;
    // The level drops again even if a SetBounds throws.
    ScopeExit leave([this] { --FAlignLevel; });
    RECT rect = ClientRect();
    AlignControls(nullptr, rect);
}

void TWinControl::AlignControls(TControl*, RECT& rect)
{
    std::vector<TControl*> all(FControls.begin(), FControls.end());
    all.insert(all.end(), FWinControls.begin(), FWinControls.end());
    // Each group takes its strip from what is left, in this order; alClient controls get the
    // remainder.
    for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) {
        std::vector<TControl*> list;
        for (TControl* c : all)
            if (c->FAlign == align && c->FVisible) list.push_back(c);
        // Stacked in the order they already stand, outermost first.
        std::stable_sort(list.begin(), list.end(), [align](TControl* a, TControl* b) {
            switch (align) {
            case alTop: return a->FTop < b->FTop;
            // Bottom and right controls are sorted by their far edge, from the largest down, so
            // the one nearest the edge goes first.
            case alBottom: return a->FTop + a->FHeight > b->FTop + b->FHeight;
            case alLeft: return a->FLeft < b->FLeft;
            case alRight: return a->FLeft + a->FWidth > b->FLeft + b->FWidth;
            default: return false;
            }
        });
        // Worked example: with a client of 200 by 100, an alTop control 20 high gets (0,0) 200 by
        // 20. The rect then starts at top 20, so an alLeft control 50 wide gets (0,20) 50 by 80.
        for (TControl* c : list) {
            int width = rect.right - rect.left;
            int height = rect.bottom - rect.top;
            switch (align) {
            case alTop:
                c->SetBounds(rect.left, rect.top, width, c->FHeight);
                rect.top += c->FHeight;
                break;
            case alBottom:
                c->SetBounds(rect.left, rect.bottom - c->FHeight, width, c->FHeight);
                rect.bottom -= c->FHeight;
                break;
            case alLeft:
                c->SetBounds(rect.left, rect.top, c->FWidth, height);
                rect.left += c->FWidth;
                break;
            case alRight:
                c->SetBounds(rect.right - c->FWidth, rect.top, c->FWidth, height);
                rect.right -= c->FWidth;
                break;
            default:
                // Every alClient control gets the same remaining rectangle.
                c->SetBounds(rect.left, rect.top, width, height);
                break;
            }
        }
    }
}

void TWinControl::ScrollBy(int dx, int dy)
{
    bool visible = FHandle && IsWindowVisible(FHandle);
    if (visible)
        ScrollWindowEx(FHandle, dx, dy, nullptr, nullptr, nullptr, nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    // Windowless children only have their fields moved.
    for (TControl* c : FControls) {
        c->FLeft += dx;
        c->FTop += dy;
    }
    for (TWinControl* c : FWinControls) {
        // A windowed child without a window moves by its fields; one in an unscrolled window moves
        // by SetWindowPos; one in a scrolled window reads its new place back.
        if (!c->FHandle) {
            c->FLeft += dx;
            c->FTop += dy;
        } else if (!visible) {
            SetWindowPos(c->FHandle, nullptr, c->FLeft + dx, c->FTop + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        } else {
            c->UpdateBounds();
        }
    }
}

void TWinControl::Invalidate()
{
    // The background is erased unless the control is opaque.
    if (FHandle) InvalidateRect(FHandle, nullptr, !FControlStyle.Contains(csOpaque));
}

void TWinControl::Repaint()
{
    if (!FHandle) return;
    Invalidate();
    UpdateWindow(FHandle);
}

void TWinControl::SetParentBackground(bool value)
{
    if (value == ParentBackground()) return;
    // The flag only changes painting, so a repaint is enough.
    if (value)
        FControlStyle.Include(csParentBackground);
    else
        FControlStyle.Exclude(csParentBackground);
    Invalidate();
}

bool TWinControl::isControlMouseMsg(TMessage& message)
{
    // Coordinates are read as signed 16-bit values, so negative positions under mouse capture stay
    // negative.
    POINT point{static_cast<short>(LOWORD(message.LParam)), static_cast<short>(HIWORD(message.LParam))};
    TControl* target = nullptr;
    // While this window holds the capture, messages go to the windowless child holding it;
    // otherwise they go to the windowless or windowed child under the point.
    if (FHandle && GetCapture() == FHandle) {
        TControl* capture = GetCaptureControl();
        if (capture && capture != this && capture->FParent == this && !isWindowedChild(capture)) target = capture;
    } else {
        target = ControlAtPos(point, false);
    }
    if (message.Msg == WM_MOUSEMOVE) {
        TControl* under = target;
        if (under) {
            RECT bounds = under->BoundsRect();
            // A captured child with the mouse outside it does not count as the control under the
            // mouse.
            if (!PtInRect(&bounds, point)) under = nullptr;  // captured, but the mouse is elsewhere
        }
        // With no child under the mouse, this control becomes the mouse control.
        setMouseControl(under ? under : this);
    }
    if (!target) return false;
    message.Result = target->Perform(message.Msg, message.WParam,
                                     MAKELPARAM(point.x - target->FLeft, point.y - target->FTop));
    return true;
}

void TWinControl::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_SETFOCUS:
        // If the form refuses the focus change, the message is swallowed.
        if (TCustomForm* form = GetParentForm(this); form && form != this && !form->SetFocusedControl(this)) return;
        break;
    case WM_KILLFOCUS:
        // Losing focus is ignored while csFocusing is set.
        if (FControlState.Contains(csFocusing)) return;
        break;
    case WM_MOUSELEAVE:
        // The mouse control is cleared only if it is this control or one of its windowless
        // children.
        if (TControl* mouse = GetMouseControl(); mouse && (mouse == this || (mouse->FParent == this && !isWindowedChild(mouse))))
            setMouseControl(nullptr);
        break;
    default:
        break;
    }
    // Wheel messages are left out of the mouse range routing.
    if (message.Msg >= WM_MOUSEFIRST && message.Msg <= WM_MOUSELAST && message.Msg != WM_MOUSEWHEEL &&
        message.Msg != WM_MOUSEHWHEEL) {
        if (isControlMouseMsg(message)) {
            // When the child returns 0, the window still gets DefWindowProcW's handling of the
            // message.
            if (message.Result == 0 && FHandle)
                DefWindowProcW(FHandle, message.Msg, message.WParam, message.LParam);
            return;
        }
    }
    TControl::WndProc(message);
}

bool TWinControl::DoControlMsg(HWND child, TMessage& message)
{
    TWinControl* control = FindControl(child);
    if (!control) return false;
    // The message goes to the child as CN_BASE plus its number, so WM_NOTIFY arrives as CN_NOTIFY,
    // the message TCustomUpDown handles.
    message.Result = control->Perform(CN_BASE + message.Msg, message.WParam, message.LParam);
    return true;
}

void TWinControl::setCursorFor(TMessage& message)
{
    TCursor cursor = Screen->Cursor();
    // The control's own cursor applies only in its client area and only while Screen's cursor is
    // crDefault; a windowless child under the mouse with its own cursor takes precedence.
    if (cursor == crDefault && reinterpret_cast<HWND>(message.WParam) == FHandle && LOWORD(message.LParam) == HTCLIENT) {
        cursor = FCursor;
        POINT point{};
        GetCursorPos(&point);
        ::ScreenToClient(FHandle, &point);
        if (TControl* control = ControlAtPos(point, false); control && control->Cursor() != crDefault)
            cursor = control->Cursor();
    }
    if (cursor != crDefault) {
        ::SetCursor(Screen->Cursors(cursor));
        message.Result = TRUE;
        return;
    }
    // If no cursor is chosen here, the message goes on to TControl's handling.
    TControl::Dispatch(message);
}

bool TWinControl::DoKeyDown(TMessage& message)
{
    TShiftState shift = KeyboardStateToShiftState();
    auto key = static_cast<WORD>(message.WParam);
    TCustomForm* form = GetParentForm(this);
    // With KeyPreview on, the form sees the key first and can consume it.
    if (form && form != this && form->KeyPreview() && form->DoKeyDown(message)) return true;
    if (!FControlStyle.Contains(csNoStdEvents)) {
        KeyDown(key, shift);
        // The handler can change the key; setting it to 0 consumes the message.
        message.WParam = key;
        if (key == 0) return true;
    }
    return false;
}

bool TWinControl::DoKeyUp(TMessage& message)
{
    TShiftState shift = KeyboardStateToShiftState();
    auto key = static_cast<WORD>(message.WParam);
    TCustomForm* form = GetParentForm(this);
    if (form && form != this && form->KeyPreview() && form->DoKeyUp(message)) return true;
    if (!FControlStyle.Contains(csNoStdEvents)) {
        KeyUp(key, shift);
        message.WParam = key;
        if (key == 0) return true;
    }
    return false;
}

bool TWinControl::DoKeyPress(TMessage& message)
{
    auto key = static_cast<wchar_t>(message.WParam);
    TCustomForm* form = GetParentForm(this);
    if (form && form != this && form->KeyPreview() && form->DoKeyPress(message)) return true;
    if (!FControlStyle.Contains(csNoStdEvents)) {
        KeyPress(key);
        message.WParam = key;
        if (key == 0) return true;
    }
    return false;
}

void TWinControl::KeyDown(WORD& key, TShiftState shift)
{
    if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TWinControl::KeyUp(WORD& key, TShiftState shift)
{
    if (OnKeyUp) OnKeyUp(this, key, shift);
}

void TWinControl::KeyPress(wchar_t& key)
{
    if (OnKeyPress) OnKeyPress(this, key);
}

void TWinControl::DoEnter()
{
    if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit()
{
    if (OnExit) OnExit(this);
}

void TWinControl::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_PAINT:
        // A plain control with no windowless children leaves painting to the window's default
        // procedure.
        if (!FControlState.Contains(csCustomPaint) && FControls.empty())
            break;
        PaintHandler(message);
        return;
    case WM_ERASEBKGND: {
        RECT client = ClientRect();
        // The client area is filled with the control's brush, and the background is reported as
        // erased.
        FillRect(reinterpret_cast<HDC>(message.WParam), &client, FBrush->Handle());
        message.Result = 1;
        return;
    }
    case WM_COMMAND:
        // Menu commands have no LParam; control commands name the child window that sent them.
        if (message.LParam && DoControlMsg(reinterpret_cast<HWND>(message.LParam), message)) return;
        break;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(message.LParam);
        if (header && DoControlMsg(header->hwndFrom, message)) return;
        break;
    }
    case WM_DRAWITEM: {
        auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(message.LParam);
        if (item && item->CtlType != ODT_MENU && DoControlMsg(item->hwndItem, message)) return;
        break;
    }
    case WM_MEASUREITEM: {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(message.LParam);
        // WM_MEASUREITEM names its control only by id, which is why child ids are kept unique.
        if (item && item->CtlType != ODT_MENU && FHandle &&
            DoControlMsg(GetDlgItem(FHandle, static_cast<int>(item->CtlID)), message))
            return;
        break;
    }
    case WM_DELETEITEM: {
        auto* item = reinterpret_cast<DELETEITEMSTRUCT*>(message.LParam);
        if (item && DoControlMsg(item->hwndItem, message)) return;
        break;
    }
    case WM_COMPAREITEM: {
        auto* item = reinterpret_cast<COMPAREITEMSTRUCT*>(message.LParam);
        if (item && DoControlMsg(item->hwndItem, message)) return;
        break;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CHARTOITEM:
    case WM_VKEYTOITEM:
        if (message.LParam && DoControlMsg(reinterpret_cast<HWND>(message.LParam), message)) return;
        break;
    case WM_SETCURSOR:
        setCursorFor(message);
        return;
    // After updating the fields, the message also goes on to TControl's handling.
    case WM_WINDOWPOSCHANGED:
        UpdateBounds();
        break;
    case WM_SIZE:
        TControl::Dispatch(message);
        UpdateBounds();
        alignNow();
        if (!ComponentState().Contains(csLoading)) Resize();
        return;
    case WM_NCDESTROY:
        TControl::Dispatch(message);
        // The control is unbound here; toolkitWindowProc also checks, in case a replaced
        // WindowProc kept this message from the control.
        if (FHandle) {
            RemovePropW(FHandle, MAKEINTATOM(ControlAtom()));
            FHandle = nullptr;
        }
        return;
    case WM_CAPTURECHANGED:
        // If capture moves to another window, the windowless child holding it is forgotten.
        if (TControl* capture = GetCaptureControl(); capture && capture->FParent == this &&
                                                     reinterpret_cast<HWND>(message.LParam) != FHandle)
            SetCaptureControl(nullptr);
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (DoKeyDown(message)) return;
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (DoKeyUp(message)) return;
        break;
    case WM_CHAR:
        if (DoKeyPress(message)) return;
        break;
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN: {
        // The result is 1 when the form's shortcut, a CM_CHILDKEY handler or a dialog key takes
        // the key, and 0 otherwise.
        message.Result = 1;
        auto key = static_cast<WORD>(message.WParam);
        if (TCustomForm* form = GetParentForm(this); form && form->IsShortCut(message)) return;
        if (Perform(CM_CHILDKEY, key, reinterpret_cast<LPARAM>(this)) != 0) return;
        LRESULT mask = 0;
        switch (key) {
        case VK_TAB: mask = DLGC_WANTTAB; break;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN: mask = DLGC_WANTARROWS; break;
        case VK_RETURN:
        case VK_EXECUTE:
        case VK_ESCAPE:
        case VK_CANCEL: mask = DLGC_WANTALLKEYS; break;
        default: break;
        }
        // Tab, arrows, Enter and Escape go to the form as dialog keys only if the control wants
        // them neither through CM_WANTSPECIALKEY nor through its WM_GETDLGCODE bits.
        if (mask != 0 && Perform(CM_WANTSPECIALKEY, key, 0) == 0 && (Perform(WM_GETDLGCODE, 0, 0) & mask) == 0) {
            TCustomForm* form = GetParentForm(this);
            if (form && form->Perform(CM_DIALOGKEY, key, message.LParam) != 0) return;
        }
        message.Result = 0;
        return;
    }
    case CN_CHAR: {
        message.Result = 1;
        TCustomForm* form = GetParentForm(this);
        // A character goes to the form as a dialog character unless the control asks for
        // characters.
        if ((Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS) == 0 && form &&
            form->Perform(CM_DIALOGCHAR, message.WParam, message.LParam) != 0)
            return;
        message.Result = 0;
        return;
    }
    case CN_SYSCHAR: {
        message.Result = 0;
        TCustomForm* form = GetParentForm(this);
        // Alt+Space is left for the system menu.
        if (message.WParam != VK_SPACE && form)
            message.Result = form->Perform(CM_DIALOGCHAR, message.WParam, message.LParam);
        return;
    }
    case CM_ENABLEDCHANGED:
        // Disabling a control also takes focus away from it.
        if (FHandle) EnableWindow(FHandle, FEnabled);
        if (!FEnabled) forgetFocus();
        return;
    case CM_VISIBLECHANGED:
        UpdateShowing();
        return;
    case CM_COLORCHANGED:
        FBrush->SetColor(FColor);
        Invalidate();
        NotifyControls(CM_PARENTCOLORCHANGED);
        return;
    case CM_FONTCHANGED:
        if (FHandle) Perform(WM_SETFONT, reinterpret_cast<WPARAM>(FFont->Handle()), TRUE);
        NotifyControls(CM_PARENTFONTCHANGED);
        return;
    case CM_SHOWHINTCHANGED:
        NotifyControls(CM_PARENTSHOWHINTCHANGED);
        return;
    case CM_BIDIMODECHANGED:
        NotifyControls(CM_PARENTBIDIMODECHANGED);
        // Reading order is a creation style, so the window is rebuilt.
        RecreateWnd();
        return;
    case CM_DIALOGKEY:
    case CM_DIALOGCHAR:
    case CM_FOCUSCHANGED:
        Broadcast(message);
        return;
    case CM_ENTER:
        DoEnter();
        return;
    case CM_EXIT:
        DoExit();
        return;
    case CM_RECREATEWND:
        // The window is destroyed, and UpdateShowing creates it again if the control is visible
        // and its parent has a window.
        if (FHandle) {
            DestroyHandle();
            UpdateShowing();
        }
        return;
    default:
        break;
    }
    TControl::Dispatch(message);
}

void TWinControl::DefaultHandler(TMessage& message)
{
    // Without a window, the message goes to TControl's handling.
    if (!FHandle) {
        TControl::DefaultHandler(message);
        return;
    }
    switch (message.Msg) {
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        // A parent's WM_CTLCOLOR request is reflected to the child, which answers with its own
        // colours.
        if (DoControlMsg(reinterpret_cast<HWND>(message.LParam), message)) return;
        break;
    case CN_CTLCOLORMSGBOX:
    case CN_CTLCOLOREDIT:
    case CN_CTLCOLORLISTBOX:
    case CN_CTLCOLORBTN:
    case CN_CTLCOLORDLG:
    case CN_CTLCOLORSCROLLBAR:
    case CN_CTLCOLORSTATIC: {
        auto dc = reinterpret_cast<HDC>(message.WParam);
        SetTextColor(dc, ColorToRGB(FFont->Color()));
        SetBkColor(dc, ColorToRGB(FBrush->Color()));
        // The returned brush belongs to the control and is not freed by the caller.
        message.Result = reinterpret_cast<LRESULT>(FBrush->Handle());
        return;
    }
    default:
        break;
    }
    // Anything left goes to the procedure the class had before the toolkit took it over.
    message.Result = CallWindowProcW(FDefWndProc ? FDefWndProc : &DefWindowProcW, FHandle, message.Msg,
                                     message.WParam, message.LParam);
}

LRESULT TWinControl::MainWndProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    TMessage message{msg, wParam, lParam, 0};
    // An exception from a handler is passed to Application->HandleException and does not reach the
    // system; the result is whatever was set before the throw.
    try {
        FWindowProc(message);
    } catch (...) {
        Application->HandleException(this);
    }
    FreeDeviceContexts();
    return message.Result;
}

// --- TCustomControl -------------------------------------------------------------------------

const TClassInfo& TCustomControl::StaticClass()
{
    static const TClassInfo info = TClassInfo("TCustomControl", &TWinControl::StaticClass());
    return info;
}

TCustomControl::TCustomControl(TComponent* owner)
    : TWinControl(owner), FCanvas(std::make_unique<TControlCanvas>(this))
{
}

TCustomControl::~TCustomControl() = default;

void TCustomControl::Dispatch(TMessage& message)
{
    if (message.Msg != WM_PAINT) {
        TWinControl::Dispatch(message);
        return;
    }
    // csCustomPaint makes TWinControl::Dispatch paint through PaintHandler even with no windowless
    // children, so Paint runs; ScopeExit clears the flag even if painting throws.
    FControlState.Include(csCustomPaint);
    ScopeExit leave([this] { FControlState.Exclude(csCustomPaint); });
    TWinControl::Dispatch(message);
}

void TCustomControl::PaintWindow(HDC dc)
{
    // The canvas is bound to the paint DC only while Paint runs.
    CanvasBinding binding(*FCanvas, dc);
    Paint();
}

}  // namespace toolkit
