// The EXIF orientations as compositions of the mirror, flip and quarter turns.
#include "core/image/orientation.h"

#include "core/image/transform.h"

namespace core {

// Each case turns the stored bitmap in place where it can; only the quarter-turn cases build a new
// bitmap.
Bitmap uprightBitmap(Bitmap stored, Orientation orientation)
{
    switch (orientation) {
    case Orientation::Upright:
        return stored;
    case Orientation::MirrorAcross:
        MirrorBitmap(stored);
        return stored;
    case Orientation::Rotate180:
        // A left-to-right mirror followed by a top-to-bottom flip is a half turn.
        MirrorBitmap(stored);
        FlipBitmap(stored);
        return stored;
    case Orientation::MirrorDown:
        FlipBitmap(stored);
        return stored;
    case Orientation::Transpose: {
        // A clockwise quarter turn then a left-to-right mirror sends pixel (x, y) to (y, x): the
        // transpose.
        Bitmap turned = rotatedRight(stored.ref());
        MirrorBitmap(turned);
        return turned;
    }
    case Orientation::RotateClockwise:
        return rotatedRight(stored.ref());
    case Orientation::Transverse: {
        Bitmap turned = rotatedLeft(stored.ref());
        MirrorBitmap(turned);
        return turned;
    }
    case Orientation::RotateAnticlockwise:
        return rotatedLeft(stored.ref());
    }
    // Reached only for a value outside 1 to 8, which comes back unchanged.
    return stored;
}

}  // namespace core
