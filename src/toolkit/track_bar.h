// TTrackBar over the common control msctls_trackbar32: Min, Max, Position, Frequency and the
// orientation, with OnChange when the thumb moves. The values live in the control too, so a bar
// without a window keeps them.
#pragma once

#include "toolkit/controls.h"

namespace toolkit {

enum TTrackBarOrientation { trHorizontal, trVertical };
extern const TEnumInfo TrackBarOrientationInfo;

class TTrackBar : public TWinControl {
    TOOLKIT_CLASS(TTrackBar)
public:
    explicit TTrackBar(TComponent* owner);

    int Min() const { return FMin; }
    void SetMin(int value) { SetParams(FPosition, value, FMax); }
    int Max() const { return FMax; }
    void SetMax(int value) { SetParams(FPosition, FMin, value); }
    int Position();
    void SetPosition(int value) { SetParams(value, FMin, FMax); }
    // Max below Min is raised to Min; the position is clamped into the range.
    void SetParams(int position, int min, int max);
    // A tick mark every `Frequency` positions.
    int Frequency() const { return FFrequency; }
    void SetFrequency(int value);
    TTrackBarOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TTrackBarOrientation value);

    TNotifyEvent OnChange;
    void Dispatch(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;

private:
    int FMin = 0;
    int FMax = 10;
    int FPosition = 0;
    int FFrequency = 1;
    TTrackBarOrientation FOrientation = trHorizontal;
};

}  // namespace toolkit
