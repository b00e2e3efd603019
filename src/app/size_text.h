// Checking a custom size text ("640*480") before it joins the size lists.
#pragma once

#include <optional>
#include <string_view>

namespace app {

// A 32-bit integer written strictly: an optional sign and decimal digits, nothing else (no
// blanks, no thousands separators, no hexadecimal). Empty when the text is anything else.
std::optional<int> parseStrictInteger(std::wstring_view text);

enum class CustomSize {
    None,     // no "*": the dialog was cancelled or nothing size-like was typed
    Valid,    // both sides of the first "*" are integers
    Invalid,  // a "*", but a side that is not an integer
};

CustomSize checkCustomSize(std::wstring_view text);

}  // namespace app
