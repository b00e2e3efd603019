// TSkinReader: expands a skin file and hands out its entries (pictures and the INI text) by name.
//
// The expanded package: version code, name list length, two unused words, a block whose size
// depends on the version code, the name list (names ended by CR LF), one 32-bit size per name,
// then the entries' bytes back to back. Guarantees:
// - names are lower-cased (ASCII letters) on load, so lookups ignore the case of stored names;
// - any number of entries is accepted (the size table grows as needed);
// - a header, name list, size table or entry that runs past the data, a negative length or a
//   negative size is refused with FormatError before anything is kept: a loaded reader only holds
//   entries that lie wholly inside the data;
// - an unknown version code is not an error: the reader says so through its message handler and
//   LoadPackage returns false.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace core {

// Shown (the Win32 side uses a plain message box, the console tool prints it) when the version
// code is not one this program knows. The line break is a lone carriage return.
inline constexpr const char* kOlderSkinMessage = "This is Older Skin File\rPlease update to new version !";

// The 16-byte header of an expanded package.
struct SkinPackageHeader {
    std::int32_t versionCode = 0;
    std::int32_t nameListLength = 0;
    std::int32_t unused1 = 0;  // carried by every package, read by nobody
    std::int32_t unused2 = 0;
};

constexpr int kSkinPackageHeaderSize = 16;

// Bytes of the block after the header for a version code, or -1 when the code is unknown. Older
// packages kept settings there that this engine does not use.
int skippedBlockSize(std::int32_t versionCode);

class TSkinReader {
public:
    using MessageHandler = std::function<void(const std::string& text)>;

    explicit TSkinReader(MessageHandler showMessage = {});

    // Expands the skin file (4-byte expanded size and LZH stream) and splits the package. Returns
    // false, after showing kOlderSkinMessage, for an unknown version code. Throws ElzhException
    // for a stream TLZH refuses and FormatError for a damaged package; the reader is then empty.
    bool LoadPackage(std::span<const std::uint8_t> skinFile);
    // The same for a package that is already expanded.
    bool loadExpanded(std::span<const std::uint8_t> package);

    // Replaces `output` with the bytes of the first entry named `name` (any letter case). Leaves
    // `output` empty and returns false when there is none.
    bool ExtractEntry(const std::string& name, std::vector<std::uint8_t>& output) const;
    // Replaces `output` with the bytes of the first entry, in package order, whose lower-cased name
    // contains `fragment` (compared as given, so pass it in lower case) and sets `foundName` to that
    // name. Leaves `output` empty and `foundName` untouched when there is none.
    bool FindEntry(const std::string& fragment, std::vector<std::uint8_t>& output,
                   std::string& foundName) const;

    const SkinPackageHeader& header() const { return header_; }
    // Lower-cased entry names in package order.
    const std::vector<std::string>& names() const { return names_; }
    int entryCount() const { return static_cast<int>(names_.size()); }
    const std::vector<std::int32_t>& sizes() const { return sizes_; }
    // The bytes of entry `index` (0-based, package order).
    std::span<const std::uint8_t> entry(int index) const;

    // Expanded sizes above this are refused (TLZH::kMaxExpandedSize unless set lower).
    void setMaxExpandedSize(std::int32_t bytes) { maxExpandedSize_ = bytes; }

private:
    void clear();

    MessageHandler showMessage_;
    std::int32_t maxExpandedSize_;
    SkinPackageHeader header_;
    std::vector<std::string> names_;
    std::vector<std::int32_t> sizes_;
    std::vector<std::size_t> offsets_;  // running sums of sizes_, into data_
    std::vector<std::uint8_t> data_;    // all entry bytes, concatenated
};

}  // namespace core
