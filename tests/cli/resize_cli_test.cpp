// `vellumo resize` end to end: names, sizes, formats, exit status, and bad input that loses nothing.
#include <gtest/gtest.h>

#include "core/file_io.h"
#include "core/image/bmp.h"
#include "core/image/jpeg.h"
#include "cli_support.h"
#include "test_support.h"

namespace {

using cli_testing::CliRun;
using cli_testing::vellumo;
using testing_support::makePattern;
using testing_support::TempDir;

std::string quoted(const std::string& path) { return "'" + path + "'"; }

void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) { core::writeFileReplacing(path, bytes); }

// A folder with two good pictures, one damaged, and a file that is not a picture.
struct Folder {
    TempDir in, out;
    Folder()
    {
        writeBytes(in.file("a.jpg"), core::encodeJpeg(makePattern(64, 48, 1).ref()));
        writeBytes(in.file("b.Bmp"), core::encodeBmp24(makePattern(30, 20, 2).ref()));
        std::vector<std::uint8_t> cut = core::encodeJpeg(makePattern(64, 48, 3).ref());
        cut.resize(cut.size() / 2);
        writeBytes(in.file("d.JPG"), cut);
        writeBytes(in.file("notes.txt"), {'h', 'i'});
    }
};

}  // namespace

TEST(ResizeCli, ConvertsAFolderAndReportsTheDamagedFile)
{
    Folder f;
    writeBytes(f.out.file("D.jpg"), {1, 2, 3});  // must survive the failed conversion
    CliRun run = vellumo("resize -q " + quoted(f.in.path().string()) + " -o " + quoted(f.out.path().string()) + " -s 2寸");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("d.JPG"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Converted 2 of 3"), std::string::npos) << run.output;

    core::Bitmap a = core::readJpegFile(f.out.file("A.jpg"));
    EXPECT_EQ(a.width(), 132);
    EXPECT_EQ(a.height(), 200);
    core::Bitmap b = core::readBmpFile(f.out.file("B.bmp"));
    EXPECT_EQ(b.width(), 132);
    EXPECT_EQ(core::readFile(f.out.file("D.jpg")), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_FALSE(core::fileExists(f.out.file("NOTES.txt")));
    int files = 0;
    for (auto& entry : std::filesystem::directory_iterator(f.out.path())) files += entry.is_regular_file();
    EXPECT_EQ(files, 3) << "no temporary files are left behind";
}

TEST(ResizeCli, SizesAndFormatsAsTheUserWritesThem)
{
    struct Row {
        std::string size, format, expectedName;
        int width, height;
    };
    const Row rows[] = {
        {"1", "auto", "A.jpg", 94, 132},         {"身份证大头照", "bmp", "A.bmp", 125, 83},
        {"6寸", "jpg", "A.jpg", 574, 386},       {"'6 寸'", "jpg", "A.jpg", 574, 386},
        {"12寸", "bmp", "A.bmp", 1153, 767},     {"640x480", "auto", "A.jpg", 640, 480},
        {"'7*5'", "bmp", "A.bmp", 7, 5},
    };
    for (const Row& row : rows) {
        Folder f;
        CliRun run = vellumo("resize -q " + quoted(f.in.file("a.jpg")) + " -o " + quoted(f.out.path().string()) +
                          " -s " + row.size + " -f " + row.format + " -j 2");
        EXPECT_EQ(run.status, 0) << row.size << ": " << run.output;
        std::string path = f.out.file(row.expectedName);
        core::Bitmap got = row.expectedName.ends_with(".jpg") ? core::readJpegFile(path) : core::readBmpFile(path);
        EXPECT_EQ(got.width(), row.width) << row.size;
        EXPECT_EQ(got.height(), row.height) << row.size;
    }
}

TEST(ResizeCli, BadInputGivesAClearMessage)
{
    Folder f;
    writeBytes(f.in.file("empty.jpg"), {});
    writeBytes(f.in.file("fake.bmp"), {'n', 'o', 't', ' ', 'a', ' ', 'b', 'm', 'p'});
    // A valid BMP header that declares a picture far too large to hold.
    std::vector<std::uint8_t> huge = core::encodeBmp24(makePattern(2, 2).ref());
    huge[18] = huge[19] = huge[20] = 0xFF, huge[21] = 0x7F;
    huge[22] = huge[23] = huge[24] = 0xFF, huge[25] = 0x7F;
    writeBytes(f.in.file("huge.bmp"), huge);
    std::string out = " -o " + quoted(f.out.path().string());
    struct Row {
        std::string args;
        int status;
        std::string message;
    };
    const Row rows[] = {
        {quoted(f.in.file("empty.jpg")) + out + " -s 1", 1, "empty.jpg"},
        {quoted(f.in.file("fake.bmp")) + out + " -s 1", 1, "fake.bmp"},
        {quoted(f.in.file("huge.bmp")) + out + " -s 1", 1, "too large"},
        {quoted(f.in.file("missing.jpg")) + out + " -s 1", 1, "no such file"},
        {quoted(f.in.file("notes.txt")) + out + " -s 1", 1, "not a .jpg or .bmp"},
        {quoted(f.in.file("a.jpg")) + " -o " + quoted(f.in.file("nowhere")) + " -s 1", 1, "output folder does not exist"},
        {quoted(f.in.file("a.jpg")) + out + " -s 0x10", 2, "not a size"},
        {quoted(f.in.file("a.jpg")) + out + " -s 12", 2, "not a size"},
        {quoted(f.in.file("a.jpg")) + out, 2, "--size"},
    };
    for (const Row& row : rows) {
        CliRun run = vellumo("resize -q " + row.args);
        EXPECT_EQ(run.status, row.status) << row.args << "\n" << run.output;
        EXPECT_NE(run.output.find(row.message), std::string::npos) << row.args << "\n" << run.output;
    }
}

TEST(ResizeCli, HelpAndSizeList)
{
    CliRun help = vellumo("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("resize"), std::string::npos);
    CliRun sizes = vellumo("resize --list-sizes");
    EXPECT_EQ(sizes.status, 0);
    EXPECT_NE(sizes.output.find("1153*767"), std::string::npos);
    EXPECT_NE(sizes.output.find("小2寸(护照)"), std::string::npos);
}
