// Integer conversion of text with the classic Pascal rules.
#include "core/skinfile/str_to_int.h"

#include <string>

#include "core/error.h"

namespace core {

bool tryStrToInt(std::string_view text, std::int32_t& value)
{
    // Only the text before the first NUL counts.
    const std::size_t nul = text.find('\0');
    if (nul != std::string_view::npos)
        text = text.substr(0, nul);

    std::size_t p = 0;
    // Only spaces are skipped; a tab makes the text invalid.
    while (p < text.size() && text[p] == ' ')
        ++p;
    bool negative = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) {
        negative = text[p] == '-';
        ++p;
    }
    // Text that holds only blanks or a sign is not a number.
    if (p >= text.size())
        return false;

    std::uint32_t v = 0;
    if (text[p] == '$') {
        ++p;
        if (p >= text.size())
            return false;
        for (; p < text.size(); ++p) {
            const char c = text[p];
            std::uint32_t digit;
            if (c >= '0' && c <= '9')
                digit = static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f')
                digit = static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                digit = static_cast<std::uint32_t>(c - 'A' + 10);
            else
                return false;
            // The test comes before the shift: a value above 0x0FFFFFFF already fills the top hex
            // digit. "$FFFFFFFF" passes and gives -1.
            if (v > 0x0FFFFFFFu)  // a further digit would not fit 32 bits
                return false;
            v = (v << 4) | digit;
        }
        // Unsigned negation wraps, so "-$1" becomes 0xFFFFFFFF, which is -1.
        value = static_cast<std::int32_t>(negative ? 0u - v : v);
        return true;
    }

    // A negative value may reach one past INT32_MAX, so "-2147483648" is accepted.
    const std::uint32_t limit = negative ? 0x80000000u : 0x7FFFFFFFu;
    for (; p < text.size(); ++p) {
        const char c = text[p];
        if (c < '0' || c > '9')
            return false;
        const auto digit = static_cast<std::uint32_t>(c - '0');
        // With limit 2147483647 and v = 214748364, digit 8 fails, because (2147483647 - 8) / 10 =
        // 214748363 is below v. Digit 7 passes.
        if (v > (limit - digit) / 10)
            return false;
        v = v * 10 + digit;
    }
    value = static_cast<std::int32_t>(negative ? 0u - v : v);
    return true;
}

std::int32_t strToIntDef(std::string_view text, std::int32_t fallback)
{
    std::int32_t value;
    return tryStrToInt(text, value) ? value : fallback;
}

std::int32_t strToInt(std::string_view text)
{
    std::int32_t value;
    if (!tryStrToInt(text, value))
        throw Error("'" + std::string(text) + "' is not a valid integer value");
    return value;
}

}  // namespace core
