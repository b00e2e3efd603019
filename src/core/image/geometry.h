// Rect and Margins: the plain integer rectangles and nine-slice margins the pixel routines share.
#pragma once

#include <algorithm>

namespace core {

// A rectangle of pixels: left and top inside, right and bottom just outside. A rectangle whose
// right is not beyond its left (or bottom beyond top) holds no pixels.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }

    friend bool operator==(const Rect&, const Rect&) = default;
};

inline Rect intersect(const Rect& a, const Rect& b)
{
    return Rect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

// The four fixed borders of a nine-slice picture, in the order the skin names them:
// LeftWidth, TopHeight, RightWidth, BottomHeight.
struct Margins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    friend bool operator==(const Margins&, const Margins&) = default;
};

}  // namespace core
