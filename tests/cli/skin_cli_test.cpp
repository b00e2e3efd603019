// `vellumo skin`: pack and unpack round trip byte for byte, hostile skin files stay contained, and
// inspect shows a skin as the program loads it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/file_io.h"
#include "core/skinfile/lzh_encoder.h"
#include "core/skinfile/skin_writer.h"
#include "cli_support.h"
#include "test_support.h"

#include <sys/stat.h>

namespace {

using cli_testing::CliRun;
using cli_testing::vellumo;
using testing_support::TempDir;

// Builds n bytes that differ from one position to the next, so a dropped, doubled or swapped byte
// shows up in a comparison; the seed keeps the files of one test apart from each other.
std::vector<std::uint8_t> bytesOf(std::size_t n, std::uint8_t seed)
{
    std::vector<std::uint8_t> out(n);
    // Each byte is seed + 7i plus one more for every 32 bytes, cut to eight bits: with seed 1,
    // byte 0 is 1 and byte 32 is 1 + 224 + 1 = 226. The i >> 5 term makes byte i + 256 differ from
    // byte i by 8, so the sequence does not repeat every 256 bytes.
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(seed + i * 7 + (i >> 5));
    return out;
}

}  // namespace

// The sizes cover a 300-byte ini, a 5000-byte picture, a single byte and an empty file, so entries
// of size one and zero must survive the round trip as well.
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
    // With no --version option, pack writes version 70000, and list counts every packed file, the
    // empty one included.
    EXPECT_NE(list.output.find("version 70000, 4 entries"), std::string::npos) << list.output;
    CliRun unpack = vellumo("skin unpack '" + skin + "' -o '" + unpacked.path().string() + "'");
    ASSERT_EQ(unpack.status, 0) << unpack.output;
    // Each unpacked file must hold exactly the bytes of the file it was packed from.
    for (const char* name : {"skin.ini", "top.bmp", "left.bmp", "empty.bmp"})
        EXPECT_EQ(core::readFile(unpacked.file(name)), core::readFile(in.file(name))) << name;
}

TEST(SkinCli, HostileEntryNamesAreNotWrittenOutsideTheFolder)
{
    TempDir work;
    // Built with the skin writer, because pack only takes plain files from a folder and so cannot
    // give entries names like "../escape.bmp" or "sub/inner.bmp".
    std::vector<core::SkinEntry> entries = {{"skin.ini", bytesOf(10, 1)},
                                            {"../escape.bmp", bytesOf(10, 2)},
                                            {"sub/inner.bmp", bytesOf(10, 3)},
                                            {"ok.bmp", bytesOf(10, 4)}};
    core::writeFileReplacing(work.file("hostile.skn"), core::writeSkinPackage(entries));
    // Unpacking into work/out means "../escape.bmp" would land at work/escape.bmp if the name were
    // followed, and that is the path checked below.
    std::filesystem::create_directories(work.path() / "out");
    CliRun run = vellumo("skin unpack '" + work.file("hostile.skn") + "' -o '" + work.file("out") + "'");
    // One refused name makes the whole run end with status 1, but the run still goes on: ok.bmp,
    // which comes after the hostile entries, must still be written.
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("unsafe name"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(work.path() / "escape.bmp"));
    EXPECT_TRUE(core::fileExists(work.file("out/ok.bmp")));
}

// Every command refuses what is not a whole skin file with exit status 1 and a message that
// names the file: junk, a missing file, a damaged package, half of the default skin (its stream
// needs data the file does not hold), and a FIFO, which is refused at once instead of waited on.
TEST(SkinCli, UnreadableSkinFilesFailWithAMessage)
{
    TempDir work;
    core::writeFileReplacing(work.file("junk.skn"), bytesOf(64, 9));
    // VELLUMO_SOURCE is the source tree. Cutting the default skin in half keeps a valid start
    // whose stream then runs out, which differs from junk that fails at once.
    std::vector<std::uint8_t> skin = core::readFile(std::string(VELLUMO_SOURCE) + "/skins/vellumo_light.skn");
    skin.resize(skin.size() / 2);
    core::writeFileReplacing(work.file("half.skn"), skin);
    // Nothing ever writes to this FIFO, so a command that opened it and waited for data would hang
    // the test.
    mkfifo(work.file("fifo.skn").c_str(), 0600);
    struct Row {
        std::string file;
        std::string reason;
    };
    // Each row pairs a file with a piece of the reason its message must hold. The missing file is
    // never created.
    const Row rows[] = {
        {work.file("junk.skn"), "LZH"},
        {work.file("missing.skn"), "no such file"},
        {std::string(VELLUMO_FIXTURES) + "/crashers/pkg-negative-size.bin", "negative size"},
        {work.file("half.skn"), "truncated"},
        {work.file("fifo.skn"), "not a regular file"},
    };
    for (const Row& row : rows)
        for (const char* command : {"list", "inspect", "unpack"}) {
            SCOPED_TRACE(std::string(command) + " " + row.file);
            // Only unpack takes an output folder; list and inspect get the file alone.
            std::string output = std::string(command) == "unpack" ? " -o '" + work.file("out") + "'" : "";
            CliRun run = vellumo("skin " + std::string(command) + " '" + row.file + "'" + output);
            EXPECT_EQ(run.status, 1);
            // Each failure names the tool and then the file, before the reason.
            EXPECT_NE(run.output.find("vellumo skin: " + row.file + ": "), std::string::npos) << run.output;
            EXPECT_NE(run.output.find(row.reason), std::string::npos) << run.output;
        }
    // The failed unpacks of the halved default skin leave no vellumo_light.ini in the output
    // folder.
    EXPECT_FALSE(std::filesystem::exists(work.path() / "out" / "vellumo_light.ini"));
}

// pack takes the version codes the program reads, plain .ini and .bmp files only (naming what
// it leaves out), and refuses symbolic links; unpack refuses entries whose names clash.
TEST(SkinCli, PackAndUnpackRefuseWhatCannotRoundTrip)
{
    TempDir in, out;
    core::writeFileReplacing(in.file("skin.ini"), bytesOf(30, 1));
    core::writeFileReplacing(in.file("top.bmp"), bytesOf(50, 2));
    // notes.txt is neither .ini nor .bmp, so pack must leave it out and say so.
    core::writeFileReplacing(in.file("notes.txt"), bytesOf(5, 3));
    struct Row {
        std::string version;
        int status;
        std::string message;
    };
    // Versions 20000 to 70000 in steps of 10000 are accepted; 60001 and 70002 lie between or
    // beyond them and are refused. The first refusal lists every accepted code.
    const Row rows[] = {
        {"70000", 0, "left out " + in.file("notes.txt") + " (not a .bmp or .ini file)"},
        {"60000", 0, "Packed 2 entries"},
        {"20000", 0, "Packed 2 entries"},
        {"60001", 1, "version 60001 is not one this program reads (20000, 30000, 40000, 50000, 60000, 70000)"},
        {"70002", 1, "version 70002 is not one this program reads"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.version);
        // Every row packs to the same a.skn, so each successful run replaces the last one's file.
        CliRun run = vellumo("skin pack '" + in.path().string() + "' -o '" + out.file("a.skn") + "' --version " + row.version);
        EXPECT_EQ(run.status, row.status) << run.output;
        EXPECT_NE(run.output.find(row.message), std::string::npos) << run.output;
        if (row.status == 0) {
            CliRun list = vellumo("skin list '" + out.file("a.skn") + "'");
            // The package records the version asked for, and it holds 2 entries because notes.txt
            // was left out.
            EXPECT_NE(list.output.find("version " + row.version + ", 2 entries"), std::string::npos) << list.output;
        }
    }

    // The link is made only after the version rows, so it cannot affect them.
    std::filesystem::create_symlink(in.file("top.bmp"), in.path() / "link.bmp");
    CliRun linked = vellumo("skin pack '" + in.path().string() + "' -o '" + out.file("b.skn") + "'");
    EXPECT_EQ(linked.status, 1);
    EXPECT_NE(linked.output.find("link.bmp: a symbolic link"), std::string::npos) << linked.output;
    // A refused pack leaves no output file behind, not even a partly written one.
    EXPECT_FALSE(std::filesystem::exists(out.path() / "b.skn"));

    // The writer refuses names equal apart from case, so the package is laid out by hand.
    std::vector<std::uint8_t> package = {0x70, 0x11, 0x01, 0x00, 28, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    package.resize(16 + 69, 0);
    // The entry names follow one another, each ended by CR LF; "Top.bmp" and "top.BMP" differ only
    // in case.
    for (char c : std::string("skin.ini\r\nTop.bmp\r\ntop.BMP\r\n")) package.push_back(static_cast<std::uint8_t>(c));
    // Each entry's size, 1, takes four bytes with the low byte first. One data byte per entry
    // follows: x, y and z.
    for (std::uint8_t size : {1, 1, 1}) package.insert(package.end(), {size, 0, 0, 0});
    package.insert(package.end(), {'x', 'y', 'z'});
    // compressLzh wraps the hand-made layout the same way a skin file is stored, so unpack reads
    // it like any other package.
    core::writeFileReplacing(out.file("clash.skn"), core::compressLzh(package));
    CliRun unpack = vellumo("skin unpack '" + out.file("clash.skn") + "' -o '" + out.file("clash") + "'");
    EXPECT_EQ(unpack.status, 1) << unpack.output;
    // The clash is reported for the third entry against the second, and the first two entries are
    // still written.
    EXPECT_NE(unpack.output.find("entry 3 \"top.bmp\" has the name of entry 2"), std::string::npos) << unpack.output;
    EXPECT_NE(unpack.output.find("Unpacked 2 entries"), std::string::npos) << unpack.output;
    // top.bmp holds 'y', the second entry's byte, so the refused third entry ('z') did not replace
    // it.
    EXPECT_EQ(core::readFile(out.file("clash/top.bmp")), (std::vector<std::uint8_t>{'y'}));
}

// A colour the skin leaves out is "not given", never the white its bits would read as.
TEST(SkinCli, InspectShowsColoursTheSkinDidNotGiveAsNotGiven)
{
    TempDir work;
    // The ini gives only the skin's name, so every colour is left to the loader's defaults.
    std::string ini = "[TitlebarSkin]\nSkinName=Bare\n";
    core::writeFileReplacing(work.file("bare.skn"),
                             core::writeSkinPackage(std::vector<core::SkinEntry>{
                                 {"skin.ini", std::vector<std::uint8_t>(ini.begin(), ini.end())}}));
    CliRun run = vellumo("skin inspect --json '" + work.file("bare.skn") + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    nlohmann::json skin = nlohmann::json::parse(run.output);
    EXPECT_EQ(skin["Title"]["ActiveText"], "not given");
    EXPECT_EQ(skin["Title"]["InActiveText"], "not given");
    CliRun text = vellumo("skin inspect '" + work.file("bare.skn") + "'");
    EXPECT_NE(text.output.find("ActiveText: not given"), std::string::npos) << text.output;
    // The text form must not print the bits of an absent colour as white either.
    EXPECT_EQ(text.output.find("ActiveText: 255 255 255"), std::string::npos) << text.output;
}

TEST(SkinCli, InspectShowsTheDefaultSkinAsTheProgramLoadsIt)
{
    CliRun run = vellumo("skin inspect --json '" + std::string(VELLUMO_SOURCE) + "/skins/vellumo_light.skn'");
    ASSERT_EQ(run.status, 0) << run.output;
    nlohmann::json skin = nlohmann::json::parse(run.output);
    // These values come from the default skin shipped in the source tree, as inspect reports them
    // after loading.
    EXPECT_EQ(skin["SkinName"], "Vellumo Light");
    EXPECT_EQ(skin["NoSkin"], 0);
    EXPECT_EQ(skin["Buttons"]["Frame"], 5);
    EXPECT_EQ(skin["Scrollbar"]["Frame"], 23);
    EXPECT_EQ(skin["Title"]["FontHeight"], 14);
    EXPECT_EQ(skin["TopBorder"]["Bitmap"]["Width"], 632);
    EXPECT_EQ(skin["TopBorder"]["Trans"], 1);

    // Caption buttons as the description gives them, then the three MDI buttons cut from one picture.
    struct Caption { int action, align, x, y, visibility; };
    // Each row gives action, align, x, y and visibility for the first five SysButtons, in order.
    const Caption captions[] = {{0, 1, 25, 5, 0}, {1, 1, 49, 5, 2}, {2, 1, 73, 5, 8}, {1, 1, 49, 5, 1}, {3, 0, 8, 7, 0}};
    const auto& buttons = skin["SysButtons"];
    // Five caption buttons plus three MDI buttons.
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
        // All three MDI buttons report the same 40 x 10 picture with four frames, because they are
        // cut from one bitmap; only their x position differs.
        EXPECT_EQ(mdi["Bitmap"]["Width"], 40);
        EXPECT_EQ(mdi["Bitmap"]["Height"], 10);
        EXPECT_EQ(mdi["Frame"], 4);
        EXPECT_EQ(mdi["Xcoord"], mdiX[i]);
    }
    // The combo arrow must be as wide as the combo button it sits in.
    EXPECT_EQ(skin["ComboArrow"]["Bitmap"]["Width"], skin["ComboButton"]["Bitmap"]["Width"]);
    EXPECT_EQ(skin["Colours"][3]["Key"], "ButtonFace");
    EXPECT_EQ(skin["Colours"][3]["Colour"], "227 238 253");
    // The face brush is made from the ButtonFace entry of the colour table, so the two show the
    // same value.
    EXPECT_EQ(skin["FaceBrush"], "227 238 253");
}

TEST(SkinCli, InspectRefusesWhatIsNotASkin)
{
    // The fixture is not an LZH stream at all, and inspect must say which file it refused.
    CliRun run = vellumo("skin inspect '" + std::string(VELLUMO_FIXTURES) + "/crashers/lzh-noise.bin'");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("lzh-noise.bin"), std::string::npos) << run.output;
}
