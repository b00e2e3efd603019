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

// A file that cannot be opened, read, written or renamed; the message carries the OS reason.
class FileError : public Error {
public:
    using Error::Error;
};

}  // namespace core
