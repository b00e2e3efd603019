// Fuzz target: the LZH decoder on arbitrary streams.
#include <cstdint>
#include <span>

#include "core/error.h"
#include "core/skinfile/lzh.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        // A small cap keeps each run quick; larger sizes only repeat the same code paths.
        core::expandLzh(std::span<const std::uint8_t>(data, size), 1 << 16);
    } catch (const core::Error&) {
    }
    return 0;
}
