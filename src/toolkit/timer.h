// TTimer: fires OnTimer every Interval milliseconds while Enabled, on the user-interface
// thread, through a hidden window's WM_TIMER. An exception from OnTimer goes to
// Application->HandleException.
#pragma once

#include <cstdint>

#include "toolkit/component.h"
#include "toolkit/windows_api.h"

namespace toolkit {

class TTimer : public TComponent {
    TOOLKIT_CLASS(TTimer)
public:
    explicit TTimer(TComponent* owner);

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    // Milliseconds; 0 stops the timer.
    std::uint32_t Interval() const { return FInterval; }
    void SetInterval(std::uint32_t value);
    void SetIntervalInt(std::int32_t value) { SetInterval(value < 0 ? 0 : static_cast<std::uint32_t>(value)); }
    std::int32_t IntervalInt() const { return static_cast<std::int32_t>(FInterval); }

    TNotifyEvent OnTimer;

protected:
    ~TTimer() override;
    void BeforeDestruction() override;
    virtual void Timer();

private:
    friend LRESULT CALLBACK timerWindowProc(HWND, UINT, WPARAM, LPARAM);
    void updateTimer();

    bool FEnabled = true;
    std::uint32_t FInterval = 1000;
    UINT_PTR FId = 0;
};

}  // namespace toolkit
