// Splitting 8-bit text into lines the way the classic text list does.
#pragma once

#include <string>
#include <vector>

namespace core {

// CR, LF or CR LF end a line, a final line end starts no further line, and a NUL ends the text.
std::vector<std::string> splitTextLines(const std::string& text);

}  // namespace core
