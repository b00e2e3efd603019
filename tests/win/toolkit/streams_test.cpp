// Streams and string lists: memory, file and resource streams; lines, text, objects, sorting.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "toolkit/exceptions.h"
#include "toolkit/streams.h"
#include "toolkit/string_list.h"
#include "toolkit/text.h"

using namespace toolkit;

namespace {

// Byte values 0 to 255 followed by the ASCII letters of "end", 259 bytes in all. The resource test
// requires the TESTBYTES data to equal exactly these bytes.
std::vector<std::uint8_t> expectedBytes()
{
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<std::uint8_t>(i));
    for (char c : std::string("end")) bytes.push_back(static_cast<std::uint8_t>(c));
    return bytes;
}

// A fresh folder with a Chinese name under the Windows temporary folder.
std::string tempFolder()
{
    wchar_t base[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, base);
    // The process ID in the name keeps concurrent runs apart. CreateDirectoryW's result is not
    // checked, so an existing folder of that name is reused.
    std::wstring folder = std::wstring(base) + L"vellumo 工具 " + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder.c_str(), nullptr);
    // Returned as UTF-8 because the toolkit's stream and file APIs used here take std::string
    // paths.
    return toUtf8(folder);
}

TEST(ToolkitStreams, MemoryStreamReadsWritesAndSeeks)
{
    TMemoryStream stream;
    const char text[] = "0123456789";
    stream.WriteBuffer(text, 10);
    EXPECT_EQ(stream.Size(), 10);
    EXPECT_EQ(stream.Position(), 10);
    // Four back from the end of 10 bytes is position 6.
    EXPECT_EQ(stream.Seek(-4, soEnd), 6);
    char four[4];
    // Asks for 8 bytes but only 4 remain, from 6 to 10.
    EXPECT_EQ(stream.Read(four, 8), 4);  // as much as there is
    EXPECT_EQ(std::string(four, 4), "6789");
    // At the end, Read returns 0, while ReadBuffer treats a short read as an error.
    EXPECT_EQ(stream.Read(four, 1), 0);
    EXPECT_THROW(stream.ReadBuffer(four, 1), EReadError);
    // Eleven back from 10 would be position -1.
    EXPECT_THROW(stream.Seek(-11, soEnd), EStreamError);
    stream.SetPosition(12);  // beyond the end: writing there fills the gap with zeros
    stream.WriteBuffer("x", 1);
    EXPECT_EQ(stream.Size(), 13);
    // Writing "x" at position 12 of a 10-byte stream zero-fills bytes 10 and 11 and makes the size
    // 13.
    EXPECT_EQ(stream.Bytes()[10], 0);
    stream.SetSize(3);
    // Shrinking to 3 bytes pulls the position back from 13 to the new end.
    EXPECT_EQ(stream.Position(), 3);
    stream.SetPosition(0);
    EXPECT_EQ(stream.ReadRemaining(), (std::vector<std::uint8_t>{'0', '1', '2'}));
    TMemoryStream copy;
    stream.SetPosition(0);
    // A count of 0 copies the source's three bytes into copy.
    copy.CopyFrom(stream, 0);
    EXPECT_EQ(copy.Bytes(), stream.Bytes());
}

TEST(ToolkitStreams, FileStreamRoundTripsUnderAChinesePathAndNamesMissingFiles)
{
    std::string folder = tempFolder();
    std::string path = folder + "\\数据.bin";
    std::vector<std::uint8_t> bytes = expectedBytes();
    {
        TFileStream file(path, fmCreate);
        file.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    }
    {
        TFileStream file(path, fmOpenRead | fmShareDenyWrite);
        EXPECT_EQ(file.Size(), static_cast<std::int64_t>(bytes.size()));
        // From position 250 of 259 bytes, nine remain.
        file.Seek(250, soBeginning);
        EXPECT_EQ(file.ReadRemaining().size(), bytes.size() - 250);
        file.SetPosition(0);
        EXPECT_EQ(file.ReadRemaining(), bytes);
    }
    TMemoryStream memory;
    memory.LoadFromFile(path);
    EXPECT_EQ(memory.Bytes(), bytes);
    DeleteFileW(toWide(path).c_str());
    try {
        TFileStream missing(path, fmOpenRead);
        FAIL() << "opened a missing file";
    } catch (const EFOpenError& e) {
        // The error text must carry the UTF-8 file name, Chinese characters included.
        EXPECT_NE(std::string(e.what()).find("数据.bin"), std::string::npos) << e.what();
    }
    RemoveDirectoryW(toWide(folder).c_str());
}

TEST(ToolkitStreams, ResourceStreamHandsBackTheRcdataBytesAndRefusesWriting)
{
    TResourceStream resource(MainInstance(), L"TESTBYTES");
    EXPECT_EQ(resource.ReadRemaining(), expectedBytes());
    EXPECT_THROW(resource.Write("x", 1), EStreamError);
    // The lowercase name still finds TESTBYTES.
    EXPECT_TRUE(ResourceExists(MainInstance(), L"testbytes"));
    EXPECT_FALSE(ResourceExists(MainInstance(), L"NOSUCHRESOURCE"));
    EXPECT_THROW(TResourceStream(MainInstance(), L"NOSUCHRESOURCE"), EResNotFound);
}

TEST(ToolkitStrings, LinesObjectsAndTextRoundTrip)
{
    TStringList list;
    TStringList marker;
    list.Add("Alpha");
    list.AddObject("中文", &marker);
    list.Insert(0, "zero");
    EXPECT_EQ(list.Count(), 3);
    // "Alpha" is at index 1 because "zero" was inserted before it.
    EXPECT_EQ(list.IndexOf("ALPHA"), 1);  // names ignore ASCII case by default
    EXPECT_EQ(list.IndexOf("中文"), 2);
    EXPECT_EQ(list.Objects(2), &marker);
    EXPECT_EQ(list.IndexOfObject(&marker), 2);
    // Index 3 equals Count, so it is out of range.
    EXPECT_THROW(list.Strings(3), EStringListError);
    EXPECT_THROW(list.Delete(-1), EStringListError);
    EXPECT_EQ(list.Text(), "zero\r\nAlpha\r\n中文\r\n");

    TStringList read;
    // CRLF, a lone LF and a lone CR each end a line, and the unterminated "four" still counts,
    // giving four lines.
    read.SetText("one\r\ntwo\nthree\rfour");
    EXPECT_EQ(read.Count(), 4);
    EXPECT_EQ(read.Strings(3), "four");
    read.SetText("a\r\n\r\nb\r\n");  // an empty line in the middle stays, the last line ending adds none
    EXPECT_EQ(read.Count(), 3);
    EXPECT_EQ(read.Strings(1), "");

    TStringList comma;
    // Five items: plain, a quoted item with a space, a quoted item whose doubled quotes become
    // single ones, an empty item between two commas, and last.
    comma.SetCommaText("plain,\"with space\",\"say \"\"hi\"\"\",,last");
    ASSERT_EQ(comma.Count(), 5);
    EXPECT_EQ(comma.Strings(1), "with space");
    EXPECT_EQ(comma.Strings(2), "say \"hi\"");
    EXPECT_EQ(comma.Strings(3), "");
    TStringList again;
    // CommaText must quote items again so that they parse back to an equal list.
    again.SetCommaText(comma.CommaText());
    EXPECT_TRUE(again.Equals(comma));

    TStringList values;
    values.Add("TRzButton=button");
    values.Add("TLMDEdit=Edit");
    EXPECT_EQ(values.Values("trzbutton"), "button");
    EXPECT_EQ(values.IndexOfName("TLMDEDIT"), 1);
    // Setting an empty value deletes the whole name=value line, leaving only the TLMDEdit line.
    values.SetValue("TRzButton", "");
    EXPECT_EQ(values.Count(), 1);
}

TEST(ToolkitStrings, SortedListsKeepOrderAndFindByBisection)
{
    TStringList list;
    int changes = 0;
    list.OnChange = [&](TObject*) { ++changes; };
    list.SetSorted(true);
    // Each Add inserts in case-insensitive order.
    for (const char* s : {"pear", "Apple", "fig", "apple", "date"}) list.Add(s);
    EXPECT_EQ(list.Count(), 4);  // "apple" is a duplicate of "Apple" and ignored
    EXPECT_EQ(list.Text(), "Apple\r\ndate\r\nfig\r\npear\r\n");
    int index = -1;
    EXPECT_TRUE(list.Find("FIG", index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(list.Find("egg", index));
    // On a miss, Find returns the insertion point: "egg" would go before "fig" at index 2.
    EXPECT_EQ(index, 2);
    // Inserting at a chosen position is refused once the list is sorted.
    EXPECT_THROW(list.Insert(0, "x"), EStringListError);
    list.SetDuplicates(dupError);
    EXPECT_THROW(list.Add("PEAR"), EStringListError);
    // The four Adds that were accepted account for all four changes. The ignored duplicate, the
    // refused Insert and the rejected "PEAR" fired none.
    EXPECT_EQ(changes, 4);
    list.BeginUpdate();
    list.Clear();
    list.Add("one");
    EXPECT_EQ(changes, 4);  // one change at the end of the update
    list.EndUpdate();
    // EndUpdate reports the Clear and the Add inside the update as a single change.
    EXPECT_EQ(changes, 5);
}

}  // namespace
