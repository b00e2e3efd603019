// compressLzh: match finding over the decoder's ring, and the Huffman and position coding.
#include "core/skinfile/lzh_encoder.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>

#include "core/skinfile/lzh.h"
#include "core/skinfile/lzh_tree.h"

namespace core {

using namespace lzh;

namespace {

// Prefix code of each upper-six-bit value of a position: its length and its bits, taken from the
// first byte of the decoder's table that maps to it.
struct PositionCodes {
    std::array<std::uint8_t, 64> length{};
    std::array<std::uint8_t, 64> bits{};
};

constexpr PositionCodes makePositionCodes()
{
    PositionCodes p;
    for (int i = 255; i >= 0; --i) {  // downwards, so the first byte of each run wins
        const int high = kPositionTables.code[i];
        const int length = kPositionTables.length[i];
        p.length[high] = static_cast<std::uint8_t>(length);
        p.bits[high] = static_cast<std::uint8_t>(i >> (8 - length));
    }
    return p;
}

constexpr PositionCodes kPositionCodes = makePositionCodes();

class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    // Appends the low `count` bits of `value` (count <= 24), most significant first.
    void put(int count, std::uint32_t value)
    {
        acc_ = (acc_ << count) | (value & ((1u << count) - 1u));
        bits_ += count;
        while (bits_ >= 8) {
            bits_ -= 8;
            out_.push_back(static_cast<std::uint8_t>(acc_ >> bits_));
        }
        acc_ &= (1u << bits_) - 1u;
    }

    void flush()
    {
        if (bits_ > 0)
            out_.push_back(static_cast<std::uint8_t>(acc_ << (8 - bits_)));
        acc_ = 0;
        bits_ = 0;
    }

private:
    std::vector<std::uint8_t>& out_;
    std::uint32_t acc_ = 0;
    int bits_ = 0;
};

class Coder {
public:
    explicit Coder(std::vector<std::uint8_t>& out) : bits_(out) {}

    void symbol(int c)
    {
        // Walk from the leaf to the root: a node at an odd index is its parent's second child.
        std::array<std::uint8_t, kTreeSize> path;
        int depth = 0;
        int k = tree_.prnt()[c + kTreeSize];
        do {
            path[depth++] = static_cast<std::uint8_t>(k & 1);
            k = tree_.prnt()[k];
        } while (k != kRoot);
        while (depth > 0)
            bits_.put(1, path[--depth]);
        tree_.update(c);
    }

    void position(int p)
    {
        const int high = p >> 6;
        bits_.put(kPositionCodes.length[high], kPositionCodes.bits[high]);
        bits_.put(6, static_cast<std::uint32_t>(p & 0x3F));
    }

    void flush() { bits_.flush(); }

private:
    BitWriter bits_;
    LzhTree tree_;
};

struct Match {
    int length = 0;
    int distance = 0;  // 1..4096: the decoder's position is distance - 1
};

// Hash chains over the history: the blank prefix the decoder's ring starts with, then the data.
class MatchFinder {
public:
    explicit MatchFinder(const std::vector<std::uint8_t>& history) : h_(history)
    {
        head_.fill(-1);
        prev_.fill(-1);
    }

    void insert(std::ptrdiff_t pos)
    {
        if (pos + 2 >= size())
            return;
        const std::size_t key = hash(pos);
        prev_[static_cast<std::size_t>(pos) & kPrevMask] = head_[key];
        head_[key] = static_cast<std::int32_t>(pos);
    }

    Match find(std::ptrdiff_t pos) const
    {
        Match best;
        const std::ptrdiff_t limit = std::min<std::ptrdiff_t>(kMaxMatch, size() - pos);
        if (limit < kMinMatch)
            return best;
        // Positions further back than the ring holds, or before the history starts (ring slots
        // the decoder never wrote), are out of reach.
        const std::ptrdiff_t oldest = std::max<std::ptrdiff_t>(0, pos - kRingSize);
        const std::uint8_t* here = h_.data() + pos;
        std::ptrdiff_t cand = head_[hash(pos)];
        for (int steps = 0; cand >= oldest && cand < pos && steps < kMaxChain; ++steps) {
            const std::uint8_t* there = h_.data() + cand;
            if (there[best.length] == here[best.length] || best.length == 0) {
                int n = 0;
                while (n < limit && there[n] == here[n])
                    ++n;
                if (n > best.length) {
                    best.length = n;
                    best.distance = static_cast<int>(pos - cand);
                    if (n == limit)
                        break;
                }
            }
            const std::ptrdiff_t next = prev_[static_cast<std::size_t>(cand) & kPrevMask];
            if (next >= cand)
                break;
            cand = next;
        }
        if (best.length < kMinMatch)
            best = Match{};
        return best;
    }

private:
    // The previous-link table spans twice the ring so a link is never overwritten while the
    // position it belongs to is still within reach.
    static constexpr std::size_t kPrevMask = 2 * kRingSize - 1;
    static constexpr std::size_t kHashSize = 1 << 15;
    // Long runs (blanks, flat picture rows) make long chains; beyond this many candidates the gain
    // in ratio is negligible and the time is not.
    static constexpr int kMaxChain = 256;

    std::ptrdiff_t size() const { return static_cast<std::ptrdiff_t>(h_.size()); }

    std::size_t hash(std::ptrdiff_t pos) const
    {
        const std::uint8_t* p = h_.data() + pos;
        return ((static_cast<std::size_t>(p[0]) << 10) ^ (static_cast<std::size_t>(p[1]) << 5) ^ p[2])
               & (kHashSize - 1);
    }

    const std::vector<std::uint8_t>& h_;
    std::array<std::int32_t, kHashSize> head_;
    std::array<std::int32_t, 2 * kRingSize> prev_;
};

}  // namespace

std::vector<std::uint8_t> compressLzh(std::span<const std::uint8_t> data)
{
    if (data.size() > static_cast<std::size_t>(TLZH::kMaxExpandedSize))
        throw ElzhException("LZH : Data too large to compress");

    std::vector<std::uint8_t> out;
    out.reserve(data.size() / 2 + 16);
    const auto size = static_cast<std::uint32_t>(data.size());
    for (int k = 0; k < 4; ++k)
        out.push_back(static_cast<std::uint8_t>(size >> (8 * k)));
    if (data.empty())
        return out;

    std::vector<std::uint8_t> history(kFirstWrite + data.size(), ' ');
    std::copy(data.begin(), data.end(), history.begin() + kFirstWrite);
    auto finder = std::make_unique<MatchFinder>(history);
    Coder coder(out);

    for (std::ptrdiff_t p = 0; p < kFirstWrite; ++p)
        finder->insert(p);

    const auto end = static_cast<std::ptrdiff_t>(history.size());
    std::ptrdiff_t pos = kFirstWrite;
    Match current = finder->find(pos);
    while (pos < end) {
        if (current.length == 0) {
            coder.symbol(history[static_cast<std::size_t>(pos)]);
            finder->insert(pos);
            ++pos;
            current = finder->find(pos);
            continue;
        }
        finder->insert(pos);
        // One step of lazy evaluation: a longer match starting at the next byte is worth a literal.
        if (current.length < kMaxMatch && pos + 1 < end) {
            const Match next = finder->find(pos + 1);
            if (next.length > current.length) {
                coder.symbol(history[static_cast<std::size_t>(pos)]);
                ++pos;
                current = next;
                continue;
            }
        }
        coder.symbol(matchSymbol(current.length));
        coder.position(current.distance - 1);
        for (int k = 1; k < current.length; ++k)
            finder->insert(pos + k);
        pos += current.length;
        current = finder->find(pos);
    }
    coder.flush();
    return out;
}

}  // namespace core
