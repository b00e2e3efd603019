// Whole-file reading and safe whole-file writing, with UTF-8 paths on every platform.
#pragma once

#include <cstdint>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/image/bitmap.h"

namespace core {

// A UTF-8 path as a filesystem path (wide on Windows, so Chinese names work on any code page).
std::filesystem::path toPath(const std::string& utf8);
std::string toUtf8(const std::filesystem::path& path);

// Files larger than this are refused before they are read. It is the larger of 1 GiB and the
// largest BMP file of the largest picture we accept (4 bytes a pixel: 32-bit pixels, or 24-bit
// ones with a row padded from 3 bytes to 4, plus 64 KiB for headers and a palette), so every
// picture the program writes it can read back; whether it fits in memory is the memory
// budget's to judge.
constexpr std::uint64_t kMaxFileBytes =
    std::max<std::uint64_t>(1ull << 30, 4 * static_cast<std::uint64_t>(kMaxPixels) + (1u << 16));

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Opens a regular file for reading in binary mode; throws FileError naming the file and the
// reason. A FIFO, device or folder is refused as "not a regular file" without waiting on it.
FilePtr openForReading(const std::string& path);

// Throws FileError unless `path` names an existing regular file (following symbolic links):
// "no such file", "not a regular file", or the system's reason (too many symbolic links, name
// too long, permission denied).
void requireRegularFile(const std::string& path);

// Reads the whole file; throws FileError naming the file and the reason.
std::vector<std::uint8_t> readFile(const std::string& path);

// Writes the bytes to a temporary file beside `path` and renames it over `path` only when the
// write is complete, so a failed write never loses an existing file. The temporary file has a
// short name of its own (a long target name cannot push it past the file system's limit), is
// created exclusively (never over an unrelated file), is flushed to the disk before the rename,
// and the folder after it, so a power cut leaves the old file or the new one. It is tracked
// while it exists (see temp_files.h). Throws FileError.
void writeFileReplacing(const std::string& path, std::span<const std::uint8_t> bytes);

bool fileExists(const std::string& path);

// The OS's text for errno, in the locale-independent form we show to users.
std::string systemErrorText(int error);

}  // namespace core
