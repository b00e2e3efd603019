// `vellumo resize`: expands sources into pictures, converts them on worker threads, reports.
//
// Output names follow the desktop program's run: the output folder, "/", the upper-cased file
// name with its last four characters replaced by ".jpg" or ".bmp". Folders contribute the files
// whose upper-cased names end in ".JPG" or ".BMP", as the program's run skips the others; a file
// named on the command line that is neither is reported as a failure.
#include "resize_command.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "core/batch/convert.h"
#include "core/batch/presets.h"
#include "core/error.h"
#include "core/file_io.h"
#include "core/util/parallel.h"
#include "progress.h"

namespace cli {

namespace {

struct Job {
    std::string source;  // path to read
    std::string output;  // output folder + "/" + upper-cased name
    std::string problem; // set when the job cannot run at all
};

std::string joinPath(const std::string& folder, const std::string& name) { return folder + "/" + name; }

std::vector<Job> collectJobs(const ResizeOptions& options, std::vector<std::string>& errors)
{
    std::vector<Job> jobs;
    auto add = [&](const std::string& path, const std::string& name, bool named) {
        if (!core::isConvertibleName(name)) {
            if (named) errors.push_back(path + ": not a .jpg or .bmp file; skipped");
            return;
        }
        jobs.push_back({path, joinPath(options.outputFolder, core::upperAscii(name)), ""});
    };
    for (const std::string& source : options.sources) {
        std::filesystem::path path = core::toPath(source);
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec)) {
            std::vector<std::string> names;
            for (const auto& entry : std::filesystem::directory_iterator(path, ec))
                if (entry.is_regular_file(ec)) names.push_back(core::toUtf8(entry.path().filename()));
            if (ec) errors.push_back(source + ": cannot list folder: " + ec.message());
            std::sort(names.begin(), names.end());
            for (const std::string& name : names) add(joinPath(source, name), name, false);
        } else if (std::filesystem::exists(path, ec)) {
            add(source, core::toUtf8(path.filename()), true);
        } else {
            errors.push_back(source + ": no such file or folder");
        }
    }
    // Two sources with the same upper-cased name would write one output file; the first keeps it.
    std::map<std::string, std::string> owners;
    for (Job& job : jobs) {
        std::string key = core::upperAscii(job.output);
        auto [it, fresh] = owners.emplace(key, job.source);
        if (!fresh) job.problem = "same output name as " + it->second + "; skipped";
    }
    return jobs;
}

core::PictureType pictureType(const std::string& format)
{
    if (format == "jpg") return core::PictureType::Jpeg;
    if (format == "bmp") return core::PictureType::Bmp;
    return core::PictureType::Automatic;
}

void listSizes()
{
    for (std::size_t i = 0; i < core::kSizePresets.size(); ++i) {
        const core::SizePreset& preset = core::kSizePresets[i];
        auto size = core::parseSizeArgument(preset.pixels);
        std::printf("%2zu  %-14s %5d*%-5d %s\n", i + 1, core::presetName(preset).c_str(), size->width, size->height,
                    std::string(preset.label).c_str());
    }
}

}  // namespace

CLI::App* addResizeCommand(CLI::App& app, ResizeOptions& options)
{
    CLI::App* command = app.add_subcommand("resize", "Resize pictures to an exact size (Lanczos-3).");
    command->add_option("sources", options.sources, "JPEG/BMP files, or folders of them");
    command->add_option("-o,--output", options.outputFolder, "Output folder (must exist)");
    command->add_option("-s,--size", options.size,
                        "Preset number 1-11, preset name (e.g. 2寸, 身份证大头照, 6寸), or WxH / W*H");
    command->add_option("-f,--format", options.format, "auto (keep the source's format), jpg or bmp")
        ->check(CLI::IsMember({"auto", "jpg", "bmp"}));
    command->add_option("-j,--jobs", options.jobs, "Worker threads (default: one per core)")->check(CLI::PositiveNumber);
    command->add_flag("-q,--quiet", options.quiet, "No progress bar");
    command->add_flag("--list-sizes", options.listSizes, "List the size presets and exit");
    addPictureOptions(*command, options.picture);
    command->footer(
        "Output files are named like the desktop program names them: the upper-cased source name with\n"
        "a lower-case .jpg or .bmp extension. Exit status 0 only when every picture was converted.");
    return command;
}

int runResize(const ResizeOptions& options)
{
    if (options.listSizes) {
        listSizes();
        return 0;
    }
    std::optional<core::PixelSize> size = core::parseSizeArgument(options.size);
    if (options.size.empty() || !size) {
        std::fprintf(stderr, "vellumo resize: %s\n",
                     options.size.empty() ? "choose a size with --size (see --list-sizes)"
                                          : ("not a size: \"" + options.size + "\" (see --list-sizes)").c_str());
        return 2;
    }
    if (options.sources.empty()) {
        std::fprintf(stderr, "vellumo resize: name at least one picture or folder\n");
        return 2;
    }
    core::ConvertRequest request;
    std::string note;
    std::string misuse = applyPictureOptions(options.picture, *size, request, note);
    if (!misuse.empty()) {
        std::fprintf(stderr, "vellumo resize: %s\n", misuse.c_str());
        return 2;
    }
    if (!note.empty()) std::fprintf(stderr, "vellumo: %s\n", note.c_str());
    std::error_code ec;
    if (options.outputFolder.empty() || !std::filesystem::is_directory(core::toPath(options.outputFolder), ec)) {
        std::fprintf(stderr, "vellumo resize: output folder does not exist: %s\n",
                     options.outputFolder.empty() ? "(none given; use -o)" : options.outputFolder.c_str());
        return 1;
    }

    std::vector<std::string> errors;
    std::vector<Job> jobs = collectJobs(options, errors);
    for (const std::string& e : errors) std::fprintf(stderr, "vellumo: %s\n", e.c_str());

    int threads = core::threadCount(options.jobs);
    int workers = std::max(1, std::min<int>(threads, static_cast<int>(jobs.size())));
    // Few files: each one gets the spare cores for its own pipeline.
    int threadsPerFile = std::max(1, threads / workers);
    core::PictureType type = pictureType(options.format);

    Progress progress(static_cast<int>(jobs.size()), !options.quiet);
    std::atomic<int> next{0}, converted{0}, failed{static_cast<int>(errors.size())};
    auto started = std::chrono::steady_clock::now();
    core::parallelFor(workers, workers, [&](int, int) {
        for (int i; (i = next++) < static_cast<int>(jobs.size());) {
            const Job& job = jobs[i];
            std::string problem = job.problem;
            if (problem.empty()) {
                try {
                    core::ConvertRequest picture = request;
                    picture.sourcePath = job.source;
                    picture.outputPath = job.output;
                    picture.width = size->width;
                    picture.height = size->height;
                    picture.type = type;
                    picture.threads = threadsPerFile;
                    std::vector<std::string> warnings;
                    picture.warnings = &warnings;
                    core::convertPicture(picture);
                    for (const std::string& warning : warnings) progress.note("warning: " + warning);
                } catch (const std::exception& e) {
                    problem = e.what();
                    if (problem.rfind(job.source, 0) != 0) problem = job.source + ": " + problem;
                }
            } else {
                problem = job.source + ": " + problem;
            }
            if (problem.empty()) ++converted;
            else ++failed;
            progress.step(job.source, problem);
        }
    });
    progress.finish();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("Converted %d of %d pictures to %d*%d in %s (%.2f s)%s\n", converted.load(),
                static_cast<int>(jobs.size()) + static_cast<int>(errors.size()), size->width, size->height,
                options.outputFolder.c_str(), seconds,
                failed > 0 ? (", " + std::to_string(failed.load()) + " failed").c_str() : "");
    return failed == 0 ? 0 : 1;
}

}  // namespace cli
