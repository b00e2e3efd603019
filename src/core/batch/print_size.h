// The paper size of a size preset, for `--dpi auto`: each preset's label names its size in
// centimetres ("1寸  2.5*3.5厘米" is 94*132 pixels), width first as the pixels are.
#pragma once

#include <optional>

#include "core/image/print_density.h"

namespace core {

struct PaperSize {
    double widthCm;
    double heightCm;
};

// The paper size of the preset whose pixel size is width x height; empty for any other size.
std::optional<PaperSize> presetPaperSize(int width, int height);

// The density that prints width x height pixels at the preset's paper size; empty for any other
// size.
std::optional<PrintDensity> presetDensity(int width, int height);

}  // namespace core
