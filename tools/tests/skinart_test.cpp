// Tests of the artwork generators: the extra BMP encoders, the program's bitmap resources and
// the default skin's pictures and INI.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/error.h"
#include "core/image/bmp.h"
#include "core/image/colour.h"
#include "skinart/bmp_writers.h"
#include "skinart/default_skin.h"
#include "skinart/program_resources.h"
#include "skinart/raster.h"

namespace {

using core::Bitmap;
using core::kKeyColour;

// Little-endian 32-bit read. The top byte is widened first because shifting an int-promoted byte
// of 128 or more left by 24 would overflow int.
std::uint32_t read32(const std::vector<std::uint8_t>& f, std::size_t at)
{
    return f[at] | (f[at + 1] << 8) | (f[at + 2] << 16) | (static_cast<std::uint32_t>(f[at + 3]) << 24);
}
// The bits-per-pixel field of a BMP: 14 bytes of file header plus 14 into the info header.
int bitsOf(const std::vector<std::uint8_t>& f) { return f[28] | (f[29] << 8); }

// Lower-cases ASCII letters only.
std::string lowerCase(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// A picture whose pixels cycle through the first `colours` palette entries, so every position
// inside a byte and every padding length gets a different index.
Bitmap cyclePicture(int width, int height, const std::vector<core::Colour>& palette, int colours)
{
    // The canvas colour is overwritten everywhere; each pixel then takes palette index (3x + 5y)
    // mod colours.
    Bitmap picture = skinart::canvas(width, height, palette[0]);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) skinart::setPixel(picture.ref(), x, y, palette[(x * 3 + y * 5) % colours]);
    return picture;
}

TEST(PalettisedBmp, RoundTripsThroughTheReaderAtEveryPaddingLength)
{
    const std::vector<core::Colour> two = {core::rgb(0, 0, 0), core::rgb(255, 255, 255)};
    // The widths sit around byte and 32-bit row boundaries, so every padding length is exercised.
    for (int width : {1, 7, 8, 9, 31, 33}) {
        SCOPED_TRACE(width);
        const Bitmap mono = cyclePicture(width, 3, two, 2);
        const std::vector<std::uint8_t> file1 = skinart::encodeBmp1(mono.ref(), two);
        EXPECT_EQ(bitsOf(file1), 1);
        // Offset 10 holds the offset of the pixel data: the 14-byte file header, the 40-byte info
        // header and two 4-byte palette entries.
        EXPECT_EQ(read32(file1, 10), 14u + 40u + 8u);  // both palette entries
        // Offset 2 holds the file size, which must match the actual byte count.
        EXPECT_EQ(read32(file1, 2), file1.size());
        // 1-bit rows are padded to 4 bytes: width 33 needs (33 + 31) / 32 * 4 = 8 bytes per row,
        // so the file is 62 + 24 = 86 bytes.
        EXPECT_EQ(file1.size(), 62u + 3u * ((width + 31) / 32 * 4));
        EXPECT_EQ(core::decodeBmp(file1, "mono"), mono);

        const Bitmap vga = cyclePicture(width, 3, skinart::vgaPalette(), 16);
        const std::vector<std::uint8_t> file4 = skinart::encodeBmp4(vga.ref(), skinart::vgaPalette());
        EXPECT_EQ(bitsOf(file4), 4);
        EXPECT_EQ(read32(file4, 10), 14u + 40u + 64u);
        // 118 is 14 + 40 + 16 * 4. Width 9 needs (36 + 31) / 32 * 4 = 8 bytes per row, so the file
        // is 118 + 24 = 142 bytes.
        EXPECT_EQ(file4.size(), 118u + 3u * ((width * 4 + 31) / 32 * 4));
        EXPECT_EQ(core::decodeBmp(file4, "vga"), vga);
    }
}

TEST(PalettisedBmp, RefusesColoursOutsideThePaletteAndEmptyPictures)
{
    Bitmap picture = skinart::canvas(4, 2, core::rgb(255, 255, 255));
    // One pixel one step off white in red matches no palette entry, so both encoders must throw;
    // an empty picture must throw as well.
    skinart::setPixel(picture.ref(), 3, 1, core::rgb(254, 255, 255));
    EXPECT_THROW(skinart::encodeBmp1(picture.ref(), {core::rgb(0, 0, 0), core::rgb(255, 255, 255)}), core::Error);
    EXPECT_THROW(skinart::encodeBmp4(picture.ref(), skinart::vgaPalette()), core::Error);
    EXPECT_THROW(skinart::encodeBmp4(Bitmap().ref(), skinart::vgaPalette()), core::Error);
}

TEST(Bmp32, RoundTripsWithAnOpaqueFourthByte)
{
    const Bitmap picture = cyclePicture(5, 3, skinart::vgaPalette(), 16);
    const std::vector<std::uint8_t> file = skinart::encodeBmp32(picture.ref());
    EXPECT_EQ(bitsOf(file), 32);
    // A 54-byte header, no palette, and 4 bytes per pixel: 54 + 60 = 114 bytes.
    EXPECT_EQ(file.size(), 54u + 5u * 3u * 4u);
    // The fourth byte of every pixel, starting at offset 57, must be 255.
    for (std::size_t i = 54 + 3; i < file.size(); i += 4) EXPECT_EQ(file[i], 255);
    EXPECT_EQ(core::decodeBmp(file, "bgra"), picture);
}

TEST(Raster, ShapesOnWholePixelsAreCrispAndCoverageCountsSamples)
{
    // The square spans pixels 1 and 2. Its right edge at 48 lies below pixel 3's first sample at
    // 49, so pixel 3 gets nothing.
    const skinart::RoundRect square(skinart::at(1), skinart::at(1), skinart::at(3), skinart::at(3), 0);
    EXPECT_EQ(skinart::coverage(square, 1, 1), skinart::kSamples);
    EXPECT_EQ(skinart::coverage(square, 0, 1), 0);
    EXPECT_EQ(skinart::coverage(square, 3, 3), 0);
    // Half a pixel wide: half the samples.
    const skinart::RoundRect half(skinart::at(0), 0, skinart::at(0.5), skinart::at(1), 0);
    EXPECT_EQ(skinart::coverage(half, 0, 0), skinart::kSamples / 2);
    // A quarter circle takes a corner pixel partly.
    const skinart::RoundRect round(0, 0, skinart::at(8), skinart::at(8), skinart::at(8));
    const int corner = skinart::coverage(round, 2, 2);
    EXPECT_GT(corner, 0);
    EXPECT_LT(corner, skinart::kSamples);
    EXPECT_EQ(skinart::coverage(round, 4, 4), skinart::kSamples);
}

// --- The program's resources -------------------------------------------------------------

std::map<std::string, std::vector<std::uint8_t>> byName(const std::vector<skinart::GeneratedFile>& files)
{
    std::map<std::string, std::vector<std::uint8_t>> m;
    // A later file with the same name overwrites an earlier one, so the size check below also
    // fails on duplicate names.
    for (const auto& f : files) m[f.name] = f.bytes;
    return m;
}

TEST(ProgramResources, HaveTheSizesDepthsAndColoursTheLoaderExpects)
{
    auto files = byName(skinart::programResources());
    ASSERT_EQ(files.size(), 3u);
    struct Row {
        const char* name;
        int width, height, bits;
    };
    for (const Row& row : {Row{"track.bmp", 16, 4, 4}, Row{"trackvert.bmp", 4, 16, 4}, Row{"durudureror.bmp", 64, 16, 1}}) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(files.count(row.name));
        const auto& bytes = files[row.name];
        EXPECT_EQ(bitsOf(bytes), row.bits);
        const Bitmap picture = core::decodeBmp(bytes, row.name);
        EXPECT_EQ(picture.width(), row.width);
        EXPECT_EQ(picture.height(), row.height);
    }
    // The tracks: a white groove with grey and silver at their start.
    const Bitmap track = core::decodeBmp(files["track.bmp"], "track");
    // Row 2 avoids the grey top row: column 0 is grey, column 1 silver, and the middle white.
    EXPECT_EQ(core::pixelColour(track.ref(), 0, 2), core::rgb(128, 128, 128));
    EXPECT_EQ(core::pixelColour(track.ref(), 1, 2), core::rgb(192, 192, 192));
    EXPECT_EQ(core::pixelColour(track.ref(), 8, 2), core::rgb(255, 255, 255));
    const Bitmap vert = core::decodeBmp(files["trackvert.bmp"], "trackvert");
    // Column 2 avoids the grey left column: row 0 is grey, row 1 silver, and the middle white.
    EXPECT_EQ(core::pixelColour(vert.ref(), 2, 0), core::rgb(128, 128, 128));
    EXPECT_EQ(core::pixelColour(vert.ref(), 2, 1), core::rgb(192, 192, 192));
    EXPECT_EQ(core::pixelColour(vert.ref(), 2, 8), core::rgb(255, 255, 255));
}

TEST(ProgramResources, MenuGlyphsAreFourBlackGlyphsOnAWhiteMask)
{
    // The glyphs are checked as drawn, before the 1-bit encoding.
    const Bitmap glyphs = skinart::drawMenuGlyphs();
    for (int cell = 0; cell < 4; ++cell) {
        SCOPED_TRACE(cell);
        int black = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const core::Colour c = core::pixelColour(glyphs.ref(), 16 * cell + x, y);
                ASSERT_TRUE(c == core::rgb(0, 0, 0) || c == core::rgb(255, 255, 255));
                // The rim is the outer 2 pixels of each 16-pixel cell.
                const bool rim = x < 2 || y < 2 || x > 13 || y > 13;
                if (c == 0) {
                    ++black;
                    EXPECT_FALSE(rim) << "glyph touches the cell's edge at " << x << "," << y;
                }
            }
        }
        // Each cell must hold at least 14 black pixels.
        EXPECT_GE(black, 14);  // even the minimise bar is more than a speck
    }
}

// --- The default skin ----------------------------------------------------------------------

// Every picture with its size, bit depth and the cell count the loader gives it.
struct PictureRow {
    const char* file;
    int width, height, bits;
};
// 36 rows; the INI test also requires this exact set of names.
const PictureRow kPictures[] = {
    {"border_left.bmp", 8, 100, 24},       {"border_right.bmp", 8, 100, 24},
    {"border_top.bmp", 632, 56, 24},       {"border_bottom.bmp", 632, 10, 24},
    {"caption_minimised.bmp", 66, 58, 24}, {"caption_close.bmp", 126, 21, 24},
    {"caption_maximise.bmp", 126, 21, 24}, {"caption_minimise.bmp", 126, 21, 24},
    {"caption_restore.bmp", 126, 21, 24},  {"mdi_controls.bmp", 120, 10, 24},
    {"buttons.bmp", 100, 23, 24},          {"checkbox.bmp", 156, 13, 24},
    {"radio.bmp", 104, 13, 24},            {"progress.bmp", 10, 13, 24},
    {"progress_chunk.bmp", 102, 15, 24},   {"tabs.bmp", 130, 23, 24},
    {"tab_pane.bmp", 48, 48, 24},          {"combo_button.bmp", 60, 16, 24},
    {"statusbar.bmp", 204, 21, 24},        {"header.bmp", 90, 18, 24},
    {"scrollbar.bmp", 368, 16, 32},        {"hscroll_thumb.bmp", 88, 15, 24},
    {"vscroll_thumb.bmp", 60, 22, 24},     {"hscroll.bmp", 68, 17, 24},
    {"vscroll.bmp", 68, 17, 24},           {"menu_background.bmp", 20, 20, 32},
    {"menu_item.bmp", 100, 18, 32},        {"combo_arrow.bmp", 80, 17, 24},
    {"trackbar_thumb.bmp", 45, 20, 24},    {"trackbar_thumb_down.bmp", 55, 21, 24},
    {"track.bmp", 5, 10, 24},              {"track_vert.bmp", 5, 10, 24},
    {"updown_vert.bmp", 120, 16, 24},      {"updown_vert_glyphs.bmp", 56, 6, 24},
    {"updown_horz.bmp", 120, 16, 24},      {"updown_horz_glyphs.bmp", 48, 7, 24},
};

// The skin is generated once in SetUpTestSuite and shared by every test of the suite, then freed
// in TearDownTestSuite.
class DefaultSkin : public ::testing::Test {
protected:
    static void SetUpTestSuite() { files_ = new std::vector<skinart::GeneratedFile>(skinart::defaultSkin()); }
    static void TearDownTestSuite()
    {
        delete files_;
        files_ = nullptr;
    }
    // Finds a file by linear search; a name that is not there throws, which fails the calling
    // test.
    static const std::vector<std::uint8_t>& file(const std::string& name)
    {
        for (const auto& f : *files_)
            if (f.name == name) return f.bytes;
        throw std::runtime_error("no file " + name);
    }
    static Bitmap picture(const std::string& name) { return core::decodeBmp(file(name), name); }
    static std::string ini()
    {
        // The INI bytes as text, carriage returns included.
        const auto& bytes = file(skinart::kSkinIniName);
        return std::string(bytes.begin(), bytes.end());
    }
    static std::vector<skinart::GeneratedFile>* files_;
};
std::vector<skinart::GeneratedFile>* DefaultSkin::files_ = nullptr;

TEST_F(DefaultSkin, HasTheIniAndThirtySixPicturesOfTheListedSizesAndDepths)
{
    // 37 files: the INI plus the 36 pictures listed.
    ASSERT_EQ(files_->size(), 37u);
    EXPECT_EQ(files_->front().name, skinart::kSkinIniName);
    for (const PictureRow& row : kPictures) {
        SCOPED_TRACE(row.file);
        const Bitmap p = picture(row.file);
        EXPECT_EQ(p.width(), row.width);
        EXPECT_EQ(p.height(), row.height);
        EXPECT_EQ(bitsOf(file(row.file)), row.bits);
    }
    // Names are what the package keeps: lower case, and only the INI contains ".ini".
    for (const auto& f : *files_) {
        EXPECT_EQ(f.name, lowerCase(f.name));
        // A name contains ".ini" exactly when it is the INI's own name.
        EXPECT_EQ(f.name.find(".ini") != std::string::npos, f.name == skinart::kSkinIniName) << f.name;
    }
}

TEST_F(DefaultSkin, IniNamesEveryPictureExactlyOnceAndNothingElse)
{
    const std::string text = ini();
    // CR LF line ends throughout.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "bare LF at " << i;
        }
    }
    std::multiset<std::string> named;
    std::istringstream lines(text);
    // getline splits on LF and leaves each CR at the end of the line, which is stripped before the
    // suffix test.
    for (std::string line; std::getline(lines, line);) {
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string value = line.substr(eq + 1);
        if (!value.empty() && value.back() == '\r') value.pop_back();
        // Only values longer than ".bmp" itself count. A multiset keeps duplicates, so a picture
        // named twice makes the comparison fail.
        if (value.size() > 4 && value.compare(value.size() - 4, 4, ".bmp") == 0) named.insert(value);
    }
    std::multiset<std::string> made;
    for (const PictureRow& row : kPictures) made.insert(row.file);
    EXPECT_EQ(named, made);
}

TEST_F(DefaultSkin, IniCarriesTheKeysThePaintersDependOn)
{
    const std::string text = ini();
    // Sections and values the frame painter, the caption buttons and the colour table rely on;
    // a change here changes how every window looks.
    for (const char* expected : {
             "[TitlebarSkin]\r\nSkinName=Vellumo Light\r\nAuthor=Vellumo\r\n",
             "LeftFrame=2\r\nLeftStretch=1\r\nLeftTrans=1\r\nLeftTopHeight=28\r\nLeftBotHeight=5\r\n",
             "TopFrame=2\r\nTopStretch=1\r\nTopTrans=1\r\nTopTopHeight=8\r\nTopBotHeight=8\r\n",
             "BottomFrame=2\r\nBottomStretch=1\r\nBottomTrans=0\r\n",
             "TextShift=16\r\nTextShiftVert=2\r\nTextRightClip=20\r\n",
             "[Button1]\r\nButtonImage=caption_maximise.bmp\r\nAlign=1\r\nXCoord=49\r\nYCoord=5\r\nAction=1\r\n"
             "Visibility=2\r\nVisibility1=6\r\n",
             "[Button4]\r\nAlign=0\r\nXCoord=8\r\nYCoord=7\r\nAction=3\r\nVisibility=0\r\n",
             "ButtonFace=227 238 253\r\n",
             "CheckButtonFrame=12\r\nRadioButtonFrame=8\r\n",
             "[HorzScrollThumb]\r\nImage=hscroll_thumb.bmp\r\nTopHeight=5\r\nBottomHeight=5\r\nLeftWidth=5\r\n"
             "Rightwidth=5\r\nFrameCount=4\r\n",
         }) {
        // Whole runs are matched, so the order of keys within each section is fixed as well as
        // their values.
        EXPECT_THAT(text, ::testing::HasSubstr(expected));
    }
    // Sections the skin leaves out on purpose.
    for (const char* absent : {"[Fonts]", "[GroupBox", "[SunkEdge]", "[ToolBars]", "[Customcolors]", "[COLOUR"})
        EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr(absent)));
}

TEST_F(DefaultSkin, WindowCornersAreKeyedOutInTheTopLeftAndRightPieces)
{
    const Bitmap top = picture("border_top.bmp");
    const Bitmap left = picture("border_left.bmp");
    const Bitmap right = picture("border_right.bmp");
    const Bitmap bottom = picture("border_bottom.bmp");
    auto key = [](const Bitmap& b, int x, int y) { return core::pixelColour(b.ref(), x, y) == kKeyColour; };
    // Side pieces are 8 wide with two 4-wide frames side by side (x = 4 * frame). The top piece is
    // 56 high with two 28-high frames stacked (y = 28 * frame).
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        // The curve starts in the side pieces and ends in the top piece's fixed ends.
        EXPECT_TRUE(key(left, 4 * frame, 0));
        EXPECT_TRUE(key(left, 4 * frame + 3, 0));
        EXPECT_TRUE(key(left, 4 * frame, 4));
        EXPECT_FALSE(key(left, 4 * frame, 10));
        EXPECT_TRUE(key(right, 4 * frame + 3, 0));
        EXPECT_TRUE(key(right, 4 * frame, 0));
        EXPECT_FALSE(key(right, 4 * frame + 3, 10));
        EXPECT_TRUE(key(top, 0, 28 * frame));
        EXPECT_TRUE(key(top, 631, 28 * frame));
        EXPECT_FALSE(key(top, 8, 28 * frame));  // inside the fixed end, past the curve
        EXPECT_FALSE(key(top, 623, 28 * frame));
    }
    // Nothing below the title row is transparent, and the bottom piece (Trans 0) has no key.
    for (int y = 10; y < 100; ++y)
        for (int x = 0; x < 8; ++x) {
            // From row 10 downward, neither side piece may hold any key pixel in either frame.
            ASSERT_FALSE(key(left, x, y)) << x << "," << y;
            ASSERT_FALSE(key(right, x, y)) << x << "," << y;
        }
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 632; ++x) ASSERT_FALSE(key(bottom, x, y)) << x << "," << y;
    // The top piece's middle is what the title colour is sampled from: not the key.
    EXPECT_FALSE(key(top, 632 / 3, 28 / 3));
}

TEST_F(DefaultSkin, CaptionButtonsAreRoundedOnTheKeyWithAnOpaqueFace)
{
    for (const char* name : {"caption_close.bmp", "caption_maximise.bmp", "caption_minimise.bmp", "caption_restore.bmp"}) {
        SCOPED_TRACE(name);
        const Bitmap strip = picture(name);
        for (int cell = 0; cell < 6; ++cell) {
            // Each caption strip is 126 wide, holding 6 cells of 21 x 21.
            const int x0 = 21 * cell;
            // All four corners of every cell are the key colour.
            for (auto [x, y] : {std::pair{0, 0}, std::pair{20, 0}, std::pair{0, 20}, std::pair{20, 20}})
                EXPECT_EQ(core::pixelColour(strip.ref(), x0 + x, y), kKeyColour);
            // The inner 15 x 15 square, from 3 to 17, must contain no key colour.
            for (int y = 3; y < 18; ++y)
                for (int x = 3; x < 18; ++x) ASSERT_NE(core::pixelColour(strip.ref(), x0 + x, y), kKeyColour);
        }
    }
}

TEST_F(DefaultSkin, OpaqueElementsCarryNoKeyColour)
{
    // Drawn without transparency (Trans 0 or no Trans key): any magenta would show as magenta.
    for (const char* name : {"progress.bmp", "progress_chunk.bmp", "tab_pane.bmp", "statusbar.bmp", "hscroll.bmp",
                             "vscroll.bmp", "hscroll_thumb.bmp", "vscroll_thumb.bmp", "menu_background.bmp",
                             "track.bmp", "track_vert.bmp"}) {
        SCOPED_TRACE(name);
        const Bitmap p = picture(name);
        // Every pixel of each listed picture is checked.
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x) ASSERT_NE(core::pixelColour(p.ref(), x, y), kKeyColour) << x << "," << y;
    }
}

TEST_F(DefaultSkin, GeneratingAgainGivesTheSameBytes)
{
    // The skin is generated a second time and must match the first file for file and byte for
    // byte.
    const std::vector<skinart::GeneratedFile> again = skinart::defaultSkin();
    ASSERT_EQ(again.size(), files_->size());
    for (std::size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i].name, (*files_)[i].name);
        EXPECT_TRUE(again[i].bytes == (*files_)[i].bytes) << again[i].name;
    }
}

}  // namespace
