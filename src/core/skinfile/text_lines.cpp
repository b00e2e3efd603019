// Splitting 8-bit text into lines.
#include "core/skinfile/text_lines.h"

namespace core {

std::vector<std::string> splitTextLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t p = 0;
    const std::size_t n = text.size();
    // The loop stops at the first NUL or at the end, so a text that ends in a line break adds no
    // empty last line.
    while (p < n && text[p] != '\0') {
        const std::size_t start = p;
        while (p < n && text[p] != '\0' && text[p] != '\r' && text[p] != '\n')
            ++p;
        lines.emplace_back(text, start, p - start);
        // A CR followed by an LF counts as one line end, while LF CR ends two lines.
        if (p < n && text[p] == '\r')
            ++p;
        if (p < n && text[p] == '\n')
            ++p;
    }
    return lines;
}

}  // namespace core
