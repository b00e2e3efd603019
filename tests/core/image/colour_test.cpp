// Colour arithmetic and system colour resolution.
#include <gtest/gtest.h>

#include "core/image/colour.h"

using namespace core;

namespace {

// Returns 0xAA in the high byte plus the index in the low byte, so a leaked high byte would show
// in the resolved colour.
class FixedSystemColours : public SystemColours {
public:
    Colour get(int index) const override { return 0xAA000000u | static_cast<Colour>(index); }
};

}  // namespace

TEST(Colour, SystemReferencesResolveThroughTheTable)
{
    const SystemColours& classic = classicSystemColours();
    EXPECT_EQ(classic.get(syscolour::ButtonFace), rgb(212, 208, 200));
    EXPECT_EQ(classic.get(syscolour::WindowText), 0u);
    // Indices 31 and -1 fall outside the classic table and give black.
    EXPECT_EQ(classic.get(31), 0u);
    EXPECT_EQ(classic.get(-1), 0u);

    // A system reference puts 0xFF in the high byte and the index in the low byte, so ButtonFace
    // becomes 0xFF00000F.
    EXPECT_EQ(systemColourRef(syscolour::ButtonFace), 0xFF00000Fu);
    EXPECT_EQ(resolveColour(0xFF00000F, classic), rgb(212, 208, 200));
    EXPECT_EQ(resolveColour(0x123456, classic), 0x123456u);
    // The table's high byte never leaks into a resolved colour.
    EXPECT_EQ(resolveColour(0xFF000007, FixedSystemColours{}), 7u);
}

// The cases show that amounts below 100 are percent of colour 1 and amounts of 100 and above are
// tenths of a percent, with rounding by half the divisor. For example, amount 99 gives red (10 *
// 99 + 200 + 50) / 100 = 12. Amount 0 returns colour 2 unchanged.
TEST(Colour, BlendColorTable)
{
    const Colour white = 0xFFFFFF, black = 0, grey = 0x808080;
    struct Case {
        Colour c1, c2;
        int amount;
        Colour expected;
    } cases[] = {
        {black, white, 50, 0x808080},                  // (255 * 50 + 50) / 100 = 128
        {grey, white, 150, 0xECECEC},                  // 15 % grey: (128*150 + 255*850 + 500) / 1000 = 236
        {white, black, 100, 0x1A1A1A},                 // 100 is 10 % of colour 1: (25500 + 500) / 1000 = 26
        {rgb(10, 20, 30), rgb(200, 100, 0), 0, rgb(200, 100, 0)},
        {rgb(10, 20, 30), rgb(200, 100, 0), 99, rgb(12, 21, 30)},
        {0xFF00000F, white, 50, rgb(234, 232, 228)},   // system button face resolved first
    };
    for (const Case& c : cases)
        EXPECT_EQ(BlendColor(c.c1, c.c2, c.amount, classicSystemColours()), c.expected)
            << std::hex << c.c1 << " " << c.c2 << " " << std::dec << c.amount;
}

// The cases show 200 when no channel reaches 160, and ties rounded to even, such as 127.5 giving
// 128 and 4.5 giving 4.
TEST(Colour, ColorSaturationLevelTable)
{
    struct Case {
        Colour colour;
        int expected;
    } cases[] = {
        {rgb(159, 100, 0), 200},   // no channel reaches 160
        {0, 200},
        {rgb(255, 0, 0), 255},
        {0xFFFFFF, 0},
        {rgb(160, 80, 80), 128},   // 127.5 -> even 128
        {rgb(170, 167, 167), 4},   // 4.5 -> even 4
        {rgb(170, 169, 169), 2},   // 1.5 -> even 2
        {rgb(100, 200, 250), 153},
    };
    for (const Case& c : cases) EXPECT_EQ(ColorSaturationLevel(c.colour), c.expected) << std::hex << c.colour;
}
