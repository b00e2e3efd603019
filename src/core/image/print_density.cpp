// Rounding a print density to the units of the file formats.
#include "core/image/print_density.h"

#include <algorithm>
#include <cmath>

namespace core {

namespace {

std::uint32_t rounded(double value, std::uint32_t limit)
{
    double r = std::nearbyint(value);
    return static_cast<std::uint32_t>(std::clamp(r, 1.0, static_cast<double>(limit)));
}

}  // namespace

std::uint32_t dotsPerInch(double perMetre, std::uint32_t limit) { return rounded(perMetre * kMetresPerInch, limit); }

std::uint32_t pixelsPerMetre(double perMetre, std::uint32_t limit) { return rounded(perMetre, limit); }

}  // namespace core
