// The temporary files being written at this moment, so an interrupted run can remove them.
//
// A writer registers its temporary file before creating it and unregisters it once the file is
// renamed or removed. removeTempFilesInFlight() may be called from a signal handler (POSIX) or a
// console control handler (Windows): it only reads fixed slots and deletes files. At most
// kSlots files are tracked at once (far more than the writers a run has); a writer beyond that,
// or with a path longer than a slot holds, is simply not tracked.
#pragma once

#include <filesystem>

namespace core {

class TrackedTempFile {
public:
    explicit TrackedTempFile(const std::filesystem::path& path);
    ~TrackedTempFile();
    TrackedTempFile(const TrackedTempFile&) = delete;
    TrackedTempFile& operator=(const TrackedTempFile&) = delete;

    static constexpr int kSlots = 256;

private:
    int slot_ = -1;
};

// Deletes every tracked temporary file; safe inside a signal handler.
void removeTempFilesInFlight() noexcept;

}  // namespace core
