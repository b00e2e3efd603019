// Fuzz target: EXIF orientation through libexif, with our checks of what it hands back.
#include <cstdint>
#include <span>

#include "core/image/exif_orientation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    core::ExifOrientation result = core::readExifOrientation(std::span<const std::uint8_t>(data, size), "fuzz.jpg");
    int value = static_cast<int>(result.orientation);
    if (value < 1 || value > 8) __builtin_trap();
    return 0;
}
