// The size presets, the conversion table, and reading a size given as text.
#include "core/batch/presets.h"

#include <charconv>

#include "core/batch/picture_files.h"

namespace core {

// The order must match the window's two lists; the "12寸" pixel text keeps its trailing blank,
// which parseSizeArgument strips.
const std::array<SizePreset, 11> kSizePresets = {{
    {"1寸             2.5*3.5厘米", "94*132"},
    {"身份证大头照     3.3*2.2厘米", "125*83"},
    {"2寸             3.5*5.3厘米", "132*200"},
    {"小2寸(护照)      4.8*3.3厘米", "181*125"},
    {"5 寸            12.7*8.9厘米", "480*336"},
    {"6 寸            15.2*10.2厘米", "574*386"},
    {"7 寸            17.8*12.7厘米", "673*480"},
    {"8 寸            20.3*15.2厘米", "767*574"},
    {"10寸            25.4*20.3厘米", "960*767"},
    {"12寸            30.5*20.3厘米", "1153*767 "},
    {"15寸            38.1*25.4厘米", "1440*960"},
}};

namespace {
constexpr std::string_view kRule =
    "----------------------------------------------------------------------------------";
// Holds the rule at the 82 characters the table's description promises.
static_assert(kRule.size() == 82);
}  // namespace

// Preset lines and rules alternate, so preset i's line is entry 2i and its rule 2i + 1; the labels
// are padded differently from kSizePresets and are only shown.
const std::array<std::string_view, 22> kConversionTableLines = {{
    "1寸                      2.5*3.5厘米            94*132", kRule,
    "身份证大头照    3.3*2.2厘米            125*83", kRule,
    "2寸                      3.5*5.3厘米            132*200", kRule,
    "小2寸(护照)         4.8*3.3厘米            181*125", kRule,
    "5 寸                     12.7*8.9厘米           480*336", kRule,
    "6 寸                     15.2*10.2厘米          574*386", kRule,
    "7 寸                     17.8*12.7厘米          673*480", kRule,
    "8 寸                     20.3*15.2厘米          767*574", kRule,
    "10寸                     25.4*20.3厘米          960*767", kRule,
    "12寸                     30.5*20.3厘米          1153*767 ", kRule,
    "15寸                     38.1*25.4厘米          1440*960", kRule,
}};

std::string presetName(const SizePreset& preset)
{
    // Only two blanks in a row end the name, so "5 寸" keeps its single blank; with no such gap,
    // npos takes the whole label.
    std::size_t gap = preset.label.find("  ");
    return std::string(preset.label.substr(0, gap));
}

namespace {

std::string withoutBlanks(std::string_view text)
{
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\t') out += c;
    return out;
}

// The whole text must be the number: from_chars takes no blanks or '+', and zero, negative or
// out-of-range values give nothing.
std::optional<int> positiveNumber(std::string_view text)
{
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
    return value;
}

}  // namespace

std::optional<PixelSize> parseSizeArgument(std::string_view text)
{
    // Blanks and tabs are removed first, so "132 * 200" reads like "132*200".
    std::string compact = withoutBlanks(text);
    if (compact.empty()) return std::nullopt;
    // A plain number is a preset index: "3" picks entry 2, "132*200", giving 132 by 200; "0" fails
    // positiveNumber and "12" is out of range.
    if (auto index = positiveNumber(compact)) {
        if (*index > static_cast<int>(kSizePresets.size())) return std::nullopt;
        compact = std::string(kSizePresets[*index - 1].pixels);
        compact = withoutBlanks(compact);
    } else {
        // A preset name is compared without blanks, so "6寸" matches "6 寸" and is replaced by
        // "574*386"; any other text is left for the split below.
        for (const SizePreset& preset : kSizePresets)
            if (withoutBlanks(presetName(preset)) == compact) compact = withoutBlanks(preset.pixels);
    }
    // The first '*', 'x' or 'X' splits, so "480x336" works; the text on each side must be a
    // positive number.
    std::size_t split = compact.find_first_of("*xX");
    if (split == std::string::npos) return std::nullopt;
    auto width = positiveNumber(std::string_view(compact).substr(0, split));
    auto height = positiveNumber(std::string_view(compact).substr(split + 1));
    if (!width || !height) return std::nullopt;
    return PixelSize{*width, *height};
}

}  // namespace core
