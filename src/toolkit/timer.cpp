// TTimer over SetTimer on a hidden message window.
#include "toolkit/timer.h"

#include <map>

#include "toolkit/application.h"
#include "toolkit/exceptions.h"
#include "toolkit/streams.h"
#include "toolkit/typinfo.h"

namespace toolkit {

namespace {

// Live timers by id: a WM_TIMER that was already queued when its timer went away finds nothing.
std::map<UINT_PTR, TTimer*>& liveTimers()
{
    // Keys are the ids given to SetTimer, which WM_TIMER carries back in wParam; each value is the
    // TTimer that holds that id in FId.
    static auto* timers = new std::map<UINT_PTR, TTimer*>;  // never destroyed: see win_control.cpp
    return *timers;
}

HWND timerWindow();

}  // namespace

// Defined in namespace toolkit rather than the unnamed one, so it is the function named by
// TTimer's friend declaration, which lets it call the protected Timer().
LRESULT CALLBACK timerWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_TIMER) {
        auto& timers = liveTimers();
        // An id missing from the map belongs to a timer that was already killed, so its WM_TIMER
        // is dropped.
        auto it = timers.find(wParam);
        if (it != timers.end()) {
            TTimer* timer = it->second;
            // An exception from Timer() or OnTimer goes to HandleException, with the timer as
            // sender, so it never leaves the window procedure.
            try {
                timer->Timer();
            } catch (...) {
                Application->HandleException(timer);
            }
        }
        return 0;
    }
    return DefWindowProcW(window, msg, wParam, lParam);
}

namespace {

HWND timerWindow()
{
    // A static local's initializer runs on the first call only, so the class is registered and the
    // window created once per process.
    static HWND window = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = &timerWindowProc;
        windowClass.hInstance = MainInstance();
        windowClass.lpszClassName = L"TPUtilWindow";
        // An already registered class is accepted, so registration does not fail when the class
        // exists before this code runs.
        if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
            RaiseLastOSError("RegisterClassExW");
        // HWND_MESSAGE makes a message-only window: it is never shown but still receives WM_TIMER.
        HWND created = CreateWindowExW(0, L"TPUtilWindow", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, MainInstance(), nullptr);
        if (!created) RaiseLastOSError("CreateWindowExW");
        return created;
    }();
    return window;
}

UINT_PTR nextTimerId()
{
    // Ids start at 1, so FId == 0 always means no timer is set.
    static UINT_PTR next = 1;
    return next++;
}

}  // namespace

const TClassInfo& TTimer::StaticClass()
{
    static const TPropInfo props[] = {
        PropBool<&TTimer::Enabled, &TTimer::SetEnabled>("Enabled"),
        PropInt<&TTimer::IntervalInt, &TTimer::SetIntervalInt>("Interval"),
        PropEvent<&TTimer::OnTimer>("OnTimer"),
    };
    static const TClassInfo info = TClassInfo("TTimer", &TComponent::StaticClass()).WithProps(props).WithFactory<TTimer>();
    return info;
}

// The defaults are Enabled true and Interval 1000, so a new timer is already running and first
// fires after one second.
TTimer::TTimer(TComponent* owner) : TComponent(owner) { updateTimer(); }

TTimer::~TTimer()
{
    if (FId) {
        KillTimer(timerWindow(), FId);
        liveTimers().erase(FId);
    }
}

void TTimer::BeforeDestruction()
{
    // With FEnabled false, updateTimer kills the timer and leaves FId at 0, so the destructor
    // finds nothing left to kill.
    FEnabled = false;
    updateTimer();
    TComponent::BeforeDestruction();
}

void TTimer::SetEnabled(bool value)
{
    // An unchanged value returns early, so the running countdown is not restarted.
    if (value == FEnabled) return;
    FEnabled = value;
    updateTimer();
}

void TTimer::SetInterval(std::uint32_t value)
{
    if (value == FInterval) return;
    FInterval = value;
    updateTimer();
}

void TTimer::updateTimer()
{
    HWND window = timerWindow();
    // Every change kills the old timer and takes a new id, so a WM_TIMER still queued under the
    // old id finds no entry in the map.
    if (FId) {
        KillTimer(window, FId);
        liveTimers().erase(FId);
        FId = 0;
    }
    // When disabled or with an interval of 0, FId stays 0 and nothing is registered.
    if (!FEnabled || FInterval == 0) return;
    UINT_PTR id = nextTimerId();
    // On failure FId stays 0 and the map gets no entry before the throw.
    if (!SetTimer(window, id, FInterval, nullptr)) throw EOutOfResources("Not enough timers available");
    FId = id;
    liveTimers()[id] = this;
}

void TTimer::Timer()
{
    if (OnTimer) OnTimer(this);
}

}  // namespace toolkit
