// Converting one picture file the way a run does: load, resample to the exact size, save.
//
// JPEG sources stream: rows are resampled and encoded while the decoder is still producing the
// rest, on a second thread when one is allowed, so a conversion costs little more than the
// decoding. Every path produces exactly the bytes of LoadPicture + ResampleBitmap + SavePicture.
#pragma once

#include <string>
#include <vector>

#include "core/batch/framing.h"
#include "core/batch/picture_files.h"
#include "core/image/print_density.h"

namespace core {

struct ConvertRequest {
    std::string sourcePath;  // the file to read, as listed
    std::string outputPath;  // output folder + "/" + upper-cased name; its extension is replaced
    int width = 0;
    int height = 0;
    PictureType type = PictureType::Automatic;
    int threads = 1;         // 1: everything on the calling thread

    // The console tool's choices beyond the program's run; left at their defaults they change
    // nothing. The EXIF orientation is applied before anything else (JPEG sources only); `fast`
    // shrinks JPEG sources on load (shrink_on_load.h); the density goes into the file's header.
    bool autoOrient = false;
    FitMode fit = FitMode::Stretch;
    PrintDensity density{};
    bool fast = false;
    // Receives a line naming the file when its data was damaged but decoded, or when its EXIF
    // block was ignored (not owned; may be null).
    std::vector<std::string>* warnings = nullptr;
};

// Returns the path written, or "" when the output type writes nothing for this name. Throws
// core::Error (FormatError, FileError) naming the file; nothing is written then. The conversion's
// peak memory is held in MemoryBudget::process() while it runs: over the whole budget it is
// refused before the file is decoded, otherwise it waits for room.
std::string convertPicture(const ConvertRequest& request);

}  // namespace core
