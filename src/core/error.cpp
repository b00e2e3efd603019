// Readable names of the format error codes.
#include "core/error.h"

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
    return "format error";
}

}  // namespace core
