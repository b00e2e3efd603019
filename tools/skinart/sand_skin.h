// "Vellumo Sand": the second bundled skin, the default skin in complementary colours. Every
// colour of the pictures and of the INI is mirrored across its own lightness (each channel
// becomes max + min - itself), which turns the hue half-way round and keeps lightness and
// saturation: light blue faces become warm cream, the blue accent amber, and text stays as
// readable as in the default skin. The key colour magenta stays magenta.
#pragma once

#include <string>
#include <vector>

#include "core/image/bitmap.h"
#include "core/image/colour.h"
#include "skinart/generated_file.h"

namespace skinart {

inline constexpr const char* kSandIniName = "vellumo_sand.ini";

// The colour with its hue turned half-way round; magenta unchanged.
core::Colour complementary(core::Colour colour);
// Every pixel of a Bgr24 or Bgra32 bitmap so turned (the fourth byte is kept).
void complementPixels(core::Bitmap& bitmap);
// The default INI with its name, comment and every "R G B" value changed.
std::string sandSkinIni();
// The INI first, then the default pictures turned, under the same names.
std::vector<GeneratedFile> sandSkin();

}  // namespace skinart
