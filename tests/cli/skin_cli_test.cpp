// `vellumo skin`: pack and unpack round trip byte for byte, hostile skin files stay contained, and
// inspect shows a skin as the program loads it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/file_io.h"
#include "core/skinfile/skin_writer.h"
#include "cli_support.h"
#include "test_support.h"

namespace {

using cli_testing::CliRun;
using cli_testing::vellumo;
using testing_support::TempDir;

std::vector<std::uint8_t> bytesOf(std::size_t n, std::uint8_t seed)
{
    std::vector<std::uint8_t> out(n);
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(seed + i * 7 + (i >> 5));
    return out;
}

}  // namespace

TEST(SkinCli, PackThenUnpackRestoresEveryByte)
{
    TempDir in, out, unpacked;
    core::writeFileReplacing(in.file("skin.ini"), bytesOf(300, 1));
    core::writeFileReplacing(in.file("top.bmp"), bytesOf(5000, 2));
    core::writeFileReplacing(in.file("left.bmp"), bytesOf(1, 3));
    core::writeFileReplacing(in.file("empty.bmp"), {});
    std::string skin = out.file("a.skn");
    CliRun pack = vellumo("skin pack '" + in.path().string() + "' -o '" + skin + "'");
    ASSERT_EQ(pack.status, 0) << pack.output;
    CliRun list = vellumo("skin list '" + skin + "'");
    EXPECT_EQ(list.status, 0);
    EXPECT_NE(list.output.find("version 70000, 4 entries"), std::string::npos) << list.output;
    CliRun unpack = vellumo("skin unpack '" + skin + "' -o '" + unpacked.path().string() + "'");
    ASSERT_EQ(unpack.status, 0) << unpack.output;
    for (const char* name : {"skin.ini", "top.bmp", "left.bmp", "empty.bmp"})
        EXPECT_EQ(core::readFile(unpacked.file(name)), core::readFile(in.file(name))) << name;
}

TEST(SkinCli, HostileEntryNamesAreNotWrittenOutsideTheFolder)
{
    TempDir work;
    std::vector<core::SkinEntry> entries = {{"skin.ini", bytesOf(10, 1)},
                                            {"../escape.bmp", bytesOf(10, 2)},
                                            {"sub/inner.bmp", bytesOf(10, 3)},
                                            {"ok.bmp", bytesOf(10, 4)}};
    core::writeFileReplacing(work.file("hostile.skn"), core::writeSkinPackage(entries));
    std::filesystem::create_directories(work.path() / "out");
    CliRun run = vellumo("skin unpack '" + work.file("hostile.skn") + "' -o '" + work.file("out") + "'");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("unsafe name"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(work.path() / "escape.bmp"));
    EXPECT_TRUE(core::fileExists(work.file("out/ok.bmp")));
}

TEST(SkinCli, UnreadableSkinFilesFailWithAMessage)
{
    TempDir work;
    core::writeFileReplacing(work.file("junk.skn"), bytesOf(64, 9));
    for (const std::string& file : {work.file("junk.skn"), work.file("missing.skn"),
                                    std::string(VELLUMO_FIXTURES) + "/crashers/pkg-negative-size.bin"}) {
        CliRun run = vellumo("skin list '" + file + "'");
        EXPECT_EQ(run.status, 1) << file;
        EXPECT_NE(run.output.find("vellumo skin:"), std::string::npos) << run.output;
    }
}

TEST(SkinCli, InspectShowsTheDefaultSkinAsTheProgramLoadsIt)
{
    CliRun run = vellumo("skin inspect --json '" + std::string(VELLUMO_SOURCE) + "/skins/vellumo_light.skn'");
    ASSERT_EQ(run.status, 0) << run.output;
    nlohmann::json skin = nlohmann::json::parse(run.output);
    EXPECT_EQ(skin["SkinName"], "Vellumo Light");
    EXPECT_EQ(skin["NoSkin"], 0);
    EXPECT_EQ(skin["Buttons"]["Frame"], 5);
    EXPECT_EQ(skin["Scrollbar"]["Frame"], 23);
    EXPECT_EQ(skin["Title"]["FontHeight"], 14);
    EXPECT_EQ(skin["TopBorder"]["Bitmap"]["Width"], 632);
    EXPECT_EQ(skin["TopBorder"]["Trans"], 1);

    // Caption buttons as the description gives them, then the three MDI buttons cut from one picture.
    struct Caption { int action, align, x, y, visibility; };
    const Caption captions[] = {{0, 1, 25, 5, 0}, {1, 1, 49, 5, 2}, {2, 1, 73, 5, 8}, {1, 1, 49, 5, 1}, {3, 0, 8, 7, 0}};
    const auto& buttons = skin["SysButtons"];
    ASSERT_EQ(buttons.size(), 8u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(buttons[i]["Action"], captions[i].action) << i;
        EXPECT_EQ(buttons[i]["Align"], captions[i].align) << i;
        EXPECT_EQ(buttons[i]["Xcoord"], captions[i].x) << i;
        EXPECT_EQ(buttons[i]["Ycoord"], captions[i].y) << i;
        EXPECT_EQ(buttons[i]["Visibility"], captions[i].visibility) << i;
    }
    const int mdiX[] = {42, 28, 14};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& mdi = buttons[5 + i];
        EXPECT_EQ(mdi["Bitmap"]["Width"], 40);
        EXPECT_EQ(mdi["Bitmap"]["Height"], 10);
        EXPECT_EQ(mdi["Frame"], 4);
        EXPECT_EQ(mdi["Xcoord"], mdiX[i]);
    }
    EXPECT_EQ(skin["ComboArrow"]["Bitmap"]["Width"], skin["ComboButton"]["Bitmap"]["Width"]);
    EXPECT_EQ(skin["Colours"][3]["Key"], "ButtonFace");
    EXPECT_EQ(skin["Colours"][3]["Colour"], "227 238 253");
    EXPECT_EQ(skin["FaceBrush"], "227 238 253");
}

TEST(SkinCli, InspectRefusesWhatIsNotASkin)
{
    CliRun run = vellumo("skin inspect '" + std::string(VELLUMO_FIXTURES) + "/crashers/lzh-noise.bin'");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("lzh-noise.bin"), std::string::npos) << run.output;
}
