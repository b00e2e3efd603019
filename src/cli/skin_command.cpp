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
#include <map>

#include "core/batch/picture_files.h"
#include "core/error.h"
#include "core/file_io.h"
#include "core/skinfile/skin_reader.h"
#include "core/skinfile/skin_writer.h"
#include "skin_inspect.h"
#include "terminal_text.h"

namespace cli {

namespace {

void printMessage(const std::string& text)
{
    std::string shown = text;
    std::replace(shown.begin(), shown.end(), '\r', '\n');
    std::fprintf(stderr, "%s\n", shown.c_str());
}

// Every error names the file: the reader's own messages ("LZH : …", "skin package: …") do not.
core::TSkinReader loadSkinFile(const std::string& path)
{
    core::TSkinReader reader(printMessage);
    try {
        std::vector<std::uint8_t> bytes = core::readFile(path);
        if (!reader.LoadPackage(bytes)) throw core::Error(path + ": unknown skin file version");
    } catch (const core::Error& e) {
        std::string message = e.what();
        if (message.rfind(path, 0) == 0) throw;
        throw core::Error(path + ": " + message);
    }
    return reader;
}

bool isBmpName(const std::string& name)
{
    return name.size() >= 4 && core::upperAscii(name.substr(name.size() - 4)) == ".BMP";
}

bool isIniName(const std::string& name)
{
    return name.size() >= 4 && core::upperAscii(name.substr(name.size() - 4)) == ".INI";
}

bool safeEntryName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos;
}

// The version codes the program reads (a package of another code is refused when loaded).
std::string knownVersionsText()
{
    std::string text;
    for (int code = 20000; code <= 70000; code += 10000)
        if (core::skippedBlockSize(code) >= 0) text += (text.empty() ? "" : ", ") + std::to_string(code);
    return text;
}

// The folder's .ini and .bmp files by name. A symbolic link, FIFO or device among them is an
// error (a skin is packed from plain files only); other files and subfolders are left out,
// each with a line saying so.
std::vector<std::string> skinFolderNames(const std::string& folderText)
{
    std::filesystem::path folder = core::toPath(folderText);
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
        std::string name = core::toUtf8(item.path().filename());
        std::filesystem::file_status status = item.symlink_status();
        bool wanted = isIniName(name) || isBmpName(name);
        if (wanted && std::filesystem::is_symlink(status))
            throw core::Error(folderText + "/" + name + ": a symbolic link; pack takes plain files only");
        if (wanted && !std::filesystem::is_regular_file(status) && !std::filesystem::is_directory(status))
            throw core::Error(folderText + "/" + name + ": not a regular file; pack takes plain files only");
        if (wanted && std::filesystem::is_regular_file(status)) {
            names.push_back(name);
            continue;
        }
        std::fprintf(stderr, "vellumo skin: left out %s (not a .bmp or .ini file)\n",
                     escapeControls(folderText + "/" + name).c_str());
    }
    return names;
}

int pack(const SkinOptions& options)
{
    if (core::skippedBlockSize(options.version) < 0)
        throw core::Error("version " + std::to_string(options.version) + " is not one this program reads (" +
                          knownVersionsText() + ")");
    std::vector<core::SkinEntry> entries;
    std::filesystem::path folder = core::toPath(options.folder);
    std::vector<std::string> names = skinFolderNames(options.folder);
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
                escapeControls(options.output).c_str(), file.size(),
                raw ? 100.0 * static_cast<double>(file.size()) / raw : 0.0);
    return 0;
}

int unpack(const SkinOptions& options)
{
    core::TSkinReader reader = loadSkinFile(options.file);
    std::filesystem::path folder = core::toPath(options.output);
    std::filesystem::create_directories(folder);
    int refused = 0;
    // Names are compared as the reader keeps them, lower-cased: two entries that differ only in
    // letter case would write one file (and only the first can ever be found by name).
    std::map<std::string, int> written;
    for (int i = 0; i < reader.entryCount(); ++i) {
        const std::string& name = reader.names()[i];
        if (!safeEntryName(name)) {
            std::fprintf(stderr, "vellumo skin: %s: entry %d has an unsafe name \"%s\"; not written\n",
                         escapeControls(options.file).c_str(), i + 1, escapeControls(name).c_str());
            ++refused;
            continue;
        }
        if (auto [first, fresh] = written.emplace(name, i + 1); !fresh) {
            std::fprintf(stderr,
                         "vellumo skin: %s: entry %d \"%s\" has the name of entry %d (letter case aside); not written\n",
                         escapeControls(options.file).c_str(), i + 1, escapeControls(name).c_str(), first->second);
            ++refused;
            continue;
        }
        std::span<const std::uint8_t> bytes = reader.entry(i);
        core::writeFileReplacing(core::toUtf8(folder / core::toPath(name)), bytes);
    }
    std::printf("Unpacked %d entries into %s\n", reader.entryCount() - refused, escapeControls(options.output).c_str());
    return refused == 0 ? 0 : 1;
}

int list(const SkinOptions& options)
{
    core::TSkinReader reader = loadSkinFile(options.file);
    std::printf("%s: version %d, %d entries\n", escapeControls(options.file).c_str(), reader.header().versionCode,
                reader.entryCount());
    for (int i = 0; i < reader.entryCount(); ++i)
        std::printf("  %10d  %s\n", reader.sizes()[i], escapeControls(reader.names()[i]).c_str());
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
    packCommand->add_option("--version", options.version,
                            "Package version code: 20000, 30000, 40000, 50000, 60000 or 70000 (default)");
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
        std::fprintf(stderr, "vellumo skin: %s\n", escapeControls(e.what()).c_str());
        return 1;
    }
    return 2;
}

}  // namespace cli
