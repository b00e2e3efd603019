// writeSkinPackage: validation of names and sizes, package layout, compression.
#include "core/skinfile/skin_writer.h"

#include <set>

#include "core/error.h"
#include "core/skinfile/lzh.h"
#include "core/skinfile/lzh_encoder.h"
#include "core/skinfile/skin_reader.h"

namespace core {

namespace {

// Writes little-endian bytes, the order readInt32 expects.
void putInt32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
}

// Uses the same A-to-Z rule as the reader, so the duplicate test refuses exactly the names the
// reader could not tell apart.
std::string asciiLower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

}  // namespace

std::vector<std::uint8_t> buildSkinPackage(std::span<const SkinEntry> entries, std::int32_t versionCode)
{
    // Uses the reader's table, so no package is written with a code that the reader would refuse.
    const int skipped = skippedBlockSize(versionCode);
    if (skipped < 0)
        throw Error("skin package: unknown version code " + std::to_string(versionCode));

    std::string nameList;
    std::set<std::string> seen;
    // The total is kept in 64 bits, so a sum of many large entries cannot wrap before it is
    // compared with the limit.
    std::uint64_t total = kSkinPackageHeaderSize + static_cast<std::uint64_t>(skipped);
    for (const SkinEntry& e : entries) {
        if (e.name.empty())
            throw Error("skin package: an entry has no name");
        // The explicit length 3 makes the NUL part of the set; the literal alone would stop at it.
        if (e.name.find_first_of(std::string("\r\n\0", 3)) != std::string::npos)
            throw Error("skin package: entry name \"" + e.name + "\" holds a line break or NUL");
        if (!seen.insert(asciiLower(e.name)).second)
            throw Error("skin package: entry name \"" + e.name + "\" is given twice");
        if (e.data.size() > static_cast<std::size_t>(TLZH::kMaxExpandedSize))
            throw Error("skin package: entry \"" + e.name + "\" is too large");
        nameList += e.name;
        nameList += "\r\n";
        // Each entry adds its name, CR LF, a 4-byte size and its data: name "a" with 3 bytes adds
        // 1 + 2 + 4 + 3 = 10.
        total += e.name.size() + 2 + 4 + e.data.size();
    }
    if (total > static_cast<std::uint64_t>(TLZH::kMaxExpandedSize))
        throw Error("skin package: the entries are too large for one skin file");

    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(total));
    putInt32(out, static_cast<std::uint32_t>(versionCode));
    putInt32(out, static_cast<std::uint32_t>(nameList.size()));
    putInt32(out, 0);
    putInt32(out, 0);
    // The version block is filled with zeros, since the reader only skips it.
    out.insert(out.end(), static_cast<std::size_t>(skipped), 0);
    out.insert(out.end(), nameList.begin(), nameList.end());
    // All sizes come first and then all data, in the order of the names, so the reader's running
    // offsets land on each entry.
    for (const SkinEntry& e : entries)
        putInt32(out, static_cast<std::uint32_t>(e.data.size()));
    for (const SkinEntry& e : entries)
        out.insert(out.end(), e.data.begin(), e.data.end());
    return out;
}

std::vector<std::uint8_t> writeSkinPackage(std::span<const SkinEntry> entries, std::int32_t versionCode)
{
    return compressLzh(buildSkinPackage(entries, versionCode));
}

}  // namespace core
