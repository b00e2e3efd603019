// convertPicture against the plain load, resample and save, byte for byte, and its failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/batch/convert.h"
#include "core/batch/memory_budget.h"
#include "core/batch/picture_files.h"
#include "core/error.h"
#include "core/file_io.h"
#include "core/image/bmp.h"
#include "core/image/jpeg.h"
#include "core/image/resample.h"
#include "../test_support.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace core;
using testing_support::fixturePath;
using testing_support::makePattern;
using testing_support::TempDir;

namespace {

std::set<std::string> entriesOf(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(toUtf8(entry.path().filename()));
    return names;
}

void writeBytes(const std::string& path, const std::string& text)
{
    writeFileReplacing(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::vector<std::uint8_t> bytesOf(const std::string& text) { return std::vector<std::uint8_t>(text.begin(), text.end()); }

// The same conversion the slow, obvious way: what the main window's run does step by step.
std::vector<std::uint8_t> plainConversion(const std::string& source, const std::string& output, int width, int height,
                                          PictureType type)
{
    Bitmap holder;
    EXPECT_NE(LoadPicture(source, holder, -1, -1), "");
    Bitmap result = ResampleBitmap(holder, width, height);
    std::string written = SavePicture(output, type, result.ref());
    return readFile(written);
}

// The streaming path must give exactly the plain path's bytes, whatever the source, the output
// format, the size and the number of threads.
TEST(ConvertPicture, EqualsLoadResampleSaveByteForByte)
{
    TempDir dir;
    Bitmap large = makePattern(640, 480, 5);
    Bitmap small = makePattern(40, 30, 6);
    writeJpegFile(dir.file("large.jpg"), large.ref());
    writeBmpFile(dir.file("large.bmp"), large.ref());
    writeJpegFile(dir.file("small.jpg"), small.ref());
    writeBmpFile(dir.file("small.bmp"), small.ref());
    std::filesystem::create_directories(dir.path() / "plain");
    std::filesystem::create_directories(dir.path() / "stream");

    struct Source {
        std::string path;
        std::vector<std::pair<int, int>> sizes;
    };
    const std::vector<std::pair<int, int>> fromLarge = {{5, 7}, {94, 132}, {1, 1}, {1, 480}, {640, 480}, {800, 601}};
    const std::vector<std::pair<int, int>> fromSmall = {{97, 61}, {40, 30}, {1, 9}, {3, 2}};
    const std::vector<std::pair<int, int>> fromFixture = {{50, 37}, {6, 4}, {1, 1}};
    const Source sources[] = {
        {dir.file("large.jpg"), fromLarge},
        {dir.file("large.bmp"), fromLarge},
        {dir.file("small.jpg"), fromSmall},
        {dir.file("small.bmp"), fromSmall},
        {fixturePath("jpeg/color-420-17x9.jpg"), fromFixture},
        {fixturePath("jpeg/progressive-32x24.jpg"), fromFixture},
        {fixturePath("jpeg/gray-20x12.jpg"), fromFixture},
        {fixturePath("jpeg/cmyk-16x16.jpg"), fromFixture},
    };
    for (const Source& source : sources)
        for (auto [width, height] : source.sizes)
            for (PictureType type : {PictureType::Jpeg, PictureType::Bmp}) {
                const std::string name = type == PictureType::Jpeg ? "OUT.BMP" : "OUT.JPG";  // the type overrides the name
                std::vector<std::uint8_t> expected =
                    plainConversion(source.path, dir.file("plain/" + name), width, height, type);
                for (int threads : {1, 2}) {
                    SCOPED_TRACE(source.path + " -> " + std::to_string(width) + "*" + std::to_string(height) +
                                 (type == PictureType::Jpeg ? " jpg" : " bmp") + ", threads " + std::to_string(threads));
                    ConvertRequest request{source.path, dir.file("stream/" + name), width, height, type, threads};
                    std::string written = convertPicture(request);
                    ASSERT_EQ(written, outputPathFor(request.outputPath, outputFormat(request.outputPath, type)));
                    EXPECT_TRUE(readFile(written) == expected);
                }
            }
}

TEST(ConvertPicture, AutomaticTypeKeepsTheSourceFormat)
{
    // Distinct base names: on Windows "p.bmp" and "P.BMP" are one file.
    TempDir dir;
    writeBmpFile(dir.file("src.bmp"), makePattern(9, 8).ref());
    writeJpegFile(dir.file("src.jpg"), makePattern(9, 8).ref());
    EXPECT_EQ(convertPicture({dir.file("src.bmp"), dir.file("B.BMP"), 4, 4, PictureType::Automatic, 1}), dir.file("B.bmp"));
    EXPECT_EQ(convertPicture({dir.file("src.jpg"), dir.file("J.JPG"), 4, 4, PictureType::Automatic, 2}), dir.file("J.jpg"));
    EXPECT_EQ(convertPicture({dir.file("src.jpg"), dir.file("P.PNG"), 4, 4, PictureType::Automatic, 1}), "");
    EXPECT_EQ(entriesOf(dir.path()), (std::set<std::string>{"src.bmp", "src.jpg", "B.bmp", "J.jpg"}));
}

// An output folder equal to the source folder: the source is read whole before its name is
// replaced, so converting a picture onto itself gives the ordinary result.
TEST(ConvertPicture, OutputMayReplaceItsOwnSource)
{
    TempDir dir;
    for (int threads : {1, 2}) {
        SCOPED_TRACE(threads);
        writeJpegFile(dir.file("SELF.jpg"), makePattern(50, 40, 8).ref());
        writeBmpFile(dir.file("SELF.bmp"), makePattern(50, 40, 9).ref());
        std::vector<std::uint8_t> jpeg = plainConversion(dir.file("SELF.jpg"), dir.file("plain.JPG"), 20, 70, PictureType::Automatic);
        std::vector<std::uint8_t> bmp = plainConversion(dir.file("SELF.bmp"), dir.file("plain.BMP"), 20, 70, PictureType::Automatic);
        EXPECT_EQ(convertPicture({dir.file("SELF.jpg"), dir.file("SELF.JPG"), 20, 70, PictureType::Automatic, threads}),
                  dir.file("SELF.jpg"));
        EXPECT_EQ(convertPicture({dir.file("SELF.bmp"), dir.file("SELF.BMP"), 20, 70, PictureType::Automatic, threads}),
                  dir.file("SELF.bmp"));
        EXPECT_TRUE(readFile(dir.file("SELF.jpg")) == jpeg);
        EXPECT_TRUE(readFile(dir.file("SELF.bmp")) == bmp);
    }
    EXPECT_EQ(entriesOf(dir.path()), (std::set<std::string>{"SELF.bmp", "SELF.jpg", "plain.bmp", "plain.jpg"}));
}

// A source that fails writes nothing: an existing output file keeps its bytes and no temporary
// file is left. The damaged JPEG fails only after many output rows were encoded, which the
// large target makes sure of.
TEST(ConvertPicture, FailuresWriteNothing)
{
    TempDir dir;
    std::vector<std::uint8_t> jpeg = encodeJpeg(makePattern(320, 240, 3).ref());
    jpeg.resize(jpeg.size() * 2 / 3);
    writeFileReplacing(dir.file("cut.jpg"), jpeg);
    writeBytes(dir.file("zero.jpg"), "");
    writeBytes(dir.file("zero.bmp"), "");
    writeBmpFile(dir.file("bitmap.jpg"), makePattern(8, 8).ref());
    writeJpegFile(dir.file("photo.bmp"), makePattern(8, 8).ref());
    std::filesystem::create_directories(dir.path() / "out");
    writeBytes(dir.file("out/OUT.jpg"), "keep me");
    writeBytes(dir.file("out/OUT.bmp"), "keep me");
    std::filesystem::copy_file(fixturePath("crashers/jpeg-half-with-end-marker.jpg"), dir.path() / "half.jpg");
    std::filesystem::copy_file(fixturePath("crashers/jpeg-arithmetic-cut.jpg"), dir.path() / "arith.jpg");
    std::filesystem::create_directories(dir.path() / "folder.jpg");
    // Small files whose headers promise pictures that need far more memory than the budget the
    // test sets below: a 1 KB RLE bitmap of 8000 x 8000 and a progressive JPEG patched to say
    // 8000 x 8000 (its coefficients alone would take some 370 MB).
    std::vector<std::uint8_t> rle = encodeBmp24(makePattern(2, 2).ref());
    rle.resize(1024);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int k = 0; k < 4; ++k) rle[at + k] = static_cast<std::uint8_t>(v >> (8 * k));
    };
    put32(10, 54 + 1024);  // pixels after a 256-entry palette
    put32(18, 8000), put32(22, 8000), rle[28] = 8, put32(30, 1);  // 8 bits a pixel, RLE8
    writeFileReplacing(dir.file("rle.bmp"), rle);
    std::vector<std::uint8_t> progressive = readFile(fixturePath("jpeg/progressive-32x24.jpg"));
    for (std::size_t i = 2; i + 9 < progressive.size(); ++i)
        if (progressive[i] == 0xFF && progressive[i + 1] == 0xC2) {  // SOF2: height, width at +5
            progressive[i + 5] = progressive[i + 7] = 8000 >> 8;
            progressive[i + 6] = progressive[i + 8] = 8000 & 0xFF;
            break;
        }
    writeFileReplacing(dir.file("progressive.jpg"), progressive);
#ifndef _WIN32
    mkfifo(dir.file("fifo.jpg").c_str(), 0600);
    std::filesystem::create_symlink("loop.jpg", dir.path() / "loop.jpg");
    // A file that opens but cannot be read: the kernel answers reads of this one with EIO.
    std::filesystem::create_symlink("/proc/self/mem", dir.path() / "unreadable.jpg");
    std::filesystem::create_symlink("/proc/self/mem", dir.path() / "unreadable.bmp");
#endif
    struct BudgetForTheTest {
        std::uint64_t before = MemoryBudget::process().total();
        BudgetForTheTest() { MemoryBudget::process().setTotal(64 << 20); }
        ~BudgetForTheTest() { MemoryBudget::process().setTotal(before); }
    } budget;

    struct Case {
        const char* source;
        std::optional<FormatErrorCode> code;    // none: a FileError
        FileErrorCode fileCode = FileErrorCode::Other;
    };
    const Case cases[] = {
        {"cut.jpg", FormatErrorCode::Truncated},
        {"half.jpg", FormatErrorCode::Truncated},   // the coded data stops at an end marker
        {"arith.jpg", FormatErrorCode::Truncated},  // arithmetic coding, cut
        {"zero.jpg", FormatErrorCode::BadHeader},
        {"zero.bmp", FormatErrorCode::Truncated},
        {"bitmap.jpg", FormatErrorCode::BadHeader},
        {"photo.bmp", FormatErrorCode::BadHeader},
        {"rle.bmp", FormatErrorCode::TooLarge},          // over the memory budget, refused unread
        {"progressive.jpg", FormatErrorCode::TooLarge},
        {"missing.jpg", std::nullopt, FileErrorCode::NotFound},
        {"folder.jpg", std::nullopt, FileErrorCode::NotRegular},
#ifndef _WIN32
        {"fifo.jpg", std::nullopt, FileErrorCode::NotRegular},  // refused, not waited on
        {"loop.jpg", std::nullopt, FileErrorCode::BadName},     // too many symbolic links
        {"unreadable.jpg", std::nullopt, FileErrorCode::ReadFailed},  // a read error, not a short file
        {"unreadable.bmp", std::nullopt, FileErrorCode::ReadFailed},
#endif
    };
    for (const Case& c : cases)
        for (PictureType type : {PictureType::Jpeg, PictureType::Bmp})
            for (int threads : {1, 2}) {
                SCOPED_TRACE(std::string(c.source) + (type == PictureType::Jpeg ? " jpg" : " bmp") + ", threads " +
                             std::to_string(threads));
                const std::string source = dir.file(c.source);
                try {
                    convertPicture({source, dir.file("out/OUT.JPG"), 900, 700, type, threads});
                    ADD_FAILURE() << "converted";
                } catch (const FormatError& e) {
                    EXPECT_EQ(std::optional(e.code()), c.code) << e.what();
                    EXPECT_EQ(std::string(e.what()).rfind(source + ": ", 0), 0u) << e.what();
                } catch (const FileError& e) {
                    EXPECT_FALSE(c.code.has_value()) << e.what();
                    EXPECT_EQ(e.code(), c.fileCode) << e.what();
                    EXPECT_EQ(std::string(e.what()).rfind(source + ": ", 0), 0u) << e.what();
                }
                EXPECT_EQ(readFile(dir.file("out/OUT.jpg")), bytesOf("keep me"));
                EXPECT_EQ(readFile(dir.file("out/OUT.bmp")), bytesOf("keep me"));
                EXPECT_EQ(entriesOf(dir.path() / "out"), (std::set<std::string>{"OUT.bmp", "OUT.jpg"}));
            }

    // Sizes are checked before anything is read.
    for (auto [width, height] : {std::pair{0, 5}, {5, 0}, {-1, -1}})
        EXPECT_THROW(convertPicture({dir.file("bitmap.jpg"), dir.file("out/OUT.JPG"), width, height, PictureType::Jpeg, 1}),
                     Error);
}

}  // namespace
