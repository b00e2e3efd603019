// Registering and reading the picture options of `vellumo resize`.
#include "picture_options.h"

#include <CLI/CLI.hpp>

#include <charconv>

#include "core/batch/print_size.h"

namespace cli {

namespace {

// JFIF holds the density in 16 bits.
constexpr int kLargestDpi = 65535;

}  // namespace

// Binds each option to a field of `options`. The parser writes those fields while it runs, so
// `options` must stay alive until parsing is done.
void addPictureOptions(CLI::App& command, PictureOptions& options)
{
    command.add_flag("--auto-orient", options.autoOrient,
                     "Turn JPEGs upright by their EXIF orientation before resizing");
    command.add_option("--fit", options.fit,
                       "stretch (exactly the size, the default), crop (cut to the size's shape, centred) or "
                       "pad (whole picture inside, white around it)")
        ->check(CLI::IsMember({"stretch", "crop", "pad"}));
    command.add_option("--dpi", options.dpi,
                       "Print density to write: dots per inch, or auto (a preset's paper size)");
    command.add_flag("--fast", options.fast,
                     "Shrink JPEGs while decoding (1/2, 1/4 or 1/8) before the exact Lanczos-3 resizing");
}

std::string applyPictureOptions(const PictureOptions& options, core::PixelSize size, core::ConvertRequest& request,
                                std::string& note)
{
    request.autoOrient = options.autoOrient;
    // A text that parseFitMode does not recognise falls back to stretch. The IsMember check
    // normally keeps the text to the three names.
    request.fit = core::parseFitMode(options.fit).value_or(core::FitMode::Stretch);
    request.fast = options.fast;
    note.clear();
    // With no --dpi, request.density is left as the caller set it.
    if (options.dpi.empty()) return "";
    // auto takes the density of the preset whose pixel size matches. A size that no preset has is
    // not an error; it only produces a note.
    if (options.dpi == "auto") {
        std::optional<core::PrintDensity> density = core::presetDensity(size.width, size.height);
        if (density) request.density = *density;
        else note = "--dpi auto: " + core::sizeText(size.width, size.height) +
                    " is not a preset's size, so no print density is written";
        return "";
    }
    int dpi = 0;
    const char* end = options.dpi.data() + options.dpi.size();
    auto [stop, error] = std::from_chars(options.dpi.data(), end, dpi);
    // The stop != end test refuses trailing text, so "300dpi" stops at 'd'. "0" and "70000" parse
    // but fall outside 1..65535, and a number too large for an int sets the error.
    if (error != std::errc() || stop != end || dpi < 1 || dpi > kLargestDpi)
        return "--dpi takes a number of dots per inch from 1 to " + std::to_string(kLargestDpi) + ", or auto; not \"" +
               options.dpi + "\"";
    request.density = core::densityFromDpi(dpi);
    return "";
}

}  // namespace cli
