// The toolkit's exception classes, named as the classic toolkit names them. All derive from
// core::Error, so their message is ready to show and one catch clause takes every error.
#pragma once

#include "core/error.h"

namespace toolkit {

class Exception : public core::Error {
public:
    using core::Error::Error;
};

// Raised by Abort(): ends an operation silently; HandleException shows nothing for it.
class EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") {}
};

class EComponentError : public Exception { public: using Exception::Exception; };
class EClassNotFound : public Exception { public: using Exception::Exception; };
class EPropertyError : public Exception { public: using Exception::Exception; };
class EInvalidOperation : public Exception { public: using Exception::Exception; };
class EOutOfResources : public Exception { public: using Exception::Exception; };
class EInvalidGraphic : public Exception { public: using Exception::Exception; };
class EStringListError : public Exception { public: using Exception::Exception; };
class EResNotFound : public Exception { public: using Exception::Exception; };

class EStreamError : public Exception { public: using Exception::Exception; };
class EReadError : public EStreamError { public: using EStreamError::EStreamError; };
class EWriteError : public EStreamError { public: using EStreamError::EStreamError; };
class EFOpenError : public EStreamError { public: using EStreamError::EStreamError; };
class EFCreateError : public EStreamError { public: using EStreamError::EStreamError; };

// Throws EAbort.
[[noreturn]] void Abort();

// Throws EOutOfResources (or `Exception` for other errors) with `what` and the text of
// GetLastError(), e.g. "CreateWindowExW: The parameter is incorrect. (87)".
[[noreturn]] void RaiseLastOSError(const char* what);

}  // namespace toolkit
