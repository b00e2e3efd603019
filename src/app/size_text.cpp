// Custom size texts.
#include "app/size_text.h"

#include <limits>

namespace app {

std::optional<int> parseStrictInteger(std::wstring_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == L'+' || text.front() == L'-')) {
        negative = text.front() == L'-';
        text.remove_prefix(1);
    }
    // A bare sign such as "+" or "-" is left empty here and refused.
    if (text.empty()) return std::nullopt;
    // Accumulated as a negative number, so that the most negative 32-bit value fits too.
    long long value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') return std::nullopt;
        value = value * 10 - (c - L'0');
        // Checked after each digit, so the value never grows past the int range: "2147483648"
        // reaches -2147483648 here and is refused below, while "-2147483648" is kept.
        if (value < std::numeric_limits<int>::min()) return std::nullopt;
    }
    if (!negative) {
        if (-value > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(-value);
    }
    return static_cast<int>(value);
}

CustomSize checkCustomSize(std::wstring_view text)
{
    std::size_t star = text.find(L'*');
    if (star == std::wstring_view::npos) return CustomSize::None;
    // Split at the first "*" only, so "640*480*2" has "480*2" on the right and is Invalid.
    bool valid = parseStrictInteger(text.substr(0, star)) && parseStrictInteger(text.substr(star + 1));
    return valid ? CustomSize::Valid : CustomSize::Invalid;
}

}  // namespace app
