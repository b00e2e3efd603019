// The skin elements: TDataSkinObject (one picture cut into cells, with nine-slice margins) and
// the subclasses that add a second picture, title text settings, button pictures, caption button
// placement or group box caption settings.
//
// Elements are plain data filled by the skin loader (TSkin) and only read by the painters. A
// freshly created element has its name, empty pictures and every other field 0; the loader
// writes the values the skin gives or their defaults. Cell counts (`Frame`) are at least 1 once a
// load has finished, so painters may divide by them.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "core/image/bitmap.h"
#include "core/image/colour.h"
#include "core/image/geometry.h"
#include "core/skindata/skin_picture.h"

namespace core {

// The four fixed parts of a nine-slice cell, in pixels, under the names the skin description
// uses. Converts to the Margins of the nine-slice piece builder.
struct SkinMargins {
    std::int32_t LeftWidth = 0;
    std::int32_t TopHeight = 0;
    std::int32_t RightWidth = 0;
    std::int32_t BottomHeight = 0;

    operator Margins() const { return Margins{LeftWidth, TopHeight, RightWidth, BottomHeight}; }
    friend bool operator==(const SkinMargins&, const SkinMargins&) = default;
};

class TDataSkinObject {
public:
    explicit TDataSkinObject(std::string name) : Name(std::move(name)) {}
    virtual ~TDataSkinObject() = default;
    TDataSkinObject(const TDataSkinObject&) = default;
    TDataSkinObject& operator=(const TDataSkinObject&) = default;
    TDataSkinObject(TDataSkinObject&&) = default;
    TDataSkinObject& operator=(TDataSkinObject&&) = default;

    // The element's class name, for tools that list a skin.
    virtual const char* ClassName() const { return "TDataSkinObject"; }

    SkinMargins Margins;
    SkinPicture Bitmap;          // Frame cells of equal size
    std::int32_t Trans = 0;      // non-zero: magenta pixels are transparent
    std::int32_t Tile = 0;       // 1: the middle is tiled, else stretched (borders: 1 = stretched)
    std::string Name;            // the section the element was read from, or its fixed name
    std::int32_t Frame = 0;      // cells in Bitmap
    std::int32_t Style = 0;      // drawing variant; its meaning belongs to the painter
    std::int32_t NormalColour = 0;      // per-state colours as plain integers; -1: not given
    std::int32_t MouseOverColour = 0;
    std::int32_t PressedColour = 0;
    Colour NormalColour2 = 0;           // per-state text colours; default the skin's ButtonText
    Colour MouseOverColour2 = 0;
    Colour PressedColour2 = 0;
};

// Which frame of an element to draw, and how its picture is cut: cells side by side (control
// elements) or stacked (the top and bottom borders, a title background), the middle tiled or
// stretched. Margins default to the element's own.
struct ElementFrame {
    int frames = 1;  // cells in the picture; below 1 counts as 1
    int frame = 1;   // 1-based; out of range: the nearest cell
    bool stacked = false;
    bool tiledCentre = false;
    const Margins* margins = nullptr;  // not owned; null: the element's Margins
};

// One frame of the element as a nine-slice picture of width x height in the picture's pixel
// format. Empty when the element has no picture or either size is 0 or less.
Bitmap elementPiece(const TDataSkinObject& element, int width, int height, const ElementFrame& frame);

// Window border pieces, and every element with a second picture (tabs, up-down buttons, combo
// button, progress bar).
class TDataSkinBorder : public TDataSkinObject {
public:
    using TDataSkinObject::TDataSkinObject;
    const char* ClassName() const override { return "TDataSkinBorder"; }

    SkinPicture Bitmap2;
};

// The caption text. Here Margins hold TextShift (LeftWidth), TextShiftVert (TopHeight) and
// TextRightClip (RightWidth), and Bitmap is the text background picture.
class TDataSkinTitle : public TDataSkinObject {
public:
    // The value of ActiveText and InActiveText when the skin does not give them.
    static constexpr Colour kNoTextColour = 0x1FFFFFFF;

    using TDataSkinObject::TDataSkinObject;
    const char* ClassName() const override { return "TDataSkinTitle"; }

    std::int32_t TextAlignment = 0;
    std::int32_t Textbackground = 0;
    std::int32_t FontHeight = 0;
    std::int32_t TXTBackleft = 0;
    std::int32_t TXTBackRight = 0;
    Colour ActiveText = 0;
    Colour InActiveText = 0;
};

// Push buttons, check boxes and radio buttons.
class TDataSkinButton : public TDataSkinObject {
public:
    using TDataSkinObject::TDataSkinObject;
    const char* ClassName() const override { return "TDataSkinButton"; }

    SkinPicture CheckButton;
    SkinPicture RadioButton;
    std::int32_t RadioButtonFrame = 0;  // cells of RadioButton
    std::int32_t CheckButtonFrame = 0;  // cells of CheckButton
    std::uint8_t HasNormalColour2 = 0;  // 1: the skin gave that colour
    std::uint8_t HasMouseOverColour2 = 0;
    std::uint8_t HasPressedColour2 = 0;
};

// A caption button. What Action, Align, Visibility, Visibility1 and CombineOp mean is the caption
// painter's business; the loader only stores them.
class TDataSkinSysButton : public TDataSkinObject {
public:
    using TDataSkinObject::TDataSkinObject;
    const char* ClassName() const override { return "TDataSkinSysButton"; }

    std::int32_t Action = 0;
    std::int32_t Align = 0;
    std::int32_t Xcoord = 0;
    std::int32_t Ycoord = 0;
    std::int32_t CombineOp = 0;
    std::int32_t Visibility = 0;
    std::int32_t Visibility1 = 0;
};

// The codes of a caption button. The fields above stay plain integers: a skin may carry codes the
// engine does not know (an unknown Action is handed to the application, an unknown Visibility
// hides the button), so these name the codes that mean something, for the loader, the painter,
// the hints and the tests alike.

// Action: what a click on the button does. Several actions come in two numbers that act alike
// (skins of different generations use either).
constexpr std::int32_t caNone = -1;            // a decoration: drawn, never hit by the mouse
constexpr std::int32_t caClose = 0;
constexpr std::int32_t caMaximize = 1;         // maximise, or restore when maximised
constexpr std::int32_t caMinimize = 2;         // minimise, or restore when minimised
constexpr std::int32_t caSysMenuIcon = 3;      // the window's small icon; opens the system menu
constexpr std::int32_t caContextHelp = 4;
constexpr std::int32_t caMdiMinimize = 7;      // the three buttons of a maximised MDI child
constexpr std::int32_t caMdiRestore = 8;
constexpr std::int32_t caMdiClose = 9;
constexpr std::int32_t caSysMenuIcon2 = 11;    // as caSysMenuIcon
constexpr std::int32_t caSysMenu = 12;         // opens the system menu with the skin's own picture
constexpr std::int32_t caMaximize2 = 22;
constexpr std::int32_t caMinimize2 = 23;
constexpr std::int32_t caMdiMinimize2 = 60;
constexpr std::int32_t caMdiRestore2 = 61;
constexpr std::int32_t caMdiClose2 = 62;

// The buttons that show the window's small icon instead of a picture of their own.
constexpr bool showsWindowIcon(std::int32_t action) { return action == caSysMenuIcon || action == caSysMenuIcon2; }
// The buttons that open the system menu (hidden in a dialog frame, which has no icon place).
constexpr bool opensSystemMenu(std::int32_t action) { return showsWindowIcon(action) || action == caSysMenu; }

// Align: where the button's top-left corner goes in the title bar (Xcoord and Ycoord are the
// offsets).
constexpr std::int32_t baLeft = 0;          // (Xcoord, Ycoord) from the window's left edge
constexpr std::int32_t baRight = 1;         // Xcoord counted back from the window's right edge
constexpr std::int32_t baBeforeText = 2;    // left of the caption text, Xcoord apart
constexpr std::int32_t baAfterText = 3;     // right of the caption text, Xcoord apart
constexpr std::int32_t baBeforeText2 = 8;   // as baBeforeText
constexpr std::int32_t baAfterText2 = 9;    // as baAfterText
constexpr std::int32_t baMenuBar = 100;     // in the menu bar, Xcoord from its right end

// Visibility and Visibility1: when the button shows. Both conditions must hold; the second one
// reads some codes more loosely (see the caption painter).
constexpr std::int32_t bvNone = -1;         // as Visibility1: never
constexpr std::int32_t bvAlways = 0;
constexpr std::int32_t bvMaximized = 1;
constexpr std::int32_t bvNotMaximized = 2;
constexpr std::int32_t bvActive = 3;
constexpr std::int32_t bvInactive = 4;
constexpr std::int32_t bvNever = 5;
constexpr std::int32_t bvMinOrMaxBox = 6;   // a minimise or maximise box and a system menu
constexpr std::int32_t bvNoMaxBox = 7;
constexpr std::int32_t bvMinOrMaxBox2 = 8;  // as bvMinOrMaxBox
constexpr std::int32_t bvNoMinBox = 9;
constexpr std::int32_t bvHelpOnly = 10;     // a context-help button and no minimise or maximise box
constexpr std::int32_t bvMdiMaximized = 100;  // the menu-bar buttons of a maximised MDI child
constexpr std::int32_t bvDialog = 200;      // a dialog frame that is not a message dialog
constexpr std::int32_t bvAlwaysFirst = 201;  // 201 to 999: always
constexpr std::int32_t bvAlwaysLast = 999;
constexpr std::int32_t bvAskFirst = 1000;   // 1000 to 2000: the window decides (WM_SKINBUTTONVISIBLE)
constexpr std::int32_t bvAskLast = 2000;

// The group box caption.
class TDataSkinBoxLabel : public TDataSkinObject {
public:
    using TDataSkinObject::TDataSkinObject;
    const char* ClassName() const override { return "TDataSkinBoxLabel"; }

    std::int32_t BackgroundLeftShift = 0;
    std::int32_t BackgroundRightShift = 0;
    std::int32_t BackgroundAlignment = 0;
};

}  // namespace core
