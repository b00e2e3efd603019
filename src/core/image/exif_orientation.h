// The orientation a JPEG file's EXIF block records, read with libexif.
//
// Only the first EXIF block (APP1 "Exif") of the file's head is looked at, and only the
// Orientation tag of its first directory, which is where cameras and phones write it. Damage
// never fails a picture: an EXIF block that libexif reports as corrupt (outside the makers'
// private notes, which we do not use), or an orientation that is not a single value 1 to 8, is
// ignored, and the result carries a warning saying why.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/image/orientation.h"

namespace core {

struct ExifOrientation {
    Orientation orientation = Orientation::Upright;  // Upright when the file records none
    std::string warning;                             // why the EXIF block was ignored; empty if it was not
};

// `name` starts the warning. Never throws for the data's sake.
ExifOrientation readExifOrientation(std::span<const std::uint8_t> jpeg, const std::string& name);

// Reads the head of the file (where the EXIF block lies). Throws FileError when it cannot be read.
ExifOrientation readExifOrientationFile(const std::string& path);

}  // namespace core
