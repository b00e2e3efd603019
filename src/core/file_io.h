// Whole-file reading and safe whole-file writing, with UTF-8 paths on every platform.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace core {

// A UTF-8 path as a filesystem path (wide on Windows, so Chinese names work on any code page).
std::filesystem::path toPath(const std::string& utf8);
std::string toUtf8(const std::filesystem::path& path);

// Files larger than this are refused before they are read: no picture or skin we accept is
// anywhere near it, and a 32-bit process could not hold it next to its decoded pixels.
constexpr std::uint64_t kMaxFileBytes = 1ull << 30;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Opens a file for reading in binary mode; throws FileError naming the file and the reason.
FilePtr openForReading(const std::string& path);

// Reads the whole file; throws FileError naming the file and the reason.
std::vector<std::uint8_t> readFile(const std::string& path);

// Writes the bytes to a temporary file beside `path` and renames it over `path` only when the
// write is complete, so a failed write never loses an existing file. Throws FileError.
void writeFileReplacing(const std::string& path, std::span<const std::uint8_t> bytes);

bool fileExists(const std::string& path);

// The OS's text for errno, in the locale-independent form we show to users.
std::string systemErrorText(int error);

}  // namespace core
