// Entry point of the console tool: `vellumo resize …` and `vellumo skin …`.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>
#include <vector>

#include "resize_command.h"
#include "skin_command.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>

namespace {

// The console's own arguments are in the ANSI code page; take the UTF-16 command line instead
// so Chinese file names survive on any locale.
std::vector<std::string> utf8Arguments()
{
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int i = 0; i < count; ++i) {
        int bytes = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string arg(bytes > 0 ? bytes - 1 : 0, '\0');
        WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, arg.data(), bytes, nullptr, nullptr);
        args.push_back(arg);
    }
    LocalFree(wide);
    return args;
}

}  // namespace
#endif

int main(int argc, char** argv)
{
    CLI::App app{"Vellumo: resize photos in batches to exact identity-photo and print sizes."};
    app.name("vellumo");
    app.set_version_flag("--version", "vellumo " VELLUMO_VERSION);
    app.require_subcommand(1);
    cli::ResizeOptions resize;
    CLI::App* resizeCommand = cli::addResizeCommand(app, resize);
    cli::SkinOptions skin;
    CLI::App* skinCommand = cli::addSkinCommand(app, skin);

#ifdef _WIN32
    SetConsoleOutputCP(CP_UTF8);
    std::vector<std::string> args = utf8Arguments();
    std::vector<char*> pointers;
    for (auto& a : args) pointers.push_back(a.data());
    argc = static_cast<int>(pointers.size());
    argv = pointers.data();
#endif
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return 2;
    }
    if (resizeCommand->parsed()) return cli::runResize(resize);
    if (skinCommand->parsed()) return cli::runSkin(*skinCommand, skin);
    return 2;
}
