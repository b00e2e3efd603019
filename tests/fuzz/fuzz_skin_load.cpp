// Fuzz target: loading a whole skin as the program does. The first byte picks the mode: a raw
// skin file, or a skin description (the rest of the input) packed with a few valid pictures so
// hostile section values reach every reader and builder. The description is laid out as an
// expanded package and loaded past the compression (which the raw mode and the LZH target
// cover), so each input costs the loader's work only, not a compression of every picture.
#include <cstdint>
#include <span>

#include "core/error.h"
#include "core/image/bmp.h"
#include "core/skindata/skin.h"
#include "core/skinfile/skin_writer.h"

namespace {

std::vector<std::uint8_t> picture(int width, int height, std::uint8_t shade)
{
    core::Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width * 3; ++x) bitmap.row(y)[x] = static_cast<std::uint8_t>((x * 31 + y * 17) ^ shade);
    // A magenta stripe, so the transparency paths have something to find.
    for (int y = 0; y < height; ++y) {
        bitmap.row(y)[0] = 255;
        bitmap.row(y)[1] = 0;
        bitmap.row(y)[2] = 255;
    }
    return core::encodeBmp24(bitmap.ref());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The INI reader looks every key up line by line, so the cost grows with the square of a
    // description's length; 8 KB holds two default descriptions and keeps the run near 300
    // inputs a second, while longer inputs add nothing the shorter ones do not reach.
    if (size < 1 || size > 8192) return 0;
    std::span<const std::uint8_t> rest(data + 1, size - 1);
    core::TSkin skin;
    try {
        if (data[0] & 1) {
            static const std::vector<std::uint8_t> pictures[] = {picture(1, 1, 0), picture(24, 8, 1), picture(60, 16, 2),
                                                                 picture(126, 21, 3), picture(7, 40, 4)};
            std::vector<core::SkinEntry> entries = {{"skin.ini", std::vector<std::uint8_t>(rest.begin(), rest.end())}};
            const char* names[] = {"a.bmp", "b.bmp", "c.bmp", "d.bmp", "e.bmp"};
            for (int i = 0; i < 5; ++i) entries.push_back({names[i], pictures[i]});
            skin.loadExpandedSkin(core::buildSkinPackage(entries));
        } else {
            skin.LoadSkin(rest);
        }
    } catch (const core::Error&) {
    }
    return 0;
}
