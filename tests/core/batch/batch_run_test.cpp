// The main window's batch run without the window: what is converted, progress, failures.
#include <gtest/gtest.h>

#include "core/batch/batch_run.h"
#include "core/error.h"
#include "core/file_io.h"
#include "core/image/bmp.h"
#include "core/image/jpeg.h"
#include "../test_support.h"

using namespace core;
using testing_support::makePattern;
using testing_support::TempDir;

namespace {

BatchCallbacks quiet()
{
    // Only sleep is set, so a run that pauses does not slow the test; every other callback keeps
    // its default.
    BatchCallbacks callbacks;
    callbacks.sleep = [](int) {};
    return callbacks;
}

// One source folder and one empty output folder per test. The entries pair each file name with
// whether it is selected.
struct Folders {
    TempDir in, out;
    std::vector<BatchEntry> entries;
    Folders()
    {
        writeFileReplacing(in.file("a.jpg"), encodeJpeg(makePattern(40, 30, 1).ref()));
        writeFileReplacing(in.file("b.bmp"), encodeBmp24(makePattern(20, 10, 2).ref()));
        // c.png and d.jpeg hold three bytes that are no picture.
        writeFileReplacing(in.file("c.png"), std::vector<std::uint8_t>{1, 2, 3});
        writeFileReplacing(in.file("d.jpeg"), std::vector<std::uint8_t>{1, 2, 3});
        writeFileReplacing(in.file("e.JPG"), encodeJpeg(makePattern(8, 8, 3).ref()));
        // Only a.jpg, b.bmp and c.png are selected; d.jpeg and e.JPG must be left alone.
        entries = {{"a.jpg", true}, {"b.bmp", true}, {"c.png", true}, {"d.jpeg", false}, {"e.JPG", false}};
    }
    // A size string such as "1153*767" and the output type, which defaults to following the
    // source.
    BatchSettings settings(const std::string& size, PictureType type = PictureType::Automatic) const
    {
        return {in.path().string(), out.path().string(), size, type};
    }
};

}  // namespace

TEST(BatchRun, ConvertsTheSelectedPicturesAndMovesProgressForEverySelectedEntry)
{
    Folders f;
    std::vector<int> positions, pauses;
    BatchCallbacks callbacks;
    callbacks.progress = [&](int p) { positions.push_back(p); };
    callbacks.sleep = [&](int ms) { pauses.push_back(ms); };
    // The trailing space in the size string is accepted.
    BatchResult result = runBatch(f.entries, f.settings("1153*767 "), callbacks);
    EXPECT_EQ(result.converted, 2);
    EXPECT_TRUE(result.failures.empty());
    // Progress moves once for each selected entry, so there are three steps, although only two
    // pictures are converted.
    EXPECT_EQ(positions, (std::vector<int>{1, 2, 3}));  // c.png is skipped but still counts
    // Each of the three selected entries gives a pause of 2 and then 1.
    EXPECT_EQ(pauses, (std::vector<int>{2, 1, 2, 1, 2, 1}));
    // The output takes the source's base name in capitals, with a lower-case extension.
    Bitmap a = readJpegFile(f.out.file("A.jpg"));
    EXPECT_EQ(a.width(), 1153);
    EXPECT_EQ(a.height(), 767);
    EXPECT_TRUE(fileExists(f.out.file("B.bmp")));
    EXPECT_FALSE(fileExists(f.out.file("E.jpg")));  // not selected
    // With no failures and no warnings, the message is exactly the done text.
    EXPECT_EQ(batchMessage(result), "  图片已经转换完毕!  ");
}

TEST(BatchRun, TypesChooseTheOutputFormat)
{
    struct Row {
        PictureType type;
        const char* a;
        const char* b;
    };
    for (Row row : {Row{PictureType::Jpeg, "A.jpg", "B.jpg"}, Row{PictureType::Bmp, "A.bmp", "B.bmp"}}) {
        Folders f;
        runBatch(f.entries, f.settings("7*5", row.type), quiet());
        EXPECT_TRUE(fileExists(f.out.file(row.a))) << row.a;
        EXPECT_TRUE(fileExists(f.out.file(row.b))) << row.b;
    }
}

TEST(BatchRun, ASizeThatDoesNotConvertEndsTheRunBeforeAnythingIsWritten)
{
    // An empty size, letters, an 'x' instead of '*' and a non-number width all fail the same
    // integer conversion.
    for (const char* size : {"", "abc", "12x40", "a*480"}) {
        Folders f;
        int loaded = 0;
        BatchCallbacks callbacks = quiet();
        callbacks.holder = [&](const Bitmap&) { ++loaded; };
        try {
            runBatch(f.entries, f.settings(size), callbacks);
            FAIL() << size;
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find("is not a valid integer value"), std::string::npos) << e.what();
        }
        // The holder callback shows that the first selected picture is loaded before the size is
        // parsed, yet nothing reaches the output folder.
        EXPECT_EQ(loaded, 1) << "the first picture is loaded before the size is converted";
        EXPECT_TRUE(std::filesystem::is_empty(f.out.path())) << size;
    }
}

TEST(BatchRun, MissingAndDamagedPicturesFailAloneAndAreListed)
{
    Folders f;
    // gone.jpg and zero.jpg are selected but never written, so both are missing. bad.bmp is only a
    // signature and one byte.
    f.entries.push_back({"gone.jpg", true});
    writeFileReplacing(f.in.file("bad.bmp"), std::vector<std::uint8_t>{'B', 'M', 0});
    f.entries.push_back({"bad.bmp", true});
    f.entries.push_back({"zero.jpg", true});
    BatchResult result = runBatch(f.entries, f.settings("0*10"), quiet());
    // Height 0 converts as a number but is no size: every picture fails, the run goes on.
    EXPECT_EQ(result.converted, 0);
    // Five failures: a.jpg, b.bmp, gone.jpg, bad.bmp and zero.jpg in entry order. c.png is skipped
    // and counts as no failure.
    ASSERT_EQ(result.failures.size(), 5u);
    EXPECT_EQ(result.failures[2].name, "gone.jpg");
    EXPECT_EQ(result.failures[2].reason, "not found");

    // The same entries with a real size: a.jpg and b.bmp convert, and the three broken entries
    // fail.
    result = runBatch(f.entries, f.settings("10*10"), quiet());
    EXPECT_EQ(result.converted, 2);
    ASSERT_EQ(result.failures.size(), 3u);
    std::string message = batchMessage(result);
    // rfind with position 0 checks that the message starts with the done text, before the failures
    // are listed.
    EXPECT_EQ(message.rfind("  图片已经转换完毕!  ", 0), 0u);
    for (const char* name : {"gone.jpg", "bad.bmp", "zero.jpg"}) EXPECT_NE(message.find(name), std::string::npos) << name;
}

// The closing message words each reason in Chinese from the error's code, like the rest of the
// program's texts; the error's own English text stays with the failure for the record. Pictures
// converted from data libjpeg had to decode past are listed too.
TEST(BatchRun, TheClosingMessageGivesReasonsInChinese)
{
    Folders f;
    writeFileReplacing(f.in.file("bad.bmp"), std::vector<std::uint8_t>{'B', 'M', 0});
    writeFileReplacing(f.in.file("text.jpg"), std::vector<std::uint8_t>{'h', 'e', 'l', 'l', 'o'});
    std::filesystem::copy_file(testing_support::fixturePath("crashers/jpeg-extraneous-bytes.jpg"),
                               f.in.path() / "extra.jpg");
    f.entries = {{"gone.jpg", true}, {"bad.bmp", true}, {"text.jpg", true}, {"extra.jpg", true}, {"a.jpg", true}};
    // Only extra.jpg and a.jpg convert. Failures keep entry order, which the rows below follow.
    BatchResult result = runBatch(f.entries, f.settings("10*10"), quiet());
    EXPECT_EQ(result.converted, 2);
    struct Row {
        const char* name;
        const char* english;  // part of the error's own text
        const char* chinese;  // the whole reason the message shows
    };
    const Row rows[] = {
        {"gone.jpg", "not found", "文件不存在"},
        {"bad.bmp", "truncated file header", "文件不完整（数据提前结束）"},
        {"text.jpg", "not a JPEG file", "文件头已损坏，不是有效的图片"},
    };
    ASSERT_EQ(result.failures.size(), std::size(rows));
    const std::string message = batchMessage(result);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(result.failures[i].name, rows[i].name);
        EXPECT_NE(result.failures[i].reason.find(rows[i].english), std::string::npos) << result.failures[i].reason;
        EXPECT_EQ(result.failures[i].shownReason, rows[i].chinese);
        EXPECT_NE(message.find(std::string(rows[i].name) + "：" + rows[i].chinese), std::string::npos) << message;
        // The English reason stays in the failure record only and never appears in the message.
        EXPECT_EQ(message.find(rows[i].english), std::string::npos) << message;
    }
    // extra.jpg is converted in spite of its damaged data, so it appears as a warning and not as a
    // failure.
    ASSERT_EQ(result.warnings.size(), 1u);
    EXPECT_NE(message.find("1 个文件的数据有损坏：\nextra.jpg：数据有损坏，已尽量转换（"), std::string::npos) << message;
    EXPECT_NE(message.find("extraneous bytes before marker"), std::string::npos) << message;
    // The converted extra.jpg is written like any other output.
    EXPECT_TRUE(fileExists(f.out.file("EXTRA.jpg")));
}
