// Readable names of the format error codes.
#include "core/error.h"

#include <cerrno>

namespace core {

const char* formatErrorCodeText(FormatErrorCode code)
{
    switch (code) {
    case FormatErrorCode::Truncated: return "truncated";
    case FormatErrorCode::BadHeader: return "bad header";
    case FormatErrorCode::Unsupported: return "unsupported";
    case FormatErrorCode::TooLarge: return "too large";
    case FormatErrorCode::BadData: return "damaged data";
    }
    // Reached only by a value cast into the enum outside its five enumerators, since each named
    // case returns.
    return "format error";
}

FileErrorCode fileErrorCodeOf(int error)
{
    switch (error) {
    // A missing folder along the path (ENOTDIR) counts as not found, the same as a missing file.
    case ENOENT:
    case ENOTDIR: return FileErrorCode::NotFound;
    case EACCES:
    case EPERM:
    case EROFS: return FileErrorCode::PermissionDenied;
    case EISDIR: return FileErrorCode::NotRegular;
    case EIO: return FileErrorCode::ReadFailed;
    case ENOSPC:
    case EFBIG: return FileErrorCode::WriteFailed;
    // ELOOP is tested only where the platform's errno header defines it; a name too long and a
    // symbolic link loop both map to BadName.
    case ENAMETOOLONG:
#ifdef ELOOP
    case ELOOP:
#endif
        return FileErrorCode::BadName;
    default: return FileErrorCode::Other;
    }
}

}  // namespace core
