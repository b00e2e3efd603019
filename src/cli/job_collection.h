// `vellumo resize`: the command line's sources expanded into planned jobs, with the file system.
#pragma once

#include <string>
#include <vector>

#include "core/batch/job_plan.h"

namespace cli {

// Expands files and folders (a folder's regular files, sorted by name) into candidates and
// plans them (core::planJobs). A source that cannot be used is an error line with the reason:
// no such file or folder, not a regular file, or the system's reason (too many symbolic links,
// name too long, permission denied).
std::vector<core::PlannedJob> collectJobs(const std::vector<std::string>& sources, const std::string& outputFolder,
                                          core::PictureType type, std::vector<std::string>& errors);

// The first job whose output file is one of the jobs' sources, or null. Compared by identity
// (the canonical folder and the name, without regard to case on Windows).
const core::PlannedJob* findSourceOverwrite(const std::vector<core::PlannedJob>& jobs);

// "" when the output folder can be written into; otherwise the reason.
std::string outputFolderProblem(const std::string& folder);

}  // namespace cli
