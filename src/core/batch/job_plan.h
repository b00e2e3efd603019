// Planning a console run: which sources become which output files.
//
// Pure name rules, no file system: the caller lists the candidate files (expanding folders) and
// gives each an identity, a form of its path under which the same file named twice compares
// equal (the console tool uses the canonical folder plus the file name). Rules:
// - a file is converted when its upper-cased name ends in ".JPG" or ".BMP"; one named directly
//   that is neither is an error, one found in a folder is left alone;
// - the same identity twice is one job (a file named twice, or a folder and a file inside it);
// - the output path is the output folder, "/", the upper-cased name with its last four
//   characters replaced by the extension of the format written (the name alone chooses it in
//   automatic mode), exactly the file convertPicture writes;
// - two jobs whose output paths are equal apart from letter case (as Windows compares names)
//   would write one file: the first keeps it, the others fail without being read.
#pragma once

#include <string>
#include <vector>

#include "core/batch/picture_files.h"

namespace core {

struct JobCandidate {
    std::string path;      // the file to read
    std::string identity;  // equal for two paths naming the same file
    bool named = false;    // named on the command line (not found in a folder)
};

struct PlannedJob {
    std::string source;
    std::string identity;
    std::string output;   // the exact file to be written
    std::string problem;  // set when the job must not run
};

// Plans the jobs in the candidates' order; `errors` receives a line per refused named file.
std::vector<PlannedJob> planJobs(const std::vector<JobCandidate>& candidates, const std::string& outputFolder,
                                 PictureType type, std::vector<std::string>& errors);

// The key under which two paths name one file on a case-insensitive file system.
std::string caseFoldedPath(const std::string& path);

}  // namespace core
