// Streams: TStream and its memory, file and resource kinds, positioned byte sequences that the
// layout reader, bitmaps and the skin component read from.
//
// Sizes and positions are 64-bit. Read and Write move as many bytes as they can and say how
// many; ReadBuffer and WriteBuffer move exactly the count or throw EReadError/EWriteError.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "toolkit/object.h"
#include "toolkit/windows_api.h"

namespace toolkit {

enum TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream : public TObject {
    TOOLKIT_CLASS(TStream)
public:
    virtual std::int64_t Read(void* buffer, std::int64_t count) = 0;
    virtual std::int64_t Write(const void* buffer, std::int64_t count) = 0;
    // The new position; positions before 0 are refused (EStreamError), beyond the end allowed.
    virtual std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) = 0;
    virtual std::int64_t Size();
    virtual void SetSize(std::int64_t size);

    std::int64_t Position() { return Seek(0, soCurrent); }
    void SetPosition(std::int64_t position) { Seek(position, soBeginning); }

    void ReadBuffer(void* buffer, std::int64_t count);
    void WriteBuffer(const void* buffer, std::int64_t count);
    // Copies `count` bytes from `source` (its whole content from 0 when count is 0); returns
    // the count copied. Throws EReadError when `source` ends early.
    std::int64_t CopyFrom(TStream& source, std::int64_t count);
    // All bytes from the current position to the end.
    std::vector<std::uint8_t> ReadRemaining();
};

// Bytes in memory, growing as they are written.
class TMemoryStream : public TStream {
    TOOLKIT_CLASS(TMemoryStream)
public:
    TMemoryStream() = default;
    explicit TMemoryStream(std::span<const std::uint8_t> bytes);

    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    std::int64_t Size() override { return static_cast<std::int64_t>(FData.size()); }
    void SetSize(std::int64_t size) override;

    std::uint8_t* Memory() { return FData.data(); }
    const std::vector<std::uint8_t>& Bytes() const { return FData; }
    void Clear();
    void LoadFromStream(TStream& source);
    void SaveToStream(TStream& dest);
    void LoadFromFile(const std::string& path);  // UTF-8 path
    void SaveToFile(const std::string& path);

private:
    std::vector<std::uint8_t> FData;
    std::int64_t FPosition = 0;
};

// File open modes: one access mode, optionally with one share mode (or fmCreate alone).
constexpr unsigned fmOpenRead = 0x0000;
constexpr unsigned fmOpenWrite = 0x0001;
constexpr unsigned fmOpenReadWrite = 0x0002;
constexpr unsigned fmShareCompat = 0x0000;
constexpr unsigned fmShareExclusive = 0x0010;
constexpr unsigned fmShareDenyWrite = 0x0020;
constexpr unsigned fmShareDenyRead = 0x0030;
constexpr unsigned fmShareDenyNone = 0x0040;
constexpr unsigned fmCreate = 0xFFFF;

// A file opened by UTF-8 path. Throws EFOpenError / EFCreateError naming the file and the
// system's reason.
class TFileStream : public TStream {
    TOOLKIT_CLASS(TFileStream)
public:
    TFileStream(const std::string& path, unsigned mode);
    ~TFileStream() override;

    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    void SetSize(std::int64_t size) override;
    const std::string& FileName() const { return FFileName; }

private:
    std::string FFileName;
    HANDLE FHandle = INVALID_HANDLE_VALUE;
};

// A resource of a module, read-only (RCDATA unless another type is given). Throws
// EResNotFound "Resource NAME not found".
class TResourceStream : public TStream {
    TOOLKIT_CLASS(TResourceStream)
public:
    TResourceStream(HINSTANCE instance, const std::wstring& name, const wchar_t* type = RT_RCDATA);
    TResourceStream(HINSTANCE instance, int id, const wchar_t* type = RT_RCDATA);

    std::int64_t Read(void* buffer, std::int64_t count) override;
    // Throws EStreamError: resources cannot be written.
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    std::int64_t Size() override { return static_cast<std::int64_t>(FSize); }
    const std::uint8_t* Memory() const { return FMemory; }

private:
    void initialise(HINSTANCE instance, const wchar_t* name, const wchar_t* type, const std::string& shownName);

    const std::uint8_t* FMemory = nullptr;  // not owned: the module's resource data
    std::size_t FSize = 0;
    std::int64_t FPosition = 0;
};

// True when the module has a resource of that name and type.
bool ResourceExists(HINSTANCE instance, const std::wstring& name, const wchar_t* type = RT_RCDATA);

// The module the toolkit's resources and window classes belong to: the executable.
HINSTANCE MainInstance();

}  // namespace toolkit
