// The console tool's picture choices through convertPicture: fit modes, print density, EXIF
// orientation and shrink on load, each against the whole-picture resampler as reference.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/batch/convert.h"
#include "core/batch/print_size.h"
#include "core/batch/shrink_on_load.h"
#include "core/file_io.h"
#include "core/image/bmp.h"
#include "core/image/jpeg.h"
#include "core/image/resample.h"
#include "../test_support.h"

using namespace core;
using testing_support::fixturePath;
using testing_support::makePattern;
using testing_support::TempDir;

namespace {

// What a framed conversion must give: the used region cut out, resampled on its own to the
// placement's size, laid on white.
Bitmap framedReference(const Bitmap& picture, FitMode mode, int width, int height)
{
    // frameFor gives the part of the source that is used and the rectangle it takes in the target,
    // both in pixels.
    Framing f = frameFor(mode, picture.width(), picture.height(), width, height);
    BitmapRef region = picture.ref();
    // The view is moved to the region's top-left pixel and cut to its size, so the resampler sees
    // only that region and not the whole picture.
    region.row0 = region.pixel(f.source.left, f.source.top);
    region.width = f.source.width();
    region.height = f.source.height();
    Bitmap inner = ResampleBitmap(region, f.placement.width(), f.placement.height(), 1);
    Bitmap target(width, height);
    // Every target row starts all white, three bytes a pixel, so whatever the placement leaves
    // uncovered stays white.
    for (int y = 0; y < height; ++y) std::memset(target.row(y), 255, static_cast<std::size_t>(width) * 3);
    // Each resampled row is copied into the target at the placement's offset.
    for (int y = 0; y < inner.height(); ++y)
        std::memcpy(target.ref().pixel(f.placement.left, f.placement.top + y), inner.row(y),
                    static_cast<std::size_t>(inner.width()) * 3);
    return target;
}

// Bmp is the default output type; the tests change only the fields they vary.
ConvertRequest requestFor(const std::string& source, const std::string& output, int width, int height)
{
    ConvertRequest request;
    request.sourcePath = source;
    request.outputPath = output;
    request.width = width;
    request.height = height;
    // The other request fields keep their defaults unless a test sets them.
    request.type = PictureType::Bmp;
    return request;
}

}  // namespace

TEST(ConvertOptions, FitModesResampleOnlyTheRegionTheyUse)
{
    TempDir dir;
    Bitmap pattern = makePattern(300, 200, 4);
    writeJpegFile(dir.file("p.jpg"), pattern.ref());
    writeBmpFile(dir.file("p.bmp"), pattern.ref());
    // JPEG is lossy, so the reference for p.jpg starts from its decoded pixels, not from the
    // pattern it was written from.
    const Bitmap decoded = readJpegFile(dir.file("p.jpg"));
    // The sizes cover both aspect ratios, a one-pixel row and column, a very small target and an
    // upscale past the source's width.
    const std::pair<int, int> sizes[] = {{94, 132}, {132, 94}, {60, 40}, {1, 50}, {50, 1}, {7, 3}, {450, 200}};
    for (const char* name : {"p.jpg", "p.bmp"})
        for (FitMode mode : {FitMode::Crop, FitMode::Pad, FitMode::Stretch})
            for (auto [width, height] : sizes)
                for (PictureType type : {PictureType::Bmp, PictureType::Jpeg})
                    for (int threads : {1, 2}) {
                        SCOPED_TRACE(testing::Message() << name << " mode " << static_cast<int>(mode) << " -> " << width
                                                        << "x" << height << " threads " << threads);
                        const Bitmap& source = std::string(name) == "p.jpg" ? decoded : pattern;
                        Bitmap expected = framedReference(source, mode, width, height);
                        // The output is always named OUT.BMP; request.type decides the format
                        // actually written.
                        ConvertRequest request = requestFor(dir.file(name), dir.file("OUT.BMP"), width, height);
                        request.fit = mode;
                        request.type = type;
                        request.threads = threads;
                        std::vector<std::uint8_t> got = readFile(convertPicture(request));
                        // The conversion must match the reference, encoded in the same format,
                        // byte for byte, with one thread or two.
                        EXPECT_TRUE(got == (type == PictureType::Bmp ? encodeBmp24(expected.ref()) : encodeJpeg(expected.ref())));
                    }
}

TEST(ConvertOptions, DensityGoesIntoTheHeaderAndNothingElseChanges)
{
    TempDir dir;
    writeJpegFile(dir.file("p.jpg"), makePattern(200, 150, 2).ref());
    auto u16be = [](const std::vector<std::uint8_t>& b, std::size_t at) { return b[at] << 8 | b[at + 1]; };
    auto u32le = [](const std::vector<std::uint8_t>& b, std::size_t at) {
        return static_cast<std::uint32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | b[at + 3] << 24);
    };
    struct Row {
        PrintDensity density;
        // Unit 0 is the JFIF aspect-ratio-only case; unit 1 is dots per inch.
        int jfifUnit, xDpi, yDpi;       // JFIF: unit 0 with 1:1 is the library's default
        std::uint32_t xPpm, yPpm;       // BMP: 0 is "unspecified"
    };
    const Row rows[] = {
        {{}, 0, 1, 1, 0, 0},
        {densityFromDpi(300), 1, 300, 300, 11811, 11811},
        {*presetDensity(94, 132), 1, 96, 96, 3760, 3771},      // 1寸: 2.5 x 3.5 cm
        {*presetDensity(1153, 767), 1, 96, 96, 3780, 3778},    // 12寸: 30.5 x 20.3 cm
    };
    // The first row's output, written with no density set, serves as the baseline for all the
    // rows.
    std::vector<std::uint8_t> plainJpeg, plainBmp;
    for (const Row& row : rows) {
        ConvertRequest request = requestFor(dir.file("p.jpg"), dir.file("OUT.JPG"), 94, 132);
        request.density = row.density;
        request.type = PictureType::Jpeg;
        std::vector<std::uint8_t> jpeg = readFile(convertPicture(request));
        request.type = PictureType::Bmp;
        std::vector<std::uint8_t> bmp = readFile(convertPicture(request));
        // The JFIF segment follows the start marker: FFD8 FFE0 length "JFIF\0" version, unit at 13.
        ASSERT_EQ(std::string(jpeg.begin() + 6, jpeg.begin() + 11), std::string("JFIF\0", 5));
        EXPECT_EQ(jpeg[13], row.jfifUnit);
        EXPECT_EQ(u16be(jpeg, 14), row.xDpi);
        EXPECT_EQ(u16be(jpeg, 16), row.yDpi);
        EXPECT_EQ(u32le(bmp, 38), row.xPpm);  // biXPelsPerMeter: 14-byte file header + 24
        EXPECT_EQ(u32le(bmp, 42), row.yPpm);
        if (plainJpeg.empty()) {
            plainJpeg = jpeg;
            plainBmp = bmp;
        }
        // The density bytes are copied back from the baseline, so any difference left must lie
        // elsewhere in the file.
        for (std::size_t at : {13, 14, 15, 16, 17}) jpeg[at] = plainJpeg[at];
        for (std::size_t at = 38; at < 46; ++at) bmp[at] = plainBmp[at];
        EXPECT_TRUE(jpeg == plainJpeg && bmp == plainBmp) << "only the density fields differ";
    }
    // 640 x 480 is no preset size, so no density is chosen for it.
    EXPECT_FALSE(presetDensity(640, 480));
}

TEST(ConvertOptions, AutoOrientTurnsEveryStoredWayUpright)
{
    TempDir dir;
    // upright.png of the fixtures: 16-pixel blocks, red green blue over yellow cyan white (BGR).
    const std::uint8_t blocks[2][3][3] = {{{0, 0, 255}, {0, 255, 0}, {255, 0, 0}}, {{0, 255, 255}, {255, 255, 0}, {255, 255, 255}}};
    // EXIF orientations 1 to 8, each decoded both normally and in fast mode.
    for (int n = 1; n <= 8; ++n)
        for (bool fast : {false, true}) {
            SCOPED_TRACE(testing::Message() << "orientation " << n << (fast ? " fast" : ""));
            // The output is 48 x 32, so each block of the upright picture is 16 pixels on a side.
            ConvertRequest request = requestFor(fixturePath("orientation/orient-" + std::to_string(n) + ".jpg"),
                                                dir.file("OUT.BMP"), 48, 32);
            request.autoOrient = true;
            request.fast = fast;
            std::vector<std::string> warnings;
            request.warnings = &warnings;
            Bitmap got = readBmpFile(convertPicture(request));
            EXPECT_TRUE(warnings.empty());
            // Each block is sampled at its centre, 8 pixels in from its edges, with a tolerance of
            // 48 for JPEG loss and for resampling.
            for (int by = 0; by < 2; ++by)
                for (int bx = 0; bx < 3; ++bx)
                    for (int c = 0; c < 3; ++c)
                        EXPECT_NEAR(got.ref().pixel(bx * 16 + 8, by * 16 + 8)[c], blocks[by][bx][c], 48)
                            << "block " << bx << "," << by;
        }
    // Without the option the stored pixels are taken as they are; a damaged block is a warning.
    ConvertRequest plain = requestFor(fixturePath("orientation/orient-6.jpg"), dir.file("OUT.BMP"), 32, 48);
    Bitmap stored = readJpegFile(plain.sourcePath);
    // Without autoOrient, the result equals a plain resample of the stored pixels.
    EXPECT_TRUE(readFile(convertPicture(plain)) == encodeBmp24(ResampleBitmap(stored, 32, 48).ref()));
    // Neither file gets turned: the result matches the plain conversion, and one warning names the
    // file. 9 lies outside the eight orientations above.
    for (const char* name : {"damaged.jpg", "orient-9.jpg"}) {
        ConvertRequest request = requestFor(fixturePath(std::string("orientation/") + name), dir.file("OUT.BMP"), 32, 48);
        request.autoOrient = true;
        std::vector<std::string> warnings;
        request.warnings = &warnings;
        EXPECT_TRUE(readFile(convertPicture(request)) == readFile(convertPicture(plain))) << name;
        ASSERT_EQ(warnings.size(), 1u) << name;
        EXPECT_NE(warnings[0].find(name), std::string::npos) << warnings[0];
    }
}

TEST(ConvertOptions, FastDecodesAtTheChosenScaleAndIsExactWithoutShrink)
{
    TempDir dir;
    writeJpegFile(dir.file("p.jpg"), makePattern(640, 480, 7).ref());
    struct Row {
        FitMode mode;
        int width, height, denominator;
    };
    // Each row gives the denominator shrinkDenominator must pick for a 640 x 480 source. The last
    // two rows expect no shrink.
    const Row rows[] = {
        {FitMode::Stretch, 100, 75, 4}, {FitMode::Stretch, 60, 40, 8},  {FitMode::Crop, 94, 132, 2},
        {FitMode::Pad, 132, 94, 4},     {FitMode::Stretch, 300, 200, 1}, {FitMode::Stretch, 1000, 20, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(row.mode) << " " << row.width << "x" << row.height);
        ASSERT_EQ(shrinkDenominator(row.mode, false, 640, 480, row.width, row.height), row.denominator);
        // The decoder is handed the row's denominator, so the reference starts from the same
        // shrunken decode that fast mode uses.
        JpegDecoder scaled(dir.file("p.jpg"), [&](int, int) { return row.denominator; });
        Bitmap expected = framedReference(decodeAll(scaled), row.mode, row.width, row.height);
        for (int threads : {1, 2}) {
            ConvertRequest request = requestFor(dir.file("p.jpg"), dir.file("OUT.BMP"), row.width, row.height);
            request.fit = row.mode;
            request.threads = threads;
            request.fast = true;
            std::vector<std::uint8_t> fast = readFile(convertPicture(request));
            EXPECT_TRUE(fast == encodeBmp24(expected.ref()));
            request.fast = false;
            // When no shrink applies, fast mode must give exactly the bytes of a normal
            // conversion.
            if (row.denominator == 1) {
                EXPECT_TRUE(fast == readFile(convertPicture(request))) << "no shrink: the exact bytes";
            }
        }
    }
}
