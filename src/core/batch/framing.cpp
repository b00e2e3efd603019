// Crop and pad geometry in exact integer arithmetic.
#include "core/batch/framing.h"

#include <algorithm>
#include <cstdint>

namespace core {

std::optional<FitMode> parseFitMode(std::string_view text)
{
    if (text == "stretch") return FitMode::Stretch;
    if (text == "crop") return FitMode::Crop;
    if (text == "pad") return FitMode::Pad;
    return std::nullopt;
}

namespace {

// round(a * b / c) for positive values, at least 1 and at most `limit`.
int scaled(std::int64_t a, std::int64_t b, std::int64_t c, int limit)
{
    std::int64_t value = (2 * a * b + c) / (2 * c);
    return static_cast<int>(std::clamp<std::int64_t>(value, 1, limit));
}

// A width x height rectangle centred in a wholeWidth x wholeHeight one.
Rect centred(int wholeWidth, int wholeHeight, int width, int height)
{
    int left = (wholeWidth - width) / 2, top = (wholeHeight - height) / 2;
    return Rect{left, top, left + width, top + height};
}

}  // namespace

Framing frameFor(FitMode mode, int sourceWidth, int sourceHeight, int targetWidth, int targetHeight)
{
    Framing framing{Rect{0, 0, sourceWidth, sourceHeight}, Rect{0, 0, targetWidth, targetHeight}, targetWidth,
                    targetHeight};
    // Compare sourceWidth / sourceHeight with targetWidth / targetHeight without division.
    std::int64_t wide = static_cast<std::int64_t>(sourceWidth) * targetHeight;
    std::int64_t tall = static_cast<std::int64_t>(sourceHeight) * targetWidth;
    if (wide == tall) return framing;
    bool sourceWider = wide > tall;
    if (mode == FitMode::Crop) {
        int width = sourceWider ? scaled(sourceHeight, targetWidth, targetHeight, sourceWidth) : sourceWidth;
        int height = sourceWider ? sourceHeight : scaled(sourceWidth, targetHeight, targetWidth, sourceHeight);
        framing.source = centred(sourceWidth, sourceHeight, width, height);
    } else if (mode == FitMode::Pad) {
        int width = sourceWider ? targetWidth : scaled(sourceWidth, targetHeight, sourceHeight, targetWidth);
        int height = sourceWider ? scaled(sourceHeight, targetWidth, sourceWidth, targetHeight) : targetHeight;
        framing.placement = centred(targetWidth, targetHeight, width, height);
    }
    return framing;
}

}  // namespace core
