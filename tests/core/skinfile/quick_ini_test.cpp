// TQuickIni and the integer conversion it uses: trimming, comments, sections, keys, hexadecimal, defaults.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/skinfile/quick_ini.h"
#include "core/skinfile/str_to_int.h"

using namespace core;

namespace {

// Mixed line ends (CR LF, LF, CR), tabs and control characters around lines, comments, a key
// before any header, duplicate sections and keys.
const std::string kIni =
    "Stray=before any header\r\n"
    "\r\n"
    "[Colours]\n"
    " \t ButtonFace = 12 \x01\r"
    "; ButtonShadow=comment\r\n"
    "   ;Image=also a comment\r\n"
    "Image=a.bmp ; old\r\n"
    "Equation = a=b=c\r\n"
    "Case=MixedCase Value\r\n"
    "Empty=\r\n"
    "Empty=late\r\n"
    "Twice=first\r\n"
    "Twice=second\r\n"
    "no equals sign here\r\n"
    "Hex1=0xff\r\nHex2=0XFF\r\nHex3=$FF\r\nDec=255\r\nBare0x=0x\r\nUnit=12px\r\n"
    "Green=0x00FF00\r\nSys=$FF000000\r\nNeg=-5\r\nNegHex=-0x10\r\nBig=4294967295\r\n"
    "[ Spaced ]\r\n"
    "x=1\r\n"
    "[Dup]\r\n"
    "a=first dup\r\n"
    "[dup]\r\n"
    "a=second dup\r\n"
    "b=only in second\r\n"
    "[Adjacent]\r\n"
    "[Last]";

// Returning by value gives each test its own freshly loaded instance, parsed once from the given
// text by loadFromText.
TQuickIni loaded(const std::string& text)
{
    TQuickIni ini;
    ini.loadFromText(text);
    return ini;
}

}  // namespace

TEST(QuickIni, ReadString)
{
    // ReadString and ReadInteger are called on a const instance throughout, so lookups never
    // change the parsed state.
    const TQuickIni ini = loaded(kIni);
    struct Row { const char* section; const char* key; const char* expected; };
    // "dflt" marks a miss, so every row that expects it shows a case where lookup fails. Section
    // and key match regardless of case, but neither asked name is trimmed. For Empty, the first
    // line "Empty=" is found before "Empty=late" and its empty value still yields the default.
    const Row rows[] = {
        {"Colours", "ButtonFace", "12"},
        {"colours", "buttonface", "12"},
        {"COLOURS", "BUTTONFACE", "12"},
        {"Colours", "ButtonShadow", "dflt"},  // only in a comment
        {"Colours", "Image", "a.bmp ; old"},  // ";" inside a value stays
        {"Colours", "Equation", "a=b=c"},
        {"Colours", "case", "MixedCase Value"},
        {"Colours", "Empty", "dflt"},         // the first match decides, even empty
        {"Colours", "Twice", "first"},
        {"Colours", "Missing", "dflt"},
        {"Colours", " ButtonFace", "dflt"},   // the asked key is not trimmed
        {"Colours", "", "dflt"},
        {"Colours", "x", "dflt"},             // belongs to the next section
        {"Spaced", "x", "dflt"},              // [ Spaced ] is not [Spaced]
        {" Spaced ", "x", "1"},
        {"", "Stray", "dflt"},                // before the first header: never found
        {"Dup", "a", "first dup"},            // only the first of duplicate headers is searched
        {"dup", "b", "dflt"},
        {"Adjacent", "a", "dflt"},
        {"Last", "a", "dflt"},
        {"Nowhere", "a", "dflt"},
    };
    // Each lookup passes "dflt" as the default, so a row expecting "dflt" proves ReadString fell
    // back rather than found the key.
    for (const Row& r : rows)
        EXPECT_EQ(ini.ReadString(r.section, r.key, "dflt"), r.expected) << r.section << "/" << r.key;
    // With nothing loaded there are no sections to search, so the default comes straight back.
    EXPECT_EQ(TQuickIni().ReadString("Colours", "ButtonFace", "d"), "d");
}

TEST(QuickIni, KeepsSignificantTrimmedLinesAndListsSections)
{
    const TQuickIni ini = loaded(kIni);
    // Lines() keeps only significant lines, trimmed at both ends: the blank line and both ";"
    // lines are dropped. So index 1 is "[Colours]" and index 3 is the Image line. Index 2 loses
    // its leading blank and tab and its trailing blank and \x01, but keeps the spaces around "=".
    EXPECT_EQ(ini.Lines().front(), "Stray=before any header");
    EXPECT_EQ(ini.Lines()[2], "ButtonFace = 12");
    EXPECT_EQ(ini.Lines()[3], "Image=a.bmp ; old");
    // The six headers are Colours, [ Spaced ], Dup, dup, Adjacent and Last. Each pair holds the
    // header line as stored, brackets and inner blanks included, and its index into Lines().
    ASSERT_EQ(ini.Sections().size(), 6u);
    EXPECT_EQ(ini.Sections()[1].first, "[ Spaced ]");
    EXPECT_EQ(ini.Lines()[static_cast<std::size_t>(ini.Sections()[1].second)], "[ Spaced ]");

    // The list starts with "replaced" to show ReadSections clears it first. The result gives names
    // without brackets, with "[ Spaced ]" trimmed to "Spaced", in file order, and keeps the
    // case-only duplicates Dup and dup.
    std::vector<std::string> names{"replaced"};
    ini.ReadSections(&names);
    EXPECT_EQ(names, (std::vector<std::string>{"Colours", "Spaced", "Dup", "dup", "Adjacent", "Last"}));
    // Passing no list is refused with EAssertionFailed rather than ignored.
    try {
        ini.ReadSections(nullptr);
        FAIL();
    } catch (const EAssertionFailed& e) {
        EXPECT_STREQ(e.what(), "The parameter Strings is unassigned!");
    }
}

TEST(QuickIni, LineEndsNulAndReloading)
{
    // The explicit length 30 keeps the embedded NUL in the text, since a plain literal would stop
    // there. CR, LF and CR LF each end a line; the empty lines between c and d are skipped, and
    // everything after the NUL is ignored.
    TQuickIni ini = loaded(std::string("[s]\r\na=1\rb=2\nc=3\r\n\r\n\rd=4\0e=5\r\n", 30));
    EXPECT_EQ(ini.ReadString("s", "a", ""), "1");
    EXPECT_EQ(ini.ReadString("s", "b", ""), "2");
    EXPECT_EQ(ini.ReadString("s", "c", ""), "3");
    EXPECT_EQ(ini.ReadString("s", "d", ""), "4");
    EXPECT_EQ(ini.ReadString("s", "e", "after NUL"), "after NUL");

    // A null stream returns without clearing, so the earlier lines are still searchable.
    ini.LoadFromStream(nullptr);  // a null stream keeps what is there
    EXPECT_EQ(ini.ReadString("s", "a", ""), "1");
    const std::vector<std::uint8_t> other{'[', 't', ']', '\n', 'z', '=', '9'};
    ini.LoadFromStream(&other);   // a new load replaces everything
    EXPECT_EQ(ini.ReadString("s", "a", "gone"), "gone");
    // The new content is found with upper-case section and key, and "9" converts through the same
    // integer rules.
    EXPECT_EQ(ini.ReadInteger("T", "Z", 0), 9);
    // The overload without arguments returns the list instead of filling one.
    EXPECT_EQ(ini.ReadSections(), std::vector<std::string>{"t"});
}

TEST(QuickIni, ReadInteger)
{
    const TQuickIni ini = loaded(kIni);
    // -7 marks any value that does not convert. A leading 0x or 0X is read as "$" hexadecimal, so
    // Bare0x leaves a lone "$" and fails. Units, text and "-0x10" stay invalid. $FF000000 is taken
    // as a 32-bit pattern, giving a negative number.
    struct Row { const char* key; std::int32_t expected; };
    const Row rows[] = {
        {"Hex1", 255}, {"Hex2", 255}, {"Hex3", 255}, {"Dec", 255},
        {"Bare0x", -7}, {"Unit", -7}, {"Missing", -7}, {"Empty", -7}, {"Image", -7},
        {"Green", 65280}, {"Sys", static_cast<std::int32_t>(0xFF000000u)}, {"Neg", -5},
        {"NegHex", -7},  // only a leading 0x becomes $
        {"Big", -7},     // decimal beyond 32 bits
    };
    for (const Row& r : rows)
        EXPECT_EQ(ini.ReadInteger("Colours", r.key, -7), r.expected) << r.key;
}

TEST(StrToInt, PascalRules)
{
    // Only leading spaces are skipped. A trailing blank, a leading tab or a blank after the sign
    // makes the text invalid. Hexadecimal may carry leading zeros past eight digits, but nine
    // significant digits overflow.
    struct Row { std::string text; bool valid; std::int32_t value; };
    const Row rows[] = {
        {"0", true, 0},
        {"  42", true, 42},                 // leading blanks are skipped
        {"+7", true, 7},
        {"-0", true, 0},
        {"007", true, 7},
        {"2147483647", true, INT_MAX},
        {"-2147483648", true, INT_MIN},
        {"$7fffFFFF", true, INT_MAX},
        {"$FFFFFFFF", true, -1},            // hexadecimal is a 32-bit pattern
        {"-$10", true, -16},
        {"+$a", true, 10},
        {"$0000000001", true, 1},
        {std::string("12\0junk", 7), true, 12},  // a NUL ends the text
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"$100000000", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"-", false, 0},
        {"$", false, 0},
        {"12 ", false, 0},
        {"\t1", false, 0},
        {"- 5", false, 0},
        {"0x1F", false, 0},
        {"1e3", false, 0},
        {"$G", false, 0},
    };
    for (const Row& r : rows) {
        // 123 is checked only on success, so this test does not say whether a failed conversion
        // leaves the value untouched.
        std::int32_t value = 123;
        EXPECT_EQ(tryStrToInt(r.text, value), r.valid) << r.text;
        if (r.valid) {
            EXPECT_EQ(value, r.value) << r.text;
        }
        // strToIntDef agrees with tryStrToInt: the parsed value when valid, the given default
        // otherwise.
        EXPECT_EQ(strToIntDef(r.text, 99), r.valid ? r.value : 99) << r.text;
    }
    // The throwing form reports the rejected text, quoted, inside a core::Error.
    try {
        strToInt("abc");
        FAIL();
    } catch (const core::Error& e) {
        EXPECT_STREQ(e.what(), "'abc' is not a valid integer value");
    }
}
