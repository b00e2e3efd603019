// Listing the sources, naming them by identity, and checking the output folder.
#include "job_collection.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>

#include "core/file_io.h"

namespace cli {

namespace {

namespace fs = std::filesystem;

// The folder resolved (symbolic links, "..", ".") and the entry's own name: two paths naming
// one directory entry get one identity. The entry itself is not resolved, since writing over a
// symbolic link replaces the link, not what it points to.
std::string identityOf(const fs::path& path)
{
    std::error_code ec;
    // A bare name such as "a.jpg" has no parent, so the current folder stands in for it.
    fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    fs::path resolved = fs::weakly_canonical(fs::absolute(folder, ec), ec);
    // When resolving fails, the folder as written is used, so such paths still get an identity,
    // just an unresolved one.
    std::string identity = core::toUtf8((ec ? folder : resolved) / path.filename());
#ifdef _WIN32
    identity = core::caseFoldedPath(identity);  // Windows names ignore case
#endif
    return identity;
}

// "pics" and "a.jpg" give "pics/a.jpg"; the folder is kept as the user wrote it, not resolved.
std::string joinPath(const std::string& folder, const std::string& name) { return folder + "/" + name; }

}  // namespace

std::vector<core::PlannedJob> collectJobs(const std::vector<std::string>& sources, const std::string& outputFolder,
                                          core::PictureType type, std::vector<std::string>& errors)
{
    std::vector<core::JobCandidate> candidates;
    for (const std::string& source : sources) {
        fs::path path = core::toPath(source);
        std::error_code ec;
        fs::file_status status = fs::status(path, ec);
        // Tested before ec so a missing source gets its own message rather than the system's text.
        if (status.type() == fs::file_type::not_found) {
            errors.push_back(source + ": no such file or folder");
        } else if (ec) {
            errors.push_back(source + ": " + core::systemErrorText(ec.value()));
        } else if (status.type() == fs::file_type::directory) {
            std::vector<std::string> names;
            fs::directory_iterator listing(path, ec);
            // The first listing error ends the loop; it is reported once below, and the names read
            // before it are still used.
            for (; !ec && listing != fs::directory_iterator(); listing.increment(ec))
                if (listing->is_regular_file(ec)) names.push_back(core::toUtf8(listing->path().filename()));
            if (ec) errors.push_back(source + ": cannot list folder: " + core::systemErrorText(ec.value()));
            // Sorted by byte order of the UTF-8 names, so the job order does not depend on the
            // order the system lists in.
            std::sort(names.begin(), names.end());
            for (const std::string& name : names) {
                std::string file = joinPath(source, name);
                candidates.push_back({file, identityOf(core::toPath(file)), false});
            }
        } else if (status.type() != fs::file_type::regular) {
            errors.push_back(source + ": not a regular file");
        } else {
            // The flag is true only for a file named directly, false for one found by listing a
            // folder.
            candidates.push_back({source, identityOf(path), true});
        }
    }
    return core::planJobs(candidates, outputFolder, type, errors);
}

const core::PlannedJob* findSourceOverwrite(const std::vector<core::PlannedJob>& jobs)
{
    std::map<std::string, const core::PlannedJob*> sources;
    // emplace keeps the first job for a repeated identity; only whether the identity is present
    // matters below.
    for (const core::PlannedJob& job : jobs) sources.emplace(job.identity, &job);
    for (const core::PlannedJob& job : jobs) {
        // A job with a problem writes nothing, so its output cannot overwrite a source.
        if (!job.problem.empty()) continue;
        if (sources.count(identityOf(core::toPath(job.output)))) return &job;
    }
    return nullptr;
}

std::string outputFolderProblem(const std::string& folder)
{
    std::error_code ec;
    // status follows symbolic links, so a link to a folder is accepted as the folder; the order of
    // checks matches collectJobs.
    fs::file_status status = fs::status(core::toPath(folder), ec);
    if (status.type() == fs::file_type::not_found) return "output folder does not exist: " + folder;
    if (ec) return folder + ": " + core::systemErrorText(ec.value());
    if (status.type() != fs::file_type::directory) return "output path is not a folder: " + folder;
    return "";
}

}  // namespace cli
