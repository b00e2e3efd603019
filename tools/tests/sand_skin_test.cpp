// The sand skin: complementary colours that keep the key colour, and a description that differs
// from the default one only in its name and colours.
#include <gtest/gtest.h>

#include "skinart/default_skin.h"
#include "skinart/sand_skin.h"

namespace {

using core::rgb;

TEST(SandSkin, TurnsEveryColourButTheKeyToItsComplement)
{
    struct Case {
        core::Colour in, out;
    };
    const Case cases[] = {
        {rgb(227, 238, 253), rgb(253, 242, 227)},  // the face: light blue to cream
        {rgb(52, 112, 170), rgb(170, 110, 52)},    // the accent: blue to amber
        {rgb(128, 128, 128), rgb(128, 128, 128)},  // greys stay
        {rgb(255, 0, 255), rgb(255, 0, 255)},      // the transparent key stays
        {rgb(0, 0, 0), rgb(0, 0, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(skinart::complementary(c.in), c.out);
        EXPECT_EQ(skinart::complementary(skinart::complementary(c.in)), c.in);
    }
}

TEST(SandSkin, SameFilesAsTheDefaultSkinUnderItsOwnName)
{
    const auto sand = skinart::sandSkin();
    const auto light = skinart::defaultSkin();
    ASSERT_EQ(sand.size(), light.size());
    EXPECT_EQ(sand.front().name, skinart::kSandIniName);
    for (std::size_t i = 1; i < sand.size(); ++i) {
        EXPECT_EQ(sand[i].name, light[i].name);
        EXPECT_EQ(sand[i].bytes.size(), light[i].bytes.size());
    }
    const std::string ini = skinart::sandSkinIni();
    EXPECT_NE(ini.find("SkinName=Vellumo Sand\r\n"), std::string::npos);
    EXPECT_NE(ini.find("ButtonFace=253 242 227\r\n"), std::string::npos);
    EXPECT_NE(ini.find("Bitmap=buttons.bmp\r\n"), std::string::npos);
    EXPECT_EQ(ini.find("Vellumo Light"), std::string::npos);
}

}  // namespace
