// Colour values (0x00BBGGRR and system colour references), the system colour table, and the
// colour arithmetic the painters share: BlendColor and ColorSaturationLevel.
//
// A colour is red in bits 0-7, green 8-15, blue 16-23. A value with bit 31 set is a reference to
// a system colour: its low byte is the index, and it is only turned into red, green and blue
// (resolveColour) when something is drawn with it, so a skin follows the user's system scheme.
#pragma once

#include <array>
#include <cstdint>

#include "core/image/bitmap.h"

namespace core {

using Colour = std::uint32_t;

// Every skin picture marks its transparent pixels with magenta.
constexpr Colour kKeyColour = 0xFF00FF;
constexpr Colour kWhite = 0xFFFFFF;

constexpr Colour rgb(int red, int green, int blue)
{
    return static_cast<Colour>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int redOf(Colour c) { return static_cast<int>(c & 0xFF); }
constexpr int greenOf(Colour c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int blueOf(Colour c) { return static_cast<int>((c >> 16) & 0xFF); }

// The indexes of the system colour table (the Windows COLOR_* numbering).
namespace syscolour {
constexpr int Scrollbar = 0;
constexpr int Menu = 4;
constexpr int MenuText = 7;
constexpr int WindowText = 8;
constexpr int CaptionText = 9;
constexpr int Highlight = 13;
constexpr int HighlightText = 14;
constexpr int ButtonFace = 15;
constexpr int ButtonShadow = 16;
constexpr int ButtonText = 18;
constexpr int InactiveCaptionText = 19;
constexpr int ButtonHighlight = 20;
constexpr int DarkShadow3D = 21;
constexpr int Count = 31;  // COLOR_SCROLLBAR (0) to COLOR_MENUBAR (30)
}  // namespace syscolour

constexpr Colour systemColourRef(int index) { return 0xFF000000u | static_cast<Colour>(index & 0xFF); }
constexpr bool isSystemColour(Colour c) { return (c & 0x80000000u) != 0; }

// The platform's system colour table. The Win32 side answers from GetSysColor; native code and
// tests use ClassicSystemColours.
class SystemColours {
public:
    virtual ~SystemColours() = default;
    // The colour of system colour `index` as 0x00BBGGRR; 0 for an index the table does not know.
    virtual Colour get(int index) const = 0;
};

// The classic Windows scheme ("Windows Standard" of Windows 2000, which Wine also uses).
class ClassicSystemColours final : public SystemColours {
public:
    Colour get(int index) const override;
};

const SystemColours& classicSystemColours();

// A system colour reference becomes the table's colour; any other value is returned as it is.
inline Colour resolveColour(Colour c, const SystemColours& system)
{
    return isSystemColour(c) ? system.get(static_cast<int>(c & 0xFF)) & 0xFFFFFF : c;
}

// The colour of one pixel of a Bgr24 or Bgra32 picture; (x, y) must lie inside it.
inline Colour pixelColour(const BitmapRef& image, int x, int y)
{
    const std::uint8_t* p = image.pixel(x, y);
    return rgb(p[2], p[1], p[0]);
}

// Mixes two colours, `amount` being the share of colour 1: below 100 it is in percent, from 100
// up in tenths of a percent (150 is 15 %). Each channel is
//   (c1 * amount + c2 * (scale - amount) + scale / 2) / scale
// truncated and kept to its low 8 bits; system colours are resolved first. Amounts outside the
// scale give whatever that formula gives; callers stay within it.
Colour BlendColor(Colour colour1, Colour colour2, int amount, const SystemColours& system);

// The saturation (max - min) / max of the colour's stored channels on a 0-255 scale, rounded to
// nearest with ties to even, when some channel is 160 or more; 200 for darker colours, whose
// saturation the toolbar gradient treats as "high" regardless. A system colour reference is not
// resolved: its low byte counts as red.
int ColorSaturationLevel(Colour colour);

}  // namespace core
