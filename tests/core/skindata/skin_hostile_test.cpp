// The skin loader on packages it cannot open and descriptions with absurd values: it either
// refuses the package cleanly, leaving the loaded skin as it was, or loads soft.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "core/error.h"
#include "core/file_io.h"
#include "core/skinfile/lzh.h"
#include "core/skinfile/lzh_encoder.h"
#include "core/skindata/skin.h"
#include "../test_support.h"
#include "skin_builder.h"

using namespace core;
using namespace testing_support;

namespace {

// Every present element has at least one cell, so painters may divide by Frame.
void expectUsableFrames(const TSkin& skin)
{
    // visitSlots passes each slot's name with its element, which is null for an absent slot; only
    // present elements are checked.
    skin.visitSlots([](const char* slot, const TDataSkinObject* element) {
        if (element) {
            EXPECT_GE(element->Frame, 1) << slot;
        }
    });
    // The caption buttons and the Buttons element's radio and check frame counts are checked on
    // their own as well.
    for (const auto& b : skin.SysButtons) EXPECT_GE(b->Frame, 1) << b->Name;
    EXPECT_GE(skin.Buttons->RadioButtonFrame, 1);
    EXPECT_GE(skin.Buttons->CheckButtonFrame, 1);
}

}  // namespace

// A good skin is loaded before each bad input. After every failure, expectUnchanged then proves
// that the failed load did not replace the picture, the colour or the NoSkin flag.
TEST(SkinLoadFailure, UnreadablePackagesLeaveTheSkinAsItWas)
{
    std::vector<std::string> messages;
    SkinEnvironment env;
    env.showMessage = [&](const std::string& text) { messages.push_back(text); };
    TSkin skin(env);
    // The 10-pixel-wide Tabs picture and ButtonFace "1 2 3" are the markers that expectUnchanged
    // looks for.
    const Bytes good = SkinBuilder("[Tabs]\nImage=t.bmp\n[Colours]\nButtonFace=1 2 3\n")
                           .picture("t.bmp", makePattern(10, 5))
                           .build();
    ASSERT_TRUE(skin.LoadSkin(good));

    auto expectUnchanged = [&] {
        EXPECT_EQ(skin.NoSkin, 1);
        ASSERT_TRUE(skin.Tabs);
        EXPECT_EQ(skin.Tabs->Bitmap.width(), 10);
        EXPECT_EQ(skin.Colours[ColourSlot::ButtonFace], rgb(1, 2, 3));
    };

    // An unknown version code: false, after the reader's message.
    Bytes package = buildSkinPackage(std::vector<SkinEntry>{{"skin.ini", Bytes{'[', 'X', ']'}}});
    package[0] = 0x39;  // version code 70000 (0x11170) becomes 0x11139, which no skin uses
    // The altered package is compressed first so that it reaches the version check. The loader
    // reports through env.showMessage and returns false instead of throwing.
    EXPECT_FALSE(skin.LoadSkin(compressLzh(package)));
    // Exactly one message is expected, so the refusal is reported once.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], kOlderSkinMessage);
    expectUnchanged();

    // Data that is no package at all: a clear error, nothing changed.
    ASSERT_TRUE(skin.LoadSkin(good));
    // Bytes that are not a package throw Error rather than returning false. The good skin is
    // reloaded before the next attempt so that each check starts from the same state.
    EXPECT_THROW(skin.LoadSkin(Bytes{0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3}), Error);
    expectUnchanged();
    ASSERT_TRUE(skin.LoadSkin(good));
    // Empty input is treated the same way: it throws and changes nothing.
    EXPECT_THROW(skin.LoadSkin(Bytes{}), Error);
    expectUnchanged();

    // A skin file cut short: its stream needs more data than the file holds, so it is unreadable
    // (the desktop program keeps its plain look) instead of loading pictures padded with zeros.
    const Bytes full = readFile(fixturePath("../../skins/vellumo_light.skn"));
    // The shipped skin is cut in two places: at half its length, and 16 bytes short of its end.
    for (std::size_t keep : {full.size() / 2, full.size() - 16}) {
        SCOPED_TRACE(keep);
        ASSERT_TRUE(skin.LoadSkin(good));
        try {
            // A truncated stream must surface as ElzhException carrying kLzhTruncatedMessage. A
            // normal return counts as a failure.
            skin.LoadSkin(Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(keep)));
            ADD_FAILURE() << "loaded";
        } catch (const ElzhException& e) {
            EXPECT_STREQ(e.what(), kLzhTruncatedMessage);
        }
        expectUnchanged();
    }
}

// Every fixture named with a pkg- or lzh- prefix is loaded into a fresh skin. Either a false
// return or a thrown Error passes, as long as the skin stays unskinned.
TEST(SkinLoadFailure, CrasherPackagesFailCleanly)
{
    const std::filesystem::path dir = fixturePath("crashers");
    int tried = 0;
    for (const auto& file : std::filesystem::directory_iterator(dir)) {
        const std::string name = file.path().filename().string();
        // An rfind starting at position 0 only matches at the start, so this is a prefix test;
        // other files in the directory are skipped.
        if (name.rfind("pkg-", 0) != 0 && name.rfind("lzh-", 0) != 0) continue;
        SCOPED_TRACE(name);
        ++tried;
        TSkin skin;
        const Bytes data = readFile(file.path().string());
        try {
            EXPECT_FALSE(skin.LoadSkin(data));
        } catch (const Error&) {
        }
        // A fresh TSkin starts with NoSkin 1, and a failed load must not clear it.
        EXPECT_EQ(skin.NoSkin, 1);
    }
    // Requiring more than five tries stops an empty or renamed fixture directory from passing
    // without testing anything.
    EXPECT_GT(tried, 5);
}

// A package with no skin.ini still loads, and the slots take their defaults. Here that means three
// caption buttons, a Title font height of 14, some slots absent, and ButtonFace left as a system
// colour reference.
TEST(SkinLoadHostile, PackageWithoutDescriptionLoadsAnEmptySkin)
{
    TSkin skin;
    ASSERT_TRUE(skin.LoadSkin(SkinBuilder().picture("a.bmp", makePattern(4, 4)).buildWithoutIni()));
    EXPECT_EQ(skin.NoSkin, 0);
    EXPECT_TRUE(skin.LeftBorder->Bitmap.empty());
    EXPECT_EQ(skin.LeftBorder->Frame, 1);
    EXPECT_EQ(skin.Title->FontHeight, 14);
    EXPECT_EQ(skin.Buttons->Frame, 5);
    EXPECT_EQ(skin.SysButtons.size(), 3u);
    EXPECT_FALSE(skin.Progress);
    EXPECT_FALSE(skin.Scrollbar);
    EXPECT_FALSE(skin.ComboArrow);
    ASSERT_TRUE(skin.ToolbarGradient);
    // systemColourRef(15) is the default ButtonFace value, the same 0xFF00000F the colour tests
    // expect.
    EXPECT_EQ(skin.Colours[ColourSlot::ButtonFace], systemColourRef(15));
    expectUsableFrames(skin);
}

// Each case loads a description with out-of-range values against the same four pictures. The skin
// must still load, keep every Frame at 1 or more, and then meet the case's own expectations.
TEST(SkinLoadHostile, AbsurdValuesLoadSoft)
{
    struct Case {
        const char* name;
        const char* ini;
        std::function<void(const TSkin&)> check;
    } cases[] = {
        {"negative border frames", "[Personality]\nTop=big.bmp\nTopFrame=-5\nLeft=big.bmp\nLeftFrame=0\n",
         [](const TSkin& s) {
             // A Frame of zero or below is raised to 1.
             EXPECT_EQ(s.TopBorder->Frame, 1);
             EXPECT_EQ(s.LeftBorder->Frame, 1);
         }},
        {"more cells than pixels", "[Personality]\nTop=big.bmp\nTopFrame=2147483647\n[Track]\nImage=tiny.bmp\nFrame=99999\n",
         [](const TSkin& s) {
             // Frame counts above 0 are kept even when they exceed the picture's pixels. The title
             // colour then samples x = 30 / 3 = 10, and because 12 rows split into 2147483647
             // cells gives 0 rows per cell, y = 0.
             EXPECT_EQ(s.TopBorder->Frame, 2147483647);
             EXPECT_EQ(s.Track->Frame, 99999);
             EXPECT_EQ(s.TitleColour(), pixelColour(s.TopBorder->Bitmap.ref(), 10, 0));
         }},
        {"margins beyond the picture",
         "[Headerbar]\nImage=tiny.bmp\nLeftWidth=100000\nRightWidth=-7\nTopHeight=2147483647\nFrame=-2\n"
         "[Tab.Pane]\nImage=tiny.bmp\nLeftWidth=-2147483648\nTopHeight=99\n",
         [](const TSkin& s) {
             // A Frame of -2 on Headerbar is expected as 5. The margins are kept verbatim in the
             // order LeftWidth, TopHeight, RightWidth, BottomHeight, with the missing bottom
             // margin at 0.
             EXPECT_EQ(s.Headerbar->Frame, 5);
             EXPECT_EQ(s.Headerbar->Margins, (SkinMargins{100000, 2147483647, -7, 0}));
             // Writing -2147483647 - 1 spells the int minimum without an out-of-range literal.
             EXPECT_EQ(s.TabPane->Margins.LeftWidth, -2147483647 - 1);
             // TabPane keeps its extreme LeftWidth, but its TopHeight of 99 is expected as 4.
             EXPECT_EQ(s.TabPane->Margins.TopHeight, 4);
         }},
        {"negative counts", "[HorzScrollThumb]\nImage=tiny.bmp\nFrameCount=-4\n[Buttons]\nRadioButton=big.bmp\n"
                            "RadioButtonFrame=-3\nCheckButtonFrame=0\n[Button1]\nButtonImage=big.bmp\nframe=-1\n"
                            "[Progress]\nBitmap=tiny.bmp\nStyle=-1\n",
         [](const TSkin& s) {
             // FrameCount, a caption button's frame and Progress's Frame all come out as 1 when
             // negative.
             EXPECT_EQ(s.HorzScrollThumb->Frame, 1);
             EXPECT_EQ(s.Buttons->RadioButtonFrame, 4);  // 30 / 13 = 2, at least 4
             EXPECT_EQ(s.SysButtons[0]->Frame, 1);
             EXPECT_EQ(s.Progress->Frame, 1);
         }},
        {"tiny combo pictures with huge margins",
         "[SunkEdge]\nImage=tiny.bmp\nLeftWidth=500\nRightWidth=500\nTopHeight=-9\nTrans=1\n"
         "[ComboButton]\nImage=dot.bmp\nLeftWidth=70000\n[ExtraImages]\nImage=big.bmp\n",
         [](const TSkin& s) {
             // The combo pictures are expected at fixed widths even though tiny.bmp and dot.bmp
             // are far smaller than the margins given.
             EXPECT_EQ(s.ComboButton->Bitmap.width(), 200);
             EXPECT_EQ(s.ComboArrow->Bitmap.width(), 68);
         }},
        {"combo faces from missing pictures", "[SunkEdge]\nImage=none.bmp\n[ComboButton]\nImage=none.bmp\n",
         [](const TSkin& s) {
             // Pictures named but absent from the package still give a ComboButton Style of 2 and
             // a 200-wide SunkEdge.
             EXPECT_EQ(s.ComboButton->Style, 2);
             EXPECT_EQ(s.SunkEdge->Bitmap.width(), 200);
         }},
        {"MDI picture of one pixel", "[MDICONTROLS]\nImage=dot.bmp\n",
         [](const TSkin& s) { EXPECT_TRUE(s.SysButtons[0]->Bitmap.empty()); }},
        {"garbage numbers and colours",
         "[Colours]\nButtonFace=999999999999 -1 x\nButtonText=,,,\n[Fonts]\nFontHeight=-2147483648\n"
         "[Personality]\nActiveTextR=-1\nActiveTextG=0x\nActiveTextB=2147483647\nInActiveTextR=0\n"
         "InActiveTextG=0\nInActiveTextB=$7FFFFFFF\n[MenuItem]\nImage=tiny.bmp\nNormalColour=$FFFFFFFF\nTile=-3\n",
         [](const TSkin& s) {
             EXPECT_EQ(s.Colours[ColourSlot::ButtonFace], 0u);  // the first number is too large: all lost
             // Integer fields are kept at the int minimum rather than rejected.
             EXPECT_EQ(s.Title->FontHeight, -2147483647 - 1);
             // A negative ActiveTextR is expected to give the "no colour" marker, while
             // InActiveText comes out as pure blue.
             EXPECT_EQ(s.Title->ActiveText, TDataSkinTitle::kNoTextColour);
             EXPECT_EQ(s.Title->InActiveText, rgb(0, 0, 255));
             // "$FFFFFFFF" is read as -1, and a negative Tile is stored as given.
             EXPECT_EQ(s.MenuItem->NormalColour, -1);
             EXPECT_EQ(s.MenuItem->Tile, -3);
         }},
        {"bad pictures everywhere",
         "[Personality]\nTop=bad.bmp\nLeft=bad.bmp\nmenuBar=bad.bmp\n[Buttons]\nBitmap=bad.bmp\n"
         "[Scrollbar]\nImage=bad.bmp\n[Button1]\nButtonImage=bad.bmp\n[MDICONTROLS]\nImage=bad.bmp\n",
         [](const TSkin& s) {
             // A picture that cannot be decoded leaves an empty bitmap, but its elements still
             // exist. The Button1 and MDICONTROLS sections bring the caption buttons to four.
             EXPECT_TRUE(s.TopBorder->Bitmap.empty());
             ASSERT_TRUE(s.MenuBarElement);
             EXPECT_TRUE(s.MenuBarElement->Bitmap.empty());
             ASSERT_TRUE(s.Scrollbar);
             EXPECT_TRUE(s.Scrollbar->Bitmap.empty());
             EXPECT_EQ(s.SysButtons.size(), 4u);
         }},
        {"duplicate and odd sections",
         "[Button1]\nAction=1\nVisibility=2\nXCoord=5\n[Button1]\nAction=4\n[ ]\n[]\n[Colour]\n[COLOURX]\ncolor=1 2 3\n"
         "key before=nothing\n[Tabs]\n[Tabs]\nImage=tiny.bmp\n",
         [](const TSkin& s) {
             ASSERT_EQ(s.SysButtons.size(), 5u);  // both Button1 headers, read from the first
             EXPECT_EQ(s.SysButtons[1]->Action, 1);
             // Both [Colour] and [COLOURX] count as extra colour sections. The keyless [Colour]
             // still adds an entry, the system window text reference.
             EXPECT_EQ(s.ColourList.size(), 2u);
             EXPECT_FALSE(s.Tabs);  // only the first [Tabs] is searched
         }},
    };
    Bytes bad = encodeBmp24(makePattern(4, 4).ref());
    // Offset 28 is the bit count field: 14 bytes of file header, then 4 for the header size, 4 for
    // the width, 4 for the height and 2 for the planes.
    bad[28] = 7;  // 7 bits per pixel
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSkin skin;
        // Each case gets a fresh skin and package. big.bmp is 30 x 12, tiny.bmp is 2 x 2 and
        // dot.bmp is 1 x 1, and bad.bmp has an invalid depth.
        ASSERT_TRUE(skin.LoadSkin(SkinBuilder(c.ini)
                                      .picture("big.bmp", makePattern(30, 12))
                                      .picture("tiny.bmp", makePattern(2, 2))
                                      .picture("dot.bmp", makePattern(1, 1))
                                      .raw("bad.bmp", bad)
                                      .build()));
        // Every case must load as a skinned state, whatever its values, before the frame floor and
        // the case's own checks run.
        EXPECT_EQ(skin.NoSkin, 0);
        expectUsableFrames(skin);
        c.check(skin);
    }
}
