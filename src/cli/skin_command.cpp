// `vellumo skin pack|unpack|list|inspect`.
//
// Unpacking writes each entry under its own name inside the chosen folder only: a name that
// is empty, holds a path separator or a drive colon, or is "." or "..", is refused, so a hostile
// skin file cannot write anywhere else.
#include "skin_command.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "core/batch/picture_files.h"
#include "core/error.h"
#include "core/file_io.h"
#include "core/skinfile/skin_reader.h"
#include "core/skinfile/skin_writer.h"
#include "skin_inspect.h"

namespace cli {

namespace {

void printMessage(const std::string& text)
{
    std::string shown = text;
    std::replace(shown.begin(), shown.end(), '\r', '\n');
    std::fprintf(stderr, "%s\n", shown.c_str());
}

core::TSkinReader loadSkinFile(const std::string& path)
{
    core::TSkinReader reader(printMessage);
    std::vector<std::uint8_t> bytes = core::readFile(path);
    if (!reader.LoadPackage(bytes)) throw core::Error(path + ": unknown skin file version");
    return reader;
}

bool isIniName(const std::string& name)
{
    return name.size() >= 4 && core::upperAscii(name.substr(name.size() - 4)) == ".INI";
}

bool safeEntryName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos;
}

int pack(const SkinOptions& options)
{
    std::vector<core::SkinEntry> entries;
    std::filesystem::path folder = core::toPath(options.folder);
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(folder))
        if (item.is_regular_file()) names.push_back(core::toUtf8(item.path().filename()));
    // The description first, then the pictures by name: the order a reader meets them in.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return isIniName(a) != isIniName(b) ? isIniName(a) : a < b;
    });
    std::size_t inis = 0, raw = 0;
    for (const std::string& name : names) {
        if (isIniName(name)) ++inis;
        entries.push_back({name, core::readFile(core::toUtf8(folder / core::toPath(name)))});
        raw += entries.back().data.size();
    }
    if (inis != 1)
        throw core::Error(options.folder + ": a skin folder holds exactly one .ini file (found " + std::to_string(inis) + ")");
    std::vector<std::uint8_t> file = core::writeSkinPackage(entries, options.version);
    core::writeFileReplacing(options.output, file);
    std::printf("Packed %zu entries (%zu bytes) into %s: %zu bytes, %.1f%% of the original\n", entries.size(), raw,
                options.output.c_str(), file.size(), raw ? 100.0 * static_cast<double>(file.size()) / raw : 0.0);
    return 0;
}

int unpack(const SkinOptions& options)
{
    core::TSkinReader reader = loadSkinFile(options.file);
    std::filesystem::path folder = core::toPath(options.output);
    std::filesystem::create_directories(folder);
    int refused = 0;
    for (int i = 0; i < reader.entryCount(); ++i) {
        const std::string& name = reader.names()[i];
        if (!safeEntryName(name)) {
            std::fprintf(stderr, "vellumo skin: %s: entry %d has an unsafe name \"%s\"; not written\n",
                         options.file.c_str(), i + 1, name.c_str());
            ++refused;
            continue;
        }
        std::span<const std::uint8_t> bytes = reader.entry(i);
        core::writeFileReplacing(core::toUtf8(folder / core::toPath(name)), bytes);
    }
    std::printf("Unpacked %d entries into %s\n", reader.entryCount() - refused, options.output.c_str());
    return refused == 0 ? 0 : 1;
}

int list(const SkinOptions& options)
{
    core::TSkinReader reader = loadSkinFile(options.file);
    std::printf("%s: version %d, %d entries\n", options.file.c_str(), reader.header().versionCode, reader.entryCount());
    for (int i = 0; i < reader.entryCount(); ++i)
        std::printf("  %10d  %s\n", reader.sizes()[i], reader.names()[i].c_str());
    return 0;
}

}  // namespace

CLI::App* addSkinCommand(CLI::App& app, SkinOptions& options)
{
    CLI::App* skin = app.add_subcommand("skin", "Pack, unpack, list and inspect skin files.");
    skin->require_subcommand(1);
    CLI::App* packCommand = skin->add_subcommand("pack", "Pack a folder (one INI and its BMP pictures) into a skin file.");
    packCommand->add_option("folder", options.folder, "Folder to pack")->required();
    packCommand->add_option("-o,--output", options.output, "Skin file to write")->required();
    packCommand->add_option("--version", options.version, "Package version code (default 70000)");
    CLI::App* unpackCommand = skin->add_subcommand("unpack", "Write every entry of a skin file into a folder.");
    unpackCommand->add_option("file", options.file, "Skin file")->required();
    unpackCommand->add_option("-o,--output", options.output, "Folder to write into")->required();
    CLI::App* listCommand = skin->add_subcommand("list", "Show a skin file's version and entries.");
    listCommand->add_option("file", options.file, "Skin file")->required();
    CLI::App* inspectCommand = skin->add_subcommand("inspect", "Load a skin as the program does and show every element.");
    inspectCommand->add_option("file", options.file, "Skin file")->required();
    inspectCommand->add_flag("--json", options.json, "JSON output");
    return skin;
}

int runSkin(const CLI::App& skin, const SkinOptions& options)
{
    try {
        if (skin.got_subcommand("pack")) return pack(options);
        if (skin.got_subcommand("unpack")) return unpack(options);
        if (skin.got_subcommand("list")) return list(options);
        if (skin.got_subcommand("inspect")) return inspectSkin(options.file, options.json);
    } catch (const std::exception& e) {
        std::string message = e.what();
        std::fprintf(stderr, "vellumo skin: %s\n", message.c_str());
        return 1;
    }
    return 2;
}

}  // namespace cli
