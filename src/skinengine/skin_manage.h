// TSkinManage: the one window tracker of the program. Through a WH_CBT hook on the user-interface
// thread it sees every window being created, activated and destroyed; it decides which windows
// are skinned and with which skin component, creates their skinning objects (TVerOruzForm for
// windows, TVerOruzPopMenu for popup menus), keeps them in lists and frees them, and carries out
// the actions the skin components schedule (activate, deactivate, reskin) on its timer.
//
// Lifetime: created by the first skin component's Loaded, freed when the program ends (or by
// FreeSkinManager). While it is destroyed, list maintenance stops and the hook only passes calls
// on, so windows that die during shutdown never reach freed objects.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/forms.h"
#include "toolkit/timer.h"
#include "toolkit/windows_api.h"

namespace skinengine {

class TSkinData;
class TVerOruzForm;
class TVerOruzPopMenu;

// Scheduled actions (Schedule, PendingAction).
constexpr std::int32_t saActivate = 1;
constexpr std::int32_t saDeactivate = 2;
constexpr std::int32_t saReskin = 3;
constexpr std::int32_t saPurge = 6;     // free the objects of destroyed windows
constexpr std::int32_t saRecreate = 7;  // skin RecreateWindow afresh

// RunState values. From rsRunning the value counts up (CountRunningComponent), never landing on
// rsDestroying.
constexpr std::int32_t rsWaiting = 0;  // no window activated yet: scheduling only switches Active
constexpr std::int32_t rsRunning = 1;
constexpr std::int32_t rsDestroying = 4;  // the tracker is going: its lists are left alone

// PopupMode values: the kind of the popup menu that opens next, which decides whether it is
// skinned.
constexpr std::int32_t pmContextMenu = 0;
constexpr std::int32_t pmMenuBar = 1;  // a menu of the menu bar or of the window menu
constexpr std::int32_t pmSystemMenu = 2;

// A hook another part of the engine installed through the tracker; unhooked with it.
struct ExtraHook {
    HHOOK Hook = nullptr;
};

class TSkinManage {
public:
    TSkinManage();
    ~TSkinManage();
    TSkinManage(const TSkinManage&) = delete;
    TSkinManage& operator=(const TSkinManage&) = delete;

    // Reads the system version and installs the thread's WH_CBT hook (once).
    void InstallHook();
    static LRESULT CALLBACK CbtHookProc(int code, WPARAM wParam, LPARAM lParam);

    // Creates the skinning object of one window when every test passes; true when it did.
    bool SkinWindow(HWND window);
    // Skins a form's window; an invisible form or a child window is left alone (answer true).
    bool SkinToolkitForm(toolkit::TCustomForm* form);
    TSkinData* ChooseSkinComponent(HWND window);
    bool ShouldSkinWindow(HWND window, const std::string& className);
    // The application form of that window, else the toolkit control bound to it, else null.
    toolkit::TControl* FindToolkitControl(HWND window);
    TVerOruzForm* FindSkinnedWindow(HWND window);
    // Take an object out of the list without freeing it (its own destructor does this); nothing
    // while the tracker is destroyed.
    void RemoveSkinnedWindow(HWND window);
    void RemoveSkinnedWindow(TVerOruzForm* object);
    // Frees the objects whose windows are gone (wsDestroyed).
    void PurgeSkinnedWindows();
    // Detaches and frees every object, last first; Active := 0.
    void UnskinAll();
    void RegisterComponent(TSkinData* component);
    // Also detaches and frees every skinning object that uses the component, so that no window
    // keeps drawing from a component that is gone.
    void UnregisterComponent(TSkinData* component);

    // Popup menus ("#32768" windows).
    void SkinPopupMenu(HWND window);
    bool ReleasePopupMenu(HWND window);
    bool IsPopupMenuSkinned(HWND window);
    void MarkPopupMenus();
    void AssignPopupMenuHandle(HMENU menu);
    TVerOruzPopMenu* FindPopupMenu(HMENU menu);

    void SetMdiMaximized(bool on);
    // A component that skins only its own form adds one to RunState when it is loaded. The count
    // steps over rsDestroying: a running tracker that read as one being destroyed would stop
    // taking freed objects off its list.
    void CountRunningComponent();

    // One of the sa* actions after `delay` milliseconds. Before the first activation
    // (rsWaiting) only saActivate and saDeactivate act, by switching Active; the hook then skins
    // windows as they are activated.
    void Schedule(int action, int delay);
    // Every skinned window of PendingComponent re-reads the skin now.
    void ReskinNow();
    // The timer's tick.
    void RunScheduledAction();

    // --- state, as the other parts read and write it ---
    toolkit::TOwned<toolkit::TTimer> ScheduleTimer;
    std::vector<TVerOruzForm*> SkinnedWindows;                  // owned
    std::vector<std::unique_ptr<TVerOruzPopMenu>> PopupMenus;  // owned
    std::vector<TSkinData*> SkinComponents;                    // not owned
    std::vector<ExtraHook> ExtraHooks;                         // owned hooks
    std::uint8_t Active = 0;
    std::uint8_t Scanning = 0;
    std::int32_t RunState = rsWaiting;
    std::int32_t PopupMode = pmContextMenu;
    std::uint8_t MenuBarPopup = 0;
    std::uint8_t MdiMaximized = 0;
    std::uint8_t HiddenAttach = 0;
    HWND MdiClientWindow = nullptr;
    toolkit::TCustomForm* MdiForm = nullptr;  // not owned
    std::int32_t PendingAction = 0;
    TSkinData* PendingComponent = nullptr;  // not owned
    TSkinData* MainComponent = nullptr;     // not owned
    HWND RecreateWindow = nullptr;

private:
    void detachAndFree(TVerOruzForm* object);
    // The scheduled action for a component that skins only its own form, and for one that skins
    // every form. False when the component's change is not to be announced.
    bool runOwnFormAction(int action, TSkinData* component);
    bool runAllFormsAction(int action, TSkinData* component);
    void onTimer(toolkit::TObject* sender);
};

// The tracker, or null before the first skin component was loaded (and after it was freed).
TSkinManage* SkinManager();
// Creates the tracker (it is freed when the program ends).
TSkinManage* CreateSkinManager();
// Frees the tracker now: every skinned window is restored first.
void FreeSkinManager();

// The hook installed by InstallHook (null when none).
HHOOK SkinHook();

}  // namespace skinengine
