// Files built into the console tool: the desktop program's resource pictures.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace cli {

struct EmbeddedFile {
    std::string_view name;  // the resource name, e.g. "TRACK"
    std::span<const unsigned char> bytes;
};

const std::vector<EmbeddedFile>& embeddedFiles();

}  // namespace cli
