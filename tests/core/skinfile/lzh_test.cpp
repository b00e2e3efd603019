// LZH codec: hand-checked streams, round trips, the adaptive tree's invariants, damaged input.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/skinfile/lzh.h"
#include "core/skinfile/lzh_encoder.h"
#include "core/skinfile/lzh_tree.h"

using namespace core;
using Bytes = std::vector<std::uint8_t>;

namespace {

Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

Bytes randomBytes(std::size_t n, std::uint32_t seed)
{
    std::mt19937 rng(seed);
    Bytes b(n);
    for (auto& x : b)
        x = static_cast<std::uint8_t>(rng());
    return b;
}

// Random stretches mixed with copies from up to 5000 bytes back: long, short, overlapping and
// out-of-reach matches all occur.
Bytes mixedBytes(std::size_t n, std::uint32_t seed)
{
    std::mt19937 rng(seed);
    Bytes b;
    while (b.size() < n) {
        if (b.size() > 10 && rng() % 2) {
            const std::size_t back = 1 + rng() % std::min<std::size_t>(b.size(), 5000);
            const std::size_t len = 1 + rng() % 80;
            const std::size_t from = b.size() - back;
            for (std::size_t k = 0; k < len; ++k)
                b.push_back(b[from + k]);
        } else {
            for (int k = 0, len = 1 + static_cast<int>(rng() % 20); k < len; ++k)
                b.push_back(static_cast<std::uint8_t>('a' + rng() % 6));
        }
    }
    b.resize(n);
    return b;
}

}  // namespace

TEST(Lzh, PositionTablesMatchThePublishedBands)
{
    struct Row { int byte, code, length; };
    const Row rows[] = {
        {0x00, 0, 3},  {0x1F, 0, 3},  {0x20, 1, 4},  {0x2F, 1, 4},  {0x30, 2, 4},  {0x4F, 3, 4},
        {0x50, 4, 5},  {0x57, 4, 5},  {0x58, 5, 5},  {0x8F, 11, 5}, {0x90, 12, 6}, {0x93, 12, 6},
        {0x94, 13, 6}, {0xBF, 23, 6}, {0xC0, 24, 7}, {0xC2, 25, 7}, {0xEF, 47, 7}, {0xF0, 48, 8},
        {0xF1, 49, 8}, {0xFF, 63, 8},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(lzh::kPositionTables.code[r.byte], r.code) << std::hex << r.byte;
        EXPECT_EQ(lzh::kPositionTables.length[r.byte], r.length) << std::hex << r.byte;
    }
}

// Streams worked out by hand from the starting tree: eight 0 bits lead to the literal 't', after
// which the same eight bits lead to the longest match (60) and nine 0 bits give position 0.
TEST(Lzh, HandCheckedStreams)
{
    const std::string blanks59(59, ' ');
    struct Row { const char* what; Bytes input; Bytes expected; };
    const Row rows[] = {
        {"size 0 reads nothing more", {0, 0, 0, 0, 0xAA}, {}},
        {"zero bits give 't'", {1, 0, 0, 0, 0x00}, bytesOf("t")},
        {"then a 60-byte run of position 0", {61, 0, 0, 0, 0, 0, 0, 0}, bytesOf(std::string(61, 't'))},
        {"and a 59-byte run after it", {120, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, bytesOf(std::string(120, 't'))},
        {"nine 1 bits give 's'", {1, 0, 0, 0, 0xFF, 0x80}, bytesOf("s")},
        // 11000101 is the starting code of length 60; position 0 copies the blank before r.
        {"first match copies ring blanks", {60, 0, 0, 0, 0xC5, 0x00, 0x00, 0x00}, bytesOf(std::string(60, ' '))},
        // Position 4036 (prefix 11111111, low 000100) starts at the never-written slot 4095,
        // which reads as 0, then wraps to the blanks at 0. The 22 bits fit in the 3 bytes given;
        // the reader's look-ahead past them is no missing data.
        {"position 4036 wraps the ring", {60, 0, 0, 0, 0xC5, 0xFF, 0x10}, bytesOf('\0' + blanks59)},
        // Streams that need bits the input lacks: refused as truncated, not padded with zeros.
        {"a symbol with no bits at all", {1, 0, 0, 0}, {}},
        {"eight 1 bits and the ninth missing", {1, 0, 0, 0, 0xFF}, {}},
        {"a run whose position is cut", {61, 0, 0, 0, 0x00, 0x00}, {}},
        {"the size field cut", {1, 0, 0}, {}},
    };
    for (const Row& r : rows) {
        TLZH lzh;
        Bytes out{1, 2, 3};  // replaced, not appended to
        try {
            lzh.Decompress(r.input, out);
            EXPECT_FALSE(r.expected.empty() && r.input.size() > 0 && r.input[0] != 0) << r.what << ": accepted";
        } catch (const ElzhException& e) {
            EXPECT_STREQ(e.what(), kLzhTruncatedMessage) << r.what;
            EXPECT_TRUE(r.expected.empty()) << r.what;
        }
        EXPECT_EQ(out, r.expected) << r.what;
    }
    TLZH lzh;
    Bytes out;
    lzh.Decompress(Bytes{0, 0, 0, 0, 0xAA}, out);
    EXPECT_EQ(lzh.InputBytesUsed(), 4u);
}

TEST(Lzh, EncoderUsesTheBlankRingAndRuns)
{
    // Sixty blanks are one match against the ring's blank start: the stream of the row above.
    EXPECT_EQ(compressLzh(bytesOf(std::string(60, ' '))), (Bytes{60, 0, 0, 0, 0xC5, 0x00, 0x00}));
    // A long run costs a few bits per 60 bytes.
    EXPECT_LT(compressLzh(Bytes(100000, 'x')).size(), 3000u);
    EXPECT_EQ(compressLzh({}), (Bytes{0, 0, 0, 0}));
}

TEST(Lzh, RoundTrips)
{
    struct Row { std::string what; Bytes data; };
    std::vector<Row> rows = {
        {"empty", {}},
        {"one byte", {0x41}},
        {"one zero byte", {0x00}},
        {"all blanks", Bytes(9000, ' ')},
        {"repetitive text", bytesOf([] {
             std::string s;
             for (int i = 0; i < 700; ++i) s += "[Buttons]\r\nImage=button" + std::to_string(i % 7) + ".bmp\r\n";
             return s;
         }())},
        {"random 100 KB", randomBytes(100 * 1024, 1)},
        {"mixed 300 KB", mixedBytes(300 * 1024, 2)},
    };
    // Sizes around the lookahead, the blank prefix and the ring length.
    for (std::size_t n : {2, 3, 4, 59, 60, 61, 119, 120, 121, 4035, 4036, 4037, 4095, 4096, 4097, 8191, 8193})
        rows.push_back({"mixed " + std::to_string(n), mixedBytes(n, static_cast<std::uint32_t>(n))});
    for (std::size_t n : {60, 61, 4036, 4096, 4097})
        rows.push_back({"blanks " + std::to_string(n), Bytes(n, ' ')});

    for (const Row& r : rows) {
        const Bytes packed = compressLzh(r.data);
        TLZH lzh;
        Bytes out;
        lzh.Decompress(packed, out);
        EXPECT_TRUE(out == r.data) << r.what;
        EXPECT_EQ(lzh.InputBytesUsed(), packed.size()) << r.what << ": stream consumed exactly";
    }
}

TEST(Lzh, TreeKeepsItsInvariantsAcrossRebuilds)
{
    lzh::LzhTree tree;
    std::mt19937 rng(5);
    std::geometric_distribution<int> skewed(0.02);
    int rebuilds = 0;
    unsigned lastRoot = 0;
    for (int step = 0; step < 150000; ++step) {
        tree.update(std::min(skewed(rng), lzh::kSymbols - 1));
        const unsigned root = tree.freq()[lzh::kRoot];
        if (root < lastRoot)
            ++rebuilds;
        lastRoot = root;
        if (step % 997 != 0 && root != lzh::kMaxFreq)
            continue;
        const auto& freq = tree.freq();
        const auto& son = tree.son();
        const auto& prnt = tree.prnt();
        ASSERT_LE(root, lzh::kMaxFreq);
        ASSERT_EQ(prnt[lzh::kRoot], 0);
        std::vector<int> leafSeen(lzh::kSymbols, 0);
        for (int i = 0; i < lzh::kTreeSize; ++i) {
            if (i > 0) {
                ASSERT_LE(freq[i - 1], freq[i]) << "order at " << i << " step " << step;
            }
            const int s = son[i];
            if (s >= lzh::kTreeSize) {
                ++leafSeen[s - lzh::kTreeSize];
                ASSERT_EQ(prnt[s], i);
            } else {
                ASSERT_EQ(s % 2, 0);
                ASSERT_EQ(freq[i], freq[s] + freq[s + 1]) << "sum at " << i << " step " << step;
                ASSERT_EQ(prnt[s], i);
                ASSERT_EQ(prnt[s + 1], i);
            }
        }
        ASSERT_EQ(std::count(leafSeen.begin(), leafSeen.end(), 1), lzh::kSymbols);
    }
    EXPECT_GE(rebuilds, 3);
}

TEST(Lzh, DamagedStreamsStopAtTheExpandedSize)
{
    const Bytes original = mixedBytes(50000, 9);
    const Bytes packed = compressLzh(original);

    // Cut anywhere short of the last byte: refused as truncated, never expanded with filler.
    // Only the final byte may go (as may bytes the encoder never needed), since the reader's
    // look-ahead reads zeros past the end.
    std::size_t accepted = 0;
    for (std::size_t n : {std::size_t{0}, std::size_t{3}, std::size_t{4}, std::size_t{5}, packed.size() / 2,
                          packed.size() - 2, packed.size() - 1}) {
        Bytes cut(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(n));
        try {
            Bytes out = expandLzh(cut);
            EXPECT_EQ(out, original) << n;
            ++accepted;
        } catch (const ElzhException& e) {
            EXPECT_STREQ(e.what(), kLzhTruncatedMessage) << n;
        }
    }
    EXPECT_LE(accepted, 1u);

    // Flipped bits and pure noise under many claimed sizes: exactly the size, or truncated.
    for (std::uint32_t seed = 0; seed < 40; ++seed) {
        Bytes noisy = seed % 2 ? packed : randomBytes(300, seed);
        std::mt19937 rng(seed);
        for (int k = 0; k < 20; ++k)
            noisy[4 + rng() % (noisy.size() - 4)] ^= static_cast<std::uint8_t>(1u << (rng() % 8));
        const std::uint32_t size = seed % 2 ? 50000 : rng() % 20000;
        for (int k = 0; k < 4; ++k)
            noisy[k] = static_cast<std::uint8_t>(size >> (8 * k));
        try {
            EXPECT_EQ(expandLzh(noisy).size(), size) << "seed " << seed;
        } catch (const ElzhException& e) {
            EXPECT_STREQ(e.what(), kLzhTruncatedMessage) << "seed " << seed;
        }
    }
}

TEST(Lzh, RefusesExpandedSizesOutOfRange)
{
    struct Row { Bytes input; std::int32_t cap; };
    const Row rows[] = {
        {{0xFF, 0xFF, 0xFF, 0xFF, 0}, TLZH::kMaxExpandedSize},   // -1
        {{0x00, 0x00, 0x00, 0x80}, TLZH::kMaxExpandedSize},      // INT32_MIN
        {{0xFF, 0xFF, 0xFF, 0x7F}, TLZH::kMaxExpandedSize},      // 2 GiB
        {{0x01, 0x00, 0x00, 0x04}, TLZH::kMaxExpandedSize},      // cap + 1
        {{101, 0, 0, 0}, 100},
    };
    for (const Row& r : rows) {
        try {
            expandLzh(r.input, r.cap);
            ADD_FAILURE() << "accepted";
        } catch (const ElzhException& e) {
            EXPECT_STREQ(e.what(), kLzhBadSizeMessage);
        }
    }
    EXPECT_EQ(expandLzh(compressLzh(Bytes(100, 7)), 100).size(), 100u);
    // Deriving from core::Error puts it in the program's ordinary error display.
    EXPECT_THROW(expandLzh(Bytes{0xFF, 0xFF, 0xFF, 0xFF}), core::Error);
}
