// Shared helpers of the core tests: fixture paths, temporary folders, synthetic pictures.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/image/bitmap.h"

namespace testing_support {

// Path of a file under tests/fixtures.
std::string fixturePath(const std::string& relative);

// A fresh empty folder, removed with everything in it when the object dies.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const;  // UTF-8 path of a file inside

private:
    std::filesystem::path path_;
};

// Deterministic noisy picture with smooth areas and hard edges, good at exposing off-by-one
// faults in filters and readers.
core::Bitmap makePattern(int width, int height, std::uint32_t seed = 1,
                         core::RowOrder order = core::RowOrder::TopDown);

// Every pixel the same colour.
core::Bitmap makeFlat(int width, int height, std::uint8_t b, std::uint8_t g, std::uint8_t r);

}  // namespace testing_support
