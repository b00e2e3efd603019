// Core pixels onto device contexts, and regions from run lists.
#include "skinengine/gdi_pixels.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace skinengine {

// When the view's rows are spaced differently from what core::rowBytes gives for its width, as
// with a sub-view of a wider picture, the pixels are first copied into a bitmap of their own so
// one DIB header can describe them; otherwise the view is used in place.
void drawPixels(HDC dc, const core::BitmapRef& pixels, int x, int y)
{
    if (!dc || pixels.empty()) return;
    const int bpp = core::bytesPerPixel(pixels.format);
    const auto packed = static_cast<std::ptrdiff_t>(core::rowBytes(pixels.width, pixels.format));
    core::Bitmap copy;
    core::BitmapRef source = pixels;
    if (std::abs(pixels.stride) != packed) {
        copy = core::copyOf(pixels);
        source = copy.ref();
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = source.width;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = static_cast<WORD>(bpp * 8);
    info.bmiHeader.biCompression = BI_RGB;
    const std::uint8_t* first;
    // A positive stride puts row 0 at the lowest address, which GDI takes as a top-down DIB when
    // the height is negative; with a negative stride the rows run upwards in memory, so the DIB is
    // bottom-up and starts from the last row.
    if (source.stride > 0) {
        info.bmiHeader.biHeight = -source.height;  // top-down rows
        first = source.row(0);
    } else {
        info.bmiHeader.biHeight = source.height;  // bottom-up: the lowest address is the last row
        first = source.row(source.height - 1);
    }
    // Scan lines from 0 for the full height are handed over, so the whole picture lands at (x, y).
    SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(source.width), static_cast<DWORD>(source.height), 0, 0, 0,
                      static_cast<UINT>(source.height), first, &info, DIB_RGB_COLORS);
}

toolkit::Region regionFromRuns(const std::vector<core::Rect>& runs)
{
    constexpr std::size_t kBatch = 2000;
    toolkit::Region result(CreateRectRgn(0, 0, 0, 0));
    // If even the empty starting region cannot be made, the null region goes back at once.
    if (!result) return result;
    std::vector<std::uint8_t> data;
    // With no runs the loop never runs and the empty region is returned.
    for (std::size_t start = 0; start < runs.size(); start += kBatch) {
        std::size_t count = std::min(kBatch, runs.size() - start);
        // The record is rebuilt from zeros for each batch: a header followed by count RECTs.
        data.assign(sizeof(RGNDATAHEADER) + count * sizeof(RECT), 0);
        auto* header = reinterpret_cast<RGNDATAHEADER*>(data.data());
        header->dwSize = sizeof(RGNDATAHEADER);
        header->iType = RDH_RECTANGLES;
        header->nCount = static_cast<DWORD>(count);
        header->nRgnSize = static_cast<DWORD>(count * sizeof(RECT));
        // The bounds start inverted, so the first rectangle sets them; they cover this batch only.
        RECT bounds{0x7FFFFFFF, 0x7FFFFFFF, -0x7FFFFFFF, -0x7FFFFFFF};
        auto* rects = reinterpret_cast<RECT*>(data.data() + sizeof(RGNDATAHEADER));
        for (std::size_t i = 0; i < count; ++i) {
            const core::Rect& r = runs[start + i];
            rects[i] = RECT{r.left, r.top, r.right, r.bottom};
            bounds.left = std::min<LONG>(bounds.left, r.left);
            bounds.top = std::min<LONG>(bounds.top, r.top);
            bounds.right = std::max<LONG>(bounds.right, r.right);
            bounds.bottom = std::max<LONG>(bounds.bottom, r.bottom);
        }
        header->rcBound = bounds;
        toolkit::Region batch(
            ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), reinterpret_cast<RGNDATA*>(data.data())));
        // One refused batch drops everything united so far and yields a null region.
        if (!batch) return toolkit::Region();
        result.unite(batch);
    }
    return result;
}

}  // namespace skinengine
