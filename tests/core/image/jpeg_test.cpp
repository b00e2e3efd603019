// JPEG decoding against libjpeg's own tools, the encoder's file layout, and hostile files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/file_io.h"
#include "core/image/bmp.h"
#include "core/image/jpeg.h"
#include "../test_support.h"

using namespace core;
using testing_support::fixturePath;

namespace {

// Gentle waves in every channel: what a photograph looks like to the quantiser.
Bitmap makeSmooth(int width, int height, RowOrder order = RowOrder::TopDown)
{
    Bitmap bitmap(width, height, PixelFormat::Bgr24, order);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = bitmap.ref().pixel(x, y);
            p[0] = static_cast<std::uint8_t>(128 + 100 * std::sin(x * 0.11 + y * 0.05));
            p[1] = static_cast<std::uint8_t>(128 + 90 * std::cos(y * 0.09 - x * 0.03));
            p[2] = static_cast<std::uint8_t>(40 + (x + y) * 170 / (width + height));
        }
    return bitmap;
}

double psnr(const Bitmap& a, const Bitmap& b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width() * 3; ++x) {
            double d = double(a.row(y)[x]) - double(b.row(y)[x]);
            sum += d * d;
        }
    double mse = sum / (double(a.width()) * a.height() * 3);
    return mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse);
}

// The marker segments of a JPEG file up to and including the start of scan.
struct Segment {
    int marker;
    std::vector<std::uint8_t> body;
};

std::vector<Segment> headerSegments(const std::vector<std::uint8_t>& file)
{
    std::vector<Segment> segments;
    std::size_t i = 2;
    while (i + 4 <= file.size()) {
        EXPECT_EQ(file[i], 0xFF);
        int marker = file[i + 1];
        std::size_t length = std::size_t(file[i + 2]) << 8 | file[i + 3];
        if (length < 2 || i + 2 + length > file.size()) {
            ADD_FAILURE() << "segment runs past the file";
            break;
        }
        segments.push_back({marker, std::vector<std::uint8_t>(file.begin() + i + 4, file.begin() + i + 2 + length)});
        if (marker == 0xDA) break;
        i += 2 + length;
    }
    return segments;
}

// libjpeg's base tables (natural order) and the order in which a DQT segment lists them.
constexpr int kLuminance[64] = {
    16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
    14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
    18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99,
};
constexpr int kChrominance[64] = {
    17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
    24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
};
constexpr int kZigzag[64] = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
    12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
    35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
    58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63,
};

// A base table at quality 90 (scale 20%) as a DQT segment lists it.
std::vector<int> quality90(const int (&base)[64])
{
    std::vector<int> table;
    for (int k = 0; k < 64; ++k) table.push_back(std::clamp((base[kZigzag[k]] * 20 + 50) / 100, 1, 255));
    return table;
}

TEST(Jpeg, RoundTripKeepsSizeAndStaysClose)
{
    for (auto [width, height] : {std::pair{1, 1}, {17, 9}, {64, 48}, {97, 3}, {3, 70}}) {
        SCOPED_TRACE(std::to_string(width) + "*" + std::to_string(height));
        Bitmap source = makeSmooth(width, height);
        std::vector<std::uint8_t> file = encodeJpeg(source.ref());
        Bitmap decoded = decodeJpeg(file, "round.jpg");
        ASSERT_EQ(decoded.width(), width);
        ASSERT_EQ(decoded.height(), height);
        EXPECT_GT(psnr(decoded, source), 35.0);

        // Storage order and a fourth byte change nothing in the file.
        EXPECT_EQ(encodeJpeg(makeSmooth(width, height, RowOrder::BottomUp).ref()), file);
        Bitmap wide = source.converted(PixelFormat::Bgra32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) wide.ref().pixel(x, y)[3] = 0x5A;
        EXPECT_EQ(encodeJpeg(wide.ref()), file);
    }
}

TEST(Jpeg, WritesBaselineJfifWithTheQuality90Tables)
{
    std::vector<std::uint8_t> file = encodeJpeg(testing_support::makePattern(40, 30).ref());
    ASSERT_GE(file.size(), 4u);
    EXPECT_EQ(file[0], 0xFF);
    EXPECT_EQ(file[1], 0xD8);
    EXPECT_EQ(file[file.size() - 2], 0xFF);
    EXPECT_EQ(file[file.size() - 1], 0xD9);

    std::vector<Segment> segments = headerSegments(file);
    ASSERT_FALSE(segments.empty());
    ASSERT_EQ(segments[0].marker, 0xE0);
    ASSERT_GE(segments[0].body.size(), 5u);
    EXPECT_EQ(std::string(segments[0].body.begin(), segments[0].body.begin() + 5), std::string("JFIF\0", 5));

    std::map<int, std::vector<int>> tables;  // DQT id -> entries as listed
    std::optional<Segment> frame;
    for (const Segment& s : segments) {
        bool isFrame = s.marker >= 0xC0 && s.marker <= 0xCF && s.marker != 0xC4 && s.marker != 0xC8 && s.marker != 0xCC;
        if (isFrame) {
            EXPECT_EQ(s.marker, 0xC0) << "only baseline frames";
            frame = s;
        }
        if (s.marker == 0xDB) {
            for (std::size_t i = 0; i + 65 <= s.body.size(); i += 65) {
                EXPECT_EQ(s.body[i] >> 4, 0) << "8-bit table entries";
                tables[s.body[i] & 15] = std::vector<int>(s.body.begin() + i + 1, s.body.begin() + i + 65);
            }
        }
    }
    ASSERT_TRUE(frame.has_value());
    const std::vector<std::uint8_t>& f = frame->body;
    ASSERT_EQ(f.size(), 6u + 3 * 3);
    EXPECT_EQ(f[0], 8);                  // precision
    EXPECT_EQ(f[1] << 8 | f[2], 30);     // height
    EXPECT_EQ(f[3] << 8 | f[4], 40);     // width
    ASSERT_EQ(f[5], 3);                  // YCbCr
    const std::vector<int> luminance = quality90(kLuminance), chrominance = quality90(kChrominance);
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE("component " + std::to_string(c));
        EXPECT_EQ(f[6 + 3 * c], c + 1);  // JFIF component ids 1, 2, 3
        int table = f[6 + 3 * c + 2];
        ASSERT_TRUE(tables.count(table));
        EXPECT_EQ(tables[table], c == 0 ? luminance : chrominance);
    }
    EXPECT_EQ(segments.back().marker, 0xDA);
    EXPECT_EQ(segments.back().body.at(0), 3);
}

// The expected pictures were written by `djpeg -dct int -bmp` from the same files: the accurate
// integer transform, block smoothing (the DC-only progressive file needs it) and fancy
// upsampling of 4:2:0 chroma must all be the library's.
TEST(Jpeg, DecodesExactlyLikeDjpeg)
{
    const char* const names[] = {
        "color-420-17x9", "color-444-32x24", "progressive-32x24", "progressive-dc-only-32x24", "gray-20x12", "arith-17x9",
    };
    for (const char* name : names) {
        SCOPED_TRACE(name);
        Bitmap decoded = readJpegFile(fixturePath(std::string("jpeg/") + name + ".jpg"));
        Bitmap expected = readBmpFile(fixturePath(std::string("jpeg/") + name + ".djpeg.bmp"));
        ASSERT_EQ(decoded.width(), expected.width());
        ASSERT_EQ(decoded.height(), expected.height());
        EXPECT_TRUE(decoded == expected);
    }
}

TEST(Jpeg, GrayscaleGivesGrayPixels)
{
    Bitmap gray = readJpegFile(fixturePath("jpeg/gray-20x12.jpg"));
    ASSERT_EQ(gray.width(), 20);
    ASSERT_EQ(gray.height(), 12);
    int levels = 0, last = -1;
    for (int y = 0; y < gray.height(); ++y)
        for (int x = 0; x < gray.width(); ++x) {
            const std::uint8_t* p = gray.ref().pixel(x, y);
            ASSERT_EQ(p[0], p[1]);
            ASSERT_EQ(p[1], p[2]);
            levels += p[0] != last;
            last = p[0];
        }
    EXPECT_GT(levels, 20);  // a real picture, not one flat grey
}

// Two flat patches, one 8x16 block column each, saved as Adobe CMYK (inverted, YCCK-coded).
TEST(Jpeg, AdobeCmykComesOutInItsColours)
{
    Bitmap bitmap = readJpegFile(fixturePath("jpeg/cmyk-16x16.jpg"));
    ASSERT_EQ(bitmap.width(), 16);
    ASSERT_EQ(bitmap.height(), 16);
    struct Patch {
        int x;
        int r, g, b;
    };
    for (const Patch& patch : {Patch{2, 200, 40, 60}, Patch{12, 30, 120, 220}})
        for (int y = 0; y < 16; y += 5) {
            SCOPED_TRACE("x " + std::to_string(patch.x) + " y " + std::to_string(y));
            const std::uint8_t* p = bitmap.ref().pixel(patch.x, y);
            EXPECT_NEAR(p[2], patch.r, 3);
            EXPECT_NEAR(p[1], patch.g, 3);
            EXPECT_NEAR(p[0], patch.b, 3);
        }
}

TEST(Jpeg, StreamingDecoderMatchesTheWholeDecode)
{
    for (const char* name : {"color-420-17x9", "progressive-32x24", "cmyk-16x16"}) {
        SCOPED_TRACE(name);
        std::vector<std::uint8_t> data = readFile(fixturePath(std::string("jpeg/") + name + ".jpg"));
        Bitmap whole = decodeJpeg(data, name);
        for (int step : {1, 3, 1000}) {
            JpegDecoder decoder(data, name);
            Bitmap rows(decoder.width(), decoder.height(), PixelFormat::Bgr24, RowOrder::BottomUp);
            while (decoder.nextRow() < decoder.height()) {
                int before = decoder.nextRow();
                int got = decoder.readRows(rows.ref(), step);
                ASSERT_GT(got, 0);
                ASSERT_LE(got, step);
                ASSERT_EQ(decoder.nextRow(), before + got);
            }
            EXPECT_EQ(decoder.readRows(rows.ref(), step), 0);
            EXPECT_TRUE(rows.converted(PixelFormat::Bgr24) == whole);
        }
        JpegDecoder decoder(data, name);
        Bitmap tooSmall(decoder.width() - 1, decoder.height());
        EXPECT_THROW(decoder.readRows(tooSmall.ref(), 1), Error);
    }
}

struct Crasher {
    const char* file;
    FormatErrorCode code;
};

TEST(Jpeg, CrashersFailWithTheirCode)
{
    using C = FormatErrorCode;
    const Crasher crashers[] = {
        {"jpeg-empty.jpg", C::BadHeader},
        {"jpeg-text.jpg", C::BadHeader},
        {"jpeg-truncated-in-header.jpg", C::Truncated},     // ends after the first DQT
        {"jpeg-truncated-after-header.jpg", C::Truncated},  // ends right after the SOS header
        {"jpeg-truncated-mid-scan.jpg", C::Truncated},      // half the entropy-coded data
        {"jpeg-huge-dimensions.jpg", C::TooLarge},          // SOF says 65000*65000
        {"jpeg-bad-huffman-table.jpg", C::BadData},         // three 1-bit codes
        {"jpeg-zero-width.jpg", C::BadData},
        // Coded data that stops at a proper end marker before the last row is missing data too.
        {"jpeg-half-with-end-marker.jpg", C::Truncated},
        {"jpeg-taller-than-its-data.jpg", C::Truncated},    // SOF says 96 rows, the data holds 48
        {"jpeg-arithmetic-cut.jpg", C::Truncated},          // arithmetic coding warns of nothing
        {"jpeg-164-scans.jpg", C::TooLarge},                // over kMaxJpegScans
    };
    for (const Crasher& c : crashers) {
        SCOPED_TRACE(c.file);
        const std::string path = fixturePath(std::string("crashers/") + c.file);
        try {
            readJpegFile(path);
            ADD_FAILURE() << "decoded";
        } catch (const FormatError& e) {
            EXPECT_EQ(e.code(), c.code) << e.what();
            EXPECT_EQ(std::string(e.what()).rfind(path + ": ", 0), 0u) << e.what();
        }
    }
}

// A file cut anywhere is refused as truncated, never decoded with invented grey rows; only the
// closing EOI marker of a single-scan file may be missing, since every pixel is there without it.
// (Progressive files are read whole before the first row, where a missing end cannot be told
// from missing scans.) Each byte replaced by a few values decodes or fails with FormatError.
// Run under a sanitizer this also proves libjpeg's jumps leave nothing behind.
TEST(Jpeg, CutAndDamagedFilesFailCleanly)
{
    // `endOptional`: a single-scan Huffman-coded file, whose EOI marker alone may be missing.
    // Arithmetic-coded data gives no sign of running short, so there every byte counts.
    for (auto [name, endOptional] : {std::pair{"color-420-17x9", true}, {"progressive-32x24", false},
                                     {"cmyk-16x16", true}, {"arith-17x9", false}}) {
        SCOPED_TRACE(name);
        const std::vector<std::uint8_t> file = readFile(fixturePath(std::string("jpeg/") + name + ".jpg"));
        const Bitmap whole = decodeJpeg(file, name);
        for (std::size_t n = 0; n < file.size(); ++n) {
            SCOPED_TRACE("first " + std::to_string(n) + " bytes");
            std::vector<std::uint8_t> prefix(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n));
            bool complete = endOptional && n + 2 >= file.size();
            try {
                Bitmap decoded = decodeJpeg(prefix, "cut.jpg");
                EXPECT_TRUE(complete) << "decoded";
                EXPECT_TRUE(decoded == whole);
            } catch (const FormatError& e) {
                EXPECT_FALSE(complete) << e.what();
                EXPECT_EQ(e.code(), n < 4 ? FormatErrorCode::BadHeader : FormatErrorCode::Truncated) << e.what();
            }
        }
        for (std::size_t i = 0; i < file.size(); ++i)
            for (std::uint8_t value : {0x00, 0x01, 0x80, 0xFF}) {
                std::vector<std::uint8_t> changed = file;
                changed[i] = value;
                try {
                    decodeJpeg(changed, "changed.jpg");
                } catch (const FormatError&) {
                }
            }
    }
}

// Damage libjpeg decodes past gives the whole picture and a warning naming the file and the
// damage; an intact file gives none.
TEST(Jpeg, RecoveredDamageIsReportedAsAWarning)
{
    struct Row {
        const char* file;
        const char* warning;  // "" for none
    };
    const Row rows[] = {
        {"crashers/jpeg-extraneous-bytes.jpg", "Corrupt JPEG data: 2 extraneous bytes before marker 0xdb"},
        {"jpeg/color-420-17x9.jpg", ""},
        {"jpeg/progressive-32x24.jpg", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        const std::string path = fixturePath(row.file);
        std::string warning = "not set";
        Bitmap picture = readJpegFile(path, &warning);
        EXPECT_FALSE(picture.empty());
        EXPECT_EQ(warning, *row.warning ? path + ": " + row.warning : "");
    }
}

TEST(Jpeg, EncoderRefusesAndAbandonsCleanly)
{
    // An encoder given up on after its output outgrew the first buffer (a conversion whose
    // source turns out damaged) must release exactly what it holds.
    std::mt19937 random(7);
    std::vector<std::uint8_t> noise(256 * 3);
    {
        JpegEncoder encoder(256, 256);
        for (int y = 0; y < 128; ++y) {
            for (auto& b : noise) b = static_cast<std::uint8_t>(random());
            encoder.writeRow(noise.data());
        }
    }
    JpegEncoder shortOfRows(8, 8);
    shortOfRows.writeRow(noise.data());
    EXPECT_THROW(shortOfRows.finish(), Error);

    EXPECT_THROW(JpegEncoder(70000, 1), Error);  // beyond the format's 65500 pixels a side
    EXPECT_THROW(encodeJpeg(BitmapRef{}), Error);
}

TEST(Jpeg, FilesRoundTripUnderUnicodeNames)
{
    testing_support::TempDir dir;
    const std::string path = dir.file("证件照.jpg");
    Bitmap source = makeSmooth(33, 21);
    writeJpegFile(path, source.ref());
    EXPECT_EQ(readFile(path), encodeJpeg(source.ref()));
    EXPECT_TRUE(readJpegFile(path) == decodeJpeg(encodeJpeg(source.ref()), "same"));
    EXPECT_THROW(readJpegFile(dir.file("missing.jpg")), FileError);
}

}  // namespace
