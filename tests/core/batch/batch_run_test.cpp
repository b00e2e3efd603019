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
    BatchCallbacks callbacks;
    callbacks.sleep = [](int) {};
    return callbacks;
}

struct Folders {
    TempDir in, out;
    std::vector<BatchEntry> entries;
    Folders()
    {
        writeFileReplacing(in.file("a.jpg"), encodeJpeg(makePattern(40, 30, 1).ref()));
        writeFileReplacing(in.file("b.bmp"), encodeBmp24(makePattern(20, 10, 2).ref()));
        writeFileReplacing(in.file("c.png"), std::vector<std::uint8_t>{1, 2, 3});
        writeFileReplacing(in.file("d.jpeg"), std::vector<std::uint8_t>{1, 2, 3});
        writeFileReplacing(in.file("e.JPG"), encodeJpeg(makePattern(8, 8, 3).ref()));
        entries = {{"a.jpg", true}, {"b.bmp", true}, {"c.png", true}, {"d.jpeg", false}, {"e.JPG", false}};
    }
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
    BatchResult result = runBatch(f.entries, f.settings("1153*767 "), callbacks);
    EXPECT_EQ(result.converted, 2);
    EXPECT_TRUE(result.failures.empty());
    EXPECT_EQ(positions, (std::vector<int>{1, 2, 3}));  // c.png is skipped but still counts
    EXPECT_EQ(pauses, (std::vector<int>{2, 1, 2, 1, 2, 1}));
    Bitmap a = readJpegFile(f.out.file("A.jpg"));
    EXPECT_EQ(a.width(), 1153);
    EXPECT_EQ(a.height(), 767);
    EXPECT_TRUE(fileExists(f.out.file("B.bmp")));
    EXPECT_FALSE(fileExists(f.out.file("E.jpg")));  // not selected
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
        EXPECT_EQ(loaded, 1) << "the first picture is loaded before the size is converted";
        EXPECT_TRUE(std::filesystem::is_empty(f.out.path())) << size;
    }
}

TEST(BatchRun, MissingAndDamagedPicturesFailAloneAndAreListed)
{
    Folders f;
    f.entries.push_back({"gone.jpg", true});
    writeFileReplacing(f.in.file("bad.bmp"), std::vector<std::uint8_t>{'B', 'M', 0});
    f.entries.push_back({"bad.bmp", true});
    f.entries.push_back({"zero.jpg", true});
    BatchResult result = runBatch(f.entries, f.settings("0*10"), quiet());
    // Height 0 converts as a number but is no size: every picture fails, the run goes on.
    EXPECT_EQ(result.converted, 0);
    ASSERT_EQ(result.failures.size(), 5u);
    EXPECT_EQ(result.failures[2].name, "gone.jpg");
    EXPECT_EQ(result.failures[2].reason, "not found");

    result = runBatch(f.entries, f.settings("10*10"), quiet());
    EXPECT_EQ(result.converted, 2);
    ASSERT_EQ(result.failures.size(), 3u);
    std::string message = batchMessage(result);
    EXPECT_EQ(message.rfind("  图片已经转换完毕!  ", 0), 0u);
    for (const char* name : {"gone.jpg", "bad.bmp", "zero.jpg"}) EXPECT_NE(message.find(name), std::string::npos) << name;
}
