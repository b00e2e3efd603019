// TSkinReader: package header, name list, size table and entry lookup, all bounds-checked.
#include "core/skinfile/skin_reader.h"

#include "core/error.h"
#include "core/skinfile/lzh.h"
#include "core/skinfile/text_lines.h"

namespace core {

namespace {

// Assembles a little-endian 32-bit value from four bytes, e.g. 01 02 00 00 gives 0x0201 = 513. It
// does no bounds check, so every caller first makes sure `at + 4` lies inside the span.
std::int32_t readInt32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    std::uint32_t v = 0;
    for (int k = 0; k < 4; ++k)
        v |= static_cast<std::uint32_t>(bytes[at + k]) << (8 * k);
    return static_cast<std::int32_t>(v);
}

// Only A to Z change; bytes above 127 keep their value, so names in other 8-bit code pages stay as
// they are.
char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

[[noreturn]] void damaged(FormatErrorCode code, const std::string& problem)
{
    throw FormatError(code, "skin package: " + problem);
}

}  // namespace

// Any code not listed gives -1, which loadExpanded and buildSkinPackage both treat as a code they
// cannot handle.
int skippedBlockSize(std::int32_t versionCode)
{
    switch (versionCode) {
    case 20000: return 0;
    case 30000: return 256;
    case 40000: return 80;
    case 50000: return 48;
    case 60000: return 117;
    case 70000: return 69;
    default: return -1;
    }
}

TSkinReader::TSkinReader(MessageHandler showMessage)
    : showMessage_(std::move(showMessage)), maxExpandedSize_(TLZH::kMaxExpandedSize)
{
}

void TSkinReader::clear()
{
    header_ = {};
    names_.clear();
    sizes_.clear();
    offsets_.clear();
    data_.clear();
}

// Clearing before the expansion means a throw from Decompress also leaves the reader empty. The
// decoder exists only for the expansion.
bool TSkinReader::LoadPackage(std::span<const std::uint8_t> skinFile)
{
    clear();
    std::vector<std::uint8_t> expanded;
    {
        TLZH lzh;
        lzh.Decompress(skinFile, expanded, maxExpandedSize_);
    }
    return loadExpanded(expanded);
}

bool TSkinReader::loadExpanded(std::span<const std::uint8_t> package)
{
    // Clearing first means that a throw or a false return leaves nothing from an earlier package
    // behind.
    clear();
    // All arithmetic on offsets is done in 64 bits: lengths come from the file and may be anything.
    const auto total = static_cast<std::int64_t>(package.size());
    // The version code is read before the 16-byte header is required. A short file with an unknown
    // code therefore gets the message and false instead of an exception.
    if (total < 4)
        damaged(FormatErrorCode::Truncated, "data ends before the version code");

    SkinPackageHeader header;
    header.versionCode = readInt32(package, 0);
    const int skipped = skippedBlockSize(header.versionCode);
    if (skipped < 0) {
        // Only the code is kept, so a caller can still see which version was refused through
        // header().
        header_.versionCode = header.versionCode;
        if (showMessage_)
            showMessage_(kOlderSkinMessage);
        return false;
    }
    if (total < kSkinPackageHeaderSize)
        damaged(FormatErrorCode::Truncated, "data ends inside the header");
    header.nameListLength = readInt32(package, 4);
    header.unused1 = readInt32(package, 8);
    header.unused2 = readInt32(package, 12);
    // A negative length would put the end of the name list before its start.
    if (header.nameListLength < 0)
        damaged(FormatErrorCode::BadHeader, "negative name list length");

    // For example, code 40000 skips 80 bytes, so the name list starts at offset 96.
    const std::int64_t nameStart = kSkinPackageHeaderSize + skipped;
    const std::int64_t nameEnd = nameStart + header.nameListLength;
    if (nameStart > total)
        damaged(FormatErrorCode::Truncated, "data ends inside the block after the header");
    if (nameEnd > total)
        damaged(FormatErrorCode::Truncated, "name list runs past the end of the data");

    const auto nameBytes = package.subspan(static_cast<std::size_t>(nameStart),
                                           static_cast<std::size_t>(header.nameListLength));
    // Names are lower-cased once here so that ExtractEntry only has to lower-case the key. A NUL
    // inside the list ends the split early, but nameEnd still counts the full declared length.
    std::string text(nameBytes.begin(), nameBytes.end());
    for (char& c : text)
        c = asciiLower(c);
    std::vector<std::string> names = splitTextLines(text);

    // A final CR LF starts no extra line, so "a\r\nb\r\n" gives two names and an 8-byte size
    // table.
    const auto count = static_cast<std::int64_t>(names.size());
    const std::int64_t dataStart = nameEnd + 4 * count;
    if (dataStart > total)
        damaged(FormatErrorCode::Truncated, "size table runs past the end of the data");

    std::vector<std::int32_t> sizes;
    std::vector<std::size_t> offsets;
    sizes.reserve(names.size());
    offsets.reserve(names.size());
    std::int64_t sum = 0;
    // Offsets are running sums of the sizes: sizes 10, 0 and 5 give offsets 0, 10 and 10 and a sum
    // of 15.
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int32_t size = readInt32(package, static_cast<std::size_t>(nameEnd + 4 * i));
        if (size < 0)
            damaged(FormatErrorCode::BadHeader,
                    "negative size for entry \"" + names[static_cast<std::size_t>(i)] + "\"");
        offsets.push_back(static_cast<std::size_t>(sum));
        sizes.push_back(size);
        sum += size;
        // The check runs after each addition, so the 64-bit sum never passes the bytes that follow
        // the size table. Bytes left after the last entry are allowed.
        if (sum > total - dataStart)
            damaged(FormatErrorCode::Truncated,
                    "entry \"" + names[static_cast<std::size_t>(i)] + "\" runs past the end of the data");
    }

    // Members are assigned only after every check has passed, so a FormatError never leaves a
    // partly loaded reader.
    header_ = header;
    names_ = std::move(names);
    sizes_ = std::move(sizes);
    offsets_ = std::move(offsets);
    const auto entryBytes = package.subspan(static_cast<std::size_t>(dataStart));
    data_.assign(entryBytes.begin(), entryBytes.end());
    return true;
}

std::span<const std::uint8_t> TSkinReader::entry(int index) const
{
    // An index out of range gives an empty span, the same as an entry of size zero.
    if (index < 0 || index >= entryCount())
        return {};
    const auto i = static_cast<std::size_t>(index);
    return std::span<const std::uint8_t>(data_).subspan(offsets_[i], static_cast<std::size_t>(sizes_[i]));
}

bool TSkinReader::ExtractEntry(const std::string& name, std::vector<std::uint8_t>& output) const
{
    // Clearing first makes the documented empty `output` hold on the false path too.
    output.clear();
    std::string key = name;
    for (char& c : key)
        c = asciiLower(c);
    // The search is linear and returns the first match, so when two stored names are the same only
    // the earlier one can be reached.
    for (int i = 0; i < entryCount(); ++i) {
        if (names_[static_cast<std::size_t>(i)] == key) {
            const auto bytes = entry(i);
            output.assign(bytes.begin(), bytes.end());
            return true;
        }
    }
    return false;
}

bool TSkinReader::FindEntry(const std::string& fragment, std::vector<std::uint8_t>& output,
                            std::string& foundName) const
{
    output.clear();
    // Without this test, find("") would match the first name every time.
    if (fragment.empty())  // an empty fragment names no entry
        return false;
    for (int i = 0; i < entryCount(); ++i) {
        const std::string& name = names_[static_cast<std::size_t>(i)];
        // The fragment is compared as given, so an upper-case fragment never matches a stored
        // name.
        if (name.find(fragment) != std::string::npos) {
            const auto bytes = entry(i);
            output.assign(bytes.begin(), bytes.end());
            foundName = name;
            return true;
        }
    }
    return false;
}

}  // namespace core
