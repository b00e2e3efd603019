// The options of `vellumo resize` that go beyond the desktop program's run: --auto-orient,
// --fit, --dpi and --fast. Left out, the tool writes exactly what the program writes.
#pragma once

#include <string>

#include "core/batch/convert.h"
#include "core/batch/presets.h"

namespace CLI {
class App;
}

namespace cli {

struct PictureOptions {
    bool autoOrient = false;
    std::string fit = "stretch";
    std::string dpi;  // empty: none; a number of dots per inch; "auto"
    bool fast = false;
};

void addPictureOptions(CLI::App& command, PictureOptions& options);

// Puts the choices into a conversion request for pictures of `size`. Returns a usage error, or
// "" when the choices are valid; `note` receives a remark for the user (or stays empty).
std::string applyPictureOptions(const PictureOptions& options, core::PixelSize size, core::ConvertRequest& request,
                                std::string& note);

}  // namespace cli
