// Fuzz target: the BMP reader.
#include <cstdint>
#include <span>

#include "core/error.h"
#include "core/image/bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        core::decodeBmp(std::span<const std::uint8_t>(data, size), "fuzz.bmp");
    } catch (const core::Error&) {
    }
    return 0;
}
