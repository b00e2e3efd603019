// TTrackBar.
#include "toolkit/track_bar.h"

#include <algorithm>

#include "toolkit/typinfo.h"

namespace toolkit {

namespace {

// Array index is the enum ordinal: trHorizontal 0, trVertical 1.
constexpr const char* kOrientationNames[] = {"trHorizontal", "trVertical"};

}  // namespace

const TEnumInfo TrackBarOrientationInfo{"TTrackBarOrientation", kOrientationNames};

const TClassInfo& TTrackBar::StaticClass()
{
    static const std::vector<TPropInfo> props = [] {
        auto list = TWinControl::Publishable({"Align", "Enabled", "ParentShowHint", "ShowHint", "TabOrder", "TabStop",
                                              "Visible", "OnEnter", "OnExit"});
        list.insert(list.end(), {
            PropInt<&TTrackBar::Frequency, &TTrackBar::SetFrequency>("Frequency"),
            PropInt<&TTrackBar::Max, &TTrackBar::SetMax>("Max"),
            PropInt<&TTrackBar::Min, &TTrackBar::SetMin>("Min"),
            PropEnum<&TTrackBar::Orientation, &TTrackBar::SetOrientation>("Orientation", TrackBarOrientationInfo),
            PropInt<&TTrackBar::Position, &TTrackBar::SetPosition>("Position"),
            PropEvent<&TTrackBar::OnChange>("OnChange"),
        });
        return list;
    }();
    static const TClassInfo info = TClassInfo("TTrackBar", &TWinControl::StaticClass()).WithProps(props).WithFactory<TTrackBar>();
    return info;
}

TTrackBar::TTrackBar(TComponent* owner) : TWinControl(owner)
{
    setBoundsFields(0, 0, 150, 45);
    SetTabStop(true);
}

void TTrackBar::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    CreateSubClass(params, TRACKBAR_CLASSW);
    // Orientation is part of the window style, so changing it needs a new window. TBS_AUTOTICKS
    // draws a tick at each TBM_SETTICFREQ step.
    params.Style |= TBS_AUTOTICKS | (FOrientation == trVertical ? TBS_VERT : TBS_HORZ);
}

void TTrackBar::CreateWnd()
{
    TWinControl::CreateWnd();
    // A new window receives the stored values. The range is sent before the position, so the
    // control clamps the position against the new range.
    SendMessageW(FHandle, TBM_SETRANGEMIN, FALSE, FMin);
    SendMessageW(FHandle, TBM_SETRANGEMAX, FALSE, FMax);
    SendMessageW(FHandle, TBM_SETTICFREQ, static_cast<WPARAM>(FFrequency), 0);
    SendMessageW(FHandle, TBM_SETPOS, TRUE, FPosition);
}

int TTrackBar::Position()
{
    // With a window, the control holds the position the user may have dragged to, so it is read
    // back and cached in FPosition.
    if (FHandle) FPosition = static_cast<int>(SendMessageW(FHandle, TBM_GETPOS, 0, 0));
    return FPosition;
}

void TTrackBar::SetParams(int position, int min, int max)
{
    // Example: SetParams(15, 5, 3) raises max to 5, and the clamp then turns 15 into 5.
    if (max < min) max = min;
    position = std::clamp(position, min, max);
    // Compared with the old FPosition before it is overwritten. Example: SetMax(3) while the
    // position is 7 clamps it to 3 and fires OnChange.
    bool moved = position != FPosition;
    FMin = min;
    FMax = max;
    FPosition = position;
    if (FHandle) {
        SendMessageW(FHandle, TBM_SETRANGEMIN, FALSE, min);
        // Only the second range message redraws, so the control repaints once for the whole range
        // change.
        SendMessageW(FHandle, TBM_SETRANGEMAX, TRUE, max);
        SendMessageW(FHandle, TBM_SETPOS, TRUE, position);
    }
    // A range change that leaves the position where it was does not fire OnChange.
    if (moved && OnChange) OnChange(this);
}

void TTrackBar::SetFrequency(int value)
{
    // Values below 1 become 1, so SetFrequency(0) puts a tick at every position.
    FFrequency = std::max(value, 1);
    if (FHandle) SendMessageW(FHandle, TBM_SETTICFREQ, static_cast<WPARAM>(FFrequency), 0);
}

void TTrackBar::SetOrientation(TTrackBarOrientation value)
{
    if (value == FOrientation) return;
    FOrientation = value;
    // Without a window, nothing more is needed: CreateWnd applies the new style later. With one,
    // RecreateWnd rebuilds it, and CreateWnd sends the stored values again.
    if (FHandle) RecreateWnd();
}

void TTrackBar::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case CN_HSCROLL:
    case CN_VSCROLL: {
        // The thumb moved (mouse or keys): the system has the new position.
        int before = FPosition;
        // The old value is saved first, because Position() overwrites FPosition with the control's
        // position.
        if (Position() != before && OnChange) OnChange(this);
        message.Result = 0;
        return;
    }
    default:
        TWinControl::Dispatch(message);
    }
}

}  // namespace toolkit
