// Escaping and shortening text for the terminal.
#include "terminal_text.h"

#include <cstdio>

namespace cli {

std::string escapeControls(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Unsigned, so UTF-8 bytes of 0x80 and above stay above 0x20 and pass unchanged instead of
        // reading as negative.
        auto byte = static_cast<unsigned char>(c);
        if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (c == '\r') out += "\\r";
        else if (c == '\\') out += "\\\\";
        else if (byte < 0x20 || byte == 0x7F) {
            static const char digits[] = "0123456789abcdef";
            // Two lowercase hex digits, high nibble first: byte 0x07 becomes \x07 and 0x7F becomes
            // \x7f.
            out += "\\x";
            out += digits[byte >> 4];
            out += digits[byte & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

std::string shortenFromStart(const std::string& text, std::size_t limit)
{
    if (text.size() <= limit || limit < 3) return text;
    // A limit below 3 returned above, so limit - 3 cannot wrap. With 10 bytes and limit 8, start
    // is 5, so 5 bytes follow "..."; skipping continuation bytes can only shorten that.
    std::size_t start = text.size() - (limit - 3);
    // UTF-8 continuation bytes are 10xxxxxx: step forward to the start of a character.
    while (start < text.size() && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) ++start;
    return "..." + text.substr(start);
}

void printProblem(const std::string& line)
{
    std::fprintf(stderr, "vellumo: %s\n", escapeControls(line).c_str());
}

}  // namespace cli
