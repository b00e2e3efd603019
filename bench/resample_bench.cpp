// The resampler alone, on the sizes the program is used for, on one thread and on every core.
#include <benchmark/benchmark.h>

#include <array>
#include <random>

#include "core/image/resample.h"
#include "core/util/parallel.h"

namespace {

// Builds a deterministic test picture with a fixed seed, so every run resamples the same bytes.
// Each row gets width*3 bytes: a diagonal ramp (x/3 + y)/8 plus noise from 0 to 15, wrapping at
// 256. For example, byte x=30 in row y=10 is 2 plus noise.
core::Bitmap photoLike(int width, int height)
{
    core::Bitmap bitmap(width, height);
    std::mt19937 random(7);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* p = bitmap.row(y);
        for (int x = 0; x < width * 3; ++x) p[x] = static_cast<std::uint8_t>((x / 3 + y) / 8 + (random() & 15));
    }
    return bitmap;
}

void resample(benchmark::State& state)
{
    int sw = static_cast<int>(state.range(0)), sh = static_cast<int>(state.range(1));
    int tw = static_cast<int>(state.range(2)), th = static_cast<int>(state.range(3));
    int threads = static_cast<int>(state.range(4));
    core::Bitmap source = photoLike(sw, sh);
    for (auto _ : state) {
        core::Bitmap result = core::ResampleBitmap(source, tw, th, threads);
        // Keeps the compiler from dropping the resample as unused work.
        benchmark::DoNotOptimize(result.row(0));
    }
    // The iteration-invariant rate multiplies by the iteration count and divides by the time,
    // giving source megapixels per second. A 3000x2000 source counts 6 Mpix per iteration,
    // whatever the target size.
    state.counters["Mpix/s"] = benchmark::Counter(static_cast<double>(sw) * sh / 1e6, benchmark::Counter::kIsIterationInvariantRate);
    state.SetLabel(std::to_string(sw) + "x" + std::to_string(sh) + " -> " + std::to_string(tw) + "x" +
                   std::to_string(th) + (threads == 1 ? ", 1 thread" : ", all cores"));
}

void sizes(benchmark::internal::Benchmark* b)
{
    int all = core::threadCount(0);
    // Each size runs with one thread and with the count threadCount(0) returns. If that count is
    // 1, the two runs get identical arguments.
    for (int threads : {1, all})
        for (auto [sw, sh, tw, th] : {std::array<int, 4>{3000, 2000, 94, 132}, std::array<int, 4>{3000, 2000, 1440, 960},
                                      std::array<int, 4>{6000, 4000, 1153, 767}, std::array<int, 4>{640, 480, 1440, 960},
                                      std::array<int, 4>{10, 10, 100, 100}})
            b->Args({sw, sh, tw, th, threads});
}

}  // namespace

// Real time measures wall-clock time, so the all-cores runs are not charged the CPU time summed
// over threads.
BENCHMARK(resample)->Apply(sizes)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
