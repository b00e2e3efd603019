// SkinPicture: a skin element's picture as 24-bit pixels, with the bit depth of the file it came from.
//
// Every picture of a skin is decoded to Bgr24 so that painters meet one pixel format (the fourth
// byte of a 32-bit file is never read by the painters anyway). The depth the BMP file was stored
// with is kept beside the pixels for the skin inspector, which shows an author what was packed.
#pragma once

#include <cstdint>
#include <span>
#include <utility>

#include "core/image/bitmap.h"

namespace core {

// Bits per pixel from the information header of a BMP file (1, 4, 8, 16, 24 or 32 in files the
// reader accepts), or 0 when the data is too short to hold that field. Nothing else is checked:
// call it on data decodeBmp has accepted.
int bmpFileBitDepth(std::span<const std::uint8_t> data);

class SkinPicture : public Bitmap {
public:
    SkinPicture() = default;
    // `fileBitDepth`: the bits per pixel of the file the pixels were decoded from; pictures the
    // loader builds or cuts itself pass 24, the depth they are held in.
    SkinPicture(Bitmap pixels, int fileBitDepth) : Bitmap(std::move(pixels)), bitDepth_(fileBitDepth) {}

    // 0 for an empty picture.
    int bitDepth() const { return empty() ? 0 : bitDepth_; }
    void clear() { *this = SkinPicture(); }

private:
    int bitDepth_ = 0;
};

}  // namespace core
