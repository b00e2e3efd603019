// `vellumo skin`: packing, unpacking, listing and inspecting skin files.
#pragma once

#include <string>

namespace CLI {
class App;
}

namespace cli {

struct SkinOptions {
    std::string folder;      // pack: the folder to pack
    std::string file;        // the skin file
    std::string output;      // pack: the skin file to write; unpack: the folder
    int version = 70000;
    bool json = false;
};

// Registers `skin` and its subcommands; returns the `skin` command.
CLI::App* addSkinCommand(CLI::App& app, SkinOptions& options);

// Runs whichever subcommand was parsed; returns the exit status.
int runSkin(const CLI::App& skin, const SkinOptions& options);

}  // namespace cli
