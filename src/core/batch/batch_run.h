// The main window's batch run, step by step, without the window: the window supplies its file
// list, folders, size text and format, and shows progress and the closing message.
//
// For each selected entry whose upper-cased name ends in ".JPG" or ".BMP": load it from the
// source folder, convert the size texts to integers, resample to exactly that size and save it
// into the output folder under the upper-cased name with the extension the type asks for.
// Every selected entry, converted or not, then pauses 2 ms, moves the progress to its position
// and pauses 1 ms. A size text that does not convert ends the run with the conversion's error
// (thrown) when the first picture to convert has been loaded; a picture that is missing, cannot
// be loaded or cannot be saved is recorded as failed and the run goes on, as is a picture whose
// memory needs (weighed from its header before loading) exceed MemoryBudget::process().
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/batch/picture_files.h"
#include "core/image/bitmap.h"

namespace core {

struct BatchEntry {
    std::string name;  // as the folder listing gives it
    bool selected = false;
};

struct BatchSettings {
    std::string sourceFolder;
    std::string outputFolder;
    std::string sizeText;  // "W*H" as the size list holds it
    PictureType type = PictureType::Automatic;
};

struct BatchFailure {
    std::string name;
    std::string reason;       // the error's own message (English, naming the file)
    std::string shownReason;  // the reason as the closing message words it, in Chinese
};

struct BatchResult {
    int converted = 0;
    std::vector<BatchFailure> failures;
    // Pictures converted although their data was damaged (libjpeg decoded past the damage).
    std::vector<BatchFailure> warnings;
};

struct BatchCallbacks {
    // Position 1..entries.size() after each selected entry.
    std::function<void(int position)> progress;
    // The picture just loaded (the window's holder image shows it) and then the resampled one.
    std::function<void(const Bitmap& picture)> holder;
    std::function<void(int milliseconds)> sleep;
};

BatchResult runBatch(const std::vector<BatchEntry>& entries, const BatchSettings& settings,
                     const BatchCallbacks& callbacks = {});

// The closing message: the fixed text, then the failed names with their reasons in Chinese, then
// the pictures converted from damaged data, when there are any.
std::string batchMessage(const BatchResult& result);

}  // namespace core
