// The shared memory budget: a need over the whole budget is refused, parallel holders never
// together exceed it, and the estimates cover what the big steps allocate.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "core/batch/memory_budget.h"
#include "core/error.h"
#include "core/file_io.h"
#include "core/image/bmp.h"

using namespace core;

TEST(MemoryBudget, RefusesWhatExceedsItAndMakesOthersWait)
{
    MemoryBudget budget(100);
    try {
        budget.reserve(101, "big.jpg");
        ADD_FAILURE() << "reserved";
    } catch (const FormatError& e) {
        EXPECT_EQ(e.code(), FormatErrorCode::TooLarge);
        EXPECT_EQ(std::string(e.what()).rfind("big.jpg: needs about", 0), 0u) << e.what();
    }

    // Eight holders of 40 each on eight threads: at most two at a time.
    std::atomic<int> held{0}, most{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int k = 0; k < 50; ++k) {
                auto reservation = budget.reserve(40, "p");
                int now = held.fetch_add(40) + 40;
                int seen = most.load();
                while (now > seen && !most.compare_exchange_weak(seen, now)) {}
                std::this_thread::yield();
                held.fetch_sub(40);
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_LE(most.load(), 100);
    EXPECT_GE(most.load(), 40);

    // A reservation ends with its scope and can be moved.
    {
        MemoryBudget::Reservation outer;
        {
            auto inner = budget.reserve(100, "all");
            outer = std::move(inner);
        }
        budget.setTotal(200);
        auto more = budget.reserve(100, "the rest");  // fits next to the moved one
    }
    auto again = budget.reserve(200, "everything");   // all returned
}

// What the tool writes it can read back: the largest BMP file of the largest picture we accept
// lies within the file size cap (a 20000 x 20000 BMP is 1.2 GB, over the old 1 GiB cap).
TEST(MemoryBudget, TheFileCapHoldsTheLargestBmpWeWrite)
{
    for (std::int64_t width : {std::int64_t{1}, std::int64_t{3}, std::int64_t{20000}, kMaxPixels}) {
        SCOPED_TRACE(width);
        const auto height = static_cast<int>(kMaxPixels / width);
        EXPECT_LE(bmp24FileBytes(static_cast<int>(width), height), kMaxFileBytes);
    }
    EXPECT_GE(kMaxFileBytes, std::uint64_t{1} << 30);
}

// Extreme sizes are weighed from their dimensions: a 1 x 10,000,000 target costs its tables
// about 2 GB, far beyond a small budget, without anything being built.
TEST(MemoryBudget, EstimatesGrowWithTheSizesInvolved)
{
    EXPECT_GT(resamplePlanBytes(640, 480, 1, 10'000'000), std::uint64_t{1} << 30);
    EXPECT_LT(resamplePlanBytes(3000, 2000, 94, 132), std::uint64_t{1} << 20);
    EXPECT_EQ(pictureBytes(5, 2), 2 * 16u);  // rows padded to 4 bytes
    EXPECT_EQ(resampleBytes(10, 20, 5, 2), resamplePlanBytes(10, 20, 5, 2) + pictureBytes(5, 20) + pictureBytes(5, 2));
}
