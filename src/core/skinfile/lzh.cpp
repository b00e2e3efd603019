// TLZH: bit input, symbol and position decoding, and the main expansion loop.
#include "core/skinfile/lzh.h"

#include <array>
#include <new>

#include "core/skinfile/lzh_tree.h"

namespace core {

namespace lzh {

struct DecoderTables {
    LzhTree tree;
    // N + F - 1 bytes like the classic decoder; only the first N are addressed.
    std::array<std::uint8_t, kRingSize + kMaxMatch - 1> ring{};
};

}  // namespace lzh

using namespace lzh;

TLZH::TLZH() = default;
TLZH::~TLZH() = default;

int TLZH::readByte()
{
    // Past the end the input reads as zero bytes: the bit buffer reads up to two bytes ahead of
    // the bits it hands out, and at the end of a valid stream those bytes do not exist. Whether
    // bits beyond the input were actually used is judged once the expansion is done.
    if (inputPos_ >= input_.size()) {
        ++bytesPastEnd_;
        return 0;
    }
    return input_[inputPos_++];
}

void TLZH::fillBits()
{
    while (getLen_ <= 8) {
        getBuf_ = static_cast<std::uint16_t>(getBuf_ | (readByte() << (8 - getLen_)));
        getLen_ = static_cast<std::uint8_t>(getLen_ + 8);
    }
}

int TLZH::getBit()
{
    fillBits();
    const int bit = getBuf_ >> 15;
    getBuf_ = static_cast<std::uint16_t>(getBuf_ << 1);
    --getLen_;
    return bit;
}

int TLZH::getByte()
{
    fillBits();
    const int byte = getBuf_ >> 8;
    getBuf_ = static_cast<std::uint16_t>(getBuf_ << 8);
    getLen_ = static_cast<std::uint8_t>(getLen_ - 8);
    return byte;
}

int TLZH::decodeChar()
{
    const auto& son = tables_->tree.son();
    int c = son[kRoot];
    while (c < kTreeSize)
        c = son[c + getBit()];
    c -= kTreeSize;
    tables_->tree.update(c);
    return c;
}

int TLZH::decodePosition()
{
    int i = getByte();
    const int high = kPositionTables.code[i] << 6;
    const int extra = kPositionTables.length[i] - 2;
    for (int k = 0; k < extra; ++k)
        i = (i << 1) + getBit();
    return high | (i & 0x3F);
}

void TLZH::Decompress(std::span<const std::uint8_t> input, std::vector<std::uint8_t>& output,
                      std::int32_t maxExpandedSize)
{
    output.clear();
    input_ = input;
    inputPos_ = 0;
    bytesPastEnd_ = 0;
    getBuf_ = 0;
    getLen_ = 0;
    if (input.size() < 4)
        throw ElzhException(kLzhTruncatedMessage);

    std::uint32_t rawSize = 0;
    for (int k = 0; k < 4; ++k)
        rawSize |= static_cast<std::uint32_t>(readByte()) << (8 * k);
    const auto expandedSize = static_cast<std::int32_t>(rawSize);
    if (expandedSize < 0 || expandedSize > maxExpandedSize)
        throw ElzhException(kLzhBadSizeMessage);
    if (expandedSize == 0) {
        input_ = {};
        return;
    }

    try {
        tables_ = std::make_unique<DecoderTables>();
    } catch (const std::bad_alloc&) {
        throw ElzhException(kLzhNoMemoryMessage);
    }
    struct Release {
        TLZH& self;
        ~Release() { self.tables_.reset(); self.input_ = {}; }
    } release{*this};

    auto& ring = tables_->ring;
    for (int k = 0; k < kFirstWrite; ++k)
        ring[k] = ' ';
    int r = kFirstWrite;

    const auto total = static_cast<std::size_t>(expandedSize);
    try {
        output.reserve(total);
    } catch (const std::bad_alloc&) {
        throw ElzhException(kLzhNoMemoryMessage);
    }
    while (output.size() < total) {
        // Checked as the stream goes, so a few bytes claiming megabytes stop at once.
        if (bytesPastEnd_ > 0 && usedBitsPastInput()) {
            output.clear();
            throw ElzhException(kLzhTruncatedMessage);
        }
        const int c = decodeChar();
        if (c < 256) {
            output.push_back(static_cast<std::uint8_t>(c));
            ring[r] = static_cast<std::uint8_t>(c);
            r = (r + 1) & (kRingSize - 1);
        } else {
            const int position = decodePosition();
            const int source = (r - position - 1) & (kRingSize - 1);
            // A damaged stream may place a match across the end; the output stops exactly there.
            std::size_t length = static_cast<std::size_t>(matchLength(c));
            if (length > total - output.size())
                length = total - output.size();
            for (std::size_t k = 0; k < length; ++k) {
                const std::uint8_t b = ring[(source + k) & (kRingSize - 1)];
                output.push_back(b);
                ring[r] = b;
                r = (r + 1) & (kRingSize - 1);
            }
        }
    }
    if (usedBitsPastInput()) {
        output.clear();
        throw ElzhException(kLzhTruncatedMessage);
    }
}

bool TLZH::usedBitsPastInput() const
{
    // Bits consumed = bits fetched - bits still buffered; more than the input holds means the
    // stream needed data the file does not have, and the output would go on in invented filler.
    const std::uint64_t fetched = 8 * (static_cast<std::uint64_t>(inputPos_) + bytesPastEnd_);
    return fetched - getLen_ > 8 * static_cast<std::uint64_t>(input_.size());
}

std::vector<std::uint8_t> expandLzh(std::span<const std::uint8_t> input, std::int32_t maxExpandedSize)
{
    TLZH lzh;
    std::vector<std::uint8_t> output;
    lzh.Decompress(input, output, maxExpandedSize);
    return output;
}

}  // namespace core
