// `vellumo resize`: the batch run without a window.
#pragma once

#include <string>
#include <vector>

#include "picture_options.h"

namespace CLI {
class App;
}

namespace cli {

struct ResizeOptions {
    std::vector<std::string> sources;  // files and folders
    std::string outputFolder;
    std::string size;
    std::string format = "auto";
    int jobs = 0;  // 0: one per core
    bool quiet = false;
    bool listSizes = false;
    PictureOptions picture;
    bool inPlace = false;     // allow output files to replace source files
    std::string memory;       // the memory budget, e.g. "2G"; empty: the default
};

// Registers the subcommand; `options` must outlive the parse.
CLI::App* addResizeCommand(CLI::App& app, ResizeOptions& options);

// Runs it; returns the process exit status.
int runResize(const ResizeOptions& options);

}  // namespace cli
