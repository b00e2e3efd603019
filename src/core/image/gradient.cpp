// Gradient band colours, their cache, and the gradient fill.
#include "core/image/gradient.h"

#include <algorithm>

#include "core/error.h"
#include "core/image/blit.h"

namespace core {

namespace {

// a / b rounded to nearest, halves away from zero; b > 0.
std::int64_t divideRounded(std::int64_t a, std::int64_t b)
{
    return a >= 0 ? (2 * a + b) / (2 * b) : -((-2 * a + b) / (2 * b));
}

// Band `i` of a gradient of `count` bands.
Colour bandColour(std::int64_t i, std::int64_t count, Colour start, Colour end)
{
    const int s[3] = {redOf(start), greenOf(start), blueOf(start)};
    const int e[3] = {redOf(end), greenOf(end), blueOf(end)};
    int c[3];
    for (int k = 0; k < 3; ++k)
        c[k] = count == 1 ? s[k] + (e[k] - s[k]) / 2
                          : s[k] + static_cast<int>(divideRounded(i * (e[k] - s[k]), count - 1));
    return rgb(c[0], c[1], c[2]);
}

// Longer gradients are not cached: a huge rectangle of which only a strip is visible would
// otherwise allocate one colour per hidden band. Their visible bands are computed one by one,
// with the same colours.
constexpr std::int64_t kMaxCachedBands = 1 << 16;

}  // namespace

const std::vector<Colour>& GradientCache::GetGradient(int count, Colour start, Colour end)
{
    if (count < 1) throw Error("Assertion failure (imgutil): gradient of " + std::to_string(count) + " bands");
    // Slots are searched from the last to the first. They remember the colours they were asked
    // for, so a one-band gradient (whose only band is the midpoint) is found again too.
    for (int i = kSlots - 1; i >= 0; --i) {
        const Slot& slot = slots_[static_cast<std::size_t>(i)];
        if (slot.count == count && slot.start == start && slot.end == end) return slot.bands;
    }
    Slot& slot = slots_[static_cast<std::size_t>(next_)];
    next_ = (next_ + 1) % kSlots;
    slot.count = count;
    slot.start = start;
    slot.end = end;
    slot.bands.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) slot.bands[static_cast<std::size_t>(i)] = bandColour(i, count, start, end);
    return slot.bands;
}

GradientCache& gradientCache()
{
    static GradientCache cache;
    return cache;
}

void GradientFill(const BitmapRef& target, const Rect& rect, Colour startColour, bool vertical,
                  Colour endColour, const Rect& clip, const SystemColours& system)
{
    const Rect box = intersect(clip, Rect{0, 0, target.width, target.height});
    const Rect visible = intersect(rect, box);
    if (target.empty() || visible.empty()) return;
    // In 64 bits: a rectangle may reach from far left of the target to far right of it.
    const std::int64_t count = vertical ? std::int64_t{rect.bottom} - rect.top : std::int64_t{rect.right} - rect.left;
    if (count <= 0) return;
    const Colour start = resolveColour(startColour, system);
    const Colour end = resolveColour(endColour, system);
    // Bands hidden before the clip box are skipped but still counted, so the first visible band
    // has its own colour, not the start colour.
    const std::int64_t origin = vertical ? rect.top : rect.left;
    const int from = vertical ? visible.top : visible.left;
    const int to = vertical ? visible.bottom : visible.right;
    const std::vector<Colour>* bands =
        count <= kMaxCachedBands ? &gradientCache().GetGradient(static_cast<int>(count), start, end) : nullptr;
    for (int p = from; p < to; ++p) {
        const std::int64_t i = p - origin;
        const Colour colour = bands ? (*bands)[static_cast<std::size_t>(i)] : bandColour(i, count, start, end);
        if (vertical)
            fillRect(target, Rect{visible.left, p, visible.right, p + 1}, colour);
        else
            fillRect(target, Rect{p, visible.top, p + 1, visible.bottom}, colour);
    }
}

void GradientFill(const BitmapRef& target, const Rect& rect, Colour startColour, bool vertical,
                  Colour endColour, const SystemColours& system)
{
    GradientFill(target, rect, startColour, vertical, endColour, Rect{0, 0, target.width, target.height},
                 system);
}

}  // namespace core
