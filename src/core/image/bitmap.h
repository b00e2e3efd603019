// Bitmap (owning pixels) and BitmapRef (a view over someone else's pixels, e.g. a DIB section).
//
// Pixels are stored as bytes in the order blue, green, red (and alpha for Bgra32), rows reached
// one by one through row(y). The stride is the address of row 1 minus the address of row 0: it is
// negative for bottom-up storage, the way Windows DIBs lie in memory, and every pixel routine
// walks rows through it as it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace core {

enum class PixelFormat {
    Bgr24,   // 3 bytes per pixel
    Bgra32,  // 4 bytes per pixel; the fourth byte is carried along, never interpreted
};

inline int bytesPerPixel(PixelFormat format) { return format == PixelFormat::Bgr24 ? 3 : 4; }

// Row order of an owning bitmap's storage.
enum class RowOrder { TopDown, BottomUp };

struct BitmapRef {
    std::uint8_t* row0 = nullptr;  // first byte of row 0 (the top row)
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;     // bytes from row y to row y + 1; negative when bottom-up
    PixelFormat format = PixelFormat::Bgr24;

    std::uint8_t* row(int y) const { return row0 + static_cast<std::ptrdiff_t>(y) * stride; }
    std::uint8_t* pixel(int x, int y) const { return row(y) + static_cast<std::ptrdiff_t>(x) * bytesPerPixel(format); }
    bool empty() const { return width <= 0 || height <= 0; }
};

// The largest picture the program agrees to hold, in pixels. A 32-bit process has 2 GiB of
// address space and a run holds the source, the work bitmap and the result at once, so the cap
// there keeps a 24-bit source under about 600 MB; 64-bit builds allow 20000 x 20000, well past
// any camera, while a hostile header still cannot make us reserve many gigabytes.
constexpr std::int64_t kMaxPixels = sizeof(void*) == 4 ? 200'000'000 : 400'000'000;

// Throws FormatError(TooLarge) naming `what` when width x height is not a picture we can hold,
// before anything is allocated. Widths and heights must be positive.
void checkPictureSize(std::int64_t width, std::int64_t height, const std::string& what);

// Bytes of one row, padded to a multiple of `alignment` (4 for DIBs and BMP files).
inline std::size_t rowBytes(int width, PixelFormat format, int alignment = 4)
{
    std::size_t bytes = static_cast<std::size_t>(width) * bytesPerPixel(format);
    return (bytes + alignment - 1) / alignment * alignment;
}

class Bitmap {
public:
    Bitmap() = default;
    // Zero-filled (black) pixels. Checks the size with checkPictureSize.
    Bitmap(int width, int height, PixelFormat format = PixelFormat::Bgr24,
           RowOrder order = RowOrder::TopDown);

    int width() const { return width_; }
    int height() const { return height_; }
    PixelFormat format() const { return format_; }
    RowOrder rowOrder() const { return order_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    std::ptrdiff_t stride() const;

    BitmapRef ref();
    BitmapRef ref() const;  // a view for reading; the caller must not write through it
    std::uint8_t* row(int y) { return ref().row(y); }
    const std::uint8_t* row(int y) const { return ref().row(y); }

    // A copy in `format`; the fourth byte of Bgra32 becomes 0 when added and is dropped when removed.
    Bitmap converted(PixelFormat format) const;
    // Same pixels, other format, in place.
    void convertTo(PixelFormat format);

    friend bool operator==(const Bitmap& a, const Bitmap& b);

private:
    int width_ = 0;
    int height_ = 0;
    PixelFormat format_ = PixelFormat::Bgr24;
    RowOrder order_ = RowOrder::TopDown;
    std::vector<std::uint8_t> bits_;
};

// A deep copy of any view into an owning top-down bitmap of the same format.
Bitmap copyOf(const BitmapRef& source);

}  // namespace core
