// The skinned progress and track bars. TSkinProgress paints the whole bar from the skin's
// Progress element (two frames side by side, empty and filled; or, with Style 1, one empty frame
// plus the ProgressChunk element repeated or stretched over the filled part); a vertical bar is
// drawn lying down and turned a quarter, so the same pictures serve both orientations.
// TSkinTrackBar paints a track bar's channel and thumb during the control's custom draw and
// leaves the tick marks to the control.
#pragma once

#include "core/image/bitmap.h"
#include "skinengine/controls/skin_control.h"

#include <commctrl.h>

namespace skinengine {

// The Progress element's Style that asks for the chunk element.
constexpr int kProgressChunkStyle = 1;

// The bar's pixels for a bar of width x height (as it lies, before any turn), filled from the
// position within the range: pure pixel work over the skin's elements, nothing drawn yet.
// `faceColour` is the ground under transparent parts, resolved.
core::Bitmap ProgressPixels(const core::TDataSkinObject& bar, const core::TDataSkinObject* chunk, int width, int height,
                            int position, int low, int high, core::Colour faceColour);

class TSkinProgress : public TSkinControl {
    TOOLKIT_CLASS(TSkinProgress)
public:
    using TSkinControl::TSkinControl;
    bool BeforeDefault(toolkit::TMessage& message) override;
    void DrawControl(HDC dc, const RECT& rect) override;
};

class TSkinTrackBar : public TSkinControl {
    TOOLKIT_CLASS(TSkinTrackBar)
public:
    using TSkinControl::TSkinControl;
    bool BeforeDefault(toolkit::TMessage& message) override;
    void SkinChange() override;

    // The answer to one custom-draw notification: the thumb and the channel are drawn here.
    LRESULT CustomDraw(const NMCUSTOMDRAW& draw);

private:
    void drawThumb(HDC dc);
    void drawChannel(HDC dc);
};

}  // namespace skinengine
