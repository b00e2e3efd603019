// The eleven size presets of the main window: the text the user sees and the pixel size text.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace core {

struct SizePreset {
    std::string_view label;   // as the size list shows it: name, blanks, size in centimetres
    std::string_view pixels;  // "W*H" as the hidden twin list holds it (one has a trailing blank)
};

// Index-parallel to the two lists of the main window, in their order.
extern const std::array<SizePreset, 11> kSizePresets;

// The 22 lines of the unit conversion table: each preset's line, then a rule of 82 "-".
extern const std::array<std::string_view, 22> kConversionTableLines;

// The preset's name: its label up to the first run of two or more blanks ("5 寸", "身份证大头照").
std::string presetName(const SizePreset& preset);

struct PixelSize {
    int width;
    int height;
};

// A size as a user types it: a preset number 1 to 11, a preset name (blanks ignored, so "6寸"
// and "6 寸" both work), or "W*H" / "WxH" with positive integers. Empty when it is none of these.
std::optional<PixelSize> parseSizeArgument(std::string_view text);

}  // namespace core
