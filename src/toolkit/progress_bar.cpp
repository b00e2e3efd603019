// TProgressBar.
#include "toolkit/progress_bar.h"

#include <algorithm>

#include "toolkit/typinfo.h"

namespace toolkit {

namespace {

// Names in the order of TProgressBarOrientation's values.
constexpr const char* kOrientationNames[] = {"pbHorizontal", "pbVertical"};

}  // namespace

const TEnumInfo ProgressBarOrientationInfo{"TProgressBarOrientation", kOrientationNames};

const TClassInfo& TProgressBar::StaticClass()
{
    static const std::vector<TPropInfo> props = [] {
        auto list = TWinControl::Publishable({"Align", "Enabled", "ParentShowHint", "ShowHint", "TabOrder", "TabStop",
                                              "Visible", "OnEnter", "OnExit", "OnMouseDown", "OnMouseMove",
                                              "OnMouseUp"});
        list.insert(list.end(), {
            PropInt<&TProgressBar::Max, &TProgressBar::SetMax>("Max"),
            PropInt<&TProgressBar::Min, &TProgressBar::SetMin>("Min"),
            PropEnum<&TProgressBar::Orientation, &TProgressBar::SetOrientation>("Orientation", ProgressBarOrientationInfo),
            PropInt<&TProgressBar::Position, &TProgressBar::SetPosition>("Position"),
            PropBool<&TProgressBar::Smooth, &TProgressBar::SetSmooth>("Smooth"),
            PropInt<&TProgressBar::Step, &TProgressBar::SetStep>("Step"),
        });
        return list;
    }();
    static const TClassInfo info =
        TClassInfo("TProgressBar", &TWinControl::StaticClass()).WithProps(props).WithFactory<TProgressBar>();
    return info;
}

TProgressBar::TProgressBar(TComponent* owner) : TWinControl(owner)
{
    FControlStyle = {csCaptureMouse, csClickEvents, csOpaque, csDoubleClicks};
    // The default size is 150×16.
    setBoundsFields(0, 0, 150, 16);
}

void TProgressBar::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    CreateSubClass(params, PROGRESS_CLASSW);
    // Orientation and smoothness are creation styles, so their setters recreate the window.
    if (FOrientation == pbVertical) params.Style |= PBS_VERTICAL;
    if (FSmooth) params.Style |= PBS_SMOOTH;
}

void TProgressBar::CreateWnd()
{
    TWinControl::CreateWnd();
    // A new window, including one rebuilt by SetSmooth or SetOrientation, gets the stored values.
    // The range is sent before the position, so the position is not clamped to the control's
    // default range.
    SendMessageW(FHandle, PBM_SETRANGE32, static_cast<WPARAM>(FMin), static_cast<LPARAM>(FMax));
    SendMessageW(FHandle, PBM_SETSTEP, static_cast<WPARAM>(FStep), 0);
    SendMessageW(FHandle, PBM_SETPOS, static_cast<WPARAM>(FPosition), 0);
}

int TProgressBar::Position()
{
    // StepIt moves the position inside the window, so it is read back and cached. Without a
    // window, the cached value is returned.
    if (FHandle) FPosition = static_cast<int>(SendMessageW(FHandle, PBM_GETPOS, 0, 0));
    return FPosition;
}

void TProgressBar::SetParams(int position, int min, int max)
{
    // Example: (5, 20, 10) raises max to 20 and clamps the position to 20, and (150, 0, 100) gives
    // a position of 100.
    if (max < min) max = min;
    position = std::clamp(position, min, max);
    bool rangeChanged = min != FMin || max != FMax;
    FMin = min;
    FMax = max;
    FPosition = position;
    if (!FHandle) return;
    // The range is sent only when it changed; the position is always sent.
    if (rangeChanged) SendMessageW(FHandle, PBM_SETRANGE32, static_cast<WPARAM>(min), static_cast<LPARAM>(max));
    SendMessageW(FHandle, PBM_SETPOS, static_cast<WPARAM>(position), 0);
}

void TProgressBar::SetStep(int value)
{
    FStep = value;
    if (FHandle) SendMessageW(FHandle, PBM_SETSTEP, static_cast<WPARAM>(value), 0);
}

void TProgressBar::StepIt()
{
    if (FHandle) {
        SendMessageW(FHandle, PBM_STEPIT, 0, 0);
        // Reads the new position back into FPosition.
        Position();
        return;
    }
    // Past either end it goes round, as PBM_STEPIT does.
    long long next = static_cast<long long>(FPosition) + FStep;
    long long span = static_cast<long long>(FMax) - FMin;
    // An empty range pins the position to Min.
    if (span <= 0)
        next = FMin;
    else if (next > FMax)
        next = (next - FMin) % span + FMin;
    else if (next < FMin)
        next = (next - FMin) % span + FMax;
    FPosition = static_cast<int>(next);
}

void TProgressBar::StepBy(int delta)
{
    // Starts from the live position and stops at the ends instead of wrapping.
    long long next = std::clamp(static_cast<long long>(Position()) + delta, static_cast<long long>(FMin),
                                static_cast<long long>(FMax));
    SetPosition(static_cast<int>(next));
}

void TProgressBar::SetSmooth(bool value)
{
    if (value == FSmooth) return;
    FSmooth = value;
    RecreateWnd();
}

void TProgressBar::SetOrientation(TProgressBarOrientation value)
{
    if (value == FOrientation) return;
    FOrientation = value;
    RecreateWnd();
}

}  // namespace toolkit
