// TSkinManage: the hook, the skin decision for each window, the lists of skinning objects, the
// scheduled actions, popup menus, maximised MDI children, and the tracker's lifetime.
#include "skinengine/skin_manage.h"

#include <algorithm>
#include <cstdlib>

#include "skinengine/skin_data.h"
#include "skinengine/skin_helpers.h"
#include "skinengine/skin_messages.h"
#include "skinengine/ver_oruz_form.h"
#include "skinengine/ver_oruz_pop_menu.h"
#include "toolkit/application.h"
#include "toolkit/text.h"

namespace skinengine {

namespace {

// The one tracker of the process; SkinManager returns it and CbtHookProc reads it on every call.
TSkinManage* g_tracker = nullptr;
HHOOK g_hook = nullptr;
DWORD g_systemVersion = 0;
// Ensures the exit handler is registered only once per process, even when trackers are created
// again after FreeSkinManager.
bool g_exitHandlerRegistered = false;

// The class name is read into a 256-character buffer; a failed call leaves it empty, which gives
// an empty string.
std::string classNameOf(HWND window)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return toolkit::toUtf8(name);
}

void freeAtExit() { FreeSkinManager(); }

}  // namespace

TSkinManage* SkinManager() { return g_tracker; }

TSkinManage* CreateSkinManager()
{
    if (!g_tracker) {
        g_tracker = new TSkinManage;
        if (!g_exitHandlerRegistered) {
            // Runs before the toolkit's own globals go, so every window is given back while the
            // application object still exists.
            std::atexit(&freeAtExit);
            g_exitHandlerRegistered = true;
        }
    }
    return g_tracker;
}

// The destructor also clears g_tracker; clearing it here as well covers the case where the
// destructor finds another tracker registered.
void FreeSkinManager()
{
    TSkinManage* tracker = g_tracker;
    if (!tracker) return;
    delete tracker;
    g_tracker = nullptr;
}

HHOOK SkinHook() { return g_hook; }

// The timer starts disabled with a 100 ms interval; Schedule later sets the real delay and enables
// it.
TSkinManage::TSkinManage() : ScheduleTimer(new toolkit::TTimer(nullptr))
{
    // A tracker made after an earlier one was freed (tests, a library reloaded) starts afresh.
    ShuttingDown = false;
    // Touches the cached atom and message now, so they exist before the hook first needs them.
    ControlAtom();
    ControlMessage();
    ScheduleTimer->SetEnabled(false);
    ScheduleTimer->SetInterval(100);
    ScheduleTimer->OnTimer = [this](toolkit::TObject* sender) { onTimer(sender); };
}

TSkinManage::~TSkinManage()
{
    // Marking rsDestroying first turns RemoveSkinnedWindow, PurgeSkinnedWindows and
    // UnregisterComponent's detaching into no-ops, leaving UnskinAll as the only code that empties
    // the lists.
    RunState = rsDestroying;
    Active = 0;
    // The timer goes first, so no scheduled action can fire during teardown.
    ScheduleTimer.reset();
    for (ExtraHook& hook : ExtraHooks)
        if (hook.Hook) UnhookWindowsHookEx(hook.Hook);
    ExtraHooks.clear();
    if (!PopupMenus.empty() || !SkinnedWindows.empty()) UnskinAll();
    SkinnedWindows.clear();
    PopupMenus.clear();
    SkinComponents.clear();
    MainComponent = nullptr;
    PendingComponent = nullptr;
    // The CBT hook is removed only after every window and menu is given back; afterwards
    // ShuttingDown makes any late hook call only pass the call on.
    if (g_hook) {
        UnhookWindowsHookEx(g_hook);
        g_hook = nullptr;
    }
    ShuttingDown = true;
    if (g_tracker == this) g_tracker = nullptr;
}

void TSkinManage::InstallHook()
{
    // Repeated calls refresh the version but keep the hook that is already installed; the hook
    // watches only the calling thread.
    g_systemVersion = GetVersion();
    if (g_hook) return;
    g_hook = SetWindowsHookExW(WH_CBT, &TSkinManage::CbtHookProc, nullptr, GetCurrentThreadId());
}

LRESULT CALLBACK TSkinManage::CbtHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    TSkinManage* tracker = g_tracker;
    // Every call, handled or not, ends in CallNextHookEx, so other hooks in the chain still see
    // it.
    if (!ShuttingDown && tracker && code >= 0) {
        try {
            switch (code) {
            case HCBT_ACTIVATE:
                // The first activation leaves rsWaiting, and from then on Schedule runs actions
                // through the timer.
                if (tracker->RunState == rsWaiting) tracker->RunState = rsRunning;
                tracker->SkinWindow(reinterpret_cast<HWND>(wParam));
                break;
            case HCBT_DESTROYWND:
                // Only popup menus are released here; skinned windows are cleared later by
                // PurgeSkinnedWindows, which picks up objects in the wsDestroyed state.
                tracker->ReleasePopupMenu(reinterpret_cast<HWND>(wParam));
                break;
            case HCBT_CREATEWND: {
                auto window = reinterpret_cast<HWND>(wParam);
                auto* create = reinterpret_cast<CBT_CREATEWNDW*>(lParam);
                const CREATESTRUCTW* cs = create ? create->lpcs : nullptr;
                if (!cs) break;
                std::string className = classNameOf(window);
                DWORD style = static_cast<DWORD>(cs->style);
                if (className == "ScrollBar" && (style & SBS_SIZEGRIP)) {
                    // Size grips of skinned windows get the sizer skin with the control skinning.
                    break;
                }
                // "#32768" is the system's popup-menu window class. Top-level menus are skinned as
                // they are created; MDI children are too, and every other window waits for its
                // activation.
                if (!(style & WS_CHILD) && className == "#32768") {
                    tracker->SkinPopupMenu(window);
                } else if (cs->dwExStyle & WS_EX_MDICHILD) {
                    tracker->SkinWindow(window);
                }
                break;
            }
            default:
                break;
            }
        } catch (...) {
            // Nothing may unwind into the system's hook chain.
        }
    }
    return CallNextHookEx(g_hook, code, wParam, lParam);
}

bool TSkinManage::SkinWindow(HWND window)
{
    // The following checks run in order, and each can refuse the window; only a window that passes
    // all of them gets a TVerOruzForm.
    if (!Active || !window || !IsWindow(window)) return false;
    // Dead entries are purged first, so a stale object left behind for a reused handle cannot make
    // FindSkinnedWindow refuse the new window.
    PurgeSkinnedWindows();
    // A window that answers WM_SKINQUERY with 1 is left alone.
    if (SendMessageW(window, WM_SKINQUERY, 0, 0) == 1) return false;
    if (FindSkinnedWindow(window)) return false;
    toolkit::TControl* control = FindToolkitControl(window);
    DWORD style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
    DWORD exStyle = static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE));
    // Outside a scan, a child window is skinned only when it is an MDI child or its parent's class
    // is "mdiclient".
    if (!Scanning && (style & WS_CHILD) && !(exStyle & WS_EX_MDICHILD) &&
        toolkit::lowerCase(classNameOf(GetParent(window))) != "mdiclient")
        return false;
    std::string className = classNameOf(window);
    auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
    // A window that belongs to no toolkit control and to another module is accepted only when it
    // is of the standard dialog class "#32770".
    if (!control && instance != ModuleInstance() && className != "#32770") return false;
    RECT r{};
    GetWindowRect(window, &r);
    // Zero-area windows are skipped, unless they are MDI children, which may still have no size
    // while they are being created.
    if ((r.right - r.left) * (r.bottom - r.top) == 0 && !(exStyle & WS_EX_MDICHILD)) return false;
    // A fixed 99, not a component's DisableTag: the window is judged here before any component
    // is chosen for it, and a form tagged 99 keeps its own look whichever component would skin
    // it (DisableTag, 99 by default, is what each component reads for its controls).
    if (control && control->Tag() == 99) return false;
    if (className.find("TcxPopupEditPopupWindow") != std::string::npos ||
        className.find("TTERenderWindow") != std::string::npos || className == "TApplication")
        return false;
    if (!ShouldSkinWindow(window, className)) return false;
    // See ChooseSkinComponent for which registered component wins.
    TSkinData* component = ChooseSkinComponent(window);
    if (!component || component->NoSkin) return false;
    // The decision may have run code (an OnFormSkin handler) that skinned the window already.
    if (FindSkinnedWindow(window) || !IsWindow(window)) return false;

    auto* form = dynamic_cast<toolkit::TCustomForm*>(control);
    auto* object = new TVerOruzForm(form ? static_cast<toolkit::TComponent*>(form) : control);
    object->Window = window;
    object->ClassNameForEvents = className;
    // The object is listed before attaching, and each failure path below takes it out of the list
    // again and frees it.
    SkinnedWindows.push_back(object);
    try {
        if (form)
            object->AttachToForm(component, form);
        else
            object->Attach(component);
    } catch (...) {
        // An attachment that failed half way gives the window back.
        RemoveSkinnedWindow(object);
        object->Free();
        return false;
    }
    if (!object->WndProcStub()) {
        RemoveSkinnedWindow(object);
        object->Free();
        return false;
    }
    // The activation is posted rather than sent, so it arrives after the current hook call or
    // message has finished.
    PostMessageW(window, WM_SKINACTIVATE, 0, SkinActivateParam);
    return true;
}

bool TSkinManage::SkinToolkitForm(toolkit::TCustomForm* form)
{
    // Returns true without skinning for hidden forms, forms without a handle and child forms; only
    // a real attempt can yield false.
    if (!form || !form->Visible() || !form->HandleAllocated()) return true;
    HWND window = form->Handle();
    if (GetWindowLongW(window, GWL_STYLE) & WS_CHILD) return true;
    return SkinWindow(window);
}

// Precedence is as follows. First, an sfOnlyThisForm component whose owner's handle is this
// window. Next, for message or "#32770" dialogs, an sfDialog component. Then an sfMainform
// component. Finally, the first registered component. Within a kind the loop keeps the last match,
// so with sfMainform components A then B, B wins.
TSkinData* TSkinManage::ChooseSkinComponent(HWND window)
{
    TSkinData* chosen = nullptr;
    for (TSkinData* component : SkinComponents) {
        if (component->SkinFormtype() != sfOnlyThisForm) continue;
        auto* owner = dynamic_cast<toolkit::TWinControl*>(component->Owner());
        if (owner && owner->HandleAllocated() && owner->Handle() == window) chosen = component;
    }
    if (chosen) return chosen;
    std::string lower = toolkit::lowerCase(classNameOf(window));
    if (lower == "tmessageform" || lower == "#32770") {
        for (TSkinData* component : SkinComponents)
            if (component->SkinFormtype() == sfDialog) chosen = component;
        if (chosen) return chosen;
    }
    for (TSkinData* component : SkinComponents)
        if (component->SkinFormtype() == sfMainform) chosen = component;
    if (chosen) return chosen;
    return SkinComponents.empty() ? nullptr : SkinComponents.front();
}

bool TSkinManage::ShouldSkinWindow(HWND window, const std::string& className)
{
    bool answer = true;
    // Without a main component every window is accepted, and no OnFormSkin handler is asked.
    if (!MainComponent) return answer;
    std::string lower = toolkit::lowerCase(className);
    if (!MainComponent->Options().Contains(xoPreview) && lower.find("preview") != std::string::npos) answer = false;
    if (className == "#32770" && (GetWindowLongW(window, GWL_STYLE) & 0x200)) answer = false;
    if (lower == "tpopupdbtreeview") answer = false;
    // The handler gets the built-in verdict in `answer` and may overturn it either way.
    MainComponent->AskFormSkin(window, className, answer);
    return answer;
}

toolkit::TControl* TSkinManage::FindToolkitControl(HWND window)
{
    // Screen's forms are searched before the window property, so a form is found even where no
    // control is bound to its handle through the property.
    if (toolkit::Screen) {
        for (int i = 0; i < toolkit::Screen->FormCount(); ++i) {
            toolkit::TCustomForm* form = toolkit::Screen->Forms(i);
            if (form->HandleAllocated() && form->Handle() == window) return form;
        }
    }
    return ControlOfWindow(window);
}

TVerOruzForm* TSkinManage::FindSkinnedWindow(HWND window)
{
    for (TVerOruzForm* object : SkinnedWindows)
        if (object->Window == window) return object;
    return nullptr;
}

// Both overloads remove only the first match and do nothing during destruction.
void TSkinManage::RemoveSkinnedWindow(HWND window)
{
    if (RunState == rsDestroying) return;
    auto it = std::find_if(SkinnedWindows.begin(), SkinnedWindows.end(),
                           [window](TVerOruzForm* object) { return object->Window == window; });
    if (it != SkinnedWindows.end()) SkinnedWindows.erase(it);
}

void TSkinManage::RemoveSkinnedWindow(TVerOruzForm* object)
{
    if (RunState == rsDestroying) return;
    auto it = std::find(SkinnedWindows.begin(), SkinnedWindows.end(), object);
    if (it != SkinnedWindows.end()) SkinnedWindows.erase(it);
}

void TSkinManage::PurgeSkinnedWindows()
{
    if (RunState == rsDestroying) return;
    // Dead objects are collected first, because removing them while iterating SkinnedWindows would
    // invalidate the loop.
    std::vector<TVerOruzForm*> dead;
    for (TVerOruzForm* object : SkinnedWindows)
        if (object->State == wsDestroyed) dead.push_back(object);
    for (TVerOruzForm* object : dead) {
        RemoveSkinnedWindow(object);
        object->Free();
    }
}

void TSkinManage::detachAndFree(TVerOruzForm* object)
{
    // The object leaves the list before Detach runs. An exception from Detach is swallowed, and
    // the object is freed either way.
    auto it = std::find(SkinnedWindows.begin(), SkinnedWindows.end(), object);
    if (it != SkinnedWindows.end()) SkinnedWindows.erase(it);
    try {
        object->Detach();
    } catch (...) {
    }
    object->Free();
}

void TSkinManage::UnskinAll()
{
    // Active drops to 0 first, so the hook skins no new window while the lists are emptied from
    // the back.
    Active = 0;
    while (!SkinnedWindows.empty()) detachAndFree(SkinnedWindows.back());
    while (!PopupMenus.empty()) {
        std::unique_ptr<TVerOruzPopMenu> menu = std::move(PopupMenus.back());
        PopupMenus.pop_back();
        menu->Detach();
    }
}

void TSkinManage::RegisterComponent(TSkinData* component)
{
    // A component registered twice is kept once. The first sfMainform component becomes
    // MainComponent, and later ones never replace it.
    if (std::find(SkinComponents.begin(), SkinComponents.end(), component) != SkinComponents.end()) return;
    SkinComponents.push_back(component);
    if (!MainComponent && component->SkinFormtype() == sfMainform) MainComponent = component;
}

void TSkinManage::UnregisterComponent(TSkinData* component)
{
    SkinComponents.erase(std::remove(SkinComponents.begin(), SkinComponents.end(), component), SkinComponents.end());
    // Stale pointers are cleared even during destruction; the windows themselves are given back
    // only outside it.
    if (MainComponent == component) MainComponent = nullptr;
    if (PendingComponent == component) PendingComponent = nullptr;
    if (RunState == rsDestroying) return;
    // Windows and menus drawn from this component go back to their own look now.
    std::vector<TVerOruzForm*> users;
    for (TVerOruzForm* object : SkinnedWindows)
        if (object->SkinData == component) users.push_back(object);
    // Users are detached in reverse order of skinning.
    for (auto it = users.rbegin(); it != users.rend(); ++it) detachAndFree(*it);
    for (auto it = PopupMenus.begin(); it != PopupMenus.end();) {
        if ((*it)->SkinData == component) {
            (*it)->Detach();
            it = PopupMenus.erase(it);
        } else {
            ++it;
        }
    }
}

void TSkinManage::SkinPopupMenu(HWND window)
{
    if (!Active || !window) return;
    if (SendMessageW(window, WM_SKINQUERY, 0, 0) == 1) return;
    if (IsPopupMenuSkinned(window)) return;
    TSkinData* component = ChooseSkinComponent(window);
    if (!component || component->NoSkin) return;
    TSkinControlTypes controls = component->SkinControls();
    // The mode that led to the menu decides which SkinControls switch must be on; any other mode
    // gets no skin.
    switch (PopupMode) {
    case pmContextMenu:
        if (!controls.Contains(xcPopupMenu)) return;
        break;
    case pmMenuBar:
        if (!controls.Contains(xcMainMenu) && !controls.Contains(xcMenuItem)) return;
        break;
    case pmSystemMenu:
        if (!controls.Contains(xcSystemMenu)) return;
        break;
    default:
        return;
    }
    auto menu = std::make_unique<TVerOruzPopMenu>();
    menu->Attach(window, component, nullptr);
    if (MenuBarPopup) menu->FromMenuBar = 1;
    PopupMenus.push_back(std::move(menu));
}

bool TSkinManage::ReleasePopupMenu(HWND window)
{
    auto it = std::find_if(PopupMenus.begin(), PopupMenus.end(),
                           [window](const std::unique_ptr<TVerOruzPopMenu>& menu) { return menu->Window == window; });
    if (it == PopupMenus.end()) return false;
    std::unique_ptr<TVerOruzPopMenu> menu = std::move(*it);
    PopupMenus.erase(it);
    menu->Detach();
    // Once the last menu is gone, the menu-bar flag and the mode fall back to a context menu.
    if (PopupMenus.empty()) {
        MenuBarPopup = 0;
        PopupMode = pmContextMenu;
    }
    return true;
}

bool TSkinManage::IsPopupMenuSkinned(HWND window)
{
    return std::any_of(PopupMenus.begin(), PopupMenus.end(),
                       [window](const std::unique_ptr<TVerOruzPopMenu>& menu) { return menu->Window == window; });
}

void TSkinManage::MarkPopupMenus()
{
    for (auto& menu : PopupMenus) menu->FromMenuBar = 1;
}

void TSkinManage::AssignPopupMenuHandle(HMENU handle)
{
    // The handle goes to the most recently listed menu that has none yet; if every menu has one,
    // it is dropped.
    for (auto it = PopupMenus.rbegin(); it != PopupMenus.rend(); ++it) {
        if (!(*it)->Menu) {
            (*it)->Menu = handle;
            return;
        }
    }
}

TVerOruzPopMenu* TSkinManage::FindPopupMenu(HMENU handle)
{
    for (auto& menu : PopupMenus)
        if (menu->Menu == handle) return menu.get();
    return nullptr;
}

void TSkinManage::SetMdiMaximized(bool on)
{
    // Calls that do not change the state do nothing.
    if ((MdiMaximized != 0) == on) return;
    MdiMaximized = on ? 1 : 0;
    // With xoMDIChildBorder, children keep their regions whether maximised or not.
    if (MainComponent && MainComponent->Options().Contains(xoMDIChildBorder)) return;
    // Iterates over a copy, because the per-window calls below may change SkinnedWindows.
    for (TVerOruzForm* object : std::vector<TVerOruzForm*>(SkinnedWindows)) {
        if (object->MdiRole != mrMdiChild) continue;
        if (on) {
            if (object->HasRegion) {
                SetWindowRgn(object->Window, nullptr, TRUE);
                object->Region = nullptr;
                object->HasRegion = 0;
            }
        } else {
            if (IsIconic(object->Window)) continue;
            object->ShowState = ssNormal;
            object->UpdateRegion();
            // When no region results, a frame change is forced so the window still recomputes its
            // non-client area.
            if (!object->HasRegion)
                SetWindowPos(object->Window, nullptr, 0, 0, 0, 0,
                             SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
}

void TSkinManage::CountRunningComponent()
{
    if (RunState == rsDestroying) return;
    // Advances the count but skips over rsDestroying, so counting components never lands on the
    // teardown state.
    ++RunState;
    if (RunState == rsDestroying) ++RunState;
}

void TSkinManage::Schedule(int action, int delay)
{
    PendingAction = action;
    ScheduleTimer->SetIntervalInt(delay);
    // Before the first activation (rsWaiting) the timer is not started. Only activate and
    // deactivate take effect, and only through the Active flag; the stored action waits.
    if (RunState != rsWaiting) {
        ScheduleTimer->SetEnabled(true);
        return;
    }
    if (action == saActivate || action == saDeactivate) Active = action == saActivate ? 1 : 0;
}

void TSkinManage::ReskinNow()
{
    for (TVerOruzForm* object : std::vector<TVerOruzForm*>(SkinnedWindows)) {
        // Only live windows drawn from PendingComponent are re-read and recoloured.
        if (object->SkinData != PendingComponent || object->State == wsDestroyed) continue;
        object->ReadSkinAgain();
        object->RecolourWindow();
    }
}

void TSkinManage::onTimer(toolkit::TObject*)
{
    try {
        RunScheduledAction();
    } catch (...) {
        // A scheduled action never fails loudly.
    }
}

namespace {

// A snapshot of Screen's forms, so skinning can change the form list without disturbing the walk.
std::vector<toolkit::TCustomForm*> screenForms()
{
    std::vector<toolkit::TCustomForm*> list;
    if (toolkit::Screen)
        for (int i = 0; i < toolkit::Screen->FormCount(); ++i) list.push_back(toolkit::Screen->Forms(i));
    return list;
}

}  // namespace

void TSkinManage::RunScheduledAction()
{
    // The timer is disabled first, so each scheduled action runs once.
    ScheduleTimer->SetEnabled(false);
    TSkinData* component = PendingComponent;
    if (!component) return;
    int action = PendingAction;
    bool finished = component->SkinFormtype() == sfOnlyThisForm ? runOwnFormAction(action, component)
                                                                 : runAllFormsAction(action, component);
    // An unfinished action keeps PendingComponent and announces nothing.
    if (!finished) return;
    // Checked again because the action may have run UnregisterComponent, which clears
    // PendingComponent.
    if (PendingComponent) PendingComponent->NotifySkinChanged();
    PendingComponent = nullptr;
}

// For an sfOnlyThisForm component only the owner form is handled. Deactivate and reskin each act
// on at most one object of the component.
bool TSkinManage::runOwnFormAction(int action, TSkinData* component)
{
    auto* owner = dynamic_cast<toolkit::TCustomForm*>(component->Owner());
    switch (action) {
    case saActivate: {
        Active = 1;
        Scanning = 1;
        auto list = screenForms();
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if (*it == owner) {
                SkinToolkitForm(*it);
                break;
            }
        }
        Scanning = 0;
        break;
    }
    case saDeactivate: {
        Active = 0;
        PurgeSkinnedWindows();
        for (auto it = SkinnedWindows.rbegin(); it != SkinnedWindows.rend(); ++it) {
            if ((*it)->SkinData == component) {
                detachAndFree(*it);
                break;
            }
        }
        break;
    }
    case saReskin:
        PurgeSkinnedWindows();
        for (TVerOruzForm* object : SkinnedWindows) {
            if (object->SkinData == component) {
                object->ReadSkinAgain();
                object->RecolourWindow();
                break;
            }
        }
        break;
    case saPurge: PurgeSkinnedWindows(); break;
    default: break;
    }
    return true;
}

bool TSkinManage::runAllFormsAction(int action, TSkinData* component)
{
    switch (action) {
    case saActivate: {
        Active = 1;
        HiddenAttach = 0;
        Scanning = 1;
        PurgeSkinnedWindows();
        auto list = screenForms();
        // Forms are skinned from the last in Screen's list to the first.
        for (auto it = list.rbegin(); it != list.rend(); ++it) SkinToolkitForm(*it);
        Scanning = 0;
        break;
    }
    case saDeactivate:
        Active = 0;
        PurgeSkinnedWindows();
        while (!SkinnedWindows.empty()) detachAndFree(SkinnedWindows.front());
        break;
    case saReskin: {
        PurgeSkinnedWindows();
        std::vector<TVerOruzForm*> users;
        for (TVerOruzForm* object : SkinnedWindows)
            if (object->SkinData == component) users.push_back(object);
        // Every user re-reads the skin before any is recoloured. Recolouring then skips objects
        // that the reading removed from the list.
        for (TVerOruzForm* object : users) object->ReadSkinAgain();
        for (TVerOruzForm* object : users)
            if (std::find(SkinnedWindows.begin(), SkinnedWindows.end(), object) != SkinnedWindows.end())
                object->RecolourWindow();
        break;
    }
    case saPurge: PurgeSkinnedWindows(); break;
    case saRecreate: {
        // The window is skinned afresh; the component's change is not announced for it.
        TVerOruzForm* object = FindSkinnedWindow(RecreateWindow);
        // Both exits return false, so PendingComponent stays set and OnSkinChanged is not fired.
        if (!object) return false;
        object->Detach();
        object->State = wsDestroyed;
        PurgeSkinnedWindows();
        SkinWindow(RecreateWindow);
        return false;
    }
    default: break;
    }
    return true;
}

}  // namespace skinengine
