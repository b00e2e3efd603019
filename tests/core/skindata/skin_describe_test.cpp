// The skin as a tree of named values: every slot in order, element fields, caption buttons and
// the colour table.
#include <gtest/gtest.h>

#include "core/skindata/skin_describe.h"
#include "../test_support.h"
#include "skin_builder.h"

using namespace core;
using namespace testing_support;

// The skin is loaded from a package built in memory and then walked through describeSkin's tree,
// checking three things: that the slots come in their fixed order, that an element lists its
// fields in order, and that selected values survive into the tree.
TEST(SkinDescribe, ListsEverySlotWithItsFields)
{
    TSkin skin;
    // Each section feeds one check below. Tabs carries a second picture through Border and a
    // LeftWidth margin. Scrollbar gets a raw 32-bit BMP, so a depth other than 24 can show.
    // Button1 adds a caption button. ColourA is an extra colour section.
    ASSERT_TRUE(skin.LoadSkin(SkinBuilder(R"([TitlebarSkin]
SkinName=Described
[Tabs]
Image=tabs.bmp
Border=border.bmp
LeftWidth=6
[Scrollbar]
Image=scroll.bmp
[Button1]
ButtonImage=cap.bmp
Action=1
Visibility=2
[Colours]
ButtonFace=227 238 253
[ColourA]
color=1 2 3
)")
                                  .picture("tabs.bmp", makePattern(130, 23))
                                  .picture("border.bmp", makePattern(9, 7))
                                  .raw("scroll.bmp", encodeBmp32(makePattern(368, 16)))
                                  .picture("cap.bmp", makePattern(126, 21))
                                  .build()));
    // The root's children are the slots; each element node holds its fields as named children
    // found with find().
    const SkinNode root = describeSkin(skin);

    std::vector<std::string> names;
    for (const SkinNode& child : root.children) names.push_back(child.name);
    // Every slot appears whether or not the description fills it, so the list is the same for any
    // skin.
    const std::vector<std::string> expected = {
        "SkinName", "NoSkin", "LeftBorder", "RightBorder", "TopBorder", "BottomBorder", "Title", "Buttons",
        "SysButtons", "MenuBarElement", "Progress", "ProgressChunk", "GroupBoxEdge", "GroupBox", "Tabs",
        "StatusBarEdges", "TabPane", "ToolBars", "ComboButton", "SunkEdge", "ExtraImages", "Headerbar",
        "MenuItem", "MenuBackground", "Scrollbar", "HorzScroll", "VertScroll", "HorzScrollThumb",
        "VertScrollThumb", "TrackbarThumbHorz", "TrackbarThumbVert", "TrackbarThumbLeft",
        "TrackbarThumbRight", "TrackbarThumbUp", "TrackbarThumbDown", "UpDownHorz", "UpDownVert", "Track",
        "TrackVert", "ComboArrow", "ToolbarGradient", "Colours", "ColourList", "CustomColours",
        "TitleColour", "FaceBrush"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(root.find("SkinName")->text, "Described");
    // No GroupBox section is given, so its slot is expected as a Null node rather than missing
    // from the list.
    EXPECT_EQ(root.find("GroupBox")->kind, SkinNode::Kind::Null);

    // An element: base fields in order, then its class's own.
    const SkinNode& tabs = *root.find("Tabs");
    std::vector<std::string> fields;
    for (const SkinNode& child : tabs.children) fields.push_back(child.name);
    EXPECT_EQ(fields, (std::vector<std::string>{"class", "Name", "Bitmap", "Frame", "Margins", "Trans", "Tile",
                                                "Style", "NormalColour", "MouseOverColour", "PressedColour",
                                                "NormalColour2", "MouseOverColour2", "PressedColour2", "Bitmap2"}));
    EXPECT_EQ(tabs.find("class")->text, "TDataSkinBorder");
    // The description gives no Frame for Tabs, so 5 is the value the loader supplies.
    EXPECT_EQ(tabs.find("Frame")->number, 5);
    EXPECT_EQ(tabs.find("Margins")->find("LeftWidth")->number, 6);
    // A colour field that is not given is expected as -1.
    EXPECT_EQ(tabs.find("NormalColour")->number, -1);
    // Bitmap2 is the Border picture, border.bmp, at 9 x 7.
    EXPECT_EQ(tabs.find("Bitmap2")->find("Width")->number, 9);
    EXPECT_EQ(tabs.find("Bitmap2")->find("Height")->number, 7);
    const SkinNode& scroll = *root.find("Scrollbar")->find("Bitmap");
    EXPECT_EQ(scroll.find("Width")->number, 368);
    // scroll.bmp went in through encodeBmp32, so the node reports the picture's stored depth of
    // 32, not 24.
    EXPECT_EQ(scroll.find("BitDepth")->number, 32);
    // Neither Fonts nor Buttons is described, so these are the loader's defaults.
    EXPECT_EQ(root.find("Title")->find("FontHeight")->number, 14);
    EXPECT_EQ(root.find("Buttons")->find("RadioButtonFrame")->number, 4);

    const SkinNode& sys = *root.find("SysButtons");
    EXPECT_EQ(sys.kind, SkinNode::Kind::List);
    // The one Button1 section plus three other buttons make four; Button1 comes first, under its
    // upper-case section name, with its own Visibility.
    ASSERT_EQ(sys.children.size(), 4u);
    EXPECT_EQ(sys.children[0].find("class")->text, "TDataSkinSysButton");
    EXPECT_EQ(sys.children[0].find("Name")->text, "BUTTON1");
    EXPECT_EQ(sys.children[0].find("Visibility")->number, 2);
    EXPECT_EQ(sys.children[0].find("Frame")->number, 6);
    EXPECT_EQ(sys.children[3].find("Action")->number, 9);

    const SkinNode& colours = *root.find("Colours");
    // There is one entry for each ColourSlot, 19 in all. Index 3 is ButtonFace and index 17 is
    // TitleColour.
    ASSERT_EQ(colours.children.size(), 19u);
    const SkinNode& face = colours.children[3];
    EXPECT_EQ(face.find("Key")->text, "ButtonFace");
    EXPECT_EQ(face.find("Colour")->kind, SkinNode::Kind::Colour);
    // "227 238 253" packs with red in the low byte: 227 = 0xE3, 238 = 0xEE, 253 = 0xFD, giving
    // 0xFDEEE3.
    EXPECT_EQ(face.find("Colour")->number, 0xFDEEE3);
    EXPECT_EQ(face.find("ColourGiven")->number, 1);
    EXPECT_EQ(colours.children[17].find("Key")->text, "TitleColour");
    EXPECT_EQ(root.find("ColourList")->children.size(), 1u);
    // The ColourA section's "1 2 3" becomes 0x030201, again red in the low byte.
    EXPECT_EQ(root.find("ColourList")->children[0].number, 0x030201);
    EXPECT_EQ(root.find("CustomColours")->children.size(), 10u);
    EXPECT_EQ(root.find("FaceBrush")->number, 0xFDEEE3);
}
