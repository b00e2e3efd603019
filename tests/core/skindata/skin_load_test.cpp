// The skin loader: every reader, the fixed elements, caption and MDI buttons, frame counts, the
// built combo pictures and toolbar gradient, the title colour and reloading.
#include <gtest/gtest.h>

#include <functional>

#include "core/image/blit.h"
#include "core/image/transform.h"
#include "core/skindata/skin.h"
#include "../image/pixel_grid.h"
#include "../test_support.h"
#include "skin_builder.h"

using namespace core;
using namespace testing_support;

namespace {

constexpr Colour kMagenta = kKeyColour;

// A picture whose pixels all differ, so any misplaced copy shows.
Bitmap pattern(int w, int h, std::uint32_t seed = 1) { return makePattern(w, h, seed); }

// `cells` flat cells side by side, cell k (from 0) in colours[k].
Bitmap cellStrip(int cellWidth, int height, const std::vector<Colour>& colours)
{
    Bitmap strip(cellWidth * static_cast<int>(colours.size()), height);
    for (std::size_t k = 0; k < colours.size(); ++k)
        fillRect(strip.ref(), Rect{cellWidth * static_cast<int>(k), 0, cellWidth * static_cast<int>(k + 1), height},
                 colours[k]);
    return strip;
}

std::unique_ptr<TSkin> load(const Bytes& skinFile, SkinEnvironment environment = {})
{
    auto skin = std::make_unique<TSkin>(std::move(environment));
    EXPECT_TRUE(skin->LoadSkin(skinFile));
    return skin;
}

bool samePixels(const BitmapRef& a, const BitmapRef& b)
{
    return a.width == b.width && a.height == b.height && gridColours(a) == gridColours(b);
}

// A skin shaped like the one on the program's main window, with the Colours section last.
SkinBuilder mainSkin()
{
    SkinBuilder b(R"([TitlebarSkin]
SkinName=Test Skin
Author=Vellumo tests
[Personality]
Left=left.bmp
LeftFrame=2
LeftStretch=1
LeftTrans=1
LeftTopHeight=28
LeftBotHeight=5
Right=right.bmp
RightStretch=3
RightTrans=0
RightTopHeight=27
RightBotHeight=4
Top=top.bmp
TopFrame=2
TopTopHeight=8
TopBotHeight=9
Bottom=pictures\bottom.bmp
TextShift=16
TextShiftVert=2
TextRightClip=20
TextAlignment=1
TXTBackRight=6
TextBack=textback.bmp
ActiveTextR=300
ActiveTextG=2
ActiveTextB=3
InActiveTextR=1
InActiveTextG=2
menuBar=menubar.bmp
TileMenu=5
TileRightMenu=4
[Buttons]
Bitmap=button.bmp
TopHeight=4
BottomHeight=4
LeftWidth=7
Rightwidth=8
Trans=1
Tile=2
CheckButton=check.bmp
CheckButtonFrame=12
RadioButton=radio.bmp
NormalColour2=1 2 3
PressedColour=0x00FF00
[Progress]
Bitmap=progress.bmp
LeftWidth=2
Tile=2
Style=1
NormalColour=5
[Progress.Chunk]
Image=chunk.bmp
Tile=2
Frame=3
MouseOverColour=$10
MouseOverColour2=40 50 60
[GroupBox]
Image=groupbox.bmp
BackgroundAlignment=2
BackgroundLeftShift=3
BackgroundRightShift=4
Tile=1
[Tabs]
Image=tabs.bmp
Border=tabborder.bmp
LeftWidth=6
Trans=1
Style=1
[Tab.Pane]
Image=pane.bmp
TopHeight=4
BottomHeight=5
LeftWidth=3
Rightwidth=7
[Scrollbar]
Image=scrollbar.bmp
Frame=9
[UpDown.Horz]
Image=updown.bmp
GlyphImage=glyphs.bmp
[Version]
Number=3
[MinCaption]
Image=mincaption.bmp
[Colours]
ButtonFace=227 238 253
ButtonText=10 20 30
)");
    b.picture("left.bmp", pattern(8, 100, 1))
        .picture("right.bmp", pattern(8, 100, 2))
        .picture("top.bmp", pattern(60, 20, 3))
        .picture("bottom.bmp", pattern(60, 10, 4))
        .picture("textback.bmp", pattern(12, 20, 5))
        .picture("menubar.bmp", pattern(20, 18, 6))
        .picture("button.bmp", pattern(100, 23, 7))
        .picture("Check.bmp", pattern(156, 13, 8))
        .picture("radio.bmp", pattern(104, 13, 9))
        .picture("progress.bmp", pattern(10, 13, 10))
        .picture("chunk.bmp", pattern(102, 15, 11))
        .picture("groupbox.bmp", pattern(30, 20, 12))
        .picture("tabs.bmp", pattern(130, 23, 13))
        .picture("tabborder.bmp", pattern(20, 20, 14))
        .picture("pane.bmp", pattern(48, 48, 15))
        .raw("scrollbar.bmp", encodeBmp32(pattern(368, 16, 16)))
        .picture("updown.bmp", pattern(120, 16, 17))
        .picture("glyphs.bmp", pattern(48, 7, 18))
        .picture("mincaption.bmp", pattern(66, 58, 19));
    return b;
}

}  // namespace

TEST(SkinLoad, BordersTitleButtonsAndMenuBar)
{
    const auto skin = load(mainSkin().build());
    EXPECT_EQ(skin->NoSkin, 0);
    EXPECT_EQ(skin->SkinName, "Test Skin");

    // Vertical strips keep their fixed ends in TopHeight/BottomHeight, horizontal ones in
    // LeftWidth/RightWidth; Stretch lands in Tile, limited to 1; Frame and Trans default to 1.
    EXPECT_EQ(skin->LeftBorder->Margins, (SkinMargins{0, 28, 0, 5}));
    EXPECT_EQ(skin->LeftBorder->Frame, 2);
    EXPECT_EQ(skin->LeftBorder->Tile, 1);
    EXPECT_EQ(skin->RightBorder->Margins, (SkinMargins{0, 27, 0, 4}));
    EXPECT_EQ(skin->RightBorder->Tile, 1);
    EXPECT_EQ(skin->RightBorder->Trans, 0);
    EXPECT_EQ(skin->RightBorder->Frame, 1);
    EXPECT_EQ(skin->TopBorder->Margins, (SkinMargins{8, 0, 9, 0}));
    EXPECT_EQ(skin->TopBorder->Trans, 1);
    EXPECT_EQ(skin->TopBorder->Name, "Top");
    EXPECT_TRUE(samePixels(skin->TopBorder->Bitmap.ref(), pattern(60, 20, 3).ref()));
    EXPECT_EQ(skin->BottomBorder->Bitmap.width(), 60);  // found by its file name alone
    EXPECT_EQ(skin->BottomBorder->Bitmap.bitDepth(), 24);

    const TDataSkinTitle& title = *skin->Title;
    EXPECT_EQ(title.Margins, (SkinMargins{16, 2, 20, 0}));
    EXPECT_EQ(title.TextAlignment, 1);
    EXPECT_EQ(title.TXTBackRight, 6);
    EXPECT_EQ(title.FontHeight, 14);  // no Fonts section
    EXPECT_EQ(title.Frame, 2);
    EXPECT_EQ(title.Bitmap.width(), 12);
    EXPECT_EQ(title.ActiveText, rgb(44, 2, 3));                       // each channel modulo 256
    EXPECT_EQ(title.InActiveText, TDataSkinTitle::kNoTextColour);     // blue missing

    const TDataSkinButton& buttons = *skin->Buttons;
    EXPECT_EQ(buttons.Margins, (SkinMargins{7, 4, 8, 4}));  // "Rightwidth" fills RightWidth
    EXPECT_EQ(buttons.Trans, 1);
    EXPECT_EQ(buttons.Tile, 0);
    EXPECT_EQ(buttons.Frame, 5);
    EXPECT_EQ(buttons.CheckButton.width(), 156);  // entry names ignore letter case
    EXPECT_EQ(buttons.CheckButtonFrame, 12);
    EXPECT_EQ(buttons.RadioButtonFrame, 8);  // 104 / 13
    EXPECT_EQ(buttons.HasNormalColour2, 1);
    EXPECT_EQ(buttons.HasPressedColour2, 0);
    EXPECT_EQ(buttons.NormalColour2, rgb(1, 2, 3));
    EXPECT_EQ(buttons.PressedColour2, rgb(10, 20, 30));  // ButtonText
    EXPECT_EQ(buttons.PressedColour, 0x00FF00);
    EXPECT_EQ(buttons.MouseOverColour, -1);

    ASSERT_TRUE(skin->MenuBarElement);
    EXPECT_EQ(skin->MenuBarElement->Margins, (SkinMargins{1, 0, 4, 0}));
    EXPECT_EQ(skin->MenuBarElement->Tile, 1);
    EXPECT_EQ(skin->MenuBarElement->Frame, 2);
}

TEST(SkinLoad, ElementReadersReadTheirOwnKeys)
{
    const auto skin = load(mainSkin().build());

    // Picture reader: key "Bitmap", Tile above 1 becomes 1, no colour keys.
    ASSERT_TRUE(skin->Progress);
    EXPECT_EQ(skin->Progress->Bitmap.width(), 10);
    EXPECT_EQ(skin->Progress->Tile, 1);
    EXPECT_EQ(skin->Progress->Margins.LeftWidth, 2);
    EXPECT_EQ(skin->Progress->NormalColour, 0);
    EXPECT_EQ(skin->Progress->NormalColour2, 0u);
    EXPECT_EQ(skin->Progress->Frame, 1);  // Style 1

    // Generic reader: Frame read and kept for the chunk, Tile above 1 becomes 0, integer colours
    // in any notation, triplets default to ButtonText even though Colours comes last in the file.
    const TDataSkinObject& chunk = *skin->ProgressChunk;
    EXPECT_EQ(chunk.Name, "Progress.Chunk");
    EXPECT_EQ(chunk.Frame, 3);
    EXPECT_EQ(chunk.Tile, 0);
    EXPECT_EQ(chunk.NormalColour, -1);
    EXPECT_EQ(chunk.MouseOverColour, 16);
    EXPECT_EQ(chunk.MouseOverColour2, rgb(40, 50, 60));
    EXPECT_EQ(chunk.NormalColour2, rgb(10, 20, 30));

    // Box label reader.
    ASSERT_TRUE(skin->GroupBox);
    EXPECT_EQ(skin->GroupBox->BackgroundAlignment, 2);
    EXPECT_EQ(skin->GroupBox->BackgroundLeftShift, 3);
    EXPECT_EQ(skin->GroupBox->BackgroundRightShift, 4);
    EXPECT_EQ(skin->GroupBox->Tile, 1);
    EXPECT_EQ(skin->GroupBox->Frame, 1);

    // Border reader with its second picture.
    ASSERT_TRUE(skin->Tabs);
    EXPECT_TRUE(samePixels(skin->Tabs->Bitmap2.ref(), pattern(20, 20, 14).ref()));
    EXPECT_EQ(skin->Tabs->Style, 1);
    EXPECT_EQ(skin->Tabs->Frame, 5);
    ASSERT_TRUE(skin->UpDownHorz);
    EXPECT_EQ(skin->UpDownHorz->Bitmap2.width(), 48);
    EXPECT_EQ(skin->UpDownHorz->Frame, 8);

    EXPECT_EQ(skin->TabPane->Margins, (SkinMargins{3, 4, 4, 4}));  // each limited to 4

    // 32-bit pictures are held as 24-bit pixels; the file's depth is remembered.
    ASSERT_TRUE(skin->Scrollbar);
    EXPECT_EQ(skin->Scrollbar->Bitmap.bitDepth(), 32);
    EXPECT_EQ(skin->Scrollbar->Bitmap.format(), PixelFormat::Bgr24);
    EXPECT_TRUE(samePixels(skin->Scrollbar->Bitmap.ref(), pattern(368, 16, 16).ref()));
    EXPECT_EQ(skin->Scrollbar->Frame, 23);

    // Sections the skin leaves out stay null; unknown ones are ignored.
    EXPECT_FALSE(skin->GroupBoxEdge);
    EXPECT_FALSE(skin->SunkEdge);
    EXPECT_FALSE(skin->ToolBars);
    EXPECT_FALSE(skin->ComboButton);
    EXPECT_FALSE(skin->ComboArrow);
}

TEST(SkinLoad, FrameCountsAreFixedByElement)
{
    SkinBuilder b;
    b.picture("cell.bmp", pattern(40, 10));
    const char* generic[] = {"GroupBoxEdge", "StatusBarEdges", "ToolBars", "ExtraImages", "MenuItem",
                             "MenuBackground", "HorzScroll", "VertScroll", "Trackbar.ThumbHorz",
                             "Trackbar.ThumbVert", "Trackbar.ThumbLeft", "Trackbar.ThumbRight",
                             "Trackbar.ThumbUp", "Trackbar.ThumbDown", "Scrollbar", "UpDown.Vert",
                             "Track", "Tab.Pane", "Tabs", "ComboButton", "GroupBox"};
    for (const char* section : generic) b.ini(std::string("[") + section + "]\nImage=cell.bmp\nFrame=9\n");
    b.ini("[TRACKVERT]\nImage=cell.bmp\n");
    b.ini("[Headerbar]\nImage=cell.bmp\nFrame=3\n");
    b.ini("[HorzScrollThumb]\nImage=cell.bmp\nFrameCount=4\nFrame=9\n");
    b.ini("[VertScrollThumb]\nImage=cell.bmp\nFrame=9\n");
    b.ini("[Progress]\nBitmap=cell.bmp\nStyle=0\n");
    b.ini("[Buttons]\nFrame=9\n");
    const auto skin = load(b.build());

    const std::pair<const TDataSkinObject*, int> expected[] = {
        {skin->GroupBoxEdge.get(), 2},     {skin->StatusBarEdges.get(), 3},  {skin->ToolBars.get(), 5},
        {skin->ExtraImages.get(), 5},      {skin->MenuItem.get(), 5},        {skin->MenuBackground.get(), 1},
        {skin->HorzScroll.get(), 4},       {skin->VertScroll.get(), 4},      {skin->TrackbarThumbHorz.get(), 5},
        {skin->TrackbarThumbVert.get(), 5}, {skin->TrackbarThumbLeft.get(), 5}, {skin->TrackbarThumbRight.get(), 5},
        {skin->TrackbarThumbUp.get(), 5},  {skin->TrackbarThumbDown.get(), 5}, {skin->Scrollbar.get(), 23},
        {skin->UpDownVert.get(), 8},       {skin->Track.get(), 9},           {skin->TrackVert.get(), 1},
        {skin->TabPane.get(), 1},          {skin->Tabs.get(), 5},            {skin->ComboButton.get(), 4},
        {skin->GroupBox.get(), 1},         {skin->Headerbar.get(), 3},       {skin->HorzScrollThumb.get(), 4},
        {skin->VertScrollThumb.get(), 3},  {skin->Progress.get(), 2},        {skin->Buttons.get(), 5},
        {skin->ToolbarGradient.get(), 1},  {skin->Title.get(), 2},
    };
    for (const auto& [element, frames] : expected) {
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->Frame, frames) << element->Name;
    }
    // Track keeps its Frame key; TRACKVERT gave none (0), which counts as one cell.

    // Headerbar without a Frame key gets 5; an empty Buttons section gets the minimum of 4 cells
    // for its absent check and radio pictures.
    const auto plain = load(SkinBuilder("[Headerbar]\nImage=cell.bmp\n").picture("cell.bmp", pattern(40, 10)).build());
    EXPECT_EQ(plain->Headerbar->Frame, 5);
    EXPECT_EQ(plain->Buttons->RadioButtonFrame, 4);
    EXPECT_EQ(plain->Buttons->CheckButtonFrame, 4);

    // Check and radio pictures 16 pixels high or more count 16-pixel cells.
    const auto tall = load(SkinBuilder("[Buttons]\nRadioButton=r.bmp\nCheckButton=c.bmp\n")
                               .picture("r.bmp", pattern(96, 16))
                               .picture("c.bmp", pattern(20, 13))
                               .build());
    EXPECT_EQ(tall->Buttons->RadioButtonFrame, 6);
    EXPECT_EQ(tall->Buttons->CheckButtonFrame, 4);
}

TEST(SkinLoad, CaptionButtonsFilterShareAndCount)
{
    const auto skin = load(SkinBuilder(R"([Button0]
ButtonImage=cap126.bmp
Align=1
XCoord=25
YCoord=5
Action=0
Visibility=0
[Buttons]
Bitmap=x.bmp
[Button.Radio]
Image=cap63.bmp
[BUTTON.CHECKBOX]
Image=cap63.bmp
[Button]
Action=0
[ButtonRestoreEarly]
Action=4
XCoord=1
YCoord=1
[Button1]
ButtonImage=cap63.bmp
Action=1
Visibility=2
Visibility1=6
XCoord=49
YCoord=5
[Button3]
Action=4
XCoord=99
YCoord=98
[ButtonDropped]
Action=-1
[ButtonNoAction]
Action=-1
Visibility=0
[Button4]
Action=3
XCoord=8
YCoord=7
[Button5]
Action=11
ButtonImage=cap63.bmp
[Button6]
Action=2
ButtonImage=cap126.bmp
frame=2
CombineOp=1
[button7]
Action=3
ButtonImage=cap63.bmp
Frame=3
)")
                                     .picture("cap126.bmp", pattern(126, 21, 1))
                                     .picture("cap63.bmp", pattern(63, 21, 2))
                                     .build());

    struct Expect {
        const char* name;
        int action, x, y, frame, width, visibility1, combineOp;
    } expected[] = {
        {"BUTTON0", 0, 25, 5, 6, 126, 0, -1},             // 126 / 21 = 6 > 3.8: six cells
        {"BUTTONRESTOREEARLY", 4, 1, 1, 6, 0, 0, -1},     // no maximise button seen yet
        {"BUTTON1", 1, 49, 5, 3, 63, 6, -1},              // 63 / 21 = 3: three cells
        {"BUTTON3", 4, 49, 5, 6, 0, 0, -1},               // takes the maximise button's place
        {"BUTTONNOACTION", -1, 0, 0, 6, 0, -1, -1},       // kept: Visibility 0
        {"BUTTON4", 3, 8, 7, 6, 0, 0, -1},                // no picture, six cells
        {"BUTTON5", 11, 0, 0, 3, 0, 0, -1},               // picture dropped for the window icon
        {"BUTTON6", 2, 0, 0, 2, 126, 0, 1},               // frame key kept
        {"BUTTON7", 3, 0, 0, 3, 63, 0, -1},               // with a frame key the picture stays
    };
    ASSERT_EQ(skin->SysButtons.size(), std::size(expected) + 3);
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const TDataSkinSysButton& b = *skin->SysButtons[i];
        const Expect& e = expected[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(b.Name, e.name);
        EXPECT_EQ(b.Action, e.action);
        EXPECT_EQ(b.Xcoord, e.x);
        EXPECT_EQ(b.Ycoord, e.y);
        EXPECT_EQ(b.Frame, e.frame);
        EXPECT_EQ(b.Bitmap.width(), e.width);
        EXPECT_EQ(b.Visibility1, e.visibility1);
        EXPECT_EQ(b.CombineOp, e.combineOp);
    }
    EXPECT_EQ(skin->SysButtons[0]->Align, 1);
}

TEST(SkinLoad, MdiButtonsAreCutFromMdiControls)
{
    const Bitmap mdi = pattern(120, 10, 7);
    const auto skin = load(SkinBuilder("[MDICONTROLS]\nImage=mdi.bmp\n").picture("mdi.bmp", mdi).build());
    ASSERT_EQ(skin->SysButtons.size(), 3u);
    const int xcoords[] = {42, 28, 14};
    for (int i = 0; i < 3; ++i) {
        const TDataSkinSysButton& b = *skin->SysButtons[static_cast<std::size_t>(i)];
        SCOPED_TRACE(i);
        EXPECT_EQ(b.Action, 7 + i);
        EXPECT_EQ(b.Align, 100);
        EXPECT_EQ(b.Visibility, 100);
        EXPECT_EQ(b.Visibility1, 100);
        EXPECT_EQ(b.Frame, 4);
        EXPECT_EQ(b.Xcoord, xcoords[i]);
        EXPECT_TRUE(samePixels(b.Bitmap.ref(), subView(mdi.ref(), Rect{40 * i, 0, 40 * (i + 1), 10})));
    }

    // Without the section the three buttons still exist, without pictures; a picture narrower
    // than twelve cells gives empty pictures.
    const auto none = load(SkinBuilder("[Button1]\nAction=0\n").build());
    ASSERT_EQ(none->SysButtons.size(), 4u);
    EXPECT_EQ(none->SysButtons[3]->Action, 9);
    EXPECT_TRUE(none->SysButtons[3]->Bitmap.empty());

    const auto narrow = load(SkinBuilder("[MDICONTROLS]\nImage=mdi.bmp\n").picture("mdi.bmp", pattern(11, 3)).build());
    ASSERT_EQ(narrow->SysButtons.size(), 3u);
    EXPECT_TRUE(narrow->SysButtons[0]->Bitmap.empty());
    EXPECT_EQ(narrow->SysButtons[0]->Xcoord, 12);
}

TEST(SkinLoad, ComboArrowFromComboButtonWithButtonFace)
{
    // A combo button with magenta corners, no SunkEdge: the arrow is the picture with magenta
    // turned into the button face colour, given or (resolved) from the system.
    Bitmap combo = pattern(60, 16, 3);
    fillRect(combo.ref(), Rect{0, 0, 3, 3}, kMagenta);
    fillRect(combo.ref(), Rect{57, 13, 60, 16}, kMagenta);
    const std::string section = "[ComboButton]\nImage=combo.bmp\nStyle=1\n";

    for (const bool given : {true, false}) {
        SCOPED_TRACE(given);
        SkinBuilder b(section + (given ? "[Colours]\nButtonFace=227 238 253\n" : ""));
        const auto skin = load(b.picture("combo.bmp", combo).build());
        const Colour face = given ? rgb(227, 238, 253) : resolveColour(systemColourRef(15), classicSystemColours());
        Bitmap expected = combo;
        ReplaceKeyColor(expected, face);
        ASSERT_TRUE(skin->ComboArrow);
        EXPECT_EQ(skin->ComboArrow->Name, "ComboxArrow");
        EXPECT_EQ(skin->ComboArrow->Frame, 4);
        EXPECT_TRUE(samePixels(skin->ComboArrow->Bitmap.ref(), expected.ref()));
        EXPECT_EQ(pixelColour(skin->ComboArrow->Bitmap.ref(), 0, 0), face);

        // The button itself is untouched; its second picture is the mirror image.
        EXPECT_EQ(skin->ComboButton->Style, 1);
        EXPECT_TRUE(samePixels(skin->ComboButton->Bitmap.ref(), combo.ref()));
        Bitmap mirrored = combo;
        MirrorBitmap(mirrored);
        EXPECT_TRUE(samePixels(skin->ComboButton->Bitmap2.ref(), mirrored.ref()));
    }
}

TEST(SkinLoad, ComboFacesFromSunkEdgeButtonAndGlyph)
{
    const std::vector<Colour> sunk = {rgb(10, 0, 0), rgb(20, 0, 0), rgb(30, 0, 0), rgb(40, 0, 0)};
    const std::vector<Colour> button = {rgb(0, 10, 0), rgb(0, 20, 0), rgb(0, 30, 0), rgb(0, 40, 0)};
    const std::vector<Colour> glyph = {rgb(0, 0, 10), rgb(0, 0, 20), rgb(0, 0, 30), rgb(0, 0, 40), rgb(0, 0, 50)};
    Bitmap glyphs = cellStrip(5, 5, glyph);
    for (int k = 0; k < 5; ++k) fillRect(glyphs.ref(), Rect{5 * k, 0, 5 * k + 1, 1}, kMagenta);  // see-through corner

    SkinEnvironment env;
    env.horzScrollArrowWidth = 20;
    const int a = 22;
    const auto skin = load(SkinBuilder(R"([SunkEdge]
Image=sunk.bmp
TopHeight=2
BottomHeight=3
LeftWidth=1
RightWidth=1
[ComboButton]
Image=combo.bmp
[ExtraImages]
Image=glyphs.bmp
)")
                               .picture("sunk.bmp", cellStrip(8, 21, sunk))
                               .picture("combo.bmp", cellStrip(15, 16, button))
                               .picture("glyphs.bmp", glyphs)
                               .build(),
                           env);

    const TDataSkinBorder& combo = *skin->ComboButton;
    EXPECT_EQ(combo.Style, 2);
    EXPECT_EQ(combo.Margins, (SkinMargins{2, 2, a + 2, 3}));
    ASSERT_EQ(combo.Bitmap.width(), 200);
    ASSERT_EQ(combo.Bitmap.height(), 21);
    const BitmapRef strip = combo.Bitmap.ref();
    const int glyphX = 50 - a + (a - 5) / 2, glyphY = 8;
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const int x0 = 50 * k;
        EXPECT_EQ(pixelColour(strip, x0 + 1, 1), sunk[static_cast<std::size_t>(k)]);      // edge
        EXPECT_EQ(pixelColour(strip, x0 + 10, 10), kMagenta);                              // text area
        EXPECT_EQ(pixelColour(strip, x0 + 49 - a - 1, 17), kMagenta);
        EXPECT_EQ(pixelColour(strip, x0 + 49 - a, 10), sunk[static_cast<std::size_t>(k)]);
        EXPECT_EQ(pixelColour(strip, x0 + 50 - a, 1), button[static_cast<std::size_t>(k)]);  // button
        EXPECT_EQ(pixelColour(strip, x0 + glyphX + 2, glyphY + 2), glyph[static_cast<std::size_t>(k)]);
        EXPECT_EQ(pixelColour(strip, x0 + glyphX, glyphY), button[static_cast<std::size_t>(k)]);  // key pixel
    }

    // The right-to-left face is the mirror image with the margins swapped.
    Bitmap mirrored = copyOf(strip);
    MirrorBitmap(mirrored);
    EXPECT_TRUE(samePixels(skin->SunkEdge->Bitmap.ref(), mirrored.ref()));
    EXPECT_EQ(skin->SunkEdge->Margins, (SkinMargins{a + 2, 2, 2, 3}));

    // The arrow: a 17-pixel square from the button end of each face.
    ASSERT_TRUE(skin->ComboArrow);
    EXPECT_EQ(skin->ComboArrow->Frame, 4);
    ASSERT_EQ(skin->ComboArrow->Bitmap.width(), 68);
    ASSERT_EQ(skin->ComboArrow->Bitmap.height(), 17);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(samePixels(subView(skin->ComboArrow->Bitmap.ref(), Rect{17 * i, 0, 17 * (i + 1), 17}),
                               subView(strip, Rect{50 * (i + 1) - 19, 2, 50 * (i + 1) - 2, 19})));
}

TEST(SkinLoad, TracksFallBackToTheProgramsPictures)
{
    TestResources resources;
    resources.pictures["TRACK"] = pattern(16, 4, 1);
    resources.pictures["TRACKVERT"] = pattern(4, 16, 2);
    SkinEnvironment env;
    env.resources = &resources;

    const auto skin = load(SkinBuilder("[Buttons]\n").build(), env);
    for (const auto& [element, name] : {std::pair{skin->Track.get(), "TRACK"}, std::pair{skin->TrackVert.get(), "TRACKVERT"}}) {
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->Name, name);
        EXPECT_EQ(element->Margins, (SkinMargins{3, 3, 3, 3}));
        EXPECT_EQ(element->Frame, 1);
        EXPECT_EQ(element->Tile, 0);
        EXPECT_EQ(element->Trans, 0);
        EXPECT_TRUE(samePixels(element->Bitmap.ref(), resources.pictures[name].ref()));
    }

    // A skin's own track wins; without resources a missing track stays null.
    const auto own = load(SkinBuilder("[Track]\nImage=t.bmp\nLeftWidth=2\nFrame=1\n").picture("t.bmp", pattern(5, 10)).build(),
                          env);
    EXPECT_EQ(own->Track->Name, "Track");
    EXPECT_EQ(own->Track->Margins.LeftWidth, 2);
    EXPECT_EQ(own->TrackVert->Name, "TRACKVERT");
    const auto bare = load(SkinBuilder("[Buttons]\n").build());
    EXPECT_FALSE(bare->Track);
    EXPECT_FALSE(bare->TrackVert);
}

TEST(SkinLoad, TitleColourAndToolbarGradient)
{
    struct Case {
        Colour caption;
        Colour bottom;  // last row of the gradient
    } cases[] = {
        {rgb(200, 200, 200), rgb(189, 189, 189)},  // grey: 15 % of 0x808080 over the caption colour
        {rgb(200, 40, 40), rgb(226, 141, 141)},    // saturation 204: 53 % caption, 47 % white
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // Cells are stacked: the colour is read at (60 / 3, (20 / 2) / 3) = (20, 3).
        Bitmap top = pattern(60, 20);
        fillRect(top.ref(), Rect{20, 3, 21, 4}, c.caption);
        const auto skin = load(SkinBuilder("[Personality]\nTop=top.bmp\nTopFrame=2\n[Colours]\nButtonFace=227 238 253\n")
                                   .picture("top.bmp", top)
                                   .build());
        EXPECT_EQ(skin->TitleColour(), c.caption);
        EXPECT_EQ(skin->Colours[ColourSlot::TitleColour], c.caption);
        EXPECT_EQ(skin->FaceBrushColour, rgb(227, 238, 253));
        const TDataSkinObject& g = *skin->ToolbarGradient;
        EXPECT_EQ(g.Name, "Toolbar");
        EXPECT_EQ(g.Frame, 1);
        ASSERT_EQ(g.Bitmap.width(), 10);
        ASSERT_EQ(g.Bitmap.height(), 40);
        EXPECT_EQ(pixelColour(g.Bitmap.ref(), 0, 0), rgb(251, 252, 255));  // 15 % button face, 85 % white
        EXPECT_EQ(pixelColour(g.Bitmap.ref(), 9, 39), c.bottom);
    }

    // Without a top border picture the title colour is the ButtonFace entry, here the system
    // reference, stored as it is; the gradient and the face brush use its resolved colour.
    const auto plain = load(SkinBuilder("[Buttons]\n").build());
    EXPECT_EQ(plain->Colours[ColourSlot::TitleColour], systemColourRef(15));
    EXPECT_EQ(plain->FaceBrushColour, rgb(212, 208, 200));  // the classic button face
    // Resolved, that face is barely saturated (14): 15 % grey over it. (Its unresolved bytes
    // would count as a dark colour and give a far lighter bottom.)
    EXPECT_EQ(pixelColour(plain->ToolbarGradient->Bitmap.ref(), 0, 39), rgb(199, 196, 189));
}

TEST(SkinLoad, PictureNamesFollowTheFileNameRules)
{
    struct Case {
        const char* value;
        bool loads;
    } cases[] = {
        {"pic.bmp", true},
        {"folder\\pic.bmp", true},
        {"C:\\skins\\pic.bmp", true},
        {"a/b/pic.bmp", true},
        {"PIC.bmp", true},          // entry names ignore case
        {"pic.BMP", false},         // the extension does not
        {"pic.png", false},         // even though the package holds it
        {"missing.bmp", false},
        {"broken.bmp", false},      // not a BMP: treated like a missing picture
        {"truncated.bmp", false},
        {"folder\\", false},
    };
    SkinBuilder b;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        b.ini("[Button" + std::to_string(i) + "]\nframe=1\nButtonImage=" + cases[i].value + "\n");
    Bytes bmp = encodeBmp24(pattern(6, 3).ref());
    b.picture("pic.bmp", pattern(6, 3))
        .raw("pic.png", bmp)
        .raw("broken.bmp", Bytes{'B', 'M', 1, 2, 3})
        .raw("truncated.bmp", Bytes(bmp.begin(), bmp.begin() + 60));
    const auto skin = load(b.build());
    ASSERT_EQ(skin->SysButtons.size(), std::size(cases) + 3);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(!skin->SysButtons[i]->Bitmap.empty(), cases[i].loads) << cases[i].value;
        EXPECT_EQ(skin->SysButtons[i]->Bitmap.bitDepth(), cases[i].loads ? 24 : 0) << cases[i].value;
    }

    // A generic element whose picture is named but unavailable exists with an empty picture;
    // one whose picture key is empty is absent.
    const auto named = load(SkinBuilder("[MenuItem]\nImage=missing.bmp\n[ToolBars]\nImage=\nFrame=1\n").build());
    ASSERT_TRUE(named->MenuItem);
    EXPECT_TRUE(named->MenuItem->Bitmap.empty());
    EXPECT_FALSE(named->ToolBars);
}

TEST(SkinLoad, ReloadReplacesElementsAndKeepsTheFixedOnes)
{
    TSkin skin;
    Bitmap combo = pattern(60, 16, 3);
    ASSERT_TRUE(skin.LoadSkin(mainSkin()
                                  .ini("[ComboButton]\nImage=combo.bmp\n[Button1]\nAction=0\n")
                                  .picture("combo.bmp", combo)
                                  .build()));
    const TDataSkinBorder* left = skin.LeftBorder.get();
    const TDataSkinButton* buttons = skin.Buttons.get();
    ASSERT_TRUE(skin.Tabs);
    ASSERT_TRUE(skin.ComboArrow);
    ASSERT_EQ(skin.SysButtons.size(), 4u);

    ASSERT_TRUE(skin.LoadSkin(SkinBuilder("[Personality]\nLeft=l.bmp\n").picture("l.bmp", pattern(4, 50, 9)).build()));
    EXPECT_EQ(skin.NoSkin, 0);
    EXPECT_EQ(skin.LeftBorder.get(), left);  // refilled in place
    EXPECT_EQ(skin.Buttons.get(), buttons);
    EXPECT_EQ(skin.LeftBorder->Bitmap.width(), 4);
    EXPECT_EQ(skin.LeftBorder->Margins, SkinMargins{});
    EXPECT_EQ(skin.Buttons->Margins, SkinMargins{});
    EXPECT_TRUE(skin.Buttons->Bitmap.empty());
    EXPECT_EQ(skin.SkinName, "");
    EXPECT_FALSE(skin.Tabs);
    EXPECT_FALSE(skin.ComboButton);
    EXPECT_FALSE(skin.MenuBarElement);
    EXPECT_EQ(skin.SysButtons.size(), 3u);
    // The arrow is built only from a combo button; the last one built stays.
    ASSERT_TRUE(skin.ComboArrow);
    EXPECT_EQ(skin.ComboArrow->Bitmap.width(), 60);
    EXPECT_EQ(skin.Colours[ColourSlot::ButtonFace], systemColourRef(15));
    EXPECT_EQ(skin.ColourGiven[ColourSlot::ButtonFace], 0);
}
