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
