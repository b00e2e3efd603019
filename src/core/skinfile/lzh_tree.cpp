// The adaptive Huffman tree of the LZH format: start state, incremental update, rebuild.
#include "core/skinfile/lzh_tree.h"

namespace core::lzh {

namespace {

std::int16_t i16(int v) { return static_cast<std::int16_t>(v); }
std::uint16_t u16(unsigned v) { return static_cast<std::uint16_t>(v); }

}  // namespace

void LzhTree::reset()
{
    for (int i = 0; i < kSymbols; ++i) {
        freq_[i] = 1;
        son_[i] = i16(i + kTreeSize);
        prnt_[i + kTreeSize] = i16(i);
    }
    for (int i = 0, j = kSymbols; j <= kRoot; i += 2, ++j) {
        freq_[j] = u16(freq_[i] + freq_[i + 1]);
        son_[j] = i16(i);
        prnt_[i] = prnt_[i + 1] = i16(j);
    }
    freq_[kTreeSize] = 0xFFFF;
    prnt_[kRoot] = 0;
}

void LzhTree::update(int symbol)
{
    if (freq_[kRoot] == kMaxFreq)
        rebuild();
    int n = prnt_[symbol + kTreeSize];
    do {
        const unsigned k = ++freq_[n];
        // The node now outweighs its right neighbour: move it past every node lighter than it,
        // swapping it with the last of them, so frequencies stay ordered.
        if (k > freq_[n + 1]) {
            int l = n + 1;
            while (k > freq_[l + 1])  // the sentinel freq[627] ends the scan
                ++l;
            freq_[n] = freq_[l];
            freq_[l] = u16(k);

            const int i = son_[n];
            prnt_[i] = i16(l);
            if (i < kTreeSize)
                prnt_[i + 1] = i16(l);

            const int j = son_[l];
            son_[l] = i16(i);
            prnt_[j] = i16(n);
            if (j < kTreeSize)
                prnt_[j + 1] = i16(n);
            son_[n] = i16(j);

            n = l;
        }
        n = prnt_[n];
    } while (n != 0);  // the root's parent is 0; node 0 is never a parent
}

void LzhTree::rebuild()
{
    // Gather the leaves at the front in their present order, halving their counts (rounding up so
    // none drops to zero).
    int j = 0;
    for (int i = 0; i < kTreeSize; ++i) {
        if (son_[i] >= kTreeSize) {
            freq_[j] = u16((freq_[i] + 1u) / 2u);
            son_[j] = son_[i];
            ++j;
        }
    }
    // Join pairs from the front; each new inner node is inserted where its frequency keeps the
    // order, shifting the heavier nodes already placed up by one.
    for (int i = 0, node = kSymbols; node < kTreeSize; i += 2, ++node) {
        const unsigned f = freq_[i] + freq_[i + 1];
        int k = node - 1;
        while (k >= 0 && f < freq_[k])
            --k;
        ++k;
        for (int m = node; m > k; --m) {
            freq_[m] = freq_[m - 1];
            son_[m] = son_[m - 1];
        }
        freq_[k] = u16(f);
        son_[k] = i16(i);
    }
    for (int i = 0; i < kTreeSize; ++i) {
        const int k = son_[i];
        if (k >= kTreeSize) {
            prnt_[k] = i16(i);
        } else {
            prnt_[k] = prnt_[k + 1] = i16(i);
        }
    }
}

}  // namespace core::lzh
