// The default skin, "Vellumo Light": one INI description and 36 BMP pictures, all drawn here.
//
// The files are written loose into a folder (skins/default in the source tree); packing them
// into a skin package is the pack command's job, so the folder stays readable and diffable.
#pragma once

#include <string>
#include <vector>

#include "core/image/bitmap.h"
#include "skinart/generated_file.h"

namespace skinart {

inline constexpr const char* kSkinIniName = "vellumo_light.ini";

struct SkinPicture {
    std::string file;     // the name the INI gives it
    core::Bitmap picture;
    int bitsPerPixel;     // 24, or 32 for the pictures the menu and scroll bar painters take that way
};

// The 36 pictures, in the order the INI names them.
std::vector<SkinPicture> defaultSkinPictures();

// The INI text, lines ended by CR LF.
std::string defaultSkinIni();

// The INI first, then every picture encoded as a BMP file.
std::vector<GeneratedFile> defaultSkin();

}  // namespace skinart
