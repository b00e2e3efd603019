// Fuzz target: the JPEG decoder glue (error trapping, colour conversions, size checks).
#include <cstdint>
#include <span>

#include "core/error.h"
#include "core/image/jpeg.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        core::JpegDecoder decoder(std::span<const std::uint8_t>(data, size), "fuzz.jpg");
        // Huge but valid headers would spend the run decoding; the size checks are what matter.
        if (static_cast<long long>(decoder.width()) * decoder.height() > 4'000'000) return 0;
        core::Bitmap target(decoder.width(), decoder.height());
        while (decoder.nextRow() < decoder.height()) decoder.readRows(target.ref(), 16);
    } catch (const core::Error&) {
    }
    return 0;
}
