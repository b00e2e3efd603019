// Fuzz target: the BMP reader.
#include <cstdint>
#include <span>

#include "core/error.h"
#include "core/image/bmp.h"

namespace {

// Width x height as the file declares it (core and info headers), so the fuzzer can skip pictures
// that are legal but would spend each run allocating hundreds of megabytes.
long long declaredPixels(const std::uint8_t* d, std::size_t size)
{
    if (size < 26) return 0;
    auto u16 = [&](std::size_t o) { return static_cast<long long>(d[o] | d[o + 1] << 8); };
    auto i32 = [&](std::size_t o) {
        return static_cast<long long>(static_cast<std::int32_t>(d[o] | d[o + 1] << 8 | d[o + 2] << 16 |
                                                                static_cast<std::uint32_t>(d[o + 3]) << 24));
    };
    if (d[14] == 12) return u16(18) * u16(20);
    long long w = i32(18), h = i32(22);
    return (w < 0 ? -w : w) * (h < 0 ? -h : h);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (declaredPixels(data, size) > 16'000'000) return 0;
    try {
        core::decodeBmp(std::span<const std::uint8_t>(data, size), "fuzz.bmp");
    } catch (const core::Error&) {
    }
    return 0;
}
