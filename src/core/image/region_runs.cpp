// Runs of non-transparent pixels per row.
#include "core/image/region_runs.h"

#include <algorithm>

namespace core {

std::vector<Rect> bitmapToRuns(const BitmapRef& image, int x0, int y0, Colour key, int tolerance)
{
    std::vector<Rect> runs;
    if (image.empty()) return runs;
    // A negative tolerance counts as 0; each high bound stops at 255, so key 250 with tolerance 10
    // admits 250 to 255.
    const int t = std::max(tolerance, 0);
    const int lowB = blueOf(key), lowG = greenOf(key), lowR = redOf(key);
    const int highB = std::min(255, lowB + t), highG = std::min(255, lowG + t), highR = std::min(255, lowR + t);
    auto transparent = [&](const std::uint8_t* p) {
        return p[0] >= lowB && p[0] <= highB && p[1] >= lowG && p[1] <= highG && p[2] >= lowR && p[2] <= highR;
    };
    const int bpp = bytesPerPixel(image.format);
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* p = image.row(y);
        int x = 0;
        // Each pass skips a transparent stretch, then takes the opaque one after it; a row ending
        // in transparent pixels leaves an empty stretch, not stored.
        while (x < image.width) {
            while (x < image.width && transparent(p + static_cast<std::ptrdiff_t>(x) * bpp)) ++x;
            const int start = x;
            while (x < image.width && !transparent(p + static_cast<std::ptrdiff_t>(x) * bpp)) ++x;
            // Right and bottom are one past the run's last pixel.
            if (x > start) runs.push_back(Rect{x0 + start, y0 + y, x0 + x, y0 + y + 1});
        }
    }
    return runs;
}

}  // namespace core
