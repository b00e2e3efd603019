// The console run's plan: candidates to jobs, duplicates and output clashes settled by name.
#include "core/batch/job_plan.h"

#include <map>
#include <set>

namespace core {

// Upper-cases ASCII letters and turns backslashes into slashes, so "out\cat.JPG" and "OUT/Cat.jpg"
// both give the key "OUT/CAT.JPG".
std::string caseFoldedPath(const std::string& path)
{
    std::string key = upperAscii(path);
    for (char& c : key)
        if (c == '\\') c = '/';
    return key;
}

std::vector<PlannedJob> planJobs(const std::vector<JobCandidate>& candidates, const std::string& outputFolder,
                                 PictureType type, std::vector<std::string>& errors)
{
    std::vector<PlannedJob> jobs;
    std::set<std::string> seen;
    std::map<std::string, std::string> owners;  // case-folded output path -> the source writing it
    for (const JobCandidate& candidate : candidates) {
        const std::string name = finalComponent(candidate.path);
        if (!isConvertibleName(name)) {
            if (candidate.named) errors.push_back(candidate.path + ": not a .jpg or .bmp file; skipped");
            continue;
        }
        // A repeated identity is dropped without an error, even when it was named, so the first
        // occurrence fixes the job's place in the order.
        if (!seen.insert(candidate.identity).second) continue;
        // Example: folder "out", name "cat.jpg", automatic type gives "out/CAT.JPG", which
        // outputPathFor turns into "out/CAT.jpg".
        const std::string upperPath = outputFolder + "/" + upperAscii(name);
        PlannedJob job{candidate.path, candidate.identity, outputPathFor(upperPath, outputFormat(upperPath, type)), ""};
        // emplace keeps the first source for a key, and a clashing job is still returned with its
        // problem set, so the caller can report it.
        auto [owner, fresh] = owners.emplace(caseFoldedPath(job.output), job.source);
        if (!fresh) job.problem = "would write the same file " + job.output + " as " + owner->second + "; skipped";
        jobs.push_back(std::move(job));
    }
    return jobs;
}

}  // namespace core
