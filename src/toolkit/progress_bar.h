// TProgressBar over the common control msctls_progress32: Min, Max, Position, Step and StepIt,
// a smooth or segmented bar, horizontal or vertical. The values live in the control too, so a
// bar without a window (a hidden one) keeps them.
#pragma once

#include "toolkit/controls.h"

namespace toolkit {

enum TProgressBarOrientation { pbHorizontal, pbVertical };
extern const TEnumInfo ProgressBarOrientationInfo;

class TProgressBar : public TWinControl {
    TOOLKIT_CLASS(TProgressBar)
public:
    explicit TProgressBar(TComponent* owner);

    int Min() const { return FMin; }
    void SetMin(int value) { SetParams(FPosition, value, FMax); }
    int Max() const { return FMax; }
    void SetMax(int value) { SetParams(FPosition, FMin, value); }
    // Kept within Min..Max.
    int Position();
    void SetPosition(int value) { SetParams(value, FMin, FMax); }
    // Max below Min is raised to Min; the position is clamped into the range.
    void SetParams(int position, int min, int max);
    int Step() const { return FStep; }
    void SetStep(int value);
    // Moves by Step; past Max it starts again from Min, as the system bar does.
    void StepIt();
    // Moves by `delta`, stopping at the ends.
    void StepBy(int delta);
    bool Smooth() const { return FSmooth; }
    void SetSmooth(bool value);
    TProgressBarOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TProgressBarOrientation value);

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;

private:
    int FMin = 0;
    int FMax = 100;
    int FPosition = 0;
    int FStep = 10;
    bool FSmooth = false;
    TProgressBarOrientation FOrientation = pbHorizontal;
};

}  // namespace toolkit
