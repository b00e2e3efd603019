// One file the generators produce: its name (as the skin or the resource script refers to it)
// and its bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace skinart {

struct GeneratedFile {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

}  // namespace skinart
