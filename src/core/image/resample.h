// Separable Lanczos-3 resampling of 24-bit pictures to an exact size.
//
// Guarantees:
// - Weights: the kernel and every scale, centre and kernel argument are single precision,
//   intermediate expressions are evaluated in extended precision and rounded to single when
//   stored; a weight is the kernel value times the scale (when shrinking) times 256, rounded to
//   the nearest integer with ties to even, and zero weights are dropped.
// - Edges reflect: index -j left of the picture, 2*len-1-j right of it, applied again until the
//   index lies inside (a filter can reach several lengths out on tiny pictures).
// - Pixels: 32-bit signed integer sums of weight x channel, divided by the entry's total weight
//   with the quotient truncated toward zero, then clamped to 0..255. Rows are resampled first
//   (into a work bitmap of bytes), then columns.
// - Sizes: a target of 0 or less is an error naming the size. A 1-pixel target from a longer
//   source takes the whole line, centred on its middle (scale 1/len); a 1-pixel source gives a
//   flat line of its colour. Equal sizes copy the picture unchanged.
// - An entry whose rounded weights total 0 (every weight rounds to 0 on reductions beyond about
//   512x) is computed from the unrounded weights in double precision and rounded to nearest, so a
//   flat picture stays flat at every size.
// - The fast paths (AVX2 where the processor has it, threads) produce exactly the bytes of the
//   plain integer loops.
#pragma once

#include <cstdint>
#include <vector>

#include "core/image/bitmap.h"

namespace core {

struct TContributor {
    std::int32_t weight;  // filter value x 256, rounded; never 0
    std::int32_t pixel;   // source index after reflection
};
using TContributors = std::vector<TContributor>;

struct TContributorEntry {
    std::int32_t n = 0;  // records in use
    TContributors p;
};
using TContributorList = std::vector<TContributorEntry>;

float Sinc(float x);
float Lanczos3Kernel(float x);

// The axis scale: target/source for a 1-pixel source, 1/source for a 1-pixel target, else
// (target-1)/(source-1), so the first and last pixels map onto each other.
float resampleScale(int target, int source);

// Brings an index outside 0..len-1 back inside by the edge reflections.
int reflectIndex(int j, int len);

// The contributor list of one axis: an entry per target pixel.
TContributorList buildContributorList(int target, int source);

// Resamples to exactly width x height (24-bit result, top-down). The source is converted to
// 24 bits per pixel in place first. `threads` 0 means one per core. Throws core::Error for a
// target size of 0 or less.
Bitmap ResampleBitmap(Bitmap& source, int width, int height, int threads = 0);
// Same for a view over pixels owned elsewhere (Bgr24 or Bgra32; read only).
Bitmap ResampleBitmap(const BitmapRef& source, int width, int height, int threads = 0);

// Switches the vector paths off (or back on) for plans built afterwards; the results are the
// same either way, which the tests check, and the benchmarks use it to show the difference.
void setResampleVectorPaths(bool enabled);

// The precomputed weights of one resampling job, shared by the whole-picture call above and by
// the streaming pipeline of the console tool (rows in, rows out). Immutable once built, so any
// number of threads can use it at once.
class ResamplePlan {
public:
    ResamplePlan(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight);
    ~ResamplePlan();
    ResamplePlan(const ResamplePlan&) = delete;
    ResamplePlan& operator=(const ResamplePlan&) = delete;

    int sourceWidth() const;
    int sourceHeight() const;
    int targetWidth() const;
    int targetHeight() const;

    // First pass: one 24-bit source row (sourceWidth pixels) to one work row (targetWidth pixels).
    void resampleRow(const std::uint8_t* source, std::uint8_t* work) const;
    // Second pass: target row `row` from the work rows; workRows[y] points at work row y (only
    // the rows of this target row's window are read, so the pointers may map a ring of rows).
    void resampleColumnRow(int row, const std::uint8_t* const* workRows, std::uint8_t* target) const;
    // The highest work row that target row `row` reads; never decreases as `row` grows.
    int lastWorkRowNeeded(int row) const;
    // Enough work rows to keep in a ring when each target row is made as soon as its last work
    // row exists: its whole window is then still in the ring.
    int workRingRows() const;

    struct Impl;

private:
    Impl* impl_;
};

}  // namespace core
