// Palettised (1-bit, 4-bit) and 32-bit BMP encoders.
#include "skinart/bmp_writers.h"

#include <string>

#include "core/error.h"

namespace skinart {

namespace {

// These are the sizes of BITMAPFILEHEADER and BITMAPINFOHEADER.
constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;

// Writes the low 16 bits little-endian, low byte first.
void put16(std::uint8_t* p, std::uint32_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

// Writes the value little-endian: the low half goes first, so 0x00010002 is stored as 02 00 01 00.
void put32(std::uint8_t* p, std::uint32_t v)
{
    put16(p, v & 0xFFFF);
    put16(p + 2, v >> 16);
}

// Both headers and the palette; returns the file with room for the pixels, zero-filled.
std::vector<std::uint8_t> startFile(const core::BitmapRef& picture, int bits, const std::vector<core::Colour>& palette,
                                    std::uint32_t rowSize)
{
    // The picture is checked before anything is allocated.
    if (picture.empty() || picture.row0 == nullptr) throw core::Error("cannot write an empty picture as BMP");
    // The palette has 2^bits slots at 8 bits or fewer and none at 32: a 4-bit file gets 16
    // entries, 64 bytes.
    const std::uint32_t entries = bits <= 8 ? (1u << bits) : 0;
    if (palette.size() > entries) throw core::Error("palette too long for a " + std::to_string(bits) + "-bit BMP");
    // Pixel data starts after both headers and the palette: 62 bytes for 1-bit, 118 for 4-bit, 54
    // for 32-bit.
    const std::uint32_t offBits = kFileHeaderSize + kInfoHeaderSize + 4 * entries;
    // Our pictures are a few hundred pixels: no size field can come near 32 bits.
    const std::uint32_t imageSize = rowSize * static_cast<std::uint32_t>(picture.height);

    // Zero fill supplies the row padding, the black unused palette entries and the fourth byte of
    // each entry. Every other header field left unwritten stays 0: compression (BI_RGB),
    // resolution and biClrUsed.
    std::vector<std::uint8_t> file(offBits + imageSize, 0);
    std::uint8_t* p = file.data();
    p[0] = 'B';
    p[1] = 'M';
    put32(p + 2, static_cast<std::uint32_t>(file.size()));
    put32(p + 10, offBits);
    p += kFileHeaderSize;
    put32(p, kInfoHeaderSize);
    put32(p + 4, static_cast<std::uint32_t>(picture.width));
    put32(p + 8, static_cast<std::uint32_t>(picture.height));  // positive: bottom-up
    put16(p + 12, 1);
    put16(p + 14, static_cast<std::uint32_t>(bits));
    put32(p + 20, imageSize);
    p += kInfoHeaderSize;
    // Only the given colours are written; later slots keep their zeros.
    for (std::size_t i = 0; i < palette.size(); ++i, p += 4) {
        p[0] = static_cast<std::uint8_t>(core::blueOf(palette[i]));
        p[1] = static_cast<std::uint8_t>(core::greenOf(palette[i]));
        p[2] = static_cast<std::uint8_t>(core::redOf(palette[i]));
    }
    return file;
}

// This is a linear search, and the first matching entry wins if the palette repeats a colour.
unsigned paletteIndex(const core::BitmapRef& picture, int x, int y, const std::vector<core::Colour>& palette)
{
    const core::Colour c = core::pixelColour(picture, x, y);
    for (std::size_t i = 0; i < palette.size(); ++i)
        if (palette[i] == c) return static_cast<unsigned>(i);
    throw core::Error("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") has a colour outside the palette");
}

std::vector<std::uint8_t> encodePalettised(const core::BitmapRef& picture, const std::vector<core::Colour>& palette,
                                           int bits)
{
    // Row bits are rounded up to a multiple of 32. A 13-pixel 4-bit row has 52 bits, giving (52 +
    // 31) / 32 * 4 = 8 bytes.
    const std::uint32_t rowSize = (static_cast<std::uint32_t>(picture.width) * bits + 31) / 32 * 4;
    std::vector<std::uint8_t> file = startFile(picture, bits, palette, rowSize);
    // With bits 1 or 4 this matches the offset startFile computed, because both use the full
    // 2^bits entries.
    const std::uint32_t offBits = kFileHeaderSize + kInfoHeaderSize + 4 * (1u << bits);
    // perByte is 8 pixels per byte at 1 bit and 2 pixels per byte at 4 bits.
    const int perByte = 8 / bits;
    for (int r = 0; r < picture.height; ++r) {
        std::uint8_t* row = file.data() + offBits + static_cast<std::size_t>(r) * rowSize;
        // Rows are stored bottom-up, so file row 0 holds the picture's last row.
        const int y = picture.height - 1 - r;
        for (int x = 0; x < picture.width; ++x) {
            const unsigned index = paletteIndex(picture, x, y, palette);
            // The leftmost pixel sits in the most significant bits of its byte.
            const int shift = (perByte - 1 - x % perByte) * bits;
            // OR-ing is correct only because the row starts zeroed. At 4 bits, x = 0 goes to the
            // high nibble (shift 4) and x = 1 to the low nibble (shift 0) of the same byte.
            row[x / perByte] = static_cast<std::uint8_t>(row[x / perByte] | (index << shift));
        }
    }
    return file;
}

}  // namespace

const std::vector<core::Colour>& vgaPalette()
{
    // This is built on first call and shared by every later caller.
    static const std::vector<core::Colour> colours = {
        core::rgb(0, 0, 0),       core::rgb(128, 0, 0),   core::rgb(0, 128, 0),   core::rgb(128, 128, 0),
        core::rgb(0, 0, 128),     core::rgb(128, 0, 128), core::rgb(0, 128, 128), core::rgb(192, 192, 192),
        core::rgb(128, 128, 128), core::rgb(255, 0, 0),   core::rgb(0, 255, 0),   core::rgb(255, 255, 0),
        core::rgb(0, 0, 255),     core::rgb(255, 0, 255), core::rgb(0, 255, 255), core::rgb(255, 255, 255),
    };
    return colours;
}

std::vector<std::uint8_t> encodeBmp1(const core::BitmapRef& picture, const std::vector<core::Colour>& palette)
{
    return encodePalettised(picture, palette, 1);
}

std::vector<std::uint8_t> encodeBmp4(const core::BitmapRef& picture, const std::vector<core::Colour>& palette)
{
    return encodePalettised(picture, palette, 4);
}

std::vector<std::uint8_t> encodeBmp32(const core::BitmapRef& picture)
{
    // Four bytes per pixel already keeps each row a multiple of 4, so no padding is needed.
    const std::uint32_t rowSize = static_cast<std::uint32_t>(picture.width) * 4;
    std::vector<std::uint8_t> file = startFile(picture, 32, {}, rowSize);
    // The source may use a different pixel size; only its first three bytes per pixel are copied,
    // in their own order.
    const int step = core::bytesPerPixel(picture.format);
    for (int r = 0; r < picture.height; ++r) {
        // No palette lies between the headers and the pixels at 32 bits.
        std::uint8_t* dst = file.data() + kFileHeaderSize + kInfoHeaderSize + static_cast<std::size_t>(r) * rowSize;
        const std::uint8_t* src = picture.row(picture.height - 1 - r);
        for (int x = 0; x < picture.width; ++x, src += step, dst += 4) {
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
            dst[3] = 255;
        }
    }
    return file;
}

}  // namespace skinart
