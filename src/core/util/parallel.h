// Splitting a loop over worker threads: the calling thread takes the first block.
//
// An exception thrown by the body on any thread (std::bad_alloc included) is caught there and
// the first one is rethrown on the calling thread once every block has ended, never
// std::terminate. When a thread cannot be created (a process limit, no memory for its stack),
// its blocks run on the calling thread instead: fewer threads, the same result.
#pragma once

#include <algorithm>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "core/util/thread_placement.h"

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
    std::mutex errorMutex;
    std::exception_ptr error;
    auto blockStart = [&](int t) { return static_cast<int>(static_cast<long long>(count) * t / threads); };
    auto runBlock = [&](int t) {
        try {
            body(blockStart(t), blockStart(t + 1));
        } catch (...) {
            std::lock_guard lock(errorMutex);
            if (!error) error = std::current_exception();
        }
    };
    int started = 1;
    for (; started < threads; ++started) {
        try {
            workers.push_back(startBeside([&runBlock, started] { runBlock(started); }));
        } catch (const std::system_error&) {
            break;
        }
    }
    runBlock(0);
    for (int t = started; t < threads; ++t) runBlock(t);  // the blocks no thread could take
    for (auto& w : workers) w.join();
    if (error) std::rethrow_exception(error);
}

}  // namespace core
