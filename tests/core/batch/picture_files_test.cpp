// The run's picture rules: formats from names, output names, size texts, loading and saving.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/batch/picture_files.h"
#include "core/error.h"
#include "core/file_io.h"
#include "core/temp_files.h"
#include "core/image/bmp.h"
#include "core/image/jpeg.h"
#include "core/image/resample.h"
#include "../test_support.h"

using namespace core;
using testing_support::makePattern;
using testing_support::TempDir;

namespace {

std::set<std::string> entriesOf(const TempDir& dir)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.insert(toUtf8(entry.path().filename()));
    return names;
}

void writeBytes(const std::string& path, const std::string& text)
{
    writeFileReplacing(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

TEST(PictureFiles, NameRules)
{
    EXPECT_EQ(upperAscii("photo_é.Jpg 9z"), "PHOTO_é.JPG 9Z");  // bytes beyond ASCII stay as they are

    using F = PictureFormat;
    struct Case {
        const char* path;
        PictureFormat format;  // how LoadPicture and automatic saving read it
        bool convertible;      // whether a run converts a file of this name
    };
    const Case cases[] = {
        {"a.jpg", F::Jpeg, true},
        {"A.JPG", F::Jpeg, true},
        {"a.jPg", F::Jpeg, true},
        {"a.bmp", F::Bmp, true},
        {"A.BmP", F::Bmp, true},
        {".jpg", F::Jpeg, true},
        {"x.jpeg", F::None, false},  // ".JPEG" does not contain ".JPG"
        {"x.png", F::None, false},
        {"jpg", F::None, false},
        {"", F::None, false},
        {"x.jpg ", F::Jpeg, false},  // the run wants the extension at the very end
        {"x.jpg.bmp", F::Jpeg, true},
        {"x.bmp.jpg", F::Jpeg, true},
        // Only the file name counts, never the folders above it (Windows separators too).
        {"holiday.jpg.d/p.bmp", F::Bmp, true},
        {"pics.jpg/p.bmp", F::Bmp, true},
        {"C:\\pics.JPG\\p.bmp", F::Bmp, true},
        {"out.bmp/p.jpg", F::Jpeg, true},
        {"x.bmp.d/p.png", F::None, false},
        {"x.jpg/", F::None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(formatOfPath(c.path), c.format);
        EXPECT_EQ(isConvertibleName(c.path), c.convertible);
    }
}

TEST(PictureFiles, SizeTexts)
{
    EXPECT_EQ(sizeText(3000, 2000), "3000*2000");
    struct Case {
        const char* text;
        const char* width;
        const char* height;
    };
    const Case cases[] = {
        {"1153*767 ", "1153", "767"},
        {"  640*480", "640", "480"},
        {"640", "", "640"},
        {"", "", ""},
        {"   ", "", ""},
        {"1*2*3", "1", "2*3"},
        {"*", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        SizeTexts split = splitSizeText(c.text);
        EXPECT_EQ(split.width, c.width);
        EXPECT_EQ(split.height, c.height);
    }
}

TEST(PictureFiles, ParseInteger)
{
    const std::pair<const char*, int> good[] = {
        {"767", 767}, {"0", 0}, {"-12", -12}, {"+7", 7}, {" 42", 42},
        {"$1F", 31}, {"0x10", 16}, {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
    };
    for (auto [text, value] : good) {
        SCOPED_TRACE(text);
        EXPECT_EQ(parseInteger(text), value);
    }
    for (const char* text : {"", " ", "-", "12a", "1.5", "12 ", "1 2", "2147483648", "99999999999999999999", "$", "$G"}) {
        SCOPED_TRACE(std::string("'") + text + "'");
        try {
            parseInteger(text);
            ADD_FAILURE() << "accepted";
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), std::string("'") + text + "' is not a valid integer value");
        }
    }
}

TEST(PictureFiles, LoadPictureKeepsTheSizeAndReportsIt)
{
    TempDir dir;
    Bitmap source = makePattern(23, 11);
    writeBmpFile(dir.file("p.bmp"), source.ref());
    writeJpegFile(dir.file("p.jpg"), source.ref());
    Bitmap jpegPixels = readJpegFile(dir.file("p.jpg"));
    std::filesystem::copy_file(dir.path() / "p.bmp", dir.path() / "Q.BmP");
    std::filesystem::copy_file(dir.path() / "p.jpg", dir.path() / "Q.JpG");
    // A BMP inside a folder named like a JPEG is still a BMP.
    std::filesystem::create_directories(dir.path() / "pics.jpg");
    std::filesystem::copy_file(dir.path() / "p.bmp", dir.path() / "pics.jpg" / "P.BMP");

    for (const char* name : {"p.bmp", "Q.BmP", "p.jpg", "Q.JpG", "pics.jpg/P.BMP"}) {
        SCOPED_TRACE(name);
        Bitmap holder;
        EXPECT_EQ(LoadPicture(dir.file(name), holder, -1, -1), "23*11");
        bool isJpeg = formatOfPath(name) == PictureFormat::Jpeg;
        EXPECT_TRUE(holder == (isJpeg ? jpegPixels : source));

        // With a size, the result is resampled on the way but the text reports the file's size.
        Bitmap resampled;
        EXPECT_EQ(LoadPicture(dir.file(name), resampled, 9, 30), "23*11");
        Bitmap expected = isJpeg ? jpegPixels : source;
        EXPECT_TRUE(resampled == ResampleBitmap(expected, 9, 30));
    }
}

// Nothing to load leaves the holder as it was; a file that fails to decode throws and also
// leaves it as it was.
TEST(PictureFiles, LoadPictureFailuresLeaveTheHolderAlone)
{
    TempDir dir;
    writeBmpFile(dir.file("picture.png"), makePattern(4, 4).ref());
    writeBytes(dir.file("damaged.jpg"), "\xFF\xD8\xFF\xE0 and then nothing useful");
    writeBytes(dir.file("empty.bmp"), "");
    std::filesystem::create_directories(dir.path() / "folder.jpg");

    const Bitmap before = makePattern(5, 3, 9);
    for (const char* name : {"missing.jpg", "missing.bmp", "picture.png", "folder.jpg", ""}) {
        SCOPED_TRACE(name);
        Bitmap holder = before;
        EXPECT_EQ(LoadPicture(*name ? dir.file(name) : std::string(), holder, -1, -1), "");
        EXPECT_TRUE(holder == before);
    }
    for (const char* name : {"damaged.jpg", "empty.bmp"}) {
        SCOPED_TRACE(name);
        Bitmap holder = before;
        const std::string path = dir.file(name);
        try {
            LoadPicture(path, holder, -1, -1);
            ADD_FAILURE() << "loaded";
        } catch (const FormatError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(path + ": ", 0), 0u) << e.what();
        }
        EXPECT_TRUE(holder == before);
    }
}

TEST(PictureFiles, SavePictureChoosesFormatAndName)
{
    struct Case {
        const char* path;  // relative to the output folder
        PictureType type;
        const char* written;  // "" when nothing is written
    };
    using T = PictureType;
    const Case cases[] = {
        {"A.BMP", T::Jpeg, "A.jpg"},
        {"A.JPG", T::Bmp, "A.bmp"},
        {"A.JPG", T::Automatic, "A.jpg"},
        {"A.BMP", T::Automatic, "A.bmp"},
        {"A.JPG", T::Jpeg, "A.jpg"},
        {"A.BMP", T::Bmp, "A.bmp"},
        {"A.PNG", T::Automatic, ""},
        {"A.PNG", T::Bmp, "A.bmp"},
        {"OUT.JPG.D/A.BMP", T::Automatic, "OUT.JPG.D/A.bmp"},  // the folder's name does not count
        {"照片.JPG", T::Automatic, "照片.jpg"},
    };
    const Bitmap picture = makePattern(13, 7);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " type " + std::to_string(int(c.type)));
        TempDir dir;
        std::filesystem::create_directories(dir.path() / "OUT.JPG.D");
        std::string written = SavePicture(dir.file(c.path), c.type, picture.ref());
        if (!*c.written) {
            EXPECT_EQ(written, "");
            EXPECT_EQ(entriesOf(dir), std::set<std::string>{"OUT.JPG.D"});
            continue;
        }
        EXPECT_EQ(written, dir.file(c.written));
        std::vector<std::uint8_t> bytes = readFile(written);
        if (formatOfPath(c.written) == PictureFormat::Jpeg) EXPECT_EQ(bytes, encodeJpeg(picture.ref()));
        else EXPECT_EQ(bytes, encodeBmp24(picture.ref()));
    }
}

TEST(PictureFiles, SavePictureReplacesAnExistingFile)
{
    TempDir dir;
    writeBytes(dir.file("A.jpg"), "an older picture");
    const Bitmap picture = makePattern(6, 5);
    EXPECT_EQ(SavePicture(dir.file("A.JPG"), PictureType::Automatic, picture.ref()), dir.file("A.jpg"));
    EXPECT_EQ(readFile(dir.file("A.jpg")), encodeJpeg(picture.ref()));
    EXPECT_EQ(entriesOf(dir), std::set<std::string>{"A.jpg"});
}

// The temporary file has a short name of its own: a target name of 250 bytes (the file system
// allows 255) still saves, where "name.tmpNNNNNN" would not. While it exists it is tracked, so
// an interrupted run can remove it; once the save ends nothing is tracked.
TEST(PictureFiles, TemporaryFilesFitBesideLongNamesAndCanBeRemovedOnInterrupt)
{
    TempDir dir;
    // Windows limits the whole path (260 characters without the long-path prefix) before any name.
#ifndef _WIN32
    const std::string longName = std::string(246, 'p') + ".JPG";
    const Bitmap picture = makePattern(6, 5);
    EXPECT_EQ(SavePicture(dir.file(longName), PictureType::Automatic, picture.ref()),
              dir.file(std::string(246, 'p') + ".jpg"));
#else
    writeBytes(dir.file(std::string(246, 'p') + ".jpg"), "stands in");
#endif
    EXPECT_EQ(entriesOf(dir).size(), 1u);

    writeBytes(dir.file("in-flight.tmp"), "half a picture");
    writeBytes(dir.file("done.tmp"), "kept");
    {
        TrackedTempFile gone(dir.path() / "done.tmp");
    }
    TrackedTempFile inFlight(dir.path() / "in-flight.tmp");
    removeTempFilesInFlight();
    EXPECT_EQ(entriesOf(dir), (std::set<std::string>{std::string(246, 'p') + ".jpg", "done.tmp"}));
}

// A save that fails keeps what was there and leaves no half-written or temporary file.
TEST(PictureFiles, FailedSaveKeepsTheTargetAndLeavesNoTemporaryFile)
{
    const Bitmap picture = makePattern(6, 5);
    {
        SCOPED_TRACE("target name taken by a folder");
        TempDir dir;
        std::filesystem::create_directories(dir.path() / "A.jpg" / "inside");
        EXPECT_THROW(SavePicture(dir.file("A.JPG"), PictureType::Jpeg, picture.ref()), FileError);
        EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "A.jpg" / "inside"));
        EXPECT_EQ(entriesOf(dir), std::set<std::string>{"A.jpg"});
    }
    {
        SCOPED_TRACE("output folder missing");
        TempDir dir;
        EXPECT_THROW(SavePicture(dir.file("missing/A.BMP"), PictureType::Bmp, picture.ref()), FileError);
        EXPECT_TRUE(entriesOf(dir).empty());
    }
    {
        SCOPED_TRACE("picture the format cannot hold");
        TempDir dir;
        writeBytes(dir.file("A.jpg"), "keep me");
        writeBytes(dir.file("A.bmp"), "keep me too");
        Bitmap tooWide(70000, 1);
        EXPECT_THROW(SavePicture(dir.file("A.JPG"), PictureType::Jpeg, tooWide.ref()), Error);
        EXPECT_THROW(SavePicture(dir.file("A.BMP"), PictureType::Bmp, BitmapRef{}), Error);
        EXPECT_EQ(readFile(dir.file("A.jpg")), std::vector<std::uint8_t>({'k', 'e', 'e', 'p', ' ', 'm', 'e'}));
        EXPECT_EQ(readFile(dir.file("A.bmp")).size(), 11u);
        EXPECT_EQ(entriesOf(dir), (std::set<std::string>{"A.bmp", "A.jpg"}));
    }
}

}  // namespace
