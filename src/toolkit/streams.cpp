// Streams over memory, files and module resources.
#include "toolkit/streams.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "toolkit/exceptions.h"
#include "toolkit/text.h"

namespace toolkit {

namespace {

// A memory stream lives in a 32-bit address space: refuse sizes no vector could hold rather
// than wrap them.
constexpr std::int64_t kMaxMemoryStream = std::numeric_limits<std::int32_t>::max();

// GetLastError is read first, before any other call can replace the code. FormatMessageW allocates
// the text itself, hence the pointer-to-pointer cast and the LocalFree, and an unknown code falls
// back to "error N". Trailing line breaks, spaces and full stops are trimmed so the reason can end
// a message built by the caller.
std::string systemReason()
{
    DWORD code = GetLastError();
    wchar_t* buffer = nullptr;
    DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                      FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = length ? std::wstring(buffer, length) : L"error " + std::to_wstring(code);
    if (buffer) LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ' || text.back() == L'.'))
        text.pop_back();
    return toUtf8(text);
}

std::int64_t newPosition(std::int64_t position, std::int64_t size, std::int64_t offset, TSeekOrigin origin)
{
    // Positions beyond the end are allowed; only negative results and int64 overflow are refused.
    // With position 10 and size 20, offset -5 from soEnd gives 15, while offset -30 gives -10 and
    // throws.
    std::int64_t base = origin == soBeginning ? 0 : origin == soCurrent ? position : size;
    if ((offset > 0 && base > std::numeric_limits<std::int64_t>::max() - offset) || base + offset < 0)
        throw EStreamError("Stream seek out of range");
    return base + offset;
}

}  // namespace

const TClassInfo& TStream::StaticClass()
{
    static const TClassInfo info = TClassInfo("TStream", &TObject::StaticClass());
    return info;
}

std::int64_t TStream::Size()
{
    // The generic size seeks to the end and back, so it takes three seeks and needs a seekable
    // stream. The memory and resource kinds override it with their stored size.
    std::int64_t position = Seek(0, soCurrent);
    std::int64_t size = Seek(0, soEnd);
    Seek(position, soBeginning);
    return size;
}

void TStream::SetSize(std::int64_t) { throw EStreamError(ClassName() + " cannot change its size"); }

void TStream::ReadBuffer(void* buffer, std::int64_t count)
{
    // A negative count or a short read both throw, so a read past the end never returns fewer
    // bytes silently.
    if (count < 0 || Read(buffer, count) != count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, std::int64_t count)
{
    if (count < 0 || Write(buffer, count) != count) throw EWriteError("Stream write error");
}

std::int64_t TStream::CopyFrom(TStream& source, std::int64_t count)
{
    // A count of 0 means the whole source from its start, whatever its position was.
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    // The copy goes through a buffer of at most 64 KiB: 150000 bytes are moved as 65536, 65536 and
    // 18928. A source that ends early throws from ReadBuffer after the earlier chunks are already
    // written.
    std::vector<std::uint8_t> chunk(static_cast<std::size_t>(std::min<std::int64_t>(count, 64 * 1024)));
    std::int64_t left = count;
    while (left > 0) {
        std::int64_t n = std::min<std::int64_t>(left, static_cast<std::int64_t>(chunk.size()));
        source.ReadBuffer(chunk.data(), n);
        WriteBuffer(chunk.data(), n);
        left -= n;
    }
    return count;
}

std::vector<std::uint8_t> TStream::ReadRemaining()
{
    std::int64_t position = Position();
    std::int64_t size = Size();
    // A position past the end yields an empty vector rather than a negative size.
    std::int64_t left = size > position ? size - position : 0;
    if (left > kMaxMemoryStream) throw EReadError("Stream too large to read into memory");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(left));
    if (left > 0) ReadBuffer(bytes.data(), left);
    return bytes;
}

// --- TMemoryStream --------------------------------------------------------------------------

const TClassInfo& TMemoryStream::StaticClass()
{
    static const TClassInfo info = TClassInfo("TMemoryStream", &TStream::StaticClass());
    return info;
}

TMemoryStream::TMemoryStream(std::span<const std::uint8_t> bytes) : FData(bytes.begin(), bytes.end()) {}

std::int64_t TMemoryStream::Read(void* buffer, std::int64_t count)
{
    std::int64_t size = Size();
    // A position past the end, which Seek allows, reads nothing.
    if (count <= 0 || FPosition >= size) return 0;
    std::int64_t n = std::min(count, size - FPosition);
    std::memcpy(buffer, FData.data() + FPosition, static_cast<std::size_t>(n));
    FPosition += n;
    return n;
}

std::int64_t TMemoryStream::Write(const void* buffer, std::int64_t count)
{
    if (count <= 0) return 0;
    // The check is written as a subtraction so that position plus count cannot overflow before it
    // is made.
    if (count > kMaxMemoryStream || FPosition > kMaxMemoryStream - count)
        throw EWriteError("Memory stream too large");
    std::int64_t end = FPosition + count;
    // Writing past the end grows the vector, and resize zero-fills the gap. At position 10 in a
    // 4-byte stream, writing 2 bytes leaves size 12 with bytes 4 to 9 zero.
    if (end > Size()) FData.resize(static_cast<std::size_t>(end));
    std::memcpy(FData.data() + FPosition, buffer, static_cast<std::size_t>(count));
    FPosition = end;
    return count;
}

std::int64_t TMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin)
{
    FPosition = newPosition(FPosition, Size(), offset, origin);
    return FPosition;
}

void TMemoryStream::SetSize(std::int64_t size)
{
    if (size < 0 || size > kMaxMemoryStream) throw EStreamError("Invalid memory stream size");
    FData.resize(static_cast<std::size_t>(size));
    // Shrinking below the position pulls the position back to the new end; growing zero-fills.
    if (FPosition > size) FPosition = size;
}

void TMemoryStream::Clear()
{
    FData.clear();
    FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream& source)
{
    // The whole source is read from its start regardless of its position, and this stream's
    // position is left at 0. SetSize comes first so ReadBuffer has room in FData.
    source.SetPosition(0);
    std::int64_t size = source.Size();
    if (size > kMaxMemoryStream) throw EReadError("Stream too large to read into memory");
    SetSize(size);
    if (size > 0) source.ReadBuffer(FData.data(), size);
    FPosition = 0;
}

void TMemoryStream::SaveToStream(TStream& dest)
{
    // The whole content is written whatever the position. An empty stream writes nothing, since
    // data() of an empty vector need not point anywhere.
    if (!FData.empty()) dest.WriteBuffer(FData.data(), Size());
}

void TMemoryStream::LoadFromFile(const std::string& path)
{
    TFileStream file(path, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(file);
}

void TMemoryStream::SaveToFile(const std::string& path)
{
    TFileStream file(path, fmCreate);
    SaveToStream(file);
}

// --- TFileStream ----------------------------------------------------------------------------

const TClassInfo& TFileStream::StaticClass()
{
    static const TClassInfo info = TClassInfo("TFileStream", &TStream::StaticClass());
    return info;
}

TFileStream::TFileStream(const std::string& path, unsigned mode) : FFileName(path)
{
    std::wstring widePath = toWide(path);
    // fmCreate creates or truncates the file and opens it for reading and writing, shared with no
    // one.
    if (mode == fmCreate) {
        FHandle = CreateFileW(widePath.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
        if (FHandle == INVALID_HANDLE_VALUE)
            throw EFCreateError("Cannot create file \"" + path + "\". " + systemReason());
        return;
    }
    static const DWORD access[] = {GENERIC_READ, GENERIC_WRITE, GENERIC_READ | GENERIC_WRITE};
    static const DWORD share[] = {FILE_SHARE_READ | FILE_SHARE_WRITE, 0, FILE_SHARE_READ, FILE_SHARE_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE};
    // The low two bits choose the access and bits 4 to 7 the share mode, each indexing the tables
    // above. For example, fmOpenRead | fmShareDenyWrite is 0x20, giving GENERIC_READ with
    // FILE_SHARE_READ. Other bits are ignored, and only existing files are opened.
    unsigned accessMode = mode & 3;
    unsigned shareMode = (mode & 0xF0) >> 4;
    if (accessMode > 2 || shareMode > 4) throw EFOpenError("Cannot open file \"" + path + "\": invalid mode");
    FHandle = CreateFileW(widePath.c_str(), access[accessMode], share[shareMode], nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
    if (FHandle == INVALID_HANDLE_VALUE)
        throw EFOpenError("Cannot open file \"" + path + "\". " + systemReason());
}

TFileStream::~TFileStream()
{
    if (FHandle != INVALID_HANDLE_VALUE) CloseHandle(FHandle);
}

std::int64_t TFileStream::Read(void* buffer, std::int64_t count)
{
    std::int64_t total = 0;
    auto* bytes = static_cast<std::uint8_t*>(buffer);
    while (count > 0) {
        // ReadFile takes a 32-bit count, so large reads go in pieces of at most 1 GiB. End of file
        // (0 bytes done) or an error stops the loop, and the bytes read so far are returned.
        DWORD chunk = static_cast<DWORD>(std::min<std::int64_t>(count, 1 << 30));
        DWORD done = 0;
        if (!ReadFile(FHandle, bytes + total, chunk, &done, nullptr) || done == 0) break;
        total += done;
        count -= done;
    }
    return total;
}

std::int64_t TFileStream::Write(const void* buffer, std::int64_t count)
{
    std::int64_t total = 0;
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    while (count > 0) {
        DWORD chunk = static_cast<DWORD>(std::min<std::int64_t>(count, 1 << 30));
        DWORD done = 0;
        // A failed or empty write stops early and returns the short total, which WriteBuffer turns
        // into EWriteError.
        if (!WriteFile(FHandle, bytes + total, chunk, &done, nullptr) || done == 0) break;
        total += done;
        count -= done;
    }
    return total;
}

std::int64_t TFileStream::Seek(std::int64_t offset, TSeekOrigin origin)
{
    // The table is indexed by TSeekOrigin, whose order matches these three methods. The system
    // refuses a negative result, which becomes EStreamError here.
    static const DWORD methods[] = {FILE_BEGIN, FILE_CURRENT, FILE_END};
    LARGE_INTEGER distance;
    distance.QuadPart = offset;
    LARGE_INTEGER result;
    if (!SetFilePointerEx(FHandle, distance, &result, methods[origin]))
        throw EStreamError("Seek in \"" + FFileName + "\" failed. " + systemReason());
    return result.QuadPart;
}

void TFileStream::SetSize(std::int64_t size)
{
    std::int64_t position = Position();
    // SetEndOfFile cuts or extends the file at the file pointer, so the pointer moves to the new
    // size first. The old position is restored only when it still lies inside: position 100
    // followed by SetSize(40) leaves the position at 40.
    SetPosition(size);
    if (!SetEndOfFile(FHandle)) throw EStreamError("Cannot resize \"" + FFileName + "\". " + systemReason());
    if (position < size) SetPosition(position);
}

// --- TResourceStream ------------------------------------------------------------------------

const TClassInfo& TResourceStream::StaticClass()
{
    static const TClassInfo info = TClassInfo("TResourceStream", &TStream::StaticClass());
    return info;
}

TResourceStream::TResourceStream(HINSTANCE instance, const std::wstring& name, const wchar_t* type)
{
    // The name's text is used only during initialise; shownName keeps a readable form for the
    // error message.
    initialise(instance, name.c_str(), type, toUtf8(name));
}

TResourceStream::TResourceStream(HINSTANCE instance, int id, const wchar_t* type)
{
    // MAKEINTRESOURCEW passes the number as a resource id; messages show it in decimal.
    initialise(instance, MAKEINTRESOURCEW(id), type, std::to_string(id));
}

void TResourceStream::initialise(HINSTANCE instance, const wchar_t* name, const wchar_t* type,
                                 const std::string& shownName)
{
    HRSRC info = FindResourceW(instance, name, type);
    if (!info) throw EResNotFound("Resource " + shownName + " not found");
    HGLOBAL data = LoadResource(instance, info);
    // Lookup and load failures both report the resource as not found.
    if (!data) throw EResNotFound("Resource " + shownName + " not found");
    FMemory = static_cast<const std::uint8_t*>(LockResource(data));
    FSize = SizeofResource(instance, info);
    // Data that cannot be locked leaves an empty stream rather than one reading through a null
    // pointer.
    if (!FMemory) FSize = 0;
}

std::int64_t TResourceStream::Read(void* buffer, std::int64_t count)
{
    std::int64_t size = Size();
    if (count <= 0 || FPosition >= size) return 0;
    std::int64_t n = std::min(count, size - FPosition);
    std::memcpy(buffer, FMemory + FPosition, static_cast<std::size_t>(n));
    FPosition += n;
    return n;
}

std::int64_t TResourceStream::Write(const void*, std::int64_t)
{
    throw EStreamError("Cannot write to a resource stream");
}

std::int64_t TResourceStream::Seek(std::int64_t offset, TSeekOrigin origin)
{
    FPosition = newPosition(FPosition, Size(), offset, origin);
    return FPosition;
}

bool ResourceExists(HINSTANCE instance, const std::wstring& name, const wchar_t* type)
{
    // The resource is only looked up; nothing is loaded.
    return FindResourceW(instance, name.c_str(), type) != nullptr;
}

// A null module name gives the handle of the process's executable, even when this is called from a
// DLL.
HINSTANCE MainInstance() { return GetModuleHandleW(nullptr); }

}  // namespace toolkit
