// writeSkinPackage: builds a skin package from named entries and compresses it into a skin file.
//
// Layout as TSkinReader reads it: header, a zero-filled block of the size the version code asks
// for, the names each ended by CR LF, the sizes, the entries' bytes. The two unused header words
// are written as zero. Names keep their letter case; the reader lower-cases them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace core {

struct SkinEntry {
    std::string name;  // 8-bit text, stored as given
    std::vector<std::uint8_t> data;
};

// Version code of packages this program writes unless told otherwise.
constexpr std::int32_t kDefaultSkinVersion = 70000;

// The expanded package. Throws core::Error for an unknown version code, an empty name, a name
// holding CR, LF or NUL (it would split the name list), two names equal apart from letter case
// (the second could never be found), or an entry or package too large for the format.
std::vector<std::uint8_t> buildSkinPackage(std::span<const SkinEntry> entries,
                                           std::int32_t versionCode = kDefaultSkinVersion);

// The skin file: buildSkinPackage compressed with compressLzh.
std::vector<std::uint8_t> writeSkinPackage(std::span<const SkinEntry> entries,
                                           std::int32_t versionCode = kDefaultSkinVersion);

}  // namespace core
