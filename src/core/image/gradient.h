// Linear two-colour gradients: the band colours with their 16-slot cache (GetGradient) and the
// band-by-band fill of a rectangle (GradientFill).
//
// A gradient of n bands runs from the start colour (band 0) to the end colour (band n - 1)
// exactly; band i gets, per channel, start + i * (end - start) / (n - 1) rounded to nearest with
// halves away from zero. A single band is the midpoint, start + (end - start) / 2 truncated
// toward zero. Bars of equal size are painted over and over, so computed gradients are kept in
// 16 slots, refilled in round-robin order.
#pragma once

#include <array>
#include <vector>

#include "core/image/bitmap.h"
#include "core/image/colour.h"
#include "core/image/geometry.h"

namespace core {

class GradientCache {
public:
    static constexpr int kSlots = 16;

    // The band colours of (count, start, end), computed into the next slot when no slot holds
    // them. The reference stays valid until that slot is refilled, 16 misses later. Colours are
    // taken as stored (resolve system colours before). A count below 1 is a caller's mistake and
    // throws core::Error.
    const std::vector<Colour>& GetGradient(int count, Colour start, Colour end);

private:
    struct Slot {
        int count = 0;  // 0: never filled
        Colour start = 0;
        Colour end = 0;
        std::vector<Colour> bands;
    };
    std::array<Slot, kSlots> slots_;
    int next_ = 0;  // the slot the next miss fills
};

// The program's one cache, shared by every painter on the user-interface thread. Not guarded:
// painting happens on that thread only.
GradientCache& gradientCache();

inline const std::vector<Colour>& GetGradient(int count, Colour start, Colour end)
{
    return gradientCache().GetGradient(count, start, end);
}

// Paints `rect` with a gradient from `startColour` to `endColour`: one band per row, top to
// bottom, when `vertical`, else one per column, left to right. Only the bands inside `clip`
// (and the target) are painted, each across the whole visible width of the rectangle, so a
// partly hidden rectangle shows the same colours as when it is whole. System colours are
// resolved through `system`.
void GradientFill(const BitmapRef& target, const Rect& rect, Colour startColour, bool vertical,
                  Colour endColour, const Rect& clip, const SystemColours& system);

// The same with the whole target as the clip box.
void GradientFill(const BitmapRef& target, const Rect& rect, Colour startColour, bool vertical,
                  Colour endColour, const SystemColours& system);

}  // namespace core
