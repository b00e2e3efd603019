// The parts of the LZH format that encoder and decoder share: constants, position tables, adaptive Huffman tree.
//
// The compression is LZSS over a 4096-byte ring buffer with an adaptive Huffman code for the 314
// symbols (256 literals and 58 match lengths 3..60) and a fixed prefix code for the upper six bits
// of a match position: the classic LZHUF scheme. Both sides must keep the tree in exactly the same
// state after every symbol, so there is one implementation of it, used by both.
#pragma once

#include <array>
#include <cstdint>

namespace core::lzh {

constexpr int kRingSize = 4096;                  // N: positions are taken modulo this
constexpr int kMaxMatch = 60;                    // F: longest match
constexpr int kThreshold = 2;                    // matches are at least kThreshold + 1 bytes
constexpr int kMinMatch = kThreshold + 1;
constexpr int kSymbols = 256 + kMaxMatch - kThreshold;  // 314
constexpr int kTreeSize = 2 * kSymbols - 1;             // T = 627 nodes
constexpr int kRoot = kTreeSize - 1;                    // R = 626
constexpr std::uint16_t kMaxFreq = 0x8000;              // the tree is rebuilt when the root reaches it
// The ring starts with blanks up to the first write position, so early matches may copy blanks.
constexpr int kFirstWrite = kRingSize - kMaxMatch;      // 4036

// Symbol of a match of `length` bytes, and back.
constexpr int matchSymbol(int length) { return length - kMinMatch + 256; }
constexpr int matchLength(int symbol) { return symbol - 256 + kMinMatch; }

// The position tables of the published LZHUF decoder, indexed by the first byte taken for a
// position: the upper six bits of the position, and how many bits (that first byte included) the
// prefix code of those six bits plus the six low bits occupy, minus six.
struct PositionTables {
    std::array<std::uint8_t, 256> code{};  // d_code: upper six bits of the position
    std::array<std::uint8_t, 256> length{};  // d_len: prefix length in bits (3..8)
};

constexpr PositionTables makePositionTables()
{
    // Bands of first bytes: each band gives one prefix length; within a band the upper bits grow
    // by one every `perCode` first bytes.
    struct Band { int first, last, perCode, length; };
    constexpr Band bands[] = {
        {0x00, 0x1F, 32, 3}, {0x20, 0x4F, 16, 4}, {0x50, 0x8F, 8, 5},
        {0x90, 0xBF, 4, 6},  {0xC0, 0xEF, 2, 7},  {0xF0, 0xFF, 1, 8},
    };
    PositionTables t;
    int code = 0;
    for (const Band& band : bands) {
        for (int i = band.first; i <= band.last; i += band.perCode) {
            for (int k = 0; k < band.perCode; ++k) {
                t.code[i + k] = static_cast<std::uint8_t>(code);
                t.length[i + k] = static_cast<std::uint8_t>(band.length);
            }
            ++code;
        }
    }
    return t;
}

inline constexpr PositionTables kPositionTables = makePositionTables();

// The adaptive Huffman tree. Nodes are kept in order of non-decreasing frequency (the sibling
// property); the two children of a node always sit at an even index and the index after it.
class LzhTree {
public:
    LzhTree() { reset(); }

    // The starting tree: every symbol frequency 1, leaves paired in symbol order.
    void reset();
    // Counts one more occurrence of `symbol` (0..313) and restores the sibling property.
    void update(int symbol);

    // son[i] >= kTreeSize names the leaf of symbol son[i] - kTreeSize; otherwise the children of
    // node i are son[i] and son[i] + 1.
    const std::array<std::int16_t, kTreeSize>& son() const { return son_; }
    // prnt[i] for i < kTreeSize is the parent of node i; prnt[kTreeSize + c] is the node that holds
    // the leaf of symbol c.
    const std::array<std::int16_t, kTreeSize + kSymbols>& prnt() const { return prnt_; }
    // freq[kTreeSize] is a sentinel (0xFFFF) that stops the upward scan in update().
    const std::array<std::uint16_t, kTreeSize + 1>& freq() const { return freq_; }

private:
    void rebuild();

    std::array<std::uint16_t, kTreeSize + 1> freq_{};
    std::array<std::int16_t, kTreeSize + kSymbols> prnt_{};
    std::array<std::int16_t, kTreeSize> son_{};
};

}  // namespace core::lzh
