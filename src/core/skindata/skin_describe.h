// A loaded skin as a tree of named values, for tools that list a skin (the console tool's
// "skin inspect") and for tests.
//
// Names are the slot and field names of the skin classes, so a listing reads like the code that
// uses it. Layout of describeSkin:
//   SkinName, NoSkin, then one node per element slot in slot order (SysButtons, a list, right
//   after Buttons), then Colours (a list of {Index, Key, Colour, ColourGiven}), ColourList,
//   CustomColours, TitleColour and FaceBrush.
// An element is a group: class, Name, Bitmap {Width, Height, BitDepth}, Frame,
// Margins {LeftWidth, TopHeight, RightWidth, BottomHeight}, Trans, Tile, Style, NormalColour,
// MouseOverColour, PressedColour, NormalColour2, MouseOverColour2, PressedColour2, then the
// fields its class adds, in declaration order. An empty slot is a Null node.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/image/colour.h"
#include "core/skindata/skin.h"

namespace core {

struct SkinNode {
    enum class Kind {
        Group,    // named children
        List,     // unnamed children, in order
        Null,     // an empty slot
        Integer,  // number
        Colour,   // number, a 0x00BBGGRR value or a system colour reference
        Text,     // text
    };

    std::string name;  // empty for list items
    Kind kind = Kind::Group;
    std::int64_t number = 0;
    std::string text;
    std::vector<SkinNode> children;

    static SkinNode group(std::string name) { return SkinNode{std::move(name), Kind::Group, 0, {}, {}}; }
    static SkinNode list(std::string name) { return SkinNode{std::move(name), Kind::List, 0, {}, {}}; }
    static SkinNode null(std::string name) { return SkinNode{std::move(name), Kind::Null, 0, {}, {}}; }
    static SkinNode integer(std::string name, std::int64_t value) { return SkinNode{std::move(name), Kind::Integer, value, {}, {}}; }
    static SkinNode colour(std::string name, core::Colour value) { return SkinNode{std::move(name), Kind::Colour, value, {}, {}}; }
    static SkinNode textValue(std::string name, std::string value) { return SkinNode{std::move(name), Kind::Text, 0, std::move(value), {}}; }

    SkinNode& add(SkinNode child)
    {
        children.push_back(std::move(child));
        return children.back();
    }
    // The first child of that name, or null.
    const SkinNode* find(std::string_view childName) const;
};

// The key of a Colours entry in section "Colours" ("ButtonFace" for 3), "TitleColour" for the
// computed entry 17, and "" for the unused entries 9 and 10.
const char* colourKeyName(int index);

SkinNode describePicture(std::string name, const SkinPicture& picture);
// `element` may be null (an empty slot).
SkinNode describeElement(std::string slotName, const TDataSkinObject* element);
SkinNode describeSkin(const TSkin& skin);

}  // namespace core
