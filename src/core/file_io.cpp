// Whole-file reading and temporary-file-then-rename writing.
#include "core/file_io.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <system_error>

#include "core/error.h"

namespace core {

namespace {

FilePtr openFile(const std::filesystem::path& path, const char* mode)
{
#ifdef _WIN32
    std::wstring wmode(mode, mode + std::strlen(mode));
    return FilePtr(_wfopen(path.c_str(), wmode.c_str()));
#else
    return FilePtr(std::fopen(path.c_str(), mode));
#endif
}

}  // namespace

std::filesystem::path toPath(const std::string& utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string toUtf8(const std::filesystem::path& path)
{
    std::u8string s = path.u8string();
    return std::string(s.begin(), s.end());
}

std::string systemErrorText(int error)
{
    return std::generic_category().message(error);
}

FilePtr openForReading(const std::string& path)
{
    FilePtr file = openFile(toPath(path), "rb");
    if (!file) throw FileError(path + ": cannot open: " + systemErrorText(errno));
    return file;
}

std::vector<std::uint8_t> readFile(const std::string& path)
{
    FilePtr file = openForReading(path);
    // Read in one go when the size is known (regular files), in chunks otherwise.
    std::error_code ec;
    std::uintmax_t expected = std::filesystem::file_size(toPath(path), ec);
    if (!ec && expected > kMaxFileBytes)
        throw FileError(path + ": file is too large (over " + std::to_string(kMaxFileBytes >> 20) + " MB)");
    std::vector<std::uint8_t> bytes;
    if (!ec) bytes.reserve(static_cast<std::size_t>(expected) + 1);
    std::size_t used = 0;
    for (;;) {
        if (bytes.size() - used < (1 << 16)) bytes.resize(std::max<std::size_t>(used + (1 << 16), bytes.capacity()));
        std::size_t got = std::fread(bytes.data() + used, 1, bytes.size() - used, file.get());
        used += got;
        if (used > kMaxFileBytes)
            throw FileError(path + ": file is too large (over " + std::to_string(kMaxFileBytes >> 20) + " MB)");
        if (got == 0) {
            if (std::ferror(file.get())) throw FileError(path + ": cannot read: " + systemErrorText(errno));
            break;
        }
    }
    bytes.resize(used);
    return bytes;
}

void writeFileReplacing(const std::string& path, std::span<const std::uint8_t> bytes)
{
    std::filesystem::path target = toPath(path);
    // A random suffix keeps parallel writers (the console tool's jobs) out of each other's way.
    static thread_local std::mt19937 random{std::random_device{}()};
    std::filesystem::path temp = target;
    temp += ".tmp" + std::to_string(random() % 1000000);

    {
        FilePtr file = openFile(temp, "wb");
        if (!file) throw FileError(path + ": cannot create: " + systemErrorText(errno));
        bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
        int writeError = errno;
        ok = std::fflush(file.get()) == 0 && ok;
        if (!ok) writeError = errno;
        if (std::fclose(file.release()) != 0 && ok) {
            ok = false;
            writeError = errno;
        }
        if (!ok) {
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            throw FileError(path + ": cannot write: " + systemErrorText(writeError));
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        throw FileError(path + ": cannot replace: " + ec.message());
    }
}

bool fileExists(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(toPath(path), ec);
}

}  // namespace core
