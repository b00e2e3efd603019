// parallelFor: an exception on any thread reaches the caller, never std::terminate.
#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <stdexcept>

#include "core/util/parallel.h"

TEST(ParallelFor, AnExceptionOnAnyThreadReachesTheCaller)
{
    // The failing index is the first, a middle and the last of the eight items.
    for (int failing : {0, 3, 7}) {
        SCOPED_TRACE(failing);
        std::atomic<int> done{0};
        EXPECT_THROW(core::parallelFor(8, 8,
                                       [&](int begin, int end) {
                                           for (int i = begin; i < end; ++i) {
                                               if (i == failing) throw std::bad_alloc();
                                               ++done;
                                           }
                                       }),
                     std::bad_alloc);
        // Each item that does not throw counts once, so 7 shows the exception did not stop the
        // other blocks.
        EXPECT_EQ(done.load(), 7) << "every other block still ran";
    }
    // Only the block whose end is 4 throws, so the error arrives from the last block.
    EXPECT_THROW(core::parallelFor(4, 2, [](int, int end) { if (end == 4) throw std::runtime_error("late"); }),
                 std::runtime_error);
}
