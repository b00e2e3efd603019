// Skin packages: TSkinReader on hand-built packages of every version, lookups, the writer, hostile layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/skinfile/lzh.h"
#include "core/skinfile/lzh_encoder.h"
#include "core/skinfile/skin_reader.h"
#include "core/skinfile/skin_writer.h"

using namespace core;
using Bytes = std::vector<std::uint8_t>;

namespace {

Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Little-endian order: 20000 (0x4E20) becomes 20 4E 00 00, the bytes the truncated-header rows
// below start with.
void put32(Bytes& out, std::uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
}

// An expanded package laid out byte by byte, independent of the writer. The skipped block is
// filled with bytes a reader must not interpret (line ends among them).
Bytes rawPackage(std::uint32_t version, int skipped, const std::string& nameList,
                 const std::vector<std::uint32_t>& sizes, const std::string& data)
{
    // Layout: version, name list length, two 32-bit words (read back as header().unused1 and the
    // next field), the version's skipped block, the name list, one 32-bit size per name, then the
    // entry data back to back. The four fixed words make the 16-byte header.
    Bytes p;
    put32(p, version);
    put32(p, static_cast<std::uint32_t>(nameList.size()));
    put32(p, 0xDEADBEEF);
    put32(p, 0x0D0A0D0A);
    // The filler cycles CR, LF, 0xFF, so a reader that parsed the block as names would get extra
    // lines.
    for (int i = 0; i < skipped; ++i)
        p.push_back(static_cast<std::uint8_t>("\r\n\xFF"[i % 3]));
    p.insert(p.end(), nameList.begin(), nameList.end());
    // No count precedes the sizes; the reader must take it from the number of name lines.
    for (std::uint32_t s : sizes)
        put32(p, s);
    p.insert(p.end(), data.begin(), data.end());
    return p;
}

std::string text(const Bytes& b) { return std::string(b.begin(), b.end()); }

}  // namespace

// Each version has its own skipped-block length, and the name list is found only if the reader
// skips exactly that many bytes. The package is LZH-compressed first, so LoadPackage also
// exercises expansion.
TEST(SkinReader, ReadsEveryVersionWithItsSkippedBlock)
{
    struct Row { std::uint32_t version; int skipped; };
    const Row rows[] = {{20000, 0}, {30000, 256}, {40000, 80}, {50000, 48}, {60000, 117}, {70000, 69}};
    for (const Row& r : rows) {
        // Sizes 3, 11 and 0 split the 14 data bytes into "TOP", the 11-byte ini text and an empty
        // entry.
        const Bytes file = compressLzh(rawPackage(r.version, r.skipped, "Top.BMP\r\nskin.ini\r\nCheckBox.bmp\r\n",
                                                  {3, 11, 0}, "TOP[Main]\r\nA=1"));
        TSkinReader reader;
        ASSERT_TRUE(reader.LoadPackage(file)) << r.version;
        EXPECT_EQ(reader.header().versionCode, static_cast<std::int32_t>(r.version));
        EXPECT_EQ(reader.header().unused1, static_cast<std::int32_t>(0xDEADBEEF));
        // Names are stored lower-cased, whatever the case in the package.
        EXPECT_EQ(reader.names(), (std::vector<std::string>{"top.bmp", "skin.ini", "checkbox.bmp"}));
        Bytes out;
        EXPECT_TRUE(reader.ExtractEntry("TOP.bmp", out));
        EXPECT_EQ(text(out), "TOP");
        // A zero-size entry is still found: the call returns true and gives empty data.
        EXPECT_TRUE(reader.ExtractEntry("Checkbox.bmp", out));  // stored as CheckBox.bmp
        EXPECT_TRUE(out.empty());
        std::string found;
        // FindEntry matches a fragment of a name and reports the stored, lower-cased name through
        // found.
        EXPECT_TRUE(reader.FindEntry(".ini", out, found));
        EXPECT_EQ(found, "skin.ini");
        EXPECT_EQ(text(out), "[Main]\r\nA=1");
    }
}

TEST(SkinReader, CountsNamesAsTextListLines)
{
    struct Row { std::string nameList; std::vector<std::string> names; };
    const Row rows[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},            // no final line end: same count
        {"a\nb\rc\r\n", {"a", "b", "c"}},  // LF, CR and CR LF each end one line
        {"a\r\n\r\nb", {"a", "", "b"}},    // an empty line is an (unnamed) entry
        {"a\n\rb", {"a", "", "b"}},        // LF CR is two line ends
        {"", {}},
        {"a\r\nb\0c\r\n", {"a", "b"}},     // a NUL ends the text
    };
    for (const Row& r : rows) {
        const std::vector<std::uint32_t> sizes(r.names.size(), 1);
        TSkinReader reader;
        // loadExpanded takes the package already expanded, bypassing LZH. Every name gets size 1
        // and one 'x' of data.
        ASSERT_TRUE(reader.loadExpanded(rawPackage(20000, 0, r.nameList, sizes, std::string(r.names.size(), 'x'))));
        EXPECT_EQ(reader.names(), r.names) << r.nameList;
    }
}

TEST(SkinReader, FindEntryTakesTheFirstNameContainingTheFragment)
{
    // "a.ini.bmp" comes first and also contains ".ini", so it is the one found, with the first 2
    // of the 5 data bytes.
    const Bytes package = rawPackage(70000, 69, "a.ini.bmp\r\nskin.ini\r\n", {2, 3}, "BMINI");
    TSkinReader reader;
    ASSERT_TRUE(reader.loadExpanded(package));
    // out and found start filled, to show that a miss empties out but leaves found as it was.
    Bytes out{9};
    std::string found = "unchanged";
    EXPECT_TRUE(reader.FindEntry(".ini", out, found));
    EXPECT_EQ(found, "a.ini.bmp");
    EXPECT_EQ(text(out), "BM");
    EXPECT_TRUE(reader.FindEntry("skin", out, found));
    EXPECT_EQ(text(out), "INI");

    found = "unchanged";
    // ".INI" misses because names are stored lower-cased and the fragment is compared as given; an
    // empty fragment matches nothing.
    for (const char* fragment : {".INI", "", "nothing"}) {
        EXPECT_FALSE(reader.FindEntry(fragment, out, found)) << fragment;
        EXPECT_TRUE(out.empty());
        EXPECT_EQ(found, "unchanged");
    }
    // ExtractEntry needs the whole name, so a fragment that FindEntry accepts fails here.
    EXPECT_FALSE(reader.ExtractEntry("skin", out));
    EXPECT_TRUE(out.empty());
}

TEST(SkinReader, UnknownVersionShowsTheMessageAndLoadsNothing)
{
    // 20001 and 0 sit beside known codes but are not among the six accepted values, so both count
    // as unknown.
    for (std::uint32_t version : {0u, 10000u, 20001u, 80000u, 0xFFFFFFFFu}) {
        std::vector<std::string> shown;
        TSkinReader reader([&](const std::string& message) { shown.push_back(message); });
        EXPECT_FALSE(reader.LoadPackage(compressLzh(rawPackage(version, 0, "a\r\n", {1}, "x"))));
        EXPECT_EQ(shown, (std::vector<std::string>{"This is Older Skin File\rPlease update to new version !"}));
        // The refused load keeps no entries but still records the version code it read.
        EXPECT_EQ(reader.entryCount(), 0);
        EXPECT_EQ(reader.header().versionCode, static_cast<std::int32_t>(version));
    }
    TSkinReader silent;  // no handler: still just false
    EXPECT_FALSE(silent.loadExpanded(rawPackage(1, 0, "", {}, "")));
}

TEST(SkinReader, RefusesLayoutsThatRunPastTheData)
{
    struct Row { const char* what; Bytes package; FormatErrorCode code; };
    // Each row names the FormatErrorCode expected. Setting p[7] to 0x80 makes the name list length
    // negative (BadHeader), while p[4] = 200 only makes it run past the end (Truncated). Two sizes
    // of 0x7FFFFFFF would overflow a 32-bit sum; they are reported as Truncated rather than
    // wrapping.
    const Row rows[] = {
        {"no version code", {0x20, 0x4E, 0}, FormatErrorCode::Truncated},
        {"header cut short", {0x20, 0x4E, 0, 0, 5, 0, 0, 0}, FormatErrorCode::Truncated},
        {"skipped block cut short", [] { Bytes p = rawPackage(30000, 256, "", {}, ""); p.resize(200); return p; }(),
         FormatErrorCode::Truncated},
        {"negative name list length", [] { Bytes p = rawPackage(20000, 0, "a\r\n", {1}, "x"); p[7] = 0x80; return p; }(),
         FormatErrorCode::BadHeader},
        {"name list past the end", [] { Bytes p = rawPackage(20000, 0, "a\r\n", {1}, "x"); p[4] = 200; return p; }(),
         FormatErrorCode::Truncated},
        {"size table past the end", rawPackage(20000, 0, "a\r\nb\r\n", {1}, ""), FormatErrorCode::Truncated},
        {"negative size", rawPackage(20000, 0, "a\r\nb\r\n", {1, 0xFFFFFFFF}, "xy"), FormatErrorCode::BadHeader},
        {"entry past the end", rawPackage(20000, 0, "a\r\nb\r\n", {1, 5}, "xyz"), FormatErrorCode::Truncated},
        {"sizes summing past 2 GiB", rawPackage(20000, 0, "a\r\nb\r\n", {0x7FFFFFFF, 0x7FFFFFFF}, "xy"),
         FormatErrorCode::Truncated},
    };
    for (const Row& r : rows) {
        TSkinReader reader;
        // A good package is loaded first, so each failing load also shows that the earlier
        // contents are dropped.
        ASSERT_TRUE(reader.loadExpanded(rawPackage(20000, 0, "old\r\n", {1}, "o")));
        try {
            reader.loadExpanded(r.package);
            ADD_FAILURE() << r.what << ": accepted";
        } catch (const FormatError& e) {
            EXPECT_EQ(e.code(), r.code) << r.what << ": " << e.what();
            // Every format message names the skin package, so the shown error says what was being
            // read.
            EXPECT_NE(std::string(e.what()).find("skin package"), std::string::npos);
        }
        EXPECT_EQ(reader.entryCount(), 0) << r.what << ": nothing of the old or the bad package stays";
        Bytes out;
        EXPECT_FALSE(reader.ExtractEntry("old", out));
    }
    // Trailing bytes after the last entry are harmless.
    TSkinReader reader;
    // Size 1 takes "x"; the remaining "yz" are ignored.
    EXPECT_TRUE(reader.loadExpanded(rawPackage(20000, 0, "a\r\n", {1}, "xyz")));
}

TEST(SkinReader, DecompressionErrorsPassThrough)
{
    TSkinReader reader;
    // LZH errors reach the caller unchanged rather than being turned into FormatError.
    EXPECT_THROW(reader.LoadPackage(Bytes{0xFF, 0xFF, 0xFF, 0xFF}), ElzhException);
    reader.setMaxExpandedSize(1000);
    // The cap set on the reader applies to expansion, so 1001 bytes fail against a limit of 1000.
    EXPECT_THROW(reader.LoadPackage(compressLzh(Bytes(1001, 0))), ElzhException);
}

TEST(SkinWriter, WrittenPackagesReadBackForEveryVersion)
{
    // Mixed-case names, an empty entry and a 70000-byte entry all have to survive every version.
    std::vector<SkinEntry> entries = {
        {"Skin.INI", bytesOf("[Version]\r\nName=Test\r\n")},
        {"Top.bmp", Bytes(5000, 0xFF)},
        {"empty.bmp", {}},
        {"ScrollBar.BMP", bytesOf(std::string(70000, 'q'))},
    };
    for (std::int32_t version : {20000, 30000, 40000, 50000, 60000, 70000}) {
        TSkinReader reader;
        ASSERT_TRUE(reader.LoadPackage(writeSkinPackage(entries, version)));
        EXPECT_EQ(reader.header().versionCode, version);
        ASSERT_EQ(reader.entryCount(), 4);
        for (const SkinEntry& e : entries) {
            Bytes out;
            EXPECT_TRUE(reader.ExtractEntry(e.name, out)) << e.name;
            EXPECT_TRUE(out == e.data) << e.name;
        }
    }
    TSkinReader byDefault;
    ASSERT_TRUE(byDefault.LoadPackage(writeSkinPackage(entries)));
    // Without an explicit version the writer uses 70000.
    EXPECT_EQ(byDefault.header().versionCode, 70000);

    // Layout: the name list right after the block for the version, the sizes after it.
    const Bytes raw = buildSkinPackage(std::vector<SkinEntry>{{"A.bmp", bytesOf("xy")}}, 50000);
    // 16 header bytes, the 48-byte block for 50000, "A.bmp\r\n" (7), one size (4) and the 2 data
    // bytes make 77.
    ASSERT_EQ(raw.size(), 16u + 48 + 7 + 4 + 2);
    EXPECT_EQ(raw[4], 7);                                      // name list length
    // The two header words after the name list length and the 48-byte skipped block are all
    // written as zero bytes (offsets 8 to 63).
    EXPECT_TRUE(std::all_of(raw.begin() + 8, raw.begin() + 16 + 48, [](auto b) { return b == 0; }));
    EXPECT_EQ(text(Bytes(raw.begin() + 16 + 48, raw.begin() + 16 + 48 + 7)), "A.bmp\r\n");
    // The single size sits right after the name list, at offset 71.
    EXPECT_EQ(raw[16 + 48 + 7], 2);
}

TEST(SkinWriter, ManyEntriesGrowTheSizeTable)
{
    std::vector<SkinEntry> entries;
    for (int i = 0; i < 1500; ++i)
        entries.push_back({"p" + std::to_string(i) + ".bmp", bytesOf(std::to_string(i * 7))});
    TSkinReader reader;
    ASSERT_TRUE(reader.LoadPackage(writeSkinPackage(entries)));
    ASSERT_EQ(reader.entryCount(), 1500);
    Bytes out;
    // Reads entries on both sides of index 1000 and the last one, each holding the text of i * 7.
    for (int i : {0, 1000, 1001, 1002, 1499}) {
        ASSERT_TRUE(reader.ExtractEntry("p" + std::to_string(i) + ".bmp", out));
        EXPECT_EQ(text(out), std::to_string(i * 7));
    }
}

TEST(SkinWriter, RefusesWhatCouldNotBeReadBack)
{
    const Bytes x{1};
    // Each set would not read back as written. An empty name would be refused; a CR, LF or NUL
    // would split or cut its line in the name list; and two names differing only in case would
    // become the same lower-cased name.
    const std::vector<std::vector<SkinEntry>> bad = {
        {{"", x}},
        {{"a\r\nb", x}},
        {{"a\nb", x}},
        {{std::string("a\0b", 3), x}},
        {{"Top.bmp", x}, {"TOP.BMP", x}},
    };
    for (const auto& entries : bad)
        EXPECT_THROW(buildSkinPackage(entries), core::Error) << entries[0].name;
    // Only the six known version codes can be written; 12345 is refused with a core::Error.
    EXPECT_THROW(buildSkinPackage(std::vector<SkinEntry>{{"a", x}}, 12345), core::Error);
}
