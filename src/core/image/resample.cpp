// Lanczos-3 weights, the contribution tables built from them, and the two resampling passes.
//
// The weights follow the classic single-precision recipe byte for byte (see resample.h). Speed
// comes from the layout only: each entry's records are merged into one dense run of weights over
// consecutive source pixels (a reflected pixel that appears twice gets the sum of its weights,
// which leaves every integer sum unchanged), rows are expanded once into 16-bit pixel pairs for
// the multiply-add instructions, and the column pass walks whole work rows instead of gathering
// columns. Division by the total weight uses a single-precision divide, which is exact for these
// operands: see divideExactly().
#include "core/image/resample.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "core/error.h"
#include "core/util/parallel.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VELLUMO_X86 1
#endif

namespace core {

namespace {

// Intermediate expressions are evaluated in x87 extended precision, as the classic
// implementation's compiler did, and rounded to single where the recipe stores a single.
using Ext = long double;
constexpr Ext kPi = 3.14159265358979323846264338327950288L;

// The filter radius in target pixels.
constexpr int kRadius = 3;

}  // namespace

float Sinc(float x)
{
    if (x == 0.0f) return 1.0f;
    float y = static_cast<float>(static_cast<Ext>(x) * kPi);
    // Double precision carries 29 bits beyond the single result, which is all the rounding to
    // single needs, and runs several times faster than the extended sine.
    return static_cast<float>(std::sin(static_cast<double>(y)) / static_cast<double>(y));
}

float Lanczos3Kernel(float x)
{
    x = std::fabs(x);
    if (x >= 3.0f) return 0.0f;
    float near = Sinc(x);
    float far = Sinc(static_cast<float>(static_cast<Ext>(x) / 3.0L));
    return static_cast<float>(static_cast<Ext>(near) * static_cast<Ext>(far));
}

float resampleScale(int target, int source)
{
    if (source == 1) return static_cast<float>(target);
    // One target pixel from a longer line: the filter spans the whole line (scale 1/len) and sits
    // on its middle (see centreOf), instead of dividing by a zero scale.
    if (target == 1) return static_cast<float>(1.0L / static_cast<Ext>(source));
    return static_cast<float>(static_cast<Ext>(target - 1) / static_cast<Ext>(source - 1));
}

int reflectIndex(int j, int len)
{
    // Each round trip through both reflections moves the index 2*len-1 closer, so this ends.
    while (j < 0 || j >= len) j = j < 0 ? -j : 2 * len - 1 - j;
    return j;
}

namespace {

float centreOf(int i, int target, int source, float scale)
{
    if (target == 1 && source > 1) return static_cast<float>(static_cast<Ext>(source - 1) / 2.0L);
    return static_cast<float>(static_cast<Ext>(i) / static_cast<Ext>(scale));
}

// Calls visit(i, j, weight) for every candidate j of every target pixel i, in increasing j, with
// the unrounded weight (kernel value, times the scale when shrinking) in double.
template <class Visit>
void visitCandidates(int target, int source, Visit&& visit)
{
    float s = resampleScale(target, source);
    bool shrinking = s < 1.0f;
    float fw = shrinking ? static_cast<float>(static_cast<Ext>(kRadius) / static_cast<Ext>(s))
                         : static_cast<float>(kRadius);
    for (int i = 0; i < target; ++i) {
        float c = centreOf(i, target, source, s);
        auto lo = static_cast<long long>(std::floor(static_cast<Ext>(c) - fw));
        auto hi = static_cast<long long>(std::ceil(static_cast<Ext>(c) + fw));
        for (long long j = lo; j <= hi; ++j) {
            Ext offset = static_cast<Ext>(c) - static_cast<Ext>(j);
            float arg = static_cast<float>(shrinking ? offset * static_cast<Ext>(s) : offset);
            double k = Lanczos3Kernel(arg);
            visit(i, static_cast<int>(j), shrinking ? k * static_cast<double>(s) : k);
        }
    }
}

std::int32_t roundWeight(double unrounded)
{
    // nearbyint rounds ties to even in the default rounding mode.
    return static_cast<std::int32_t>(std::nearbyint(unrounded * 256.0));
}

}  // namespace

TContributorList buildContributorList(int target, int source)
{
    TContributorList list(target);
    float s = resampleScale(target, source);
    std::size_t capacity = s < 1.0f
        ? static_cast<std::size_t>(static_cast<Ext>(static_cast<float>(kRadius / static_cast<Ext>(s))) * 2.0L + 1.0L)
        : 2 * kRadius + 1;
    // The capacity grows with the reduction factor while most of those weights round to 0 and
    // are dropped: a 20000-pixel line reduced to 2 would reserve 120001 records per entry. Beyond
    // a few hundred records the vector grows as it fills instead.
    constexpr std::size_t kReserveLimit = 256;
    for (auto& entry : list) entry.p.reserve(std::min(capacity, kReserveLimit));
    visitCandidates(target, source, [&](int i, int j, double unrounded) {
        std::int32_t w = roundWeight(unrounded);
        if (w == 0) return;
        list[i].p.push_back({w, reflectIndex(j, source)});
        ++list[i].n;
    });
    return list;
}

namespace {

// One target pixel's weights as a dense run over source pixels start .. start+count-1.
struct DenseEntry {
    int start = 0;
    int count = 0;
    std::int32_t total = 0;
    bool fallback = false;   // rounded weights total 0: use the unrounded ones
    bool exact = false;      // the single-precision divide is exact (see divideExactly)
    std::size_t offset = 0;  // into AxisTable::weights (or ::unrounded when fallback)
};

struct AxisTable {
    int target = 0;
    int source = 0;
    std::vector<DenseEntry> entries;
    std::vector<std::int32_t> weights;
    std::vector<double> unrounded;
};

AxisTable buildAxisTable(int target, int source)
{
    AxisTable table;
    table.target = target;
    table.source = source;
    table.entries.resize(target);
    TContributorList list = buildContributorList(target, source);

    // Entries whose weights all round away (or cancel) need the unrounded weights.
    std::vector<char> needsFallback(target, 0);
    bool anyFallback = false;
    for (int i = 0; i < target; ++i) {
        std::int32_t total = 0;
        for (const auto& r : list[i].p) total += r.weight;
        needsFallback[i] = total == 0;
        anyFallback = anyFallback || total == 0;
    }
    std::vector<std::vector<std::pair<int, double>>> unrounded(target);
    if (anyFallback) {
        visitCandidates(target, source, [&](int i, int j, double w) {
            if (needsFallback[i] && w != 0.0) unrounded[i].push_back({reflectIndex(j, source), w});
        });
    }

    for (int i = 0; i < target; ++i) {
        DenseEntry& e = table.entries[i];
        if (needsFallback[i]) {
            e.fallback = true;
            int lo = source, hi = 0;
            for (const auto& [pixel, w] : unrounded[i]) {
                lo = std::min(lo, pixel);
                hi = std::max(hi, pixel);
            }
            if (lo > hi) lo = hi = 0;  // no candidate at all: a zero run; the pixel loop copes
            e.start = lo;
            e.count = hi - lo + 1;
            e.offset = table.unrounded.size();
            table.unrounded.resize(table.unrounded.size() + e.count, 0.0);
            for (const auto& [pixel, w] : unrounded[i]) table.unrounded[e.offset + (pixel - lo)] += w;
            continue;
        }
        int lo = source, hi = -1;
        for (const auto& r : list[i].p) {
            lo = std::min(lo, r.pixel);
            hi = std::max(hi, r.pixel);
        }
        e.start = lo;
        e.count = hi - lo + 1;
        e.offset = table.weights.size();
        table.weights.resize(table.weights.size() + e.count, 0);
        std::int64_t magnitude = 0;
        for (const auto& r : list[i].p) {
            table.weights[e.offset + (r.pixel - lo)] += r.weight;
            e.total += r.weight;
            magnitude += std::abs(r.weight);
        }
        // Sums stay below 2^24 in magnitude, where single precision holds every integer.
        e.exact = magnitude * 255 < (1 << 24);
    }
    return table;
}

// Quotient truncated toward zero, then clamped to a byte.
inline std::uint8_t divideAndClamp(std::int32_t sum, std::int32_t total)
{
    std::int32_t q = (total == -1) ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(sum)) : sum / total;
    return static_cast<std::uint8_t>(std::max(std::min(q, 255), 0));
}

inline std::uint8_t roundAndClamp(double value)
{
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

// ---- plain integer loops (any processor; also the reference for the fast paths) ----

// One target pixel of the row pass.
void resamplePixelScalar(const AxisTable& t, const DenseEntry& e, const std::uint8_t* src, std::uint8_t* dst)
{
    const std::uint8_t* p = src + 3 * static_cast<std::ptrdiff_t>(e.start);
    if (e.fallback) {
        const double* w = &t.unrounded[e.offset];
        double b = 0, g = 0, r = 0, total = 0;
        for (int k = 0; k < e.count; ++k, p += 3) {
            b += w[k] * p[0];
            g += w[k] * p[1];
            r += w[k] * p[2];
            total += w[k];
        }
        if (total == 0) total = 1;
        dst[0] = roundAndClamp(b / total);
        dst[1] = roundAndClamp(g / total);
        dst[2] = roundAndClamp(r / total);
        return;
    }
    // Unsigned arithmetic wraps like the 32-bit signed sums it stands for, without overflow UB.
    const std::int32_t* w = &t.weights[e.offset];
    std::uint32_t b = 0, g = 0, r = 0;
    for (int k = 0; k < e.count; ++k, p += 3) {
        auto wk = static_cast<std::uint32_t>(w[k]);
        b += wk * p[0];
        g += wk * p[1];
        r += wk * p[2];
    }
    dst[0] = divideAndClamp(static_cast<std::int32_t>(b), e.total);
    dst[1] = divideAndClamp(static_cast<std::int32_t>(g), e.total);
    dst[2] = divideAndClamp(static_cast<std::int32_t>(r), e.total);
}

void resampleRowScalar(const AxisTable& t, const std::uint8_t* src, std::uint8_t* dst)
{
    for (int i = 0; i < t.target; ++i) resamplePixelScalar(t, t.entries[i], src, dst + 3 * static_cast<std::ptrdiff_t>(i));
}

void resampleColumnRowScalar(const AxisTable& t, int row, const std::uint8_t* const* work, int bytes,
                             std::uint8_t* dst)
{
    const DenseEntry& e = t.entries[row];
    if (e.fallback) {
        const double* w = &t.unrounded[e.offset];
        double total = 0;
        for (int k = 0; k < e.count; ++k) total += w[k];
        if (total == 0) total = 1;
        for (int x = 0; x < bytes; ++x) {
            double sum = 0;
            for (int k = 0; k < e.count; ++k) sum += w[k] * work[e.start + k][x];
            dst[x] = roundAndClamp(sum / total);
        }
        return;
    }
    const std::int32_t* w = &t.weights[e.offset];
    thread_local std::vector<std::uint32_t> sums;
    sums.assign(bytes, 0);
    for (int k = 0; k < e.count; ++k) {
        auto wk = static_cast<std::uint32_t>(w[k]);
        if (wk == 0) continue;
        const std::uint8_t* p = work[e.start + k];
        for (int x = 0; x < bytes; ++x) sums[x] += wk * p[x];
    }
    for (int x = 0; x < bytes; ++x) dst[x] = divideAndClamp(static_cast<std::int32_t>(sums[x]), e.total);
}

#ifdef VELLUMO_X86

// ---- AVX2 paths ----
//
// divideExactly: for an integer sum |s| < 2^24 and a non-zero integer total T, the correctly
// rounded single-precision s/T truncates to the exact integer quotient. If s/T is an integer q it
// is representable and comes out exactly; otherwise it lies at least 1/|T| from any integer while
// the rounding error is at most |s/T| * 2^-24 < 1/|T|. DenseEntry::exact records |s| < 2^24.

// Row pass layout: pixel pairs (2p, 2p+1) as eight 16-bit lanes B0 B1 G0 G1 R0 R1 0 0. A pair's
// two weights sit in one 32-bit word (w0 | w1 << 16); broadcast over the lanes it multiplies
// the pair into the blue, green and red sums with one multiply-add (the fourth lane meets
// zeros). Every entry gets the same number of pairs, a multiple of 4, zero weights padding the
// shorter ones: a fixed trip count keeps the branch predictor right, and the compact weights
// (4 bytes a pair) stay in the first-level cache.
struct RowPassTable {
    std::vector<int> firstPair;          // per entry
    std::vector<float> divisor;          // per entry: the total weight (1 where the plain loop takes over)
    std::vector<std::uint32_t> weights;  // per entry `pairs` packed pair weights
    int pairs = 4;
    int pairsToExpand = 0;               // pixel pairs the entries read, padding included
    bool usable = true;                  // every weight fits 16 bits
};

RowPassTable buildRowPassTable(const AxisTable& t)
{
    RowPassTable table;
    int widest = 1;
    for (const DenseEntry& e : t.entries)
        if (!e.fallback && e.exact) widest = std::max(widest, (e.start + e.count - 1) / 2 - e.start / 2 + 1);
    table.pairs = (widest + 3) / 4 * 4;
    table.firstPair.resize(t.target);
    table.divisor.resize(t.target);
    table.weights.assign(static_cast<std::size_t>(t.target) * table.pairs, 0);
    for (int i = 0; i < t.target; ++i) {
        const DenseEntry& e = t.entries[i];
        bool fast = !e.fallback && e.exact;
        // Entries left to the plain loop read harmless zero weights from the start of the row.
        table.firstPair[i] = fast ? e.start / 2 : 0;
        table.divisor[i] = fast ? static_cast<float>(e.total) : 1.0f;
        table.pairsToExpand = std::max(table.pairsToExpand, table.firstPair[i] + table.pairs);
        if (!fast) continue;
        std::uint32_t* w = &table.weights[static_cast<std::size_t>(i) * table.pairs];
        for (int k = 0; k < e.count; ++k) {
            std::int32_t weight = t.weights[e.offset + k];
            if (weight < -32768 || weight > 32767) table.usable = false;
            int pixel = e.start + k;
            w[pixel / 2 - table.firstPair[i]] |= static_cast<std::uint32_t>(static_cast<std::uint16_t>(weight))
                                                 << (16 * (pixel & 1));
        }
    }
    return table;
}

__attribute__((target("avx2"))) void expandRowAvx2(const std::uint8_t* src, int width, int pairCount,
                                                   std::int16_t* pairs)
{
    const __m128i first = _mm_setr_epi8(0, -1, 3, -1, 1, -1, 4, -1, 2, -1, 5, -1, -1, -1, -1, -1);
    const __m128i second = _mm_setr_epi8(6, -1, 9, -1, 7, -1, 10, -1, 8, -1, 11, -1, -1, -1, -1, -1);
    int pixel = 0;
    // 16-byte loads take four pixels each; stop while the load still ends inside the row.
    for (; 3 * pixel + 16 <= 3 * width; pixel += 4) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 3 * pixel));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pairs + 4 * pixel), _mm_shuffle_epi8(v, first));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pairs + 4 * pixel + 8), _mm_shuffle_epi8(v, second));
    }
    for (int p = pixel / 2; p < pairCount; ++p) {  // the tail, then zeros for the padding
        std::int16_t* out = pairs + 8 * p;
        for (int half = 0; half < 2; ++half) {
            int x = 2 * p + half;
            bool inside = x < width;
            for (int c = 0; c < 3; ++c) out[2 * c + half] = inside ? src[3 * x + c] : 0;
        }
        out[6] = out[7] = 0;
    }
}

__attribute__((target("avx2"))) inline __m128i rowEntrySumAvx2(const std::int16_t* p, const std::uint32_t* w, int pairs)
{
    const __m256i firstTwo = _mm256_setr_epi32(0, 0, 0, 0, 1, 1, 1, 1);
    const __m256i lastTwo = _mm256_setr_epi32(2, 2, 2, 2, 3, 3, 3, 3);
    __m256i acc = _mm256_setzero_si256();
    for (int k = 0; k < pairs; k += 4, p += 32) {
        __m256i four = _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(w + k)));
        __m256i px = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        acc = _mm256_add_epi32(acc, _mm256_madd_epi16(px, _mm256_permutevar8x32_epi32(four, firstTwo)));
        px = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 16));
        acc = _mm256_add_epi32(acc, _mm256_madd_epi16(px, _mm256_permutevar8x32_epi32(four, lastTwo)));
    }
    return _mm_add_epi32(_mm256_castsi256_si128(acc), _mm256_extracti128_si256(acc, 1));
}

// All entries, two at a time; entries the table marks for the plain loop come out as garbage
// and are overwritten by the caller.
__attribute__((target("avx2"))) void resampleRowAvx2(const RowPassTable& rt, int target, const std::int16_t* pairs,
                                                     std::uint8_t* dst)
{
    const std::size_t stride = static_cast<std::size_t>(rt.pairs);
    int i = 0;
    for (; i + 1 < target; i += 2, dst += 6) {
        __m128i a = rowEntrySumAvx2(pairs + 8 * rt.firstPair[i], &rt.weights[i * stride], rt.pairs);
        __m128i b = rowEntrySumAvx2(pairs + 8 * rt.firstPair[i + 1], &rt.weights[(i + 1) * stride], rt.pairs);
        __m256 sums = _mm256_cvtepi32_ps(_mm256_inserti128_si256(_mm256_castsi128_si256(a), b, 1));
        __m256 totals = _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_set1_ps(rt.divisor[i])),
                                             _mm_set1_ps(rt.divisor[i + 1]), 1);
        __m256i q = _mm256_cvttps_epi32(_mm256_div_ps(sums, totals));
        q = _mm256_packs_epi32(q, q);
        q = _mm256_packus_epi16(q, q);
        auto first = static_cast<std::uint32_t>(_mm256_cvtsi256_si32(q));
        auto second = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm256_extracti128_si256(q, 1)));
        std::memcpy(dst, &first, 3);
        std::memcpy(dst + 3, &second, 3);
    }
    if (i < target) {
        __m128i a = rowEntrySumAvx2(pairs + 8 * rt.firstPair[i], &rt.weights[i * stride], rt.pairs);
        __m128i q = _mm_cvttps_epi32(_mm_div_ps(_mm_cvtepi32_ps(a), _mm_set1_ps(rt.divisor[i])));
        q = _mm_packus_epi16(_mm_packs_epi32(q, q), q);
        auto bgr = static_cast<std::uint32_t>(_mm_cvtsi128_si32(q));
        std::memcpy(dst, &bgr, 3);
    }
}

// Column pass: 16 bytes of two work rows are widened and interleaved so one multiply-add takes
// a row pair at a time; packs undo the interleave lane by lane.
__attribute__((target("avx2"))) inline void columnChunkAvx2(const std::uint8_t* const* rows, const std::uint32_t* pairWeights,
                                                             int pairs, int x, __m256 total, std::uint8_t* dst)
{
    __m256i lo = _mm256_setzero_si256(), hi = _mm256_setzero_si256();
    for (int k = 0; k < pairs; ++k) {
        __m256i a = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[2 * k] + x)));
        __m256i b = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[2 * k + 1] + x)));
        __m256i w = _mm256_set1_epi32(static_cast<int>(pairWeights[k]));
        lo = _mm256_add_epi32(lo, _mm256_madd_epi16(_mm256_unpacklo_epi16(a, b), w));
        hi = _mm256_add_epi32(hi, _mm256_madd_epi16(_mm256_unpackhi_epi16(a, b), w));
    }
    lo = _mm256_cvttps_epi32(_mm256_div_ps(_mm256_cvtepi32_ps(lo), total));
    hi = _mm256_cvttps_epi32(_mm256_div_ps(_mm256_cvtepi32_ps(hi), total));
    __m256i words = _mm256_packs_epi32(lo, hi);
    __m256i bytes = _mm256_permute4x64_epi64(_mm256_packus_epi16(words, words), 0x08);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm256_castsi256_si128(bytes));
}

__attribute__((target("avx2"))) void resampleColumnRowAvx2(const AxisTable& t, int row, const std::uint8_t* const* work,
                                                           int bytes, std::uint8_t* dst)
{
    const DenseEntry& e = t.entries[row];
    int pairs = (e.count + 1) / 2;
    thread_local std::vector<const std::uint8_t*> rows;
    thread_local std::vector<std::uint32_t> pairWeights;
    rows.resize(2 * pairs);
    pairWeights.resize(pairs);
    for (int k = 0; k < 2 * pairs; ++k) {
        bool inside = k < e.count;
        // The padding row of an odd count has weight 0; any valid row serves.
        rows[k] = work[e.start + (inside ? k : 0)];
    }
    for (int k = 0; k < pairs; ++k) {
        auto w0 = static_cast<std::uint16_t>(t.weights[e.offset + 2 * k]);
        auto w1 = static_cast<std::uint16_t>(2 * k + 1 < e.count ? t.weights[e.offset + 2 * k + 1] : 0);
        pairWeights[k] = w0 | (static_cast<std::uint32_t>(w1) << 16);
    }
    __m256 total = _mm256_set1_ps(static_cast<float>(e.total));
    int x = 0;
    for (; x + 16 <= bytes; x += 16) columnChunkAvx2(rows.data(), pairWeights.data(), pairs, x, total, dst);
    // The last chunk overlaps the previous one: its bytes depend only on x, so rewriting is harmless.
    if (x < bytes) columnChunkAvx2(rows.data(), pairWeights.data(), pairs, bytes - 16, total, dst);
}

std::atomic<bool> vectorPathsEnabled{true};

bool haveAvx2()
{
    static const bool have = __builtin_cpu_supports("avx2");
    return have && vectorPathsEnabled.load(std::memory_order_relaxed);
}

#endif  // VELLUMO_X86

}  // namespace

void setResampleVectorPaths(bool enabled)
{
#ifdef VELLUMO_X86
    vectorPathsEnabled = enabled;
#else
    (void)enabled;
#endif
}

struct ResamplePlan::Impl {
    AxisTable horizontal;
    AxisTable vertical;
    std::vector<int> lastRowNeeded;
    int ringRows = 1;
    bool fast = false;
#ifdef VELLUMO_X86
    RowPassTable rowPass;
    bool columnsFast = false;
#endif
};

ResamplePlan::ResamplePlan(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight)
    : impl_(new Impl)
{
    std::unique_ptr<Impl> guard(impl_);
    impl_->horizontal = buildAxisTable(targetWidth, sourceWidth);
    impl_->vertical = buildAxisTable(targetHeight, sourceHeight);
    impl_->lastRowNeeded.resize(targetHeight);
    int highest = 0;
    for (int i = 0; i < targetHeight; ++i) {
        const DenseEntry& e = impl_->vertical.entries[i];
        highest = std::max(highest, e.start + e.count - 1);
        impl_->lastRowNeeded[i] = highest;
        impl_->ringRows = std::max(impl_->ringRows, highest - e.start + 1);
    }
#ifdef VELLUMO_X86
    if (haveAvx2()) {
        impl_->rowPass = buildRowPassTable(impl_->horizontal);
        impl_->fast = impl_->rowPass.usable;
        // The column chunks read 16 bytes at a time.
        impl_->columnsFast = targetWidth * 3 >= 16;
    }
#endif
    guard.release();
}

ResamplePlan::~ResamplePlan() { delete impl_; }

int ResamplePlan::sourceWidth() const { return impl_->horizontal.source; }
int ResamplePlan::sourceHeight() const { return impl_->vertical.source; }
int ResamplePlan::targetWidth() const { return impl_->horizontal.target; }
int ResamplePlan::targetHeight() const { return impl_->vertical.target; }
int ResamplePlan::lastWorkRowNeeded(int row) const { return impl_->lastRowNeeded[row]; }
int ResamplePlan::workRingRows() const { return impl_->ringRows; }

void ResamplePlan::resampleRow(const std::uint8_t* source, std::uint8_t* work) const
{
    const AxisTable& t = impl_->horizontal;
#ifdef VELLUMO_X86
    if (impl_->fast) {
        thread_local std::vector<std::int16_t> pairs;
        const RowPassTable& rt = impl_->rowPass;
        int pairCount = std::max(rt.pairsToExpand, (t.source + 1) / 2);
        pairs.resize(static_cast<std::size_t>(pairCount) * 8);
        expandRowAvx2(source, t.source, pairCount, pairs.data());
        resampleRowAvx2(rt, t.target, pairs.data(), work);
        // The rare entries the fast loop leaves out.
        for (int i = 0; i < t.target; ++i) {
            const DenseEntry& e = t.entries[i];
            if (e.fallback || !e.exact) resamplePixelScalar(t, e, source, work + 3 * static_cast<std::ptrdiff_t>(i));
        }
        return;
    }
#endif
    resampleRowScalar(t, source, work);
}

void ResamplePlan::resampleColumnRow(int row, const std::uint8_t* const* work, std::uint8_t* target) const
{
    const AxisTable& t = impl_->vertical;
    int bytes = impl_->horizontal.target * 3;
#ifdef VELLUMO_X86
    const DenseEntry& e = t.entries[row];
    if (impl_->columnsFast && !e.fallback && e.exact) {
        bool fits16 = true;
        for (int k = 0; k < e.count && fits16; ++k)
            fits16 = t.weights[e.offset + k] >= -32768 && t.weights[e.offset + k] <= 32767;
        if (fits16) {
            resampleColumnRowAvx2(t, row, work, bytes, target);
            return;
        }
    }
#endif
    resampleColumnRowScalar(t, row, work, bytes, target);
}

Bitmap ResampleBitmap(Bitmap& source, int width, int height, int threads)
{
    source.convertTo(PixelFormat::Bgr24);
    return ResampleBitmap(source.ref(), width, height, threads);
}

Bitmap ResampleBitmap(const BitmapRef& source, int width, int height, int threads)
{
    if (width <= 0 || height <= 0)
        throw Error("invalid target size " + std::to_string(width) + "*" + std::to_string(height) +
                    ": width and height must be at least 1 pixel");
    if (source.empty()) throw Error("cannot resample an empty picture");
    if (source.format != PixelFormat::Bgr24) {
        Bitmap converted = copyOf(source).converted(PixelFormat::Bgr24);
        return ResampleBitmap(converted.ref(), width, height, threads);
    }
    checkPictureSize(width, source.height, "work bitmap");
    ResamplePlan plan(source.width, source.height, width, height);
    Bitmap work(width, source.height);
    Bitmap result(width, height);
    BitmapRef workRef = work.ref();
    std::vector<const std::uint8_t*> workRows(source.height);
    for (int y = 0; y < source.height; ++y) workRows[y] = workRef.row(y);

    // Threads pay off only when there is real work; small jobs stay on the caller's thread.
    std::int64_t rowWork = static_cast<std::int64_t>(width) * source.height;
    std::int64_t columnWork = static_cast<std::int64_t>(width) * height;
    int n = threadCount(threads);
    parallelFor(source.height, rowWork > 100000 ? n : 1, [&](int begin, int end) {
        for (int y = begin; y < end; ++y) plan.resampleRow(source.row(y), workRef.row(y));
    });
    parallelFor(height, columnWork > 100000 ? n : 1, [&](int begin, int end) {
        for (int y = begin; y < end; ++y) plan.resampleColumnRow(y, workRows.data(), result.row(y));
    });
    return result;
}

}  // namespace core
