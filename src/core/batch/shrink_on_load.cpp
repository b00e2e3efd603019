// Choosing the decode scale for shrink on load.
#include "core/batch/shrink_on_load.h"

#include <utility>

namespace core {

int shrinkDenominator(FitMode fit, bool swapsAxes, int width, int height, int targetWidth, int targetHeight)
{
    for (int denominator : {8, 4, 2}) {
        int w = scaledSide(width, denominator), h = scaledSide(height, denominator);
        if (swapsAxes) std::swap(w, h);
        Framing framing = frameFor(fit, w, h, targetWidth, targetHeight);
        // 4 x decoded >= 5 x target: the margin of 1.25 in integers.
        if (4LL * framing.source.width() >= 5LL * framing.placement.width() &&
            4LL * framing.source.height() >= 5LL * framing.placement.height())
            return denominator;
    }
    return 1;
}

}  // namespace core
