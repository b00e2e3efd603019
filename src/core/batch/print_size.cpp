// Paper sizes read from the presets' labels.
#include "core/batch/print_size.h"

#include <charconv>
#include <string>

#include "core/batch/presets.h"

namespace core {

namespace {

// "2.5*3.5厘米" somewhere in the label: the two numbers around the "*" before "厘米".
std::optional<PaperSize> paperSizeOf(std::string_view label)
{
    // Example: in "1寸  2.5*3.5厘米", star is the "*" before the unit and start is the blank before
    // it, giving the widths "2.5" and "3.5".
    std::size_t unit = label.find("厘米");
    std::size_t star = label.rfind('*', unit);
    std::size_t start = label.find_last_of(' ', star);
    // Any missing piece gives no size.
    if (unit == std::string_view::npos || star == std::string_view::npos || start == std::string_view::npos) return std::nullopt;
    std::string width(label.substr(start + 1, star - start - 1)), height(label.substr(star + 1, unit - star - 1));
    PaperSize size{};
    auto w = std::from_chars(width.data(), width.data() + width.size(), size.widthCm);
    auto h = std::from_chars(height.data(), height.data() + height.size(), size.heightCm);
    // Text that from_chars cannot read, or a size that is not positive, gives no paper size.
    if (w.ec != std::errc() || h.ec != std::errc() || size.widthCm <= 0 || size.heightCm <= 0) return std::nullopt;
    return size;
}

}  // namespace

std::optional<PaperSize> presetPaperSize(int width, int height)
{
    for (const SizePreset& preset : kSizePresets) {
        // The pixel texts are parsed rather than compared as text, so "1153*767 " with its
        // trailing blank still matches 1153 by 767; the first match wins.
        std::optional<PixelSize> pixels = parseSizeArgument(preset.pixels);
        if (pixels && pixels->width == width && pixels->height == height) return paperSizeOf(preset.label);
    }
    return std::nullopt;
}

std::optional<PrintDensity> presetDensity(int width, int height)
{
    std::optional<PaperSize> paper = presetPaperSize(width, height);
    if (!paper) return std::nullopt;
    constexpr double kCentimetresPerMetre = 100;
    // This gives pixels per metre: 94 * 100 / 2.5 = 3760 across, 132 * 100 / 3.5 ≈ 3771.4 down.
    return PrintDensity{width * kCentimetresPerMetre / paper->widthCm, height * kCentimetresPerMetre / paper->heightCm};
}

}  // namespace core
