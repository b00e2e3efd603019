// Exceptions raised by the portable core: every reader and writer reports through these.
#pragma once

#include <stdexcept>
#include <string>

namespace core {

// Base of every error the core raises; the message is ready to show to a user.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class FormatErrorCode {
    Truncated,    // the data ends before a field or a block that the header promises
    BadHeader,    // a header field has a value no valid file can have
    Unsupported,  // a valid but unsupported variant (compression, depth, colour space)
    TooLarge,     // dimensions whose pixels would not fit in memory
    BadData,      // the compressed or encoded body is damaged
};

const char* formatErrorCodeText(FormatErrorCode code);

// A file or stream whose content is not what its format allows. The message names the file
// (when known) and the problem, e.g. "photo.bmp: truncated pixel data".
class FormatError : public Error {
public:
    FormatError(FormatErrorCode code, const std::string& message)
        : Error(message), code_(code) {}
    FormatErrorCode code() const { return code_; }

private:
    FormatErrorCode code_;
};

enum class FileErrorCode {
    Other,
    NotFound,          // no such file or folder
    PermissionDenied,
    NotRegular,        // a folder, FIFO, device or socket where a file is wanted
    ReadFailed,        // the file opened but reading it failed (an I/O error, not its end)
    WriteFailed,       // creating, writing or flushing the new file failed (a full disk, say)
    ReplaceFailed,     // the complete new file could not be renamed over the target
    TooLarge,          // over the file size cap
    BadName,           // too many symbolic links, a name too long for the file system
};

// A file that cannot be opened, read, written or renamed; the message carries the OS reason,
// the code what kind of failure it was (the desktop program words its own reasons from it).
class FileError : public Error {
public:
    explicit FileError(const std::string& message, FileErrorCode code = FileErrorCode::Other)
        : Error(message), code_(code) {}
    FileErrorCode code() const { return code_; }

private:
    FileErrorCode code_;
};

// The file error code for an errno value met while opening or reading.
FileErrorCode fileErrorCodeOf(int error);

}  // namespace core
