// Whole-file reading and temporary-file-then-rename writing.
#include "core/file_io.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "core/error.h"
#include "core/temp_files.h"

namespace core {

namespace {

[[noreturn]] void failWithErrno(const std::string& path, const char* action, int error)
{
    throw FileError(path + ": " + action + ": " + systemErrorText(error), fileErrorCodeOf(error));
}

[[noreturn]] void failNotRegular(const std::string& path)
{
    throw FileError(path + ": not a regular file", FileErrorCode::NotRegular);
}

// Creates `path` for writing only if nothing of that name exists; null with errno set otherwise.
FilePtr createExclusively(const std::filesystem::path& path)
{
#ifdef _WIN32
    int fd = _wopen(path.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0) return nullptr;
    FilePtr file(_fdopen(fd, "wb"));
    if (!file) _close(fd);
#else
    int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    FilePtr file(fdopen(fd, "wb"));
    if (!file) ::close(fd);
#endif
    return file;
}

// Pushes the file's data to the disk; true on success.
bool flushToDisk(std::FILE* file)
{
    if (std::fflush(file) != 0) return false;
#ifdef _WIN32
    return _commit(_fileno(file)) == 0;
#else
    return fsync(fileno(file)) == 0;
#endif
}

// Makes a rename inside `folder` durable. Windows has no handle for that, and some file
// systems refuse it; the new file is complete either way, so failures are ignored.
void flushFolder(const std::filesystem::path& folder)
{
#ifndef _WIN32
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    ::close(fd);
#else
    (void)folder;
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

void requireRegularFile(const std::string& path)
{
    std::error_code ec;
    std::filesystem::file_status status = std::filesystem::status(toPath(path), ec);
    if (status.type() == std::filesystem::file_type::not_found)
        throw FileError(path + ": no such file", FileErrorCode::NotFound);
    if (ec) failWithErrno(path, "cannot open", ec.value());
    if (status.type() != std::filesystem::file_type::regular) failNotRegular(path);
}

FilePtr openForReading(const std::string& path)
{
#ifdef _WIN32
    requireRegularFile(path);
    FilePtr file(_wfopen(toPath(path).c_str(), L"rb"));
    if (!file) failWithErrno(path, "cannot open", errno);
    return file;
#else
    // Opened without blocking, so a FIFO (which would wait for a writer) is seen for what it is
    // and refused; the check is made on the opened file, so nothing can swap it in between.
    int fd = ::open(toPath(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) throw FileError(path + ": no such file", FileErrorCode::NotFound);
        failWithErrno(path, "cannot open", errno);
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        failNotRegular(path);
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FilePtr file(fdopen(fd, "rb"));
    if (!file) {
        int error = errno;
        ::close(fd);
        failWithErrno(path, "cannot open", error);
    }
    return file;
#endif
}

std::vector<std::uint8_t> readFile(const std::string& path)
{
    FilePtr file = openForReading(path);
    auto tooLarge = [&] {
        return FileError(path + ": file is too large (over " + std::to_string(kMaxFileBytes >> 20) + " MB)",
                         FileErrorCode::TooLarge);
    };
    // Read in one go when the size is known (regular files), in chunks otherwise.
    std::error_code ec;
    std::uintmax_t expected = std::filesystem::file_size(toPath(path), ec);
    if (!ec && expected > kMaxFileBytes) throw tooLarge();
    std::vector<std::uint8_t> bytes;
    if (!ec) bytes.reserve(static_cast<std::size_t>(expected) + 1);
    std::size_t used = 0;
    for (;;) {
        if (bytes.size() - used < (1 << 16)) bytes.resize(std::max<std::size_t>(used + (1 << 16), bytes.capacity()));
        std::size_t got = std::fread(bytes.data() + used, 1, bytes.size() - used, file.get());
        used += got;
        if (used > kMaxFileBytes) throw tooLarge();
        if (got == 0) {
            if (std::ferror(file.get()))
                throw FileError(path + ": read error: " + systemErrorText(errno), FileErrorCode::ReadFailed);
            break;
        }
    }
    bytes.resize(used);
    return bytes;
}

void writeFileReplacing(const std::string& path, std::span<const std::uint8_t> bytes)
{
    std::filesystem::path target = toPath(path);
    std::filesystem::path folder = target.parent_path();
    // A random name keeps parallel writers (the console tool's jobs) out of each other's way;
    // exclusive creation settles the rare collision, and any file already there is left alone.
    static thread_local std::mt19937 random{std::random_device{}()};
    std::filesystem::path temp;
    FilePtr file;
    std::unique_ptr<TrackedTempFile> tracked;
    int createError = EEXIST;
    for (int attempt = 0; attempt < 100 && !file && createError == EEXIST; ++attempt) {
        char name[32];
        std::snprintf(name, sizeof name, ".vellumo-%08x.tmp", static_cast<unsigned>(random()));
        temp = folder / name;
        tracked = std::make_unique<TrackedTempFile>(temp);
        file = createExclusively(temp);
        if (!file) {
            createError = errno;
            tracked.reset();
        }
    }
    if (!file) {
        FileErrorCode code = fileErrorCodeOf(createError);
        if (code == FileErrorCode::Other || code == FileErrorCode::ReadFailed) code = FileErrorCode::WriteFailed;
        throw FileError(path + ": cannot create: " + systemErrorText(createError), code);
    }

    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    int writeError = errno;
    if (ok && !flushToDisk(file.get())) {
        ok = false;
        writeError = errno;
    }
    if (std::fclose(file.release()) != 0 && ok) {
        ok = false;
        writeError = errno;
    }
    if (!ok) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        throw FileError(path + ": cannot write: " + systemErrorText(writeError), FileErrorCode::WriteFailed);
    }
    std::error_code ec;
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        throw FileError(path + ": cannot replace: " + ec.message(), FileErrorCode::ReplaceFailed);
    }
    tracked.reset();
    flushFolder(folder);
}

bool fileExists(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(toPath(path), ec);
}

}  // namespace core
