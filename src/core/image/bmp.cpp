// BMP reading (every Windows and OS/2 variant, bounds-checked) and 24-bit BMP writing.
#include "core/image/bmp.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/error.h"
#include "core/file_io.h"

namespace core {

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;   // OS/2 1.x BITMAPCOREHEADER
constexpr std::uint32_t kInfoHeaderSize = 40;   // BITMAPINFOHEADER
constexpr std::uint32_t kLargestHeader = 124;   // BITMAPV5HEADER
constexpr std::uint32_t kMaskBytes = 12;        // red, green, blue masks after a 40-byte header

// biCompression values of the Windows headers.
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiRle8 = 1;
constexpr std::uint32_t kBiRle4 = 2;
constexpr std::uint32_t kBiBitfields = 3;
constexpr std::uint32_t kBiJpeg = 4;
constexpr std::uint32_t kBiPng = 5;
// The OS/2 2.x header gives 3 and 4 other meanings.
constexpr std::uint32_t kOs2Huffman1D = 3;
constexpr std::uint32_t kOs2Rle24 = 4;

std::uint16_t get16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

std::uint32_t get32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void put16(std::uint8_t* p, std::uint32_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

void put32(std::uint8_t* p, std::uint32_t v)
{
    put16(p, v);
    put16(p + 2, v >> 16);
}

[[noreturn]] void fail(const std::string& name, FormatErrorCode code, const std::string& what)
{
    throw FormatError(code, name + ": " + what);
}

std::string hex(std::uint32_t value)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text = "0x";
    for (int shift = 28; shift >= 0; shift -= 4) text += digits[(value >> shift) & 0xF];
    return text;
}

struct Bgr {
    std::uint8_t b = 0, g = 0, r = 0;
};

// One colour field of a 16- or 32-bit pixel, brought to 8 bits. Narrow fields repeat their bits
// downwards (5-bit 10110 -> 10110101), so 0 and the field's maximum map to 0 and 255 and the
// 5-5-5 and 5-6-5 results match Windows; wider fields keep their top 8 bits. A zero mask is 0.
class ColourField {
public:
    ColourField() = default;
    explicit ColourField(std::uint32_t mask) : mask_(mask)
    {
        if (mask == 0) return;
        shift_ = std::countr_zero(mask);
        bits_ = std::popcount(mask);
        if (bits_ > 8) return;
        for (std::uint32_t v = 0; v < (1u << bits_); ++v) {
            std::uint32_t wide = 0;
            for (int placed = 0; placed < 8; placed += bits_) {
                int up = 8 - bits_ - placed;
                wide |= up >= 0 ? v << up : v >> -up;
            }
            widen_[v] = static_cast<std::uint8_t>(wide);
        }
    }

    // A mask whose bits are not one unbroken run cannot be decoded as a number.
    static bool contiguous(std::uint32_t mask)
    {
        if (mask == 0) return true;
        std::uint64_t run = static_cast<std::uint64_t>(mask) >> std::countr_zero(mask);
        return (run & (run + 1)) == 0;
    }

    std::uint8_t operator()(std::uint32_t pixel) const
    {
        std::uint32_t v = (pixel & mask_) >> shift_;
        return bits_ <= 8 ? widen_[v] : static_cast<std::uint8_t>(v >> (bits_ - 8));
    }

private:
    std::uint32_t mask_ = 0;
    int shift_ = 0;
    int bits_ = 0;
    std::array<std::uint8_t, 256> widen_{};
};

struct Header {
    std::uint32_t size = 0;
    bool os2v1 = false;  // 12-byte core header
    bool os2v2 = false;  // OS/2 2.x header of a size no Windows header has
    std::int64_t width = 0;
    std::int64_t height = 0;  // negative: top-down
    std::uint32_t planes = 0;
    std::uint32_t bits = 0;
    std::uint32_t compression = kBiRgb;
    std::uint32_t colorsUsed = 0;
    std::array<std::uint32_t, 3> masks{};  // red, green, blue, when compression is BI_BITFIELDS
};

bool isWindowsHeaderSize(std::uint32_t size)
{
    return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

// Reads and validates everything up to the palette. `end` receives the offset just past the
// headers (and the masks that follow a 40-byte header).
Header readHeader(std::span<const std::uint8_t> data, const std::string& name, std::uint64_t& end)
{
    if (data.empty()) fail(name, FormatErrorCode::Truncated, "empty file");
    if (data.size() < 2 || data[0] != 'B' || data[1] != 'M')
        fail(name, FormatErrorCode::BadHeader, "not a BMP file");
    if (data.size() < kFileHeaderSize + 4) fail(name, FormatErrorCode::Truncated, "truncated file header");

    Header h;
    h.size = get32(&data[kFileHeaderSize]);
    h.os2v1 = h.size == kCoreHeaderSize;
    h.os2v2 = !h.os2v1 && !isWindowsHeaderSize(h.size) && h.size >= 16 && h.size <= 64;
    if (!h.os2v1 && !h.os2v2 && !isWindowsHeaderSize(h.size))
        fail(name, FormatErrorCode::BadHeader, "unknown information header size " + std::to_string(h.size));
    if (data.size() - kFileHeaderSize < h.size)
        fail(name, FormatErrorCode::Truncated, "truncated information header");

    // Copy into a zeroed buffer: the OS/2 2.x header may stop after any field, and the fields
    // it leaves out count as 0.
    std::array<std::uint8_t, kLargestHeader> raw{};
    std::memcpy(raw.data(), &data[kFileHeaderSize], h.size);
    end = kFileHeaderSize + std::uint64_t{h.size};

    if (h.os2v1) {
        h.width = get16(&raw[4]);
        h.height = get16(&raw[6]);
        h.planes = get16(&raw[8]);
        h.bits = get16(&raw[10]);
    } else {
        h.width = static_cast<std::int32_t>(get32(&raw[4]));
        h.height = static_cast<std::int32_t>(get32(&raw[8]));
        h.planes = get16(&raw[12]);
        h.bits = get16(&raw[14]);
        h.compression = get32(&raw[16]);
        h.colorsUsed = get32(&raw[32]);
    }

    if (h.os2v2 && h.compression == kOs2Huffman1D)
        fail(name, FormatErrorCode::Unsupported, "Huffman-compressed OS/2 bitmaps are not supported");
    if (h.os2v2 && h.compression == kOs2Rle24)
        fail(name, FormatErrorCode::Unsupported, "RLE24-compressed OS/2 bitmaps are not supported");
    switch (h.compression) {
    case kBiRgb:
    case kBiRle8:
    case kBiRle4:
    case kBiBitfields: break;
    case kBiJpeg: fail(name, FormatErrorCode::Unsupported, "JPEG-compressed BMP files are not supported");
    case kBiPng: fail(name, FormatErrorCode::Unsupported, "PNG-compressed BMP files are not supported");
    default:
        fail(name, FormatErrorCode::Unsupported, "unknown compression " + std::to_string(h.compression));
    }
    if (h.planes != 1)
        fail(name, FormatErrorCode::Unsupported, std::to_string(h.planes) + " colour planes are not supported");
    if (h.bits != 1 && h.bits != 4 && h.bits != 8 && h.bits != 16 && h.bits != 24 && h.bits != 32)
        fail(name, FormatErrorCode::Unsupported, std::to_string(h.bits) + " bits per pixel are not supported");
    if (h.compression == kBiRle8 && h.bits != 8)
        fail(name, FormatErrorCode::BadHeader, "RLE8 needs 8 bits per pixel, not " + std::to_string(h.bits));
    if (h.compression == kBiRle4 && h.bits != 4)
        fail(name, FormatErrorCode::BadHeader, "RLE4 needs 4 bits per pixel, not " + std::to_string(h.bits));
    if (h.compression == kBiBitfields && h.bits != 16 && h.bits != 32)
        fail(name, FormatErrorCode::BadHeader,
             "colour masks need 16 or 32 bits per pixel, not " + std::to_string(h.bits));

    if (h.width <= 0 || h.height == 0)
        fail(name, FormatErrorCode::BadHeader,
             "invalid picture size " + std::to_string(h.width) + "*" + std::to_string(h.height));
    if (h.height < 0 && (h.compression == kBiRle8 || h.compression == kBiRle4))
        fail(name, FormatErrorCode::BadHeader, "an RLE-compressed bitmap cannot be top-down");
    checkPictureSize(h.width, h.height < 0 ? -h.height : h.height, name);

    if (h.compression == kBiBitfields) {
        if (h.size == kInfoHeaderSize) {
            // The 40-byte header keeps its masks where the palette would start; later headers
            // carry them inside, at the same place.
            if (data.size() - end < kMaskBytes) fail(name, FormatErrorCode::Truncated, "truncated colour masks");
            std::memcpy(&raw[kInfoHeaderSize], &data[end], kMaskBytes);
            end += kMaskBytes;
        }
        for (int i = 0; i < 3; ++i) {
            std::uint32_t mask = get32(&raw[kInfoHeaderSize + 4 * i]);
            if (!ColourField::contiguous(mask) || (h.bits == 16 && mask > 0xFFFF))
                fail(name, FormatErrorCode::BadHeader, "invalid colour mask " + hex(mask));
            h.masks[i] = mask;
        }
    } else if (h.bits == 16) {
        h.masks = {0x7C00, 0x03E0, 0x001F};  // 5-5-5, the top bit unused
    } else if (h.bits == 32) {
        h.masks = {0xFF0000, 0x00FF00, 0x0000FF};  // the top byte (alpha) is ignored
    }
    return h;
}

void decodeIndexedRow(const std::uint8_t* src, int width, int bits, const std::array<Bgr, 256>& palette,
                      std::uint8_t* dst)
{
    for (int x = 0; x < width; ++x, dst += 3) {
        unsigned index;
        if (bits == 8)
            index = src[x];
        else if (bits == 4)
            index = (src[x >> 1] >> (x & 1 ? 0 : 4)) & 0x0F;
        else
            index = (src[x >> 3] >> (7 - (x & 7))) & 0x01;
        const Bgr& c = palette[index];
        dst[0] = c.b;
        dst[1] = c.g;
        dst[2] = c.r;
    }
}

void decodeUncompressed(const Header& h, const std::uint8_t* pixels, const std::array<Bgr, 256>& palette,
                        Bitmap& out)
{
    const int width = out.width();
    const int rows = out.height();
    // The caller has checked that all rows lie inside the data, so the stride fits in size_t.
    const auto stride = static_cast<std::size_t>((static_cast<std::uint64_t>(width) * h.bits + 31) / 32 * 4);
    const bool topDown = h.height < 0;
    const std::array<ColourField, 3> fields{ColourField(h.masks[0]), ColourField(h.masks[1]),
                                            ColourField(h.masks[2])};
    const bool plain32 = h.bits == 32 && h.masks[0] == 0xFF0000 && h.masks[1] == 0xFF00 && h.masks[2] == 0xFF;

    for (int r = 0; r < rows; ++r) {
        const std::uint8_t* src = pixels + static_cast<std::size_t>(r) * stride;
        std::uint8_t* dst = out.row(topDown ? r : rows - 1 - r);
        if (h.bits <= 8) {
            decodeIndexedRow(src, width, static_cast<int>(h.bits), palette, dst);
        } else if (h.bits == 24) {
            std::memcpy(dst, src, static_cast<std::size_t>(width) * 3);
        } else if (plain32) {
            for (int x = 0; x < width; ++x, src += 4, dst += 3) {
                dst[0] = src[0];
                dst[1] = src[1];
                dst[2] = src[2];
            }
        } else {
            const int step = static_cast<int>(h.bits) / 8;
            for (int x = 0; x < width; ++x, src += step, dst += 3) {
                std::uint32_t value = step == 2 ? get16(src) : get32(src);
                dst[0] = fields[2](value);
                dst[1] = fields[1](value);
                dst[2] = fields[0](value);
            }
        }
    }
}

// RLE8 and RLE4 streams. The cursor moves in file row order (bottom row first); every command
// is checked against the row and the bitmap before it writes, and against the data before it reads.
void decodeRle(const Header& h, std::span<const std::uint8_t> stream, const std::array<Bgr, 256>& palette,
               Bitmap& out, const std::string& name)
{
    const bool rle8 = h.compression == kBiRle8;
    const std::int64_t width = out.width();
    const std::int64_t rows = out.height();

    for (int r = 0; r < rows; ++r) {
        std::uint8_t* dst = out.row(r);
        for (int i = 0; i < width; ++i, dst += 3) {
            dst[0] = palette[0].b;
            dst[1] = palette[0].g;
            dst[2] = palette[0].r;
        }
    }

    std::int64_t x = 0, y = 0;
    auto put = [&](unsigned index) {
        std::uint8_t* dst = out.row(static_cast<int>(rows - 1 - y)) + 3 * x;
        dst[0] = palette[index].b;
        dst[1] = palette[index].g;
        dst[2] = palette[index].r;
        ++x;
    };
    auto checkRun = [&](std::int64_t count) {
        if (y >= rows || count > width - x)
            fail(name, FormatErrorCode::BadData, "RLE run beyond the end of a row");
    };

    std::size_t pos = 0;
    const std::size_t size = stream.size();
    for (;;) {
        if (size - pos < 2) {
            // Some writers leave out the final end-of-bitmap mark; that is fine once the last
            // row is complete, and a cut-off file otherwise.
            if (y >= rows || (y == rows - 1 && x == width)) return;
            fail(name, FormatErrorCode::Truncated, "truncated pixel data");
        }
        const unsigned count = stream[pos];
        const unsigned value = stream[pos + 1];
        pos += 2;
        if (count > 0) {  // a run of `count` pixels; RLE4 alternates the two nibbles
            checkRun(count);
            for (unsigned i = 0; i < count; ++i)
                put(rle8 ? value : (i & 1 ? value & 0x0F : value >> 4));
            continue;
        }
        switch (value) {
        case 0:  // end of line
            if (y >= rows) fail(name, FormatErrorCode::BadData, "RLE data beyond the last row");
            x = 0;
            ++y;
            break;
        case 1:  // end of bitmap
            return;
        case 2: {  // delta: move right and up (in file row order, down)
            if (size - pos < 2) fail(name, FormatErrorCode::Truncated, "truncated pixel data");
            x += stream[pos];
            y += stream[pos + 1];
            pos += 2;
            if (x > width || y > rows) fail(name, FormatErrorCode::BadData, "RLE delta beyond the bitmap");
            break;
        }
        default: {  // absolute run of `value` pixels, padded to a 16-bit boundary
            const std::size_t bytes = rle8 ? value : (value + 1) / 2;
            if (size - pos < bytes) fail(name, FormatErrorCode::Truncated, "truncated pixel data");
            checkRun(value);
            for (unsigned i = 0; i < value; ++i)
                put(rle8 ? stream[pos + i] : (i & 1 ? stream[pos + i / 2] & 0x0F : stream[pos + i / 2] >> 4));
            // The pad byte may be missing at the very end of the file.
            pos += std::min(bytes + (bytes & 1), size - pos);
            break;
        }
        }
    }
}

}  // namespace

Bitmap decodeBmp(std::span<const std::uint8_t> data, const std::string& name)
{
    std::uint64_t headersEnd = 0;
    const Header h = readHeader(data, name, headersEnd);
    const std::uint64_t size = data.size();

    // Palette: RGBQUADs, or RGBTRIPLEs after the core header. Pictures of 16 bits and more may
    // carry one too (a display hint we skip); it only matters for finding the pixels.
    const std::uint64_t entrySize = h.os2v1 ? 3 : 4;
    std::uint64_t entries = h.colorsUsed;
    if (h.bits <= 8 && (entries == 0 || entries > (1u << h.bits))) entries = 1u << h.bits;
    const std::uint64_t paletteEnd = headersEnd + entries * entrySize;

    const std::uint32_t offBits = get32(&data[10]);
    const std::uint64_t dataStart = offBits >= headersEnd ? offBits : paletteEnd;

    std::array<Bgr, 256> palette{};
    if (h.bits <= 8) {
        const std::uint64_t limit = std::min(dataStart, size);
        const std::uint64_t present = limit > headersEnd ? (limit - headersEnd) / entrySize : 0;
        const std::size_t count = static_cast<std::size_t>(std::min(entries, present));
        const std::uint8_t* p = data.data() + headersEnd;
        for (std::size_t i = 0; i < count; ++i, p += entrySize) palette[i] = Bgr{p[0], p[1], p[2]};
    }

    if (dataStart > size)
        fail(name, FormatErrorCode::Truncated,
             "pixel data offset " + std::to_string(dataStart) + " lies beyond the end of the file");
    const auto pixels = data.subspan(static_cast<std::size_t>(dataStart));

    const std::int64_t rows = h.height < 0 ? -h.height : h.height;
    if (h.compression == kBiRle8 || h.compression == kBiRle4) {
        Bitmap out(static_cast<int>(h.width), static_cast<int>(rows));
        decodeRle(h, pixels, palette, out, name);
        return out;
    }

    // Both factors are capped by checkPictureSize, so none of this overflows 64 bits.
    const std::uint64_t rowBits = static_cast<std::uint64_t>(h.width) * h.bits;
    const std::uint64_t stride = (rowBits + 31) / 32 * 4;
    const std::uint64_t needed = (static_cast<std::uint64_t>(rows) - 1) * stride + (rowBits + 7) / 8;
    if (pixels.size() < needed) fail(name, FormatErrorCode::Truncated, "truncated pixel data");

    Bitmap out(static_cast<int>(h.width), static_cast<int>(rows));
    decodeUncompressed(h, pixels.data(), palette, out);
    return out;
}

Bitmap readBmpFile(const std::string& path)
{
    std::vector<std::uint8_t> data = readFile(path);
    return decodeBmp(data, path);
}

static_assert(kBmpHeaderBytes == kFileHeaderSize + kLargestHeader + kMaskBytes);

BmpSize bmpPictureSize(std::span<const std::uint8_t> headerBytes, const std::string& name)
{
    std::uint64_t end = 0;
    const Header h = readHeader(headerBytes, name, end);
    return {static_cast<int>(h.width), static_cast<int>(h.height < 0 ? -h.height : h.height)};
}

BmpSize readBmpPictureSize(const std::string& path)
{
    FilePtr file = openForReading(path);
    std::uint8_t bytes[kBmpHeaderBytes];
    std::size_t got = std::fread(bytes, 1, sizeof bytes, file.get());
    if (got < sizeof bytes && std::ferror(file.get()))
        throw FileError(path + ": read error: " + systemErrorText(errno), FileErrorCode::ReadFailed);
    return bmpPictureSize(std::span<const std::uint8_t>(bytes, got), path);
}

std::uint64_t bmp24FileBytes(int width, int height)
{
    const std::uint64_t rowSize = (static_cast<std::uint64_t>(width) * 3 + 3) / 4 * 4;
    return kFileHeaderSize + kInfoHeaderSize + rowSize * static_cast<std::uint64_t>(height);
}

std::vector<std::uint8_t> encodeBmp24(const BitmapRef& bitmap, PrintDensity density)
{
    if (bitmap.empty() || bitmap.row0 == nullptr) throw Error("cannot write an empty picture as BMP");
    const std::uint64_t rowSize = (static_cast<std::uint64_t>(bitmap.width) * 3 + 3) / 4 * 4;
    constexpr std::uint32_t headers = kFileHeaderSize + kInfoHeaderSize;
    const std::uint64_t imageSize = bmp24FileBytes(bitmap.width, bitmap.height) - headers;
    if (imageSize > 0xFFFFFFFFu - headers)
        throw Error("picture of " + std::to_string(bitmap.width) + "*" + std::to_string(bitmap.height) +
                    " pixels is too large for a BMP file");

    std::vector<std::uint8_t> file(static_cast<std::size_t>(headers + imageSize), 0);
    std::uint8_t* p = file.data();
    p[0] = 'B';
    p[1] = 'M';
    put32(p + 2, static_cast<std::uint32_t>(file.size()));  // bfSize
    put32(p + 10, headers);                                  // bfOffBits; bfReserved1/2 stay 0
    p += kFileHeaderSize;
    put32(p, kInfoHeaderSize);
    put32(p + 4, static_cast<std::uint32_t>(bitmap.width));
    put32(p + 8, static_cast<std::uint32_t>(bitmap.height));  // positive: bottom-up
    put16(p + 12, 1);                                          // planes
    put16(p + 14, 24);                                         // bits per pixel
    put32(p + 20, static_cast<std::uint32_t>(imageSize));     // biSizeImage
    // Compression BI_RGB and no palette: 0. Resolution 0 (unspecified) unless the caller gives
    // a print density.
    if (density.given()) {
        put32(p + 24, pixelsPerMetre(density.xPerMetre));  // biXPelsPerMeter
        put32(p + 28, pixelsPerMetre(density.yPerMetre));  // biYPelsPerMeter
    }

    const int step = bytesPerPixel(bitmap.format);
    std::uint8_t* rowStart = file.data() + headers;
    for (int r = 0; r < bitmap.height; ++r, rowStart += rowSize) {
        const std::uint8_t* src = bitmap.row(bitmap.height - 1 - r);
        if (step == 3) {
            std::memcpy(rowStart, src, static_cast<std::size_t>(bitmap.width) * 3);
            continue;
        }
        std::uint8_t* dst = rowStart;
        for (int x = 0; x < bitmap.width; ++x, src += step, dst += 3) {
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
        }
    }
    return file;
}

void writeBmpFile(const std::string& path, const BitmapRef& bitmap)
{
    writeFileReplacing(path, encodeBmp24(bitmap));
}

}  // namespace core
