// Lanczos-3 resampling: weights, edge reflection, the fast paths against a plain reading of the
// recipe, and the invariants (flat stays flat, same size copies).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "core/error.h"
#include "core/image/resample.h"
#include "../test_support.h"

using namespace core;
using testing_support::makeFlat;
using testing_support::makePattern;

namespace {

// ---- A plain reading of the recipe, written independently of the library's tables ----

using Ext = long double;

// One source index a target pixel may draw on, and its weight before rounding; j may lie outside
// the line and is reflected only when the pixel is read.
struct Candidate {
    int j;
    double unrounded;  // kernel value (times the scale when shrinking)
};

// Candidates of every target pixel, straight from the formulas.
std::vector<std::vector<Candidate>> plainCandidates(int target, int len)
{
    // Scale is (target - 1) / (len - 1), which maps the first and last pixels of each line onto
    // each other. For example, 10 to 100 gives 99 / 9 = 11. A one-pixel source uses target, and a
    // one-pixel target uses 1 / len.
    float s = len == 1 ? static_cast<float>(target)
              : target == 1 ? static_cast<float>(1.0L / len)
                            : static_cast<float>(static_cast<Ext>(target - 1) / (len - 1));
    std::vector<std::vector<Candidate>> out(target);
    for (int i = 0; i < target; ++i) {
        // Target pixel i sits at source position i / s. A single target pixel sits in the middle
        // of the source, so 1000 to 1 sits at 499.5.
        float c = (target == 1 && len > 1) ? static_cast<float>((len - 1) / 2.0L) : static_cast<float>(i / static_cast<Ext>(s));
        // When shrinking, the window widens to 3 / s and the kernel is read at (c - j) * s. Its
        // value is then multiplied by s, so 3000 to 94 (s = 93/2999) covers about ±96.7 source
        // pixels.
        if (s < 1.0f) {
            float fw = static_cast<float>(3.0L / s);
            for (long long j = std::floor(static_cast<Ext>(c) - fw); j <= std::ceil(static_cast<Ext>(c) + fw); ++j) {
                float k = Lanczos3Kernel(static_cast<float>((static_cast<Ext>(c) - j) * s));
                out[i].push_back({static_cast<int>(j), static_cast<double>(k) * s});
            }
        } else {
            // When enlarging, the window is c ± 3, rounded outward. At whole-pixel centres every
            // other candidate falls on a kernel zero.
            for (long long j = std::floor(static_cast<Ext>(c) - 3); j <= std::ceil(static_cast<Ext>(c) + 3); ++j)
                out[i].push_back({static_cast<int>(j), Lanczos3Kernel(static_cast<float>(static_cast<Ext>(c) - j))});
        }
    }
    return out;
}

// Mirrors about the edge pixels without repeating them, so 11 in 10 becomes 8. It repeats until
// the index is inside, which handles windows wider than the line.
int plainReflect(int j, int len)
{
    while (j < 0 || j >= len) j = j < 0 ? -j : 2 * len - 1 - j;
    return j;
}

// One output value of an entry from a line of one channel.
std::uint8_t plainPixel(const std::vector<Candidate>& candidates, int len, const std::vector<std::int32_t>& line)
{
    std::int32_t sum = 0, total = 0;
    for (const Candidate& c : candidates) {
        // Weights are fixed-point in 256ths, so 0.6079 becomes 156.
        auto w = static_cast<std::int32_t>(std::nearbyint(c.unrounded * 256.0));
        // A weight that rounds to 0 adds nothing to sum or total, matching how the library drops
        // such contributors.
        if (w == 0) continue;
        sum += w * line[plainReflect(c.j, len)];
        total += w;
    }
    std::int32_t q;
    if (total != 0) {
        // Integer division truncates toward zero. Negative lobes can push q below 0 or above 255,
        // and the clamp on return catches that.
        q = sum / total;
    } else {  // every weight rounded away: the unrounded weights decide
        double s = 0, t = 0;
        for (const Candidate& c : candidates) {
            s += c.unrounded * line[plainReflect(c.j, len)];
            t += c.unrounded;
        }
        // This path is reached by reductions strong enough that every peak weight falls under half
        // of 1/256, beyond roughly 512 times.
        q = static_cast<std::int32_t>(std::lround(s / t));
    }
    return static_cast<std::uint8_t>(std::max(std::min(q, 255), 0));
}

// A separable resample of a three-byte-per-pixel source. Rows are first resampled to the target
// width into work, then the columns of work are resampled to the target height.
Bitmap plainResample(const Bitmap& source, int width, int height)
{
    int sw = source.width(), sh = source.height();
    auto horizontal = plainCandidates(width, sw);
    auto vertical = plainCandidates(height, sh);
    Bitmap work(width, sh), result(width, height);
    // One integer line per colour channel, so each channel is filtered on its own.
    std::vector<std::int32_t> line[3];
    for (auto& l : line) l.resize(sw);
    for (int y = 0; y < sh; ++y) {
        for (int x = 0; x < sw; ++x)
            for (int c = 0; c < 3; ++c) line[c][x] = source.row(y)[3 * x + c];
        for (int i = 0; i < width; ++i)
            for (int c = 0; c < 3; ++c) work.row(y)[3 * i + c] = plainPixel(horizontal[i], sw, line[c]);
    }
    // The same buffers are reused for the columns, which are sh pixels long.
    for (auto& l : line) l.resize(sh);
    BitmapRef w = work.ref(), r = result.ref();
    for (int x = 0; x < width; ++x) {
        // Walks down column x by adding the stride to the row(0) pointer, both when reading work
        // and when writing result.
        const std::uint8_t* p = w.row(0) + 3 * x;
        for (int y = 0; y < sh; ++y, p += w.stride)
            for (int c = 0; c < 3; ++c) line[c][y] = p[c];
        std::uint8_t* q = r.row(0) + 3 * x;
        for (int i = 0; i < height; ++i, q += r.stride)
            for (int c = 0; c < 3; ++c) q[c] = plainPixel(vertical[i], sh, line[c]);
    }
    return result;
}

// 64-bit FNV-1a over only the 3 * width pixel bytes of each row, so row padding never affects the
// hash.
std::uint64_t fnv1a(const Bitmap& b)
{
    std::uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width() * 3; ++x) h = (h ^ b.row(y)[x]) * 1099511628211ull;
    return h;
}

}  // namespace

TEST(Lanczos3Kernel, ValuesAtKnownPoints)
{
    EXPECT_EQ(Sinc(0.0f), 1.0f);
    EXPECT_EQ(Lanczos3Kernel(0.0f), 1.0f);
    EXPECT_EQ(Lanczos3Kernel(3.0f), 0.0f);
    EXPECT_EQ(Lanczos3Kernel(-7.5f), 0.0f);
    EXPECT_EQ(Lanczos3Kernel(-1.25f), Lanczos3Kernel(1.25f));
    EXPECT_LT(std::fabs(Lanczos3Kernel(1.0f)), 1e-6f);  // zero crossings at whole pixels
    // sinc(0.5) * sinc(0.5 / 3) = 0.63662 * 0.95493 ≈ 0.6079271.
    EXPECT_NEAR(Lanczos3Kernel(0.5f), 0.6079271f, 1e-6f);
    EXPECT_LT(Lanczos3Kernel(1.5f), 0.0f);               // the negative lobe
}

// Each centre lands on a whole pixel, where the kernel is 1 and every neighbour weight is 0, so
// only the pixel itself survives.
TEST(ContributorList, SameSizeIsOneWeightOf256PerPixel)
{
    TContributorList list = buildContributorList(37, 37);
    ASSERT_EQ(list.size(), 37u);
    for (int i = 0; i < 37; ++i) {
        ASSERT_EQ(list[i].n, 1);
        EXPECT_EQ(list[i].p[0].weight, 256);
        EXPECT_EQ(list[i].p[0].pixel, i);
    }
}

TEST(ContributorList, StrongReductionPeaksAtScaleTimes256)
{
    // 3000 -> 94: scale 93/2999, filter about 96.7 source pixels wide, peak round(93/2999*256) = 8.
    TContributorList list = buildContributorList(94, 3000);
    int peak = 0;
    for (const auto& entry : list)
        for (int k = 0; k < entry.n; ++k) {
            peak = std::max(peak, entry.p[k].weight);
            EXPECT_NE(entry.p[k].weight, 0);
            EXPECT_GE(entry.p[k].pixel, 0);
            EXPECT_LT(entry.p[k].pixel, 3000);
        }
    EXPECT_EQ(peak, 8);
    // The first entry's window starts at 0 - 96.7, whose first candidate reflects to 97.
    // Candidates there weigh too little to survive rounding, so the first kept pixel lies between
    // 50 and 97.
    EXPECT_LE(list[0].p[0].pixel, 97);  // the first column starts on reflected pixels
    EXPECT_GT(list[0].p[0].pixel, 50);

    // Extreme reductions reserve no room in proportion to the factor: 400000 -> 3 would
    // reserve 800001 records an entry, most of whose weights round to 0 and are dropped.
    for (const auto& entry : buildContributorList(3, 400000))
        EXPECT_LE(entry.p.capacity(), std::max<std::size_t>(256, entry.p.size()));
}

TEST(ContributorList, EnlargingReflectsAtBothEdges)
{
    // 10 -> 100: scale 11; candidates -2 and -1 of the first entry reflect to 2 and 1, and
    // 10 and 11 of the last entry to 9 and 8.
    TContributorList list = buildContributorList(100, 10);
    std::vector<int> first, last;
    for (const auto& r : list.front().p) first.push_back(r.pixel);
    for (const auto& r : list.back().p) last.push_back(r.pixel);
    // Centre 0 is a whole pixel, so only pixel 0 keeps a non-zero weight.
    EXPECT_EQ(first, (std::vector<int>{0}));  // whole-pixel centre: only the pixel itself
    std::vector<int> second;
    for (const auto& r : list[1].p) second.push_back(r.pixel);  // centre 1/11
    // The window runs from -3 to 4. Indices -3 and 4 lie beyond the kernel's reach, and 3 weighs
    // about 0.001, which rounds to 0, so only -2 to 2 remain, listed after reflection.
    EXPECT_EQ(second, (std::vector<int>{2, 1, 0, 1, 2}));
    std::vector<int> beforeLast;
    for (const auto& r : list[98].p) beforeLast.push_back(r.pixel);  // centre 98/11 = 8.909
    EXPECT_EQ(beforeLast, (std::vector<int>{7, 8, 9, 9, 8}));
    EXPECT_EQ(last, (std::vector<int>{9}));
}

TEST(ReflectIndex, ReflectsAgainUntilInside)
{
    struct Row { int j, len, expected; };
    for (Row r : {Row{-1, 10, 1}, Row{10, 10, 9}, Row{11, 10, 8}, Row{-3, 1, 0}, Row{5, 1, 0},
                  Row{-5, 2, 1}, Row{4, 2, 1}, Row{7, 3, 2}, Row{0, 1, 0}})
        EXPECT_EQ(reflectIndex(r.j, r.len), r.expected) << r.j << " in " << r.len;
}

// Checks the library against the plain recipe for every case, with the vector paths both on and
// off and with one thread and with three. Results must be byte-equal, not merely close.
TEST(ResampleBitmap, MatchesThePlainRecipeOnEverySize)
{
    struct Case { int sw, sh, tw, th; };
    const Case cases[] = {
        {64, 48, 94, 132},   {300, 200, 94, 13},   {97, 61, 40, 150}, {10, 10, 100, 100},
        {640, 4, 1440, 9},   {17, 5, 17, 5},       {33, 21, 5, 3},    {1, 1, 7, 9},
        {1, 9, 5, 3},        {2, 2, 50, 50},       {1000, 3, 3, 2},   {1000, 2, 1, 1},
        {5, 1, 1, 1},        {1, 1, 1, 1},         {3, 4, 16, 6},     {6, 3, 21, 2},
        {2000, 2, 3, 2},     {4000, 1, 2, 1},      {13, 700, 11, 1},  {255, 3, 6, 3},
    };
    for (const Case& c : cases) {
        // The seed depends on the size, so each case resamples a different pattern.
        Bitmap source = makePattern(c.sw, c.sh, c.sw * 31 + c.sh);
        Bitmap expected = plainResample(source, c.tw, c.th);
        for (bool vectors : {true, false}) {
            setResampleVectorPaths(vectors);
            for (int threads : {1, 3}) {
                Bitmap got = ResampleBitmap(source, c.tw, c.th, threads);
                ASSERT_EQ(got.width(), c.tw);
                ASSERT_EQ(got.height(), c.th);
                EXPECT_TRUE(got == expected) << c.sw << "x" << c.sh << " -> " << c.tw << "x" << c.th
                                             << " threads " << threads << " vectors " << vectors;
            }
        }
        // The vector-path switch outlives the call, so it is turned back on before the next case
        // and before later tests.
        setResampleVectorPaths(true);
    }
}

TEST(ResampleBitmap, FlatPicturesStayFlatAtEverySize)
{
    struct Case { int sw, sh, tw, th; };
    // The last rows reduce by more than 512 times, where every rounded weight is 0.
    const Case cases[] = {{50, 40, 7, 3}, {9, 9, 200, 31}, {1, 1, 5, 5}, {3000, 2, 94, 1},
                          {2600, 3, 2, 3}, {6000, 1, 1, 1}, {3, 4000, 2, 3}, {1200, 1300, 2, 2}};
    for (const Case& c : cases) {
        Bitmap flat = makeFlat(c.sw, c.sh, 37, 128, 201);
        Bitmap got = ResampleBitmap(flat, c.tw, c.th);
        // A flat source must give a flat result even in the last cases, which go through the
        // fallback for all-zero rounded weights.
        EXPECT_TRUE(got == makeFlat(c.tw, c.th, 37, 128, 201)) << c.sw << "x" << c.sh << " -> " << c.tw << "x" << c.th;
    }
}

TEST(ResampleBitmap, SameSizeIsACopyAndRowOrderDoesNotMatter)
{
    Bitmap top = makePattern(123, 45, 9);
    EXPECT_TRUE(ResampleBitmap(top, 123, 45) == top);
    Bitmap bottom = makePattern(123, 45, 9, RowOrder::BottomUp);
    EXPECT_TRUE(ResampleBitmap(bottom, 60, 90) == ResampleBitmap(top, 60, 90));
}

TEST(ResampleBitmap, OvershootIsClampedAtHardEdges)
{
    // Sets the right four columns to 255. Enlarging by 8 across this hard step makes the kernel's
    // negative lobes overshoot, and the output must clamp to exactly 0 and 255.
    Bitmap edge(8, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 4; x < 8; ++x) std::memset(edge.row(y) + 3 * x, 255, 3);
    Bitmap got = ResampleBitmap(edge, 64, 2);
    int lo = 255, hi = 0;
    for (int x = 0; x < 64 * 3; ++x) {
        lo = std::min<int>(lo, got.row(0)[x]);
        hi = std::max<int>(hi, got.row(0)[x]);
    }
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 255);
}

TEST(ResampleBitmap, ConvertsThirtyTwoBitSourcesInPlace)
{
    // The 32-bit copy must give the same bytes as the 24-bit source. Afterwards, the copy itself
    // has been turned into Bgr24.
    Bitmap wide = makePattern(20, 10, 3).converted(PixelFormat::Bgra32);
    Bitmap narrow = makePattern(20, 10, 3);
    Bitmap expected = ResampleBitmap(narrow, 7, 5);
    EXPECT_TRUE(ResampleBitmap(wide, 7, 5) == expected);
    EXPECT_EQ(wide.format(), PixelFormat::Bgr24);
}

TEST(ResampleBitmap, RejectsTargetsWithoutPixels)
{
    Bitmap source = makePattern(4, 4);
    for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {-3, 2}}) {
        try {
            ResampleBitmap(source, w, h);
            FAIL() << w << "*" << h;
        } catch (const Error& e) {
            // The error message must contain the rejected size written as width*height.
            EXPECT_NE(std::string(e.what()).find(std::to_string(w) + "*" + std::to_string(h)), std::string::npos);
        }
    }
}

TEST(ResampleBitmap, SameBytesOnEveryPlatform)
{
    // The 32-bit Windows build must produce the desktop program's pixels byte for byte.
    Bitmap source = makePattern(301, 203, 5);
    // Fixed hashes pin the exact output bytes, so any change in rounding, ordering or platform
    // arithmetic shows up here.
    EXPECT_EQ(fnv1a(ResampleBitmap(source, 94, 132)), 12374540032253035856ull);
    EXPECT_EQ(fnv1a(ResampleBitmap(source, 640, 481)), 12093703680671585802ull);
}
