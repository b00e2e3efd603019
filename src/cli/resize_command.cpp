// `vellumo resize`: expands sources into pictures, converts them on worker threads, reports.
//
// Output names follow the desktop program's run: the output folder, "/", the upper-cased file
// name with its last four characters replaced by ".jpg" or ".bmp". Folders contribute the files
// whose upper-cased names end in ".JPG" or ".BMP", as the program's run skips the others; a file
// named on the command line that is neither is reported as a failure (see job_collection.h).
// Unlike the desktop program, where the same folder is a documented choice, the console tool
// does not write over a source file unless --in-place says so.
#include "resize_command.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <new>
#include <optional>
#include <thread>

#include "core/batch/convert.h"
#include "core/batch/memory_budget.h"
#include "core/batch/presets.h"
#include "core/error.h"
#include "core/file_io.h"
#include "core/util/parallel.h"
#include "interrupt.h"
#include "job_collection.h"
#include "progress.h"
#include "terminal_text.h"

namespace cli {

namespace {

core::PictureType pictureType(const std::string& format)
{
    if (format == "jpg") return core::PictureType::Jpeg;
    if (format == "bmp") return core::PictureType::Bmp;
    return core::PictureType::Automatic;
}

// "" when pictures of this size can be made in this format; else why not.
std::string sizeProblem(core::PixelSize size, core::PictureType type)
{
    try {
        core::checkOutputSize(size.width, size.height,
                              type == core::PictureType::Jpeg ? core::PictureFormat::Jpeg : core::PictureFormat::Bmp);
    } catch (const core::Error& e) {
        return e.what();
    }
    return "";
}

// "512M", "2G", "1500000K" or plain bytes.
std::optional<std::uint64_t> parseByteCount(const std::string& text)
{
    std::uint64_t value = 0;
    std::size_t i = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (value > (1ull << 50)) return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(text[i] - '0');
    }
    if (i == 0) return std::nullopt;
    std::string unit = core::upperAscii(text.substr(i));
    int shift = unit.empty() || unit == "B" ? 0 : unit == "K" ? 10 : unit == "M" ? 20 : unit == "G" ? 30 : -1;
    if (shift < 0 || value == 0) return std::nullopt;
    return value << shift;
}

// One conversion; "" when it succeeded. No exception leaves a worker: a failure of any kind,
// running out of memory included, is this picture's failure.
// `request` holds everything but the job's own paths.
std::string convertJob(const core::PlannedJob& job, core::ConvertRequest request, Progress& progress)
{
    try {
        std::vector<std::string> warnings;
        request.sourcePath = job.source;
        request.outputPath = job.output;
        request.warnings = &warnings;
        core::convertPicture(request);
        for (const std::string& warning : warnings) progress.note("warning: " + warning);
        return "";
    } catch (const std::bad_alloc&) {
        return "out of memory";
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unexpected failure";
    }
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
    command->add_option("-o,--output", options.outputFolder, "Output folder (must exist; required)");
    command->add_option("-s,--size", options.size,
                        "Preset number 1-11, preset name (e.g. 2寸, 身份证大头照, 6寸), or WxH / W*H");
    command->add_option("-f,--format", options.format, "auto (keep the source's format), jpg or bmp")
        ->check(CLI::IsMember({"auto", "jpg", "bmp"}));
    command->add_option("-j,--jobs", options.jobs, "Worker threads (default: one per core)")->check(CLI::PositiveNumber);
    command->add_flag("-q,--quiet", options.quiet, "No progress bar");
    command->add_flag("--list-sizes", options.listSizes, "List the size presets and exit");
    addPictureOptions(*command, options.picture);
    command->add_flag("--in-place", options.inPlace, "Allow output files to replace source files");
    command->add_option("--memory", options.memory,
                        "Memory for pictures in flight, e.g. 512M or 2G (default: " +
                            core::megabytesText(core::MemoryBudget::kDefaultBytes) + ")");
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
    auto usage = [](const std::string& text) {
        std::fprintf(stderr, "vellumo resize: %s\n", escapeControls(text).c_str());
        return 2;
    };
    std::optional<core::PixelSize> size = core::parseSizeArgument(options.size);
    if (options.size.empty()) return usage("choose a size with --size (see --list-sizes)");
    if (!size) return usage("not a size: \"" + options.size + "\" (see --list-sizes)");
    core::PictureType type = pictureType(options.format);
    if (std::string problem = sizeProblem(*size, type); !problem.empty()) return usage(problem);
    if (options.sources.empty()) return usage("name at least one picture or folder");
    if (options.outputFolder.empty()) return usage("choose an output folder with -o");
    if (!options.memory.empty()) {
        std::optional<std::uint64_t> bytes = parseByteCount(options.memory);
        if (!bytes) return usage("not an amount of memory: \"" + options.memory + "\" (e.g. 512M, 2G)");
        core::MemoryBudget::process().setTotal(*bytes);
    }
    core::ConvertRequest request;
    std::string note;
    if (std::string misuse = applyPictureOptions(options.picture, *size, request, note); !misuse.empty())
        return usage(misuse);
    if (!note.empty()) printProblem(note);
    if (std::string problem = outputFolderProblem(options.outputFolder); !problem.empty()) {
        std::fprintf(stderr, "vellumo resize: %s\n", escapeControls(problem).c_str());
        return 1;
    }

    std::vector<std::string> errors;
    std::vector<core::PlannedJob> jobs = collectJobs(options.sources, options.outputFolder, type, errors);
    if (!options.inPlace) {
        if (const core::PlannedJob* job = findSourceOverwrite(jobs))
            return usage("writing " + job->output + " would replace a source file; give --in-place to allow it");
    }
    for (const std::string& e : errors) printProblem(e);

    removeTempFilesOnInterrupt();
    int threads = core::threadCount(options.jobs);
    int workers = std::max(1, std::min<int>(threads, static_cast<int>(jobs.size())));
    // Few files: each one gets the spare cores for its own pipeline.
    int threadsPerFile = std::max(1, threads / workers);
    request.width = size->width;
    request.height = size->height;
    request.type = type;
    request.threads = threadsPerFile;

    Progress progress(static_cast<int>(jobs.size()), !options.quiet);
    std::atomic<int> next{0}, converted{0}, failed{static_cast<int>(errors.size())};
    auto started = std::chrono::steady_clock::now();
    core::parallelFor(workers, workers, [&](int, int) {
        for (int i; (i = next++) < static_cast<int>(jobs.size());) {
            const core::PlannedJob& job = jobs[i];
            std::string problem = job.problem.empty() ? convertJob(job, request, progress)
                                                      : job.problem;
            if (!problem.empty() && problem.rfind(job.source, 0) != 0) problem = job.source + ": " + problem;
            if (problem.empty()) ++converted;
            else ++failed;
            progress.step(job.source, problem);
        }
    });
    progress.finish();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("Converted %d of %d pictures to %d*%d in %s (%.2f s)%s\n", converted.load(),
                static_cast<int>(jobs.size()) + static_cast<int>(errors.size()), size->width, size->height,
                escapeControls(options.outputFolder).c_str(), seconds,
                failed > 0 ? (", " + std::to_string(failed.load()) + " failed").c_str() : "");
    return failed == 0 ? 0 : 1;
}

}  // namespace cli
