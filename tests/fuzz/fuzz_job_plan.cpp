// Fuzz target: the console tool's job planning with the name rules. The input is a list of
// paths, one a line (the first byte picks the output type and whether the output folder's name
// looks like a picture); the plan must give every job an output inside the output folder with
// the extension of the format written, and never two jobs one output file.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/batch/job_plan.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    const auto type = static_cast<core::PictureType>(1 + data[0] % 3);
    const std::string folder = data[0] & 0x80 ? "out.jpg" : "out";
    std::vector<core::JobCandidate> candidates;
    std::string line;
    for (std::size_t i = 1; i <= size; ++i) {
        if (i == size || data[i] == '\n') {
            candidates.push_back({line, line, (line.size() & 1) != 0});
            line.clear();
        } else {
            line += static_cast<char>(data[i]);
        }
    }
    std::vector<std::string> errors;
    std::vector<core::PlannedJob> jobs = core::planJobs(candidates, folder, type, errors);
    std::set<std::string> outputs;
    for (const core::PlannedJob& job : jobs) {
        if (job.output.rfind(folder + "/", 0) != 0) __builtin_trap();
        const std::string extension = job.output.substr(job.output.size() - 4);
        if (extension != ".jpg" && extension != ".bmp") __builtin_trap();
        if (type == core::PictureType::Jpeg && extension != ".jpg") __builtin_trap();
        if (type == core::PictureType::Bmp && extension != ".bmp") __builtin_trap();
        // Automatic: the source's own name decides, never the output folder's.
        if (type == core::PictureType::Automatic &&
            core::formatOfPath(job.source) != (extension == ".jpg" ? core::PictureFormat::Jpeg : core::PictureFormat::Bmp))
            __builtin_trap();
        if (job.problem.empty() && !outputs.insert(core::caseFoldedPath(job.output)).second) __builtin_trap();
    }
    return 0;
}
