// The print density written into picture files: how many pixels make an inch or a metre on paper.
//
// Kept as pixels per metre for each axis (a preset's paper size gives different densities across
// and down). Each file format rounds it to its own unit: JPEG's JFIF header holds whole dots per
// inch (1 to 65535), BMP's header whole pixels per metre. A density of 0 is "not given": the
// encoders then write exactly what they write without one.
#pragma once

#include <cstdint>

namespace core {

struct PrintDensity {
    double xPerMetre = 0;
    double yPerMetre = 0;

    bool given() const { return xPerMetre > 0 && yPerMetre > 0; }
};

constexpr double kMetresPerInch = 0.0254;

inline PrintDensity densityFromDpi(double dotsPerInch)
{
    return {dotsPerInch / kMetresPerInch, dotsPerInch / kMetresPerInch};
}

// Rounded to the nearest unit, at least 1 and at most `limit`.
std::uint32_t dotsPerInch(double perMetre, std::uint32_t limit = 65535);
std::uint32_t pixelsPerMetre(double perMetre, std::uint32_t limit = 0x7FFFFFFF);

}  // namespace core
