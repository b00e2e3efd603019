// The classic system colour table and the colour arithmetic.
#include "core/image/colour.h"

#include <algorithm>

namespace core {

namespace {

// Windows 2000 "Windows Standard", indexed by COLOR_* number.
constexpr std::array<Colour, syscolour::Count> kClassic = {
    rgb(212, 208, 200),  //  0 scroll bar
    rgb(58, 110, 165),   //  1 desktop
    rgb(10, 36, 106),    //  2 active caption
    rgb(128, 128, 128),  //  3 inactive caption
    rgb(212, 208, 200),  //  4 menu
    rgb(255, 255, 255),  //  5 window
    rgb(0, 0, 0),        //  6 window frame
    rgb(0, 0, 0),        //  7 menu text
    rgb(0, 0, 0),        //  8 window text
    rgb(255, 255, 255),  //  9 caption text
    rgb(212, 208, 200),  // 10 active border
    rgb(212, 208, 200),  // 11 inactive border
    rgb(128, 128, 128),  // 12 application workspace
    rgb(10, 36, 106),    // 13 highlight
    rgb(255, 255, 255),  // 14 highlight text
    rgb(212, 208, 200),  // 15 button face
    rgb(128, 128, 128),  // 16 button shadow
    rgb(128, 128, 128),  // 17 grey text
    rgb(0, 0, 0),        // 18 button text
    rgb(212, 208, 200),  // 19 inactive caption text
    rgb(255, 255, 255),  // 20 button highlight
    rgb(64, 64, 64),     // 21 3D dark shadow
    rgb(212, 208, 200),  // 22 3D light
    rgb(0, 0, 0),        // 23 tooltip text
    rgb(255, 255, 225),  // 24 tooltip background
    rgb(181, 181, 181),  // 25 alternate button face
    rgb(0, 0, 200),      // 26 hot-tracked item
    rgb(166, 202, 240),  // 27 active caption gradient
    rgb(192, 192, 192),  // 28 inactive caption gradient
    rgb(10, 36, 106),    // 29 menu highlight
    rgb(212, 208, 200),  // 30 menu bar
};

}  // namespace

Colour ClassicSystemColours::get(int index) const
{
    return index >= 0 && index < syscolour::Count ? kClassic[static_cast<std::size_t>(index)] : 0;
}

const SystemColours& classicSystemColours()
{
    static const ClassicSystemColours table;
    return table;
}

Colour BlendColor(Colour colour1, Colour colour2, int amount, const SystemColours& system)
{
    Colour a = resolveColour(colour1, system);
    Colour b = resolveColour(colour2, system);
    // 64-bit products: an amount near the 32-bit limit times 255 does not fit in 32 bits.
    const std::int64_t share = amount;
    const std::int64_t scale = amount < 100 ? 100 : 1000;
    auto mix = [&](int c1, int c2) {
        std::int64_t v = (c1 * share + c2 * (scale - share) + scale / 2) / scale;
        return static_cast<int>(v & 0xFF);
    };
    return rgb(mix(redOf(a), redOf(b)), mix(greenOf(a), greenOf(b)), mix(blueOf(a), blueOf(b)));
}

int ColorSaturationLevel(Colour colour)
{
    const int r = redOf(colour), g = greenOf(colour), b = blueOf(colour);
    const int high = std::max({r, g, b});
    const int low = std::min({r, g, b});
    if (high < 160) return 200;
    // (high - low) / high * 255, rounded in exact integers so that true halves go to even.
    const int numerator = (high - low) * 255;
    int level = numerator / high;
    const int twiceRest = 2 * (numerator % high);
    if (twiceRest > high || (twiceRest == high && (level & 1) != 0)) ++level;
    return level;
}

}  // namespace core
