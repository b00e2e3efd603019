// BMP encoders the artwork needs beyond core::encodeBmp24: palettised 1-bit and 4-bit files for
// the program's bitmap resources, and 32-bit files for the skin pictures kept in that depth.
//
// All three write a 14-byte file header and a 40-byte BITMAPINFOHEADER, bottom-up rows padded
// to 4 bytes with zeros, biSizeImage filled in, resolution 0, BI_RGB. Palettised files carry
// the whole palette (biClrUsed 0 means "all 2^bits entries"), each entry blue, green, red, 0.
#pragma once

#include <cstdint>
#include <vector>

#include "core/image/bitmap.h"
#include "core/image/colour.h"

namespace skinart {

// The sixteen colours of the standard Windows/VGA palette, in the order Windows gives them:
// black, maroon, green, olive, navy, purple, teal, silver, grey, red, lime, yellow, blue,
// fuchsia, aqua, white.
const std::vector<core::Colour>& vgaPalette();

// Every pixel must match a palette entry exactly (red, green, blue); anything else is a fault in
// the drawing code and throws core::Error naming the pixel. `palette` holds at most 2 (1-bit)
// or 16 (4-bit) colours; missing entries are written black.
std::vector<std::uint8_t> encodeBmp1(const core::BitmapRef& picture, const std::vector<core::Colour>& palette);
std::vector<std::uint8_t> encodeBmp4(const core::BitmapRef& picture, const std::vector<core::Colour>& palette);

// 32 bits per pixel; the fourth byte of each pixel is written as 255 (opaque), so a reader that
// takes it for alpha shows the picture as a reader that ignores it does.
std::vector<std::uint8_t> encodeBmp32(const core::BitmapRef& picture);

}  // namespace skinart
