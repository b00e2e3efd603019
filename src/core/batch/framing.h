// Where a picture goes in its target: the fit modes of the console tool's `--fit`.
//
// stretch  the whole source resampled to the whole target (the program's own behaviour);
// crop     the largest centred region of the target's aspect ratio, resampled to the whole target,
//          so nothing is distorted and the edges of the longer side are cut;
// pad      the whole source fitted inside the target at its own aspect ratio and centred, the
//          rest of the target white.
// Sizes are rounded to the nearest pixel and never drop below one pixel; when the source already
// has the target's aspect ratio (compared exactly, in integers) every mode is a stretch. An odd
// remainder leaves the extra pixel on the right or at the bottom.
#pragma once

#include <optional>
#include <string_view>

#include "core/image/geometry.h"

namespace core {

enum class FitMode { Stretch, Crop, Pad };

// "stretch", "crop", "pad"; empty for anything else.
std::optional<FitMode> parseFitMode(std::string_view text);

struct Framing {
    Rect source;     // the part of the source that is resampled
    Rect placement;  // where the resampled part lies in the target
    int targetWidth = 0;
    int targetHeight = 0;

    // The target is the resampled source and nothing else.
    bool fillsTarget() const { return placement == Rect{0, 0, targetWidth, targetHeight}; }
};

// Sizes must be positive.
Framing frameFor(FitMode mode, int sourceWidth, int sourceHeight, int targetWidth, int targetHeight);

}  // namespace core
