// TLZH, the decompressor of skin files, and ElzhException, the error it raises.
//
// A compressed file is a 4-byte little-endian signed expanded size followed by the LZHUF bit
// stream (most significant bit of each byte first). Guarantees:
// - the output is exactly the expanded size, whatever the stream holds: a match that would run
//   past it is cut short;
// - the bit reader may read a byte or two past the end of the input (as zeros), as a valid stream
//   needs for its last symbols; a stream whose symbols need more bits than the input holds is
//   truncated and refused (ElzhException, kLzhTruncatedMessage), as is an input shorter than
//   its size field;
// - any bit sequence decodes to valid symbols and positions, so no input reads or writes outside
//   the tables or the ring buffer;
// - a negative expanded size, or one above the cap, is refused before anything is allocated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/error.h"

namespace core {

// Decompression failures; the message is one of the texts below.
class ElzhException : public Error {
public:
    using Error::Error;
};

inline constexpr const char* kLzhNoMemoryMessage = "LZH : Cannot get memory for dictionary tables";
inline constexpr const char* kLzhFreeErrorMessage = "LZH : Error freeing memory for dictionary tables";
inline constexpr const char* kLzhBadSizeMessage = "LZH : Expanded size out of range";
inline constexpr const char* kLzhTruncatedMessage = "LZH : compressed data is truncated";

namespace lzh {
struct DecoderTables;
}

class TLZH {
public:
    // The largest expanded size accepted. A skin package of a full window skin is about 310 KiB;
    // the cap leaves room for skins with large pictures while keeping a 4-byte file that claims
    // 2 GiB from exhausting a 32-bit process.
    static constexpr std::int32_t kMaxExpandedSize = 64 * 1024 * 1024;

    TLZH();
    ~TLZH();
    TLZH(const TLZH&) = delete;
    TLZH& operator=(const TLZH&) = delete;

    // Expands `input` (size field and bit stream) into `output`, replacing its content. Throws
    // ElzhException for a negative expanded size or one above `maxExpandedSize`, and for a
    // truncated stream (`output` is then empty).
    void Decompress(std::span<const std::uint8_t> input, std::vector<std::uint8_t>& output,
                    std::int32_t maxExpandedSize = kMaxExpandedSize);

    // How many bytes of the input the last Decompress actually read (size field included).
    std::size_t InputBytesUsed() const { return inputPos_; }

private:
    int readByte();
    int getBit();
    int getByte();
    void fillBits();
    int decodeChar();
    int decodePosition();
    bool usedBitsPastInput() const;

    std::span<const std::uint8_t> input_;  // not owned; valid during Decompress only
    std::size_t inputPos_ = 0;
    std::size_t bytesPastEnd_ = 0;  // zero bytes handed out beyond the input
    std::uint16_t getBuf_ = 0;  // bit buffer, left-aligned
    std::uint8_t getLen_ = 0;   // valid bits in it
    std::unique_ptr<lzh::DecoderTables> tables_;  // allocated for one Decompress
};

// Convenience: the expansion of `input` as a new vector.
std::vector<std::uint8_t> expandLzh(std::span<const std::uint8_t> input,
                                    std::int32_t maxExpandedSize = TLZH::kMaxExpandedSize);

}  // namespace core
