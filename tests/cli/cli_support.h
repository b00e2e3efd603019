// Running the console tool from a test: exit status and everything it printed.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace cli_testing {

struct CliRun {
    int status;
    std::string output;  // standard output and standard error together
};

// Runs a shell command line, collecting both output streams.
inline CliRun shell(const std::string& commandLine)
{
    std::string command = commandLine + " 2>&1";
    CliRun run{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    while (std::size_t got = std::fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), got);
    int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

inline CliRun vellumo(const std::string& args) { return shell(std::string(VELLUMO_CLI) + " " + args); }

}  // namespace cli_testing
