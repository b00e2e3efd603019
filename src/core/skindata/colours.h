// The skin's colour scheme: the colour table with its "given" flags, the extra colour sections,
// the custom colours, the text form of a colour (ParseColour) and the two values derived at the
// end of a load (TitleColour, the FaceBrush colour).
//
// Entries the skin does not give stay system colour references (0xFF000000 + index), so they
// follow the user's system scheme; painters resolve them when they draw.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/image/bitmap.h"
#include "core/image/colour.h"

namespace core {

// The text value of `key` in `section` of the skin description, trimmed, or "" when the section
// or the key is missing or its value is empty. The skin loader answers it from its INI reader
// (ReadString with an empty default).
using IniLookup = std::function<std::string(const std::string& section, const std::string& key)>;

// Three decimal numbers (red, green, blue) separated by anything that is not a digit, e.g.
// "227 238 253", "10,20,30" or "R10 G20 B30". The text is trimmed first and an empty text gives
// 0. Only the first three numbers count; a number that runs into the end of the text counts only
// when it is the third one, so "10 20" gives red 10 and nothing else. A number above the 32-bit
// range is lost together with every number after it; missing and lost numbers are 0, and each
// number is taken modulo 256 ("300 0 0" is red 44). A minus sign is not a digit. Never fails.
Colour ParseColour(std::string_view text);

// ParseColour(text) for a non-empty text, else `fallback`.
Colour ColourOrDefault(std::string_view text, Colour fallback);

// Indexes of ColourScheme::Colours.
struct ColourSlot {
    enum : int {
        WindowText = 0,
        TitleTextActive = 1,
        TitleTextNoActive = 2,
        ButtonFace = 3,
        ButtonText = 4,
        ButtonHilight = 5,
        Buttonlight = 6,
        ButtonShadow = 7,
        ButtonDkShadow = 8,
        // 9 and 10 are never read
        HilightText = 11,
        Hilight = 12,
        Menubar = 13,
        MenuBarText = 14,
        MenuText = 15,
        Menu = 16,
        TitleColour = 17,  // computed at the end of every load
        Scrollbar = 18,
        Count = 19,
    };
};

struct ColourScheme {
    static constexpr int kCustomColours = 10;

    // Before the first load every entry and every flag is 0; a load refills them all.
    std::array<Colour, ColourSlot::Count> Colours{};
    std::array<std::uint8_t, ColourSlot::Count> ColourGiven{};  // 1 when the skin set the entry
    std::vector<Colour> ColourList;  // "color" of each section named COLOUR... other than COLOURS
    std::array<Colour, kCustomColours> CustomColours{};  // "Color0".."Color9" of "Customcolors"

    // One entry of section "Colours": the parsed value and flag 1 when the key has a value, else
    // `fallback` and flag 0.
    void ReadColour(const IniLookup& ini, int index, const std::string& key, Colour fallback);

    // The whole table, ColourList and CustomColours. `sectionNames` are the section names of the
    // description in file order, as the INI reader lists them. Menubar defaults to the ButtonFace
    // entry just read; entry 17 (TitleColour) and entries 9 and 10 are left as they are.
    void ReadColours(const IniLookup& ini, const std::vector<std::string>& sectionNames);

    // The colour captions and the toolbar gradient are matched to: the pixel at
    // (width / 3, (height / frames) / 3) of the top border picture, a point inside its first
    // cell (cells are stacked top to bottom), or the ButtonFace entry when that picture is empty.
    // A cell count below 1 counts as 1. The loader stores it as entry 17.
    Colour TitleColour(const BitmapRef& topBorder, int topBorderFrames) const;

    // The colour of the face brush: the ButtonFace entry, resolved, because a brush needs a real
    // colour. The Win32 side creates the brush from it.
    Colour FaceBrush(const SystemColours& system) const;
};

}  // namespace core
