// Splitting a loop over worker threads: the calling thread takes the first block.
#pragma once

#include <algorithm>
#include <thread>
#include <vector>

namespace core {

// Number of threads to use when the caller asked for `requested` (0 means one per core).
inline int threadCount(int requested)
{
    if (requested > 0) return requested;
    return std::max(1u, std::thread::hardware_concurrency());
}

// Runs body(begin, end) over [0, count) in at most `threads` contiguous blocks, one per thread,
// and returns when all are done. Blocks are contiguous so each thread streams through memory.
template <class Body>
void parallelFor(int count, int threads, Body&& body)
{
    threads = std::max(1, std::min(threads, count));
    if (threads <= 1) {
        if (count > 0) body(0, count);
        return;
    }
    std::vector<std::thread> workers;
    workers.reserve(threads - 1);
    auto blockStart = [&](int t) { return static_cast<int>(static_cast<long long>(count) * t / threads); };
    for (int t = 1; t < threads; ++t)
        workers.emplace_back([&, t] { body(blockStart(t), blockStart(t + 1)); });
    body(0, blockStart(1));
    for (auto& w : workers) w.join();
}

}  // namespace core
