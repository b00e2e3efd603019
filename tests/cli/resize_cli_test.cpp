// `vellumo resize` end to end: names, sizes, formats, exit status, and bad input that loses nothing.
#include <gtest/gtest.h>

#include "core/file_io.h"
#include "core/image/bmp.h"
#include "core/image/jpeg.h"
#include "cli_support.h"
#include "terminal_text.h"
#include "test_support.h"

#include <sys/stat.h>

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
    mkfifo(f.in.file("fifo.jpg").c_str(), 0600);
    std::filesystem::create_symlink("loop.jpg", f.in.path() / "loop.jpg");
    std::filesystem::copy_file(VELLUMO_FIXTURES "/crashers/jpeg-extraneous-bytes.jpg", f.in.path() / "extra.jpg");
    // A 1 KB RLE bitmap whose header promises 8000 x 8000 pixels (192 MB decoded).
    std::vector<std::uint8_t> rle = core::encodeBmp24(makePattern(2, 2).ref());
    rle.resize(1024);
    rle[10] = 0x36, rle[11] = 0x04;                   // pixels after a 256-entry palette
    rle[18] = rle[22] = 0x40, rle[19] = rle[23] = 0x1F;  // 8000 * 8000
    rle[28] = 8, rle[30] = 1;                         // 8 bits a pixel, RLE8
    writeBytes(f.in.file("rle.bmp"), rle);
    // A name with terminal control characters, printed escaped.
    TempDir hostile;
    writeBytes(hostile.file("x\x1b[2J\x07.jpg"), {'n', 'o'});
    const std::string longName = std::string(300, 'n') + ".jpg";
    struct Row {
        std::string args;
        int status;
        std::string message;
    };
    const Row rows[] = {
        // Usage errors, found before any file is read.
        {quoted(f.in.file("a.jpg")) + " -s 1", 2, "choose an output folder with -o"},
        {quoted(f.in.file("a.jpg")) + out + " -s 1x2147483647", 2, "too large"},
        {quoted(f.in.file("a.jpg")) + out + " -s 70000x10 -f jpg", 2, "at most 65500 pixels a side"},
        {quoted(f.in.file("a.jpg")) + out + " -s 1 --memory lots", 2, "not an amount of memory"},
        // Each reason as it is.
        {quoted(f.in.file("a.jpg")) + " -o " + quoted(f.in.file("a.jpg")) + " -s 1", 1, "output path is not a folder"},
        {quoted(f.in.file("fifo.jpg")) + out + " -s 1", 1, "fifo.jpg: not a regular file"},
        {quoted(f.in.file("loop.jpg")) + out + " -s 1", 1, "Too many levels of symbolic links"},
        {quoted(f.in.file(longName)) + out + " -s 1", 1, "File name too long"},
        {quoted(f.in.file("rle.bmp")) + out + " -s 1 --memory 64M", 1, "more than the budget of 64 MB"},
        {quoted(hostile.path().string()) + out + " -s 1", 1, "x\\x1b[2J\\x07.jpg"},
        // Damage libjpeg decodes past: converted, with a warning naming the file.
        {quoted(f.in.file("extra.jpg")) + out + " -s 1", 0, "warning: " + f.in.file("extra.jpg") + ": Corrupt JPEG data"},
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
        EXPECT_EQ(run.output.find('\x1b'), std::string::npos) << "a raw control character reached the terminal";
    }
}

// Output paths are compared as the files they name: after the format's extension, without
// regard to case. A file named twice, or a folder and a file inside it, is one job. The name
// rules look at the file's name only, never at the folders above it.
TEST(ResizeCli, OutputsNeverClashAndNameRulesReadTheFileName)
{
    struct Row {
        std::string args;  // a: a folder with photo.jpg and photo.bmp; pics.jpg: a folder with p.bmp
        std::string format;
        int status;
        std::string message;
        std::vector<std::string> written;  // in the output folder ("out.jpg" for the last rows)
    };
    const Row rows[] = {
        {"a/photo.jpg a/photo.bmp", "jpg", 1, "would write the same file", {"PHOTO.jpg"}},
        {"a", "bmp", 1, "would write the same file", {"PHOTO.bmp"}},
        {"a", "auto", 0, "Converted 2 of 2", {"PHOTO.bmp", "PHOTO.jpg"}},
        {"a/photo.jpg a/photo.jpg ./a/photo.jpg", "auto", 0, "Converted 1 of 1", {"PHOTO.jpg"}},
        {"a a/photo.jpg", "auto", 0, "Converted 2 of 2", {"PHOTO.bmp", "PHOTO.jpg"}},
        {"pics.jpg/p.bmp", "auto", 0, "Converted 1 of 1", {"P.bmp"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.args + " -f " + row.format);
        TempDir work;
        std::filesystem::create_directories(work.path() / "a");
        std::filesystem::create_directories(work.path() / "pics.jpg");
        std::filesystem::create_directories(work.path() / "out.jpg");
        writeBytes(work.file("a/photo.jpg"), core::encodeJpeg(makePattern(16, 12, 1).ref()));
        writeBytes(work.file("a/photo.bmp"), core::encodeBmp24(makePattern(16, 12, 2).ref()));
        writeBytes(work.file("pics.jpg/p.bmp"), core::encodeBmp24(makePattern(16, 12, 3).ref()));
        // An output folder named like a JPEG does not turn BMP output into JPEG data.
        CliRun run = cli_testing::shell("cd '" + work.path().string() + "' && " + VELLUMO_CLI + " resize -q " +
                                        row.args + " -o out.jpg -s 8x6 -f " + row.format);
        EXPECT_EQ(run.status, row.status) << run.output;
        EXPECT_NE(run.output.find(row.message), std::string::npos) << run.output;
        std::vector<std::string> written;
        for (const auto& entry : std::filesystem::directory_iterator(work.path() / "out.jpg"))
            written.push_back(entry.path().filename().string());
        std::sort(written.begin(), written.end());
        EXPECT_EQ(written, row.written);
        for (const std::string& name : written) {
            std::string path = work.file("out.jpg/" + name);
            core::Bitmap picture = name.ends_with(".jpg") ? core::readJpegFile(path) : core::readBmpFile(path);
            EXPECT_EQ(picture.width(), 8) << name;
        }
    }
    // Pictures written into their own folder under their own names need --in-place, and then
    // replace their sources.
    TempDir same;
    writeBytes(same.file("PHOTO.jpg"), core::encodeJpeg(makePattern(16, 12, 1).ref()));
    std::string folder = quoted(same.path().string());
    CliRun refused = vellumo("resize -q " + folder + " -o " + folder + " -s 8x6");
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.output.find("/PHOTO.jpg would replace a source file; give --in-place to allow it"),
              std::string::npos) << refused.output;
    EXPECT_EQ(core::readJpegFile(same.file("PHOTO.jpg")).width(), 16);
    EXPECT_EQ(vellumo("resize -q --in-place " + folder + " -o " + folder + " -s 8x6").status, 0);
    EXPECT_EQ(core::readJpegFile(same.file("PHOTO.jpg")).width(), 8);
}

// A thread that cannot be created means fewer threads, not an abort: 64 jobs asked for under an
// address-space limit that holds only a few 64 MB thread stacks.
TEST(ResizeCli, ThreadsThatCannotBeCreatedMeanFewerThreads)
{
    TempDir in, out;
    for (int i = 0; i < 24; ++i)
        writeBytes(in.file("p" + std::to_string(i) + ".jpg"), core::encodeJpeg(makePattern(40, 30, i).ref()));
    CliRun run = vellumo("resize -q -j 64 " + quoted(in.path().string()) + " -o " + quoted(out.path().string()) +
                         " -s 20x15 --memory 64M");
    ASSERT_EQ(run.status, 0) << run.output;
    std::string limited = "sh -c 'ulimit -s 65536 && ulimit -v 700000 && exec " + std::string(VELLUMO_CLI) +
                          " resize -q -j 64 " + in.path().string() + " -o " + out.path().string() +
                          " -s 20x15 --memory 64M'";
    CliRun squeezed = cli_testing::shell(limited);
    EXPECT_EQ(squeezed.status, 0) << squeezed.output;
    EXPECT_NE(squeezed.output.find("Converted 24 of 24"), std::string::npos) << squeezed.output;
}

TEST(ResizeCli, TerminalTextIsEscapedAndShortenedWhole)
{
    struct Row {
        std::string text;
        std::size_t limit;
        std::string escaped, shortened;
    };
    const Row rows[] = {
        {"plain.jpg", 40, "plain.jpg", "plain.jpg"},
        {"a\x1b[2Jb\n\tc\\d\x7f.jpg", 80, "a\\x1b[2Jb\\n\\tc\\\\d\\x7f.jpg", "a\x1b[2Jb\n\tc\\d\x7f.jpg"},
        // 9 bytes kept would start inside a three-byte character: it is dropped whole.
        {"照片照片照片.jpg", 12, "照片照片照片.jpg", "...片.jpg"},
        {"ab照片.jpg", 20, "ab照片.jpg", "ab照片.jpg"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(cli::escapeControls(row.text), row.escaped);
        EXPECT_EQ(cli::shortenFromStart(row.text, row.limit), row.shortened);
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
