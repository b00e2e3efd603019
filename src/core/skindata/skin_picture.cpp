// Bit depth of a BMP file, read from its information header.
#include "core/skindata/skin_picture.h"

namespace core {

int bmpFileBitDepth(std::span<const std::uint8_t> data)
{
    // The information header follows the 14-byte file header and starts with its own size. The
    // 12-byte OS/2 header has 16-bit width and height, so its bit count sits 4 bytes earlier.
    constexpr std::size_t kInfo = 14;
    if (data.size() < kInfo + 4) return 0;
    const std::uint32_t headerSize = data[kInfo] | data[kInfo + 1] << 8 | data[kInfo + 2] << 16 |
                                     static_cast<std::uint32_t>(data[kInfo + 3]) << 24;
    const std::size_t at = kInfo + (headerSize == 12 ? 10 : 14);
    if (data.size() < at + 2) return 0;
    return data[at] | data[at + 1] << 8;
}

}  // namespace core
