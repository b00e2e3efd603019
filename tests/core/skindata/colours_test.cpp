// The colour scheme: the text form of a colour and reading the tables from a skin description.
#include <gtest/gtest.h>

#include <map>

#include "core/skindata/colours.h"
#include "../image/pixel_grid.h"

using namespace core;

TEST(Colours, ParseColourTable)
{
    struct Case {
        const char* text;
        Colour expected;
    } cases[] = {
        {"227 238 253", 0xFDEEE3},
        {"10,20,30", rgb(10, 20, 30)},
        {"R10 G20 B30", rgb(10, 20, 30)},
        {" \t10 20 30\r\n", rgb(10, 20, 30)},   // trimmed
        {"-10 -20 -30", rgb(10, 20, 30)},       // a minus sign is only a separator
        {"10 20", rgb(10, 0, 0)},               // a number at the end counts only as the third
        {"255", 0},
        {"255,", rgb(255, 0, 0)},
        {"10 20 30 40", rgb(10, 20, 30)},
        {"10 20 30 99999999999", rgb(10, 20, 30)},  // numbers after the third are not even read
        {"300 0 0", rgb(44, 0, 0)},             // modulo 256
        {"0 0 2147483647", rgb(0, 0, 255)},
        {"1 2 2147483648", rgb(1, 2, 0)},       // too large: lost
        {"1 99999999999 3", rgb(1, 0, 0)},      // lost with everything after it
        {"0xFF00FF", 0},                        // not a triplet: "0", then "00" as green
        {"$FFFFFF", 0},
        {"clBtnFace", 0},
        {"", 0},
        {"   ", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseColour(c.text), c.expected) << '"' << c.text << '"';

    EXPECT_EQ(ColourOrDefault("", 0xFF00000F), 0xFF00000Fu);
    EXPECT_EQ(ColourOrDefault("0 0 0", 0xFF00000F), 0u);
    EXPECT_EQ(ColourOrDefault("junk", 0xFF00000F), 0u);
}

namespace {

// A skin description as (section, key) -> value, both names compared without letter case.
class FakeIni {
public:
    FakeIni& set(std::string section, std::string key, std::string value)
    {
        values_[{lower(section), lower(key)}] = std::move(value);
        return *this;
    }
    IniLookup lookup() const
    {
        return [this](const std::string& section, const std::string& key) {
            auto it = values_.find({lower(section), lower(key)});
            return it == values_.end() ? std::string() : it->second;
        };
    }

private:
    static std::string lower(std::string s)
    {
        for (char& c : s)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return s;
    }
    std::map<std::pair<std::string, std::string>, std::string> values_;
};

using S = ColourSlot;

}  // namespace

TEST(Colours, ReadsTheMainWindowSkinScheme)
{
    FakeIni ini;
    ini.set("Colours", "ButtonFace", "227 238 253")
        .set("Colours", "TitleTextActive", "122 133 169")
        .set("Colours", "TitleTextNoActive", "250 250 255")
        .set("Colours", "ButtonHilight", "255 255 255")
        .set("Colours", "ButtonShadow", "168 204 234")
        .set("Colours", "ButtonDkShadow", "64 131 185")
        .set("Colours", "Buttonlight", "209 228 243")
        .set("Colours", "Menubar", "227 238 253")
        .set("Colours", "Menu", "240 245 251")
        .set("Colours", "MenuText", "0 0 0")
        .set("Colours", "MenuBarText", "69 95 133")
        .set("Colours", "Hilight", "158 177 205")
        .set("Colours", "HilightText", "255 255 255");
    ColourScheme scheme;
    scheme.Colours[S::TitleColour] = 0x123456;  // computed elsewhere; reading leaves it
    scheme.ReadColours(ini.lookup(), {"TitlebarSkin", "Personality", "Colours", "Buttons"});

    const std::pair<int, Colour> given[] = {
        {S::ButtonFace, 0xFDEEE3},        {S::TitleTextActive, rgb(122, 133, 169)},
        {S::TitleTextNoActive, rgb(250, 250, 255)}, {S::ButtonHilight, 0xFFFFFF},
        {S::ButtonShadow, rgb(168, 204, 234)}, {S::ButtonDkShadow, rgb(64, 131, 185)},
        {S::Buttonlight, rgb(209, 228, 243)}, {S::Menubar, 0xFDEEE3},
        {S::Menu, rgb(240, 245, 251)},    {S::MenuText, 0},
        {S::MenuBarText, rgb(69, 95, 133)}, {S::Hilight, rgb(158, 177, 205)},
        {S::HilightText, 0xFFFFFF},
    };
    for (auto [slot, colour] : given) {
        EXPECT_EQ(scheme.Colours[static_cast<std::size_t>(slot)], colour) << slot;
        EXPECT_EQ(scheme.ColourGiven[static_cast<std::size_t>(slot)], 1) << slot;
    }
    // Not given: they stay references to the system's colours.
    const std::pair<int, Colour> system[] = {
        {S::WindowText, 0xFF000008}, {S::ButtonText, 0xFF000012}, {S::Scrollbar, 0xFF000000}};
    for (auto [slot, colour] : system) {
        EXPECT_EQ(scheme.Colours[static_cast<std::size_t>(slot)], colour) << slot;
        EXPECT_EQ(scheme.ColourGiven[static_cast<std::size_t>(slot)], 0) << slot;
    }
    EXPECT_EQ(scheme.Colours[S::TitleColour], 0x123456u);
    EXPECT_TRUE(scheme.ColourList.empty());
    EXPECT_EQ(scheme.CustomColours, (std::array<Colour, 10>{0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                                                             0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}));
    EXPECT_EQ(scheme.FaceBrush(classicSystemColours()), 0xFDEEE3u);
}

TEST(Colours, DefaultsAndMenubarFollowingButtonFace)
{
    ColourScheme scheme;
    scheme.ReadColours(FakeIni{}.lookup(), {});
    const Colour expected[S::Count] = {0xFF000008, 0xFF000009, 0xFF000013, 0xFF00000F, 0xFF000012,
                                       0xFF000014, 0xFF000014, 0xFF000010, 0xFF000015, 0,
                                       0,          0xFF00000E, 0xFF00000D, 0xFF00000F, 0xFF000007,
                                       0xFF000007, 0xFF000004, 0,          0xFF000000};
    for (int i = 0; i < S::Count; ++i) {
        EXPECT_EQ(scheme.Colours[static_cast<std::size_t>(i)], expected[i]) << i;
        EXPECT_EQ(scheme.ColourGiven[static_cast<std::size_t>(i)], 0) << i;
    }
    EXPECT_EQ(scheme.FaceBrush(classicSystemColours()), rgb(212, 208, 200));  // a brush needs a real colour

    // A given ButtonFace and no Menubar: Menubar takes the value but is not "given"; a second
    // read without the key clears the flag again.
    FakeIni face;
    face.set("colours", "buttonface", "1 2 3");
    scheme.ReadColours(face.lookup(), {});
    EXPECT_EQ(scheme.Colours[S::Menubar], rgb(1, 2, 3));
    EXPECT_EQ(scheme.ColourGiven[S::Menubar], 0);
    EXPECT_EQ(scheme.ColourGiven[S::ButtonFace], 1);
    scheme.ReadColours(FakeIni{}.lookup(), {});
    EXPECT_EQ(scheme.Colours[S::ButtonFace], 0xFF00000Fu);
    EXPECT_EQ(scheme.ColourGiven[S::ButtonFace], 0);
}

TEST(Colours, ExtraColourSectionsAndCustomColours)
{
    FakeIni ini;
    ini.set("Colour1", "color", "1 2 3")
        .set("COLOURS", "color", "9 9 9")
        .set("colour-two", "Color", "4 5 6")
        .set("Customcolors", "Color0", "7 8 9")
        .set("Customcolors", "Color9", "10 11 12")
        .set("Customcolors", "Color10", "13 14 15");
    ColourScheme scheme;
    scheme.ColourList = {42};  // replaced, not appended to
    scheme.ReadColours(ini.lookup(), {"Colours", "Colour1", "Colour", "Personality", "COLOURS", "colour-two", "Color3"});
    // "Colour" has no key: the system window text colour. "Colours" in any case and "Color3" are
    // not extra colour sections.
    EXPECT_EQ(scheme.ColourList, (std::vector<Colour>{rgb(1, 2, 3), 0xFF000008, rgb(4, 5, 6)}));
    EXPECT_EQ(scheme.CustomColours[0], rgb(7, 8, 9));
    EXPECT_EQ(scheme.CustomColours[9], rgb(10, 11, 12));
    EXPECT_EQ(scheme.CustomColours[5], 0xFFFFFFu);
}

TEST(Colours, TitleColourSamplesTheFirstCellOfTheTopBorder)
{
    ColourScheme scheme;
    scheme.Colours[S::ButtonFace] = 0xFF00000F;
    EXPECT_EQ(scheme.TitleColour(BitmapRef{}, 2), 0xFF00000Fu);

    // 6 x 8, two cells stacked: x = 6 / 3 = 2, y = (8 / 2) / 3 = 1.
    std::vector<Colour> pixels(48, 0x111111);
    pixels[1 * 6 + 2] = 0xABCDEF;
    pixels[2 * 6 + 2] = 0x222222;
    const Bitmap border = testing_support::gridBitmap(6, 8, pixels, PixelFormat::Bgr24, RowOrder::BottomUp);
    EXPECT_EQ(scheme.TitleColour(border.ref(), 2), 0xABCDEFu);
    // No usable cell count: the whole picture is one cell, y = 8 / 3 = 2.
    EXPECT_EQ(scheme.TitleColour(border.ref(), 0), 0x222222u);
    EXPECT_EQ(scheme.TitleColour(border.ref(), 20), 0x111111u);  // y = 0
}
