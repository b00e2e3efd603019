// compressLzh: the encoder that writes skin files TLZH reads back byte for byte.
//
// LZSS over the decoder's own ring buffer (4096 bytes, starting with 4036 blanks), matches of 3 to
// 60 bytes found through hash chains with one step of lazy evaluation, literals and lengths coded
// with the same adaptive Huffman tree the decoder keeps, positions with the fixed prefix code.
// The stream ends on a byte boundary, padded with zero bits, so the decoder consumes it exactly.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace core {

// A compressed file: the 4-byte expanded size and the bit stream. Throws ElzhException when the
// data is larger than TLZH accepts (TLZH::kMaxExpandedSize).
std::vector<std::uint8_t> compressLzh(std::span<const std::uint8_t> data);

}  // namespace core
