// Integer conversion of text with the classic Pascal rules: blanks, sign, decimal or "$" hexadecimal.
//
// Accepted: leading blanks (space only), an optional "+" or "-", then decimal digits, or "$"
// followed by hexadecimal digits (either case). Nothing may follow the digits; a NUL ends the text.
// Decimal values must fit a 32-bit signed integer; hexadecimal values may use all 32 bits and are
// taken as their two's-complement bit pattern, so "$FF000000" is a negative number (the system
// colour references in skin descriptions rely on that). A "-" before "$" negates the pattern.
#pragma once

#include <cstdint>
#include <string_view>

namespace core {

// True and the value when `text` is a valid integer.
bool tryStrToInt(std::string_view text, std::int32_t& value);

// The value of `text`, or `fallback` when it is not a valid integer.
std::int32_t strToIntDef(std::string_view text, std::int32_t fallback);

// The value of `text`; throws core::Error "'text' is not a valid integer value" otherwise.
std::int32_t strToInt(std::string_view text);

}  // namespace core
