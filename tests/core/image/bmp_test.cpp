// BMP reading of every header, depth and compression, 24-bit writing, and hostile files.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/file_io.h"
#include "core/image/bmp.h"
#include "../test_support.h"

using namespace core;

namespace {

// Little-endian bytes for hand-made files.
struct Bytes {
    // Bytes in the order they were appended; the helpers below only append, so a file is built
    // front to back.
    std::vector<std::uint8_t> v;

    // Each int keeps only its low byte, so callers can pass loop counters such as 0..255 directly.
    Bytes& u8(std::initializer_list<int> bytes)
    {
        for (int b : bytes) v.push_back(static_cast<std::uint8_t>(b));
        return *this;
    }
    // Low byte first; bits above 16 are dropped, so u16(0x1234) appends 0x34, 0x12.
    Bytes& u16(std::uint32_t x) { return u8({int(x & 0xFF), int(x >> 8 & 0xFF)}); }
    // Low half then high half, so u32(0x11223344) appends 44 33 22 11, the little-endian order
    // every BMP field uses.
    Bytes& u32(std::uint32_t x) { return u16(x & 0xFFFF).u16(x >> 16); }
    Bytes& zeros(std::size_t n)
    {
        v.resize(v.size() + n, 0);
        return *this;
    }
    Bytes& add(const Bytes& other)
    {
        v.insert(v.end(), other.v.begin(), other.v.end());
        return *this;
    }
};

// A Windows or OS/2 2.x information header cut to `size` bytes. The masks (red, green, blue,
// alpha) land at offset 40, inside the header when it has room for them.
Bytes infoHeader(std::uint32_t size, std::int32_t width, std::int32_t height, int bits,
                 std::uint32_t compression = 0, std::uint32_t colorsUsed = 0,
                 std::array<std::uint32_t, 4> masks = {})
{
    // The fields up to masks are size, width, height, planes, bits, compression, three zeros,
    // colours used and a final zero: 40 bytes, which puts the masks at offset 40. A negative
    // height such as -2 is stored as its two's complement 0xFFFFFFFE, which marks a top-down
    // picture.
    Bytes b;
    b.u32(size).u32(static_cast<std::uint32_t>(width)).u32(static_cast<std::uint32_t>(height));
    b.u16(1).u16(bits).u32(compression).u32(0).u32(0).u32(0).u32(colorsUsed).u32(0);
    for (std::uint32_t m : masks) b.u32(m);
    // Truncates or zero-pads to the claimed size. For example, 16 keeps only size, width, height,
    // planes and bits, 52 keeps three masks, and 108 pads past all four.
    b.v.resize(size, 0);
    return b;
}

Bytes coreHeader(int width, int height, int bits)
{
    // The 12-byte core header has 16-bit width and height. A negative value would therefore not
    // mean top-down here.
    return Bytes().u32(12).u16(width).u16(height).u16(1).u16(bits);
}

// Palette of 0xRRGGBB colours as RGBQUADs, or as RGBTRIPLEs for the core header.
Bytes palette(std::initializer_list<std::uint32_t> colours, bool triples = false)
{
    Bytes b;
    for (std::uint32_t c : colours) {
        // Stored blue, green, red. For 0x102030 that is 30 20 10.
        b.u8({int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16)});
        // The reserved fourth byte of an RGBQUAD; core-header palettes omit it.
        if (!triples) b.u8({0});
    }
    return b;
}

// File header + `headers` (info header, masks, palette, anything) + `pixels`. bfOffBits points
// at the pixels unless given.
std::vector<std::uint8_t> bmpFile(const Bytes& headers, const Bytes& pixels,
                                  std::optional<std::uint32_t> offBits = {})
{
    // 14 bytes of file header plus everything after it, used as bfSize.
    auto total = static_cast<std::uint32_t>(14 + headers.v.size() + pixels.v.size());
    Bytes file;
    // Signature, bfSize, the two reserved 16-bit words as one zero u32, then bfOffBits. By default
    // bfOffBits is 14 + headers: 62 for a 40-byte header with a two-entry palette. Passing 0 or a
    // value inside the headers builds the odd files some cases test.
    file.u8({'B', 'M'}).u32(total).u32(0).u32(offBits.value_or(14 + static_cast<std::uint32_t>(headers.v.size())));
    return file.add(headers).add(pixels).v;
}

// Pixels top-down, left to right, as 0xRRGGBB.
std::vector<std::uint32_t> colours(const Bitmap& bitmap)
{
    std::vector<std::uint32_t> out;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x) {
            const std::uint8_t* p = bitmap.ref().pixel(x, y);
            // Bitmap pixels are blue, green, red in memory. Shifting them back rebuilds the
            // 0xRRGGBB form the expected lists use. This relies on the decoder's Bgr24 output,
            // which the test checks.
            out.push_back(std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0]);
        }
    return out;
}

constexpr std::uint32_t K = 0x000000, W = 0xFFFFFF, R = 0xFF0000, G = 0x00FF00, B = 0x0000FF;
// Not black, so a pixel that wrongly falls back to entry 0 can be told apart from one that wrongly
// becomes black.
constexpr std::uint32_t P0 = 0x102030;  // palette entry 0 where it matters

struct DecodeCase {
    const char* what;
    std::vector<std::uint8_t> file;
    int width, height;
    std::vector<std::uint32_t> expected;  // top-down
};

std::vector<DecodeCase> decodeCases()
{
    // Index 0 is P0 and indices 1, 2, 3 are red, green, blue, so pixel data can be read as colours
    // by index.
    const Bytes pal4 = palette({P0, R, G, B});
    Bytes grey256;
    // 256 RGBTRIPLEs where entry i is grey level i, so index 5 decodes to 0x050505 and 200 to
    // 0xC8C8C8.
    for (int i = 0; i < 256; ++i) grey256.u8({i, i, i});
    const std::array<std::uint32_t, 4> masks565 = {0xF800, 0x07E0, 0x001F, 0};

    // Worked examples. In the 1-bit case, rows are stored bottom first: 0xA0 gives bits 1,0,1
    // (W,K,W) for the bottom row and 0x60 gives 0,1,1 (K,W,W) for the top. In the 4-bit case, 0x12
    // 0x50 gives indices 1, 2 and 5, and 5 is past the three used entries. For 5-5-5, 0x4210 has
    // 16 in every channel, and repeating the top bits turns 10000 into 10000100, which is 0x84.
    // For 4-4-4-4, 0xF18F gives red 1, green 8, blue F, so 0x1188FF. For 10-10-10, 0x3FF800FF
    // gives 0x3FF, 0x200 and 0xFF, and their top eight bits are 0xFF, 0x80 and 0x3F.
    return {
        {"1-bit bottom-up, high bit first, rows padded",
         bmpFile(infoHeader(40, 3, 2, 1).add(palette({K, W})), Bytes().u8({0xA0, 0, 0, 0, 0x60, 0, 0, 0})), 3, 2,
         {K, W, W, W, K, W}},
        {"4-bit with biClrUsed 3: indices past the palette are black",
         bmpFile(infoHeader(40, 3, 1, 4, 0, 3).add(palette({P0, R, G})), Bytes().u8({0x12, 0x50, 0, 0})), 3, 1,
         {R, G, K}},
        {"8-bit top-down",
         bmpFile(infoHeader(40, 2, -2, 8, 0, 4).add(pal4), Bytes().u8({1, 2, 0, 0, 3, 0, 0, 0})), 2, 2,
         {R, G, B, P0}},
        {"8-bit palette cut short by bfOffBits: missing entries black",
         bmpFile(infoHeader(40, 3, 1, 8).add(palette({P0, R})), Bytes().u8({0, 1, 2, 0})), 3, 1, {P0, R, K}},
        {"1-bit with an absurd biClrUsed reads two entries",
         bmpFile(infoHeader(40, 2, 1, 1, 0, 0xFFFFFFFF).add(palette({R, G})), Bytes().u8({0x80, 0, 0, 0})), 2, 1,
         {G, R}},
        {"OS/2 1.x core header, RGBTRIPLE palette",
         bmpFile(coreHeader(2, 1, 1).add(palette({R, B}, true)), Bytes().u8({0x40, 0, 0, 0})), 2, 1, {R, B}},
        {"core header 8-bit, bfOffBits 0: pixels follow the full palette",
         bmpFile(coreHeader(2, 1, 8).add(grey256), Bytes().u8({5, 200, 0, 0}), 0), 2, 1, {0x050505, 0xC8C8C8}},
        {"bfOffBits past a gap is honoured",
         bmpFile(infoHeader(40, 1, 1, 24).u8({0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}), Bytes().u8({0x30, 0x20, 0x10, 0})),
         1, 1, {P0}},
        {"bfOffBits inside the headers falls back to after the palette",
         bmpFile(infoHeader(40, 1, 1, 24), Bytes().u8({0x30, 0x20, 0x10, 0}), 20), 1, 1, {P0}},
        {"24-bit last row without its padding",
         bmpFile(infoHeader(40, 1, 2, 24), Bytes().u8({3, 2, 1, 0, 0x30, 0x20, 0x10})), 1, 2, {P0, 0x010203}},
        {"16-bit default 5-5-5, bits repeated to widen",
         bmpFile(infoHeader(40, 3, 1, 16), Bytes().u16(0x7FFF).u16(0x4210).u16(0x7C00).zeros(2)), 3, 1,
         {W, 0x848484, R}},
        {"16-bit BI_BITFIELDS 5-6-5 after a 40-byte header",
         bmpFile(infoHeader(40, 4, 1, 16, 3).u32(0xF800).u32(0x07E0).u32(0x001F),
                 Bytes().u16(0xF800).u16(0x07E0).u16(0x001F).u16(0x0841)),
         4, 1, {R, G, B, 0x080808}},
        {"V2 header (52) carries its 5-6-5 masks",
         bmpFile(infoHeader(52, 2, 1, 16, 3, 0, masks565), Bytes().u16(0xFFE0).u16(0x07FF)), 2, 1, {0xFFFF00, 0x00FFFF}},
        {"V3 header (56) 4-4-4-4: alpha mask ignored",
         bmpFile(infoHeader(56, 1, 1, 16, 3, 0, {0x0F00, 0x00F0, 0x000F, 0xF000}), Bytes().u16(0xF18F).zeros(2)), 1, 1,
         {0x1188FF}},
        {"V4 header with BI_RGB ignores the masks inside",
         bmpFile(infoHeader(108, 1, 1, 16, 0, 0, masks565), Bytes().u16(0x7C00).zeros(2)), 1, 1, {R}},
        {"V4 header 32-bit 10-10-10 keeps the top 8 bits",
         bmpFile(infoHeader(108, 1, 1, 32, 3, 0, {0x3FF00000, 0x000FFC00, 0x000003FF, 0}), Bytes().u32(0x3FF800FF)), 1,
         1, {0xFF803F}},
        {"32-bit BI_RGB ignores the fourth byte",
         bmpFile(infoHeader(40, 2, 1, 32), Bytes().u8({0x30, 0x20, 0x10, 0xFF, 1, 2, 3, 0x80})), 2, 1, {P0, 0x030201}},
        {"V5 header 24-bit top-down, odd width",
         bmpFile(infoHeader(124, 1, -2, 24), Bytes().u8({0x30, 0x20, 0x10, 0, 1, 2, 3, 0})), 1, 2, {P0, 0x030201}},
        {"OS/2 2.x 64-byte header, 8-bit",
         bmpFile(infoHeader(64, 1, 1, 8, 0, 2).add(palette({K, 0x123456})), Bytes().u8({1, 0, 0, 0})), 1, 1,
         {0x123456}},
        {"OS/2 2.x header cut to 16 bytes, 24-bit",
         bmpFile(infoHeader(16, 2, 1, 24), Bytes().u8({0xFF, 0, 0, 0, 0, 0xFF, 0, 0})), 2, 1, {B, R}},
        // Bottom row: run of 2, delta right 1 and up 1. Middle row from x 3: run of 1, end of
        // line. Top row: absolute run of 3 (padded), run of 1, end of bitmap. The rest is entry 0.
        {"RLE8 runs, delta, absolute run, end of line and bitmap",
         bmpFile(infoHeader(40, 4, 3, 8, 1, 4).add(pal4),
                 Bytes().u8({2, 1, 0, 2, 1, 1, 1, 3, 0, 0, 0, 3, 1, 2, 3, 0, 1, 1, 0, 1})),
         4, 3, {R, G, B, R, P0, P0, P0, B, R, R, P0, P0}},
        {"RLE4 runs alternate nibbles, absolute run of 5 is padded",
         bmpFile(infoHeader(40, 5, 2, 4, 2, 4).add(pal4), Bytes().u8({5, 0x12, 0, 0, 0, 5, 0x31, 0x23, 0x10, 0, 0, 1})),
         5, 2, {B, R, G, B, R, R, G, R, G, R}},
        {"RLE8 without end-of-bitmap after a complete last row",
         bmpFile(infoHeader(40, 2, 1, 8, 1, 4).add(pal4), Bytes().u8({2, 1})), 2, 1, {R, R}},
    };
}

TEST(Bmp, DecodesEveryHeaderDepthAndCompression)
{
    for (const DecodeCase& c : decodeCases()) {
        // Failures inside the loop name the case, since one test runs them all.
        SCOPED_TRACE(c.what);
        Bitmap bitmap = decodeBmp(c.file, "case.bmp");
        // Every depth, palette or not, is expected to come out as 24-bit BGR.
        EXPECT_EQ(bitmap.format(), PixelFormat::Bgr24);
        // ASSERT stops the test on a size mismatch before the pixel lists are compared, so one
        // wrong case ends the loop.
        ASSERT_EQ(bitmap.width(), c.width);
        ASSERT_EQ(bitmap.height(), c.height);
        EXPECT_EQ(colours(bitmap), c.expected);
    }
}

// Every prefix of every valid file, and every file with one byte changed (the size fields
// aside, which would only make big pictures), decodes or fails with FormatError. Run under a
// sanitizer this also proves no read leaves the buffer.
TEST(Bmp, DamagedFilesFailCleanly)
{
    for (const DecodeCase& c : decodeCases()) {
        SCOPED_TRACE(c.what);
        // Lengths 0 to size - 1, so every proper prefix, including the empty file, is tried but
        // never the complete file.
        for (std::size_t n = 0; n < c.file.size(); ++n) {
            std::vector<std::uint8_t> prefix(c.file.begin(), c.file.begin() + static_cast<std::ptrdiff_t>(n));
            // The result is ignored: decoding or throwing FormatError both pass. Any other
            // exception escapes and fails the test.
            try {
                decodeBmp(prefix, "cut.bmp");
            } catch (const FormatError&) {
            }
        }
        for (std::size_t i = 0; i < c.file.size(); ++i) {
            // Offsets 18 to 25 are the first eight bytes after the info header's size field. In a
            // 40-byte header those are width and height. In the 12-byte core header they also
            // cover planes and bit count, which are skipped along with them.
            if (i >= 18 && i < 26) continue;
            // Zero, one, both sides of the signed byte boundary, and all ones.
            for (std::uint8_t value : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
                // A fresh copy each time, so exactly one byte differs from the valid file.
                std::vector<std::uint8_t> changed = c.file;
                changed[i] = value;
                try {
                    decodeBmp(changed, "changed.bmp");
                } catch (const FormatError&) {
                }
            }
        }
    }
}

// A fixture under crashers/ and the FormatErrorCode its decode must raise.
struct Crasher {
    const char* file;
    FormatErrorCode code;
};

TEST(Bmp, CrashersFailWithTheirCode)
{
    using C = FormatErrorCode;
    // One hostile file per check the decoder makes; the trailing comments give what the file
    // contains where the name alone does not.
    const Crasher crashers[] = {
        {"bmp-empty.bmp", C::Truncated},
        {"bmp-truncated-file-header.bmp", C::Truncated},
        {"bmp-truncated-info-header.bmp", C::Truncated},
        {"bmp-not-bmp.bmp", C::BadHeader},
        {"bmp-header-size-200.bmp", C::BadHeader},
        {"bmp-huge-dimensions.bmp", C::TooLarge},
        {"bmp-height-int-min.bmp", C::TooLarge},
        {"bmp-large-dimensions-tiny-file.bmp", C::Truncated},  // 10000*10000 with 16 bytes of pixels
        {"bmp-wide-32bit-row.bmp", C::Truncated},              // one row of 800 MB
        {"bmp-zero-width.bmp", C::BadHeader},
        {"bmp-negative-width.bmp", C::BadHeader},
        {"bmp-zero-height.bmp", C::BadHeader},
        {"bmp-offset-beyond-end.bmp", C::Truncated},
        {"bmp-truncated-pixels.bmp", C::Truncated},
        {"bmp-palette-only.bmp", C::Truncated},
        {"bmp-bits-2.bmp", C::Unsupported},
        {"bmp-bits-0-jpeg.bmp", C::Unsupported},
        {"bmp-png-compression.bmp", C::Unsupported},
        {"bmp-unknown-compression.bmp", C::Unsupported},
        {"bmp-os2-huffman.bmp", C::Unsupported},
        {"bmp-planes-3.bmp", C::Unsupported},
        {"bmp-bitfields-24bit.bmp", C::BadHeader},
        {"bmp-bitfields-truncated-masks.bmp", C::Truncated},
        {"bmp-bitfields-broken-mask.bmp", C::BadHeader},
        {"bmp-bitfields-mask-beyond-16bit.bmp", C::BadHeader},
        {"bmp-rle8-topdown.bmp", C::BadHeader},
        {"bmp-rle8-wrong-bits.bmp", C::BadHeader},
        {"bmp-rle8-run-past-row.bmp", C::BadData},
        {"bmp-rle8-absolute-past-row.bmp", C::BadData},
        {"bmp-rle8-delta-past-bitmap.bmp", C::BadData},
        {"bmp-rle8-rows-past-bitmap.bmp", C::BadData},
        {"bmp-rle8-eol-past-bitmap.bmp", C::BadData},
        {"bmp-rle8-truncated-absolute.bmp", C::Truncated},
        {"bmp-rle8-stops-midway.bmp", C::Truncated},
        {"bmp-rle8-empty-stream.bmp", C::Truncated},
        {"bmp-rle4-run-past-row.bmp", C::BadData},
        {"bmp-rle4-absolute-past-row.bmp", C::BadData},
    };
    for (const Crasher& c : crashers) {
        SCOPED_TRACE(c.file);
        const std::string path = testing_support::fixturePath(std::string("crashers/") + c.file);
        try {
            readBmpFile(path);
            // Reading any of these files without an exception is a failure.
            ADD_FAILURE() << "decoded";
        } catch (const FormatError& e) {
            EXPECT_EQ(e.code(), c.code) << e.what();
            // rfind at position 0 tests that the message starts with the path and ": ", so the
            // error names the file it came from.
            EXPECT_EQ(std::string(e.what()).rfind(path + ": ", 0), 0u) << e.what();
        }
    }
}

TEST(Bmp, RoundTripRestoresPixels)
{
    // Widths 1, 2, 3, 4, 5 and 7 give 24-bit rows of 3, 6, 9, 12, 15 and 21 bytes, which covers
    // every padding amount from 0 to 3. Both storage orders are encoded.
    for (RowOrder order : {RowOrder::TopDown, RowOrder::BottomUp})
        for (int width : {1, 2, 3, 4, 5, 7})
            for (int height : {1, 4}) {
                SCOPED_TRACE(std::to_string(width) + "*" + std::to_string(height) +
                             (order == RowOrder::TopDown ? " top-down" : " bottom-up"));
                Bitmap source = testing_support::makePattern(width, height, 3, order);
                std::vector<std::uint8_t> file = encodeBmp24(source.ref());
                // 54 bytes of file and info header with no palette, then padded rows. For example,
                // a width of 3 gives 9 bytes padded to 12.
                EXPECT_EQ(file.size(), 54 + rowBytes(width, PixelFormat::Bgr24) * height);
                // Decoding the written file must give back the source pixels, whichever row order
                // the source was stored in.
                EXPECT_TRUE(decodeBmp(file, "round.bmp") == source);
            }
}

TEST(Bmp, FourByteSourcesDropTheFourthByte)
{
    Bitmap source = testing_support::makePattern(5, 3);
    // The same pixels with a fourth byte per pixel.
    Bitmap wide = source.converted(PixelFormat::Bgra32);
    for (int y = 0; y < wide.height(); ++y)
        for (int x = 0; x < wide.width(); ++x) wide.ref().pixel(x, y)[3] = 0xAB;
    EXPECT_EQ(encodeBmp24(wide.ref()), encodeBmp24(source.ref()));
}

TEST(Bmp, WritesTheClassicHeaderAndBottomUpPaddedRows)
{
    // Three pixels of 3 bytes each, so each row is the 9 bytes copied below.
    Bitmap bitmap(3, 2);
    const std::uint8_t top[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const std::uint8_t bottom[9] = {11, 12, 13, 14, 15, 16, 17, 18, 19};
    // Row 0 is the top row, which the file must write last.
    std::copy(top, top + 9, bitmap.row(0));
    std::copy(bottom, bottom + 9, bitmap.row(1));

    // The values 1 to 19 mark each byte's source position, so a swapped row or a wrong channel
    // order shows up in the comparison.
    const std::vector<std::uint8_t> expected = {
        'B', 'M', 78, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,     // file size 54 + 2 * 12, pixels at 54
        40, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0,   // 3*2, positive height, 1 plane, 24 bits
        0, 0, 0, 0, 24, 0, 0, 0,                            // BI_RGB, biSizeImage 24
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,     // no resolution, no palette
        11, 12, 13, 14, 15, 16, 17, 18, 19, 0, 0, 0,        // bottom row first, padded to 12
        1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0,
    };
    EXPECT_EQ(encodeBmp24(bitmap.ref()), expected);
    // An empty BitmapRef has nothing to encode and must throw Error rather than write a header for
    // a 0 by 0 picture.
    EXPECT_THROW(encodeBmp24(BitmapRef{}), Error);
}

TEST(Bmp, FilesRoundTripUnderUnicodeNames)
{
    testing_support::TempDir dir;
    // A non-ASCII UTF-8 name, so the path must survive conversion to the platform's file name on
    // both write and read.
    const std::string path = dir.file("证件照.bmp");
    Bitmap source = testing_support::makePattern(7, 5);
    writeBmpFile(path, source.ref());
    EXPECT_TRUE(readBmpFile(path) == source);
}

}  // namespace
