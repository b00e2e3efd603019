// Owning bitmap storage, format conversion and the picture size cap.
#include "core/image/bitmap.h"

#include <cstring>

#include "core/error.h"

namespace core {

// Non-positive sizes fail as BadHeader before the size cap is tested. On a 64-bit build 20000 x
// 20000 is exactly 400,000,000 pixels and passes, while 20001 x 20000 is TooLarge.
void checkPictureSize(std::int64_t width, std::int64_t height, const std::string& what)
{
    if (width <= 0 || height <= 0)
        throw FormatError(FormatErrorCode::BadHeader,
                          what + ": invalid picture size " + std::to_string(width) + "*" + std::to_string(height));
    // Both factors are below 2^31, so the product cannot overflow 64 bits.
    if (width > 0x7FFFFFFF || height > 0x7FFFFFFF || width * height > kMaxPixels)
        throw FormatError(FormatErrorCode::TooLarge,
                          what + ": picture of " + std::to_string(width) + "*" + std::to_string(height) +
                              " pixels is too large to hold in memory");
}

Bitmap::Bitmap(int width, int height, PixelFormat format, RowOrder order)
    : width_(width), height_(height), format_(format), order_(order)
{
    checkPictureSize(width, height, "bitmap");
    // The size is checked before the vector is filled. Each row is padded to 4 bytes: width 5 in
    // Bgr24 is 15 bytes, padded to 16, so height 3 allocates 48 zero bytes.
    bits_.assign(rowBytes(width, format) * static_cast<std::size_t>(height), 0);
}

std::ptrdiff_t Bitmap::stride() const
{
    auto bytes = static_cast<std::ptrdiff_t>(rowBytes(width_, format_));
    // BottomUp storage keeps the top row last, so moving down one row steps back one padded row.
    return order_ == RowOrder::TopDown ? bytes : -bytes;
}

BitmapRef Bitmap::ref() const
{
    if (empty()) return BitmapRef{};
    auto* base = const_cast<std::uint8_t*>(bits_.data());
    std::ptrdiff_t s = stride();
    // For BottomUp, row 0 is the last stored row. With height 3 and 16-byte rows, row0 is base +
    // 32, and row(1) is base + 16.
    std::uint8_t* first = order_ == RowOrder::TopDown ? base : base + (-s) * (height_ - 1);
    return BitmapRef{first, width_, height_, s, format_};
}

// The writable view reuses the const one; its pointer is already non-const there.
BitmapRef Bitmap::ref() { return static_cast<const Bitmap*>(this)->ref(); }

Bitmap Bitmap::converted(PixelFormat format) const
{
    // An empty picture converts to an empty one: there is no 0 x 0 bitmap to construct.
    if (empty()) return Bitmap();
    // The copy keeps the source's row order.
    Bitmap out(width_, height_, format, order_);
    BitmapRef src = ref(), dst = out.ref();
    int sb = bytesPerPixel(format_), db = bytesPerPixel(format);
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* s = src.row(y);
        std::uint8_t* d = dst.row(y);
        // Only blue, green and red are copied. The new bitmap starts zero-filled, so an added
        // fourth byte stays 0 and a removed one is simply not read.
        for (int x = 0; x < width_; ++x, s += sb, d += db) {
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
        }
    }
    return out;
}

void Bitmap::convertTo(PixelFormat format)
{
    // Same format is a no-op; otherwise the bitmap is replaced by a converted copy.
    if (format != format_) *this = converted(format);
}

bool operator==(const Bitmap& a, const Bitmap& b)
{
    // Row order is not compared: rows are reached through row(y), and the padding bytes after each
    // row's pixels are skipped.
    if (a.width_ != b.width_ || a.height_ != b.height_ || a.format_ != b.format_) return false;
    std::size_t bytes = static_cast<std::size_t>(a.width_) * bytesPerPixel(a.format_);
    for (int y = 0; y < a.height_; ++y)
        if (std::memcmp(a.row(y), b.row(y), bytes) != 0) return false;
    return true;
}

Bitmap copyOf(const BitmapRef& source)
{
    // Rows are copied one by one because the source's stride may be negative or wider than the
    // packed row.
    if (source.empty()) return Bitmap{};
    Bitmap out(source.width, source.height, source.format);
    std::size_t bytes = static_cast<std::size_t>(source.width) * bytesPerPixel(source.format);
    for (int y = 0; y < source.height; ++y) std::memcpy(out.row(y), source.row(y), bytes);
    return out;
}

}  // namespace core
