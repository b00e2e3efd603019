// startBeside: the body runs, and the worker is left free to use every CPU its creator may.
#include <gtest/gtest.h>

#include <atomic>

#include "core/util/thread_placement.h"

#ifdef __linux__
#include <sched.h>
#endif

namespace {

#ifdef __linux__
cpu_set_t cpusOfThisThread()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    EXPECT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
    return set;
}

// Runs a worker and returns the CPUs it was allowed once it ran.
cpu_set_t cpusOfAWorker()
{
    cpu_set_t seen;
    CPU_ZERO(&seen);
    std::thread worker = core::startBeside([&] { seen = cpusOfThisThread(); });
    worker.join();
    return seen;
}
#endif

}  // namespace

TEST(StartBeside, TheWorkerRuns)
{
    std::atomic<int> runs{0};
    std::thread worker = core::startBeside([&] { ++runs; });
    worker.join();
    EXPECT_EQ(runs.load(), 1);
}

#ifdef __linux__
TEST(StartBeside, TheWorkerKeepsEveryCpuItsCreatorMayUse)
{
    cpu_set_t creator = cpusOfThisThread();
    cpu_set_t worker = cpusOfAWorker();
    EXPECT_TRUE(CPU_EQUAL(&worker, &creator)) << "the worker stayed confined after its start";

    // Confined to the CPU it is on, the creator has nowhere to send the worker; it still runs.
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    cpu_set_t confined = cpusOfAWorker();
    sched_setaffinity(0, sizeof creator, &creator);
    EXPECT_TRUE(CPU_EQUAL(&confined, &one));
}
#endif
