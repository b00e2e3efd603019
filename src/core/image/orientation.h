// The eight EXIF orientations: how a camera's stored pixels must be turned to stand upright.
//
// A phone held sideways stores the sensor's rows as they came and records the turn in its EXIF
// block instead of moving the pixels; viewers apply it when they show the picture.
#pragma once

#include "core/image/bitmap.h"

namespace core {

// The EXIF values; each name says what turns the stored pixels upright.
enum class Orientation {
    Upright = 1,
    MirrorAcross = 2,     // mirror left to right
    Rotate180 = 3,
    MirrorDown = 4,       // mirror top to bottom
    Transpose = 5,        // mirror across the top-left to bottom-right diagonal
    RotateClockwise = 6,  // a quarter turn clockwise
    Transverse = 7,       // mirror across the top-right to bottom-left diagonal
    RotateAnticlockwise = 8,
};

// Orientations 5 to 8 exchange width and height.
inline bool swapsAxes(Orientation orientation) { return static_cast<int>(orientation) >= 5; }

// The upright picture. Upright returns the stored one as it is; the others keep the pixel format.
Bitmap uprightBitmap(Bitmap stored, Orientation orientation);

}  // namespace core
