// Test helpers: tiny pictures written and read as lists of 0x00BBGGRR colours, row by row.
#pragma once

#include <vector>

#include "core/image/bitmap.h"
#include "core/image/colour.h"

namespace testing_support {

// Writes pixel (x, y) from entry y * width + x of the list, so the list reads row by row from row
// 0, as pixel(x, y) numbers the rows. colours.at throws std::out_of_range when the list has fewer
// than width * height entries.
inline core::Bitmap gridBitmap(int width, int height, const std::vector<core::Colour>& colours,
                               core::PixelFormat format = core::PixelFormat::Bgr24,
                               core::RowOrder order = core::RowOrder::TopDown)
{
    core::Bitmap bitmap(width, height, format, order);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            core::Colour c = colours.at(static_cast<std::size_t>(y * width + x));
            std::uint8_t* p = bitmap.ref().pixel(x, y);
            // Only the first three bytes of each pixel are written, in blue, green, red order;
            // with Bgra32 the fourth byte keeps whatever the Bitmap constructor gave it.
            p[0] = static_cast<std::uint8_t>(core::blueOf(c));
            p[1] = static_cast<std::uint8_t>(core::greenOf(c));
            p[2] = static_cast<std::uint8_t>(core::redOf(c));
        }
    return bitmap;
}

// Reads pixels back through pixelColour in the same x-within-y order that gridBitmap writes them,
// so a list written by gridBitmap can be compared directly with what this returns.
inline std::vector<core::Colour> gridColours(const core::BitmapRef& image)
{
    std::vector<core::Colour> colours;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) colours.push_back(core::pixelColour(image, x, y));
    return colours;
}

inline std::vector<core::Colour> gridColours(const core::Bitmap& image) { return gridColours(image.ref()); }

}  // namespace testing_support
