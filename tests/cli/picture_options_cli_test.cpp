// `vellumo resize --auto-orient / --fit / --dpi / --fast` as a user types them.
#include <gtest/gtest.h>

#include "core/file_io.h"
#include "core/image/bmp.h"
#include "core/image/jpeg.h"
#include "cli_support.h"
#include "test_support.h"

namespace {

using cli_testing::CliRun;
using cli_testing::vellumo;
using testing_support::fixturePath;
using testing_support::makePattern;
using testing_support::TempDir;

// Wraps a path in single quotes so the shell passes a path containing spaces as one argument.
std::string quoted(const std::string& path) { return "'" + path + "'"; }

}  // namespace

// Each row runs the tool on one source into a fresh output folder, then decodes the written JPEG
// and checks its size, its JFIF density fields and part of what was printed.
TEST(PictureOptionsCli, EachOptionDoesWhatTheHelpSays)
{
    TempDir in;
    core::writeJpegFile(in.file("wide.jpg"), makePattern(300, 200, 5).ref());
    struct Row {
        std::string args;         // after the source and -o
        std::string source;
        std::string output;       // file name in the output folder
        int width, height;
        int jfifUnit, xDensity;   // JPEG outputs: the JFIF density fields
        std::string message;      // part of what is printed
    };
    const std::string wide = quoted(in.file("wide.jpg")), sideways = quoted(fixturePath("orientation/orient-6.jpg"));
    // Preset 1 gives 94x132 whether cropped, padded or fast, with unit 0 and density 1. An
    // explicit --dpi 300 writes unit 1 and 300. --dpi auto takes 96 from the 2寸 preset, but with a
    // plain size it prints a notice and writes no density.
    const Row rows[] = {
        {"-s 1 --fit crop", wide, "WIDE.jpg", 94, 132, 0, 1, "Converted 1 of 1"},
        {"-s 1 --fit pad", wide, "WIDE.jpg", 94, 132, 0, 1, ""},
        {"-s 1 --fast", wide, "WIDE.jpg", 94, 132, 0, 1, ""},
        {"-s 640x480 --dpi 300", wide, "WIDE.jpg", 640, 480, 1, 300, ""},
        {"-s 2寸 --dpi auto", wide, "WIDE.jpg", 132, 200, 1, 96, ""},
        {"-s 640x480 --dpi auto", wide, "WIDE.jpg", 640, 480, 0, 1, "640*480 is not a preset's size"},
        {"-s 48x32 --auto-orient", sideways, "ORIENT-6.jpg", 48, 32, 0, 1, ""},
    };
    for (const Row& row : rows) {
        TempDir out;
        CliRun run = vellumo("resize -q " + row.source + " -o " + quoted(out.path().string()) + " " + row.args);
        EXPECT_EQ(run.status, 0) << row.args << "\n" << run.output;
        // An empty message always passes, because find("") returns 0.
        EXPECT_NE(run.output.find(row.message), std::string::npos) << row.args << "\n" << run.output;
        std::vector<std::uint8_t> bytes = core::readFile(out.file(row.output));
        core::Bitmap got = core::decodeJpeg(bytes, row.output);
        EXPECT_EQ(got.width(), row.width) << row.args;
        EXPECT_EQ(got.height(), row.height) << row.args;
        // The offsets assume the JFIF APP0 segment follows SOI directly: SOI 2 bytes, marker 2,
        // length 2, "JFIF\0" 5 and version 2 put the unit at 13 and the big-endian X density at 14
        // and 15, so 300 reads as 0x01, 0x2C.
        EXPECT_EQ(bytes[13], row.jfifUnit) << row.args;
        EXPECT_EQ(bytes[14] << 8 | bytes[15], row.xDensity) << row.args;
        if (row.args.find("--auto-orient") != std::string::npos) {
            // Bytes 2 and 1 of the pixel are checked as red and green.
            const std::uint8_t* topLeft = got.ref().pixel(8, 8);  // red once upright
            EXPECT_GT(topLeft[2], 200) << row.args;
            EXPECT_LT(topLeft[1], 60) << row.args;
        }
    }
}

// Writing with an explicit --fit stretch must match the default byte for byte. Bad option values
// must exit with status 2 and name the option.
TEST(PictureOptionsCli, DefaultsWriteTheProgramsBytesAndMisuseIsAUsageError)
{
    TempDir in, plain, spelled;
    core::writeJpegFile(in.file("a.jpg"), makePattern(120, 90, 3).ref());
    core::writeBmpFile(in.file("b.bmp"), makePattern(120, 90, 4).ref());
    std::string sources = quoted(in.path().string());
    ASSERT_EQ(vellumo("resize -q " + sources + " -o " + quoted(plain.path().string()) + " -s 1").status, 0);
    ASSERT_EQ(vellumo("resize -q " + sources + " -o " + quoted(spelled.path().string()) + " -s 1 --fit stretch").status, 0);
    for (const char* name : {"A.jpg", "B.bmp"})
        EXPECT_TRUE(core::readFile(plain.file(name)) == core::readFile(spelled.file(name))) << name;

    // These cover a density of zero, one just past 65535, a fractional value, a word, and an
    // unknown fit mode.
    const std::pair<std::string, std::string> misuse[] = {
        {"--fit squash", "--fit"}, {"--dpi 0", "--dpi"}, {"--dpi 65536", "--dpi"},
        {"--dpi 72.5", "--dpi"},   {"--dpi abc", "--dpi"},
    };
    for (const auto& [args, message] : misuse) {
        CliRun run = vellumo("resize -q " + sources + " -o " + quoted(plain.path().string()) + " -s 1 " + args);
        EXPECT_EQ(run.status, 2) << args << "\n" << run.output;
        EXPECT_NE(run.output.find(message), std::string::npos) << args << "\n" << run.output;
    }
}
