#include "core/util/thread_placement.h"

#include <atomic>
#include <memory>
#include <utility>

#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#endif

namespace core {

#ifdef __linux__

std::thread startBeside(std::function<void()> body)
{
    const int cpu = sched_getcpu();
    cpu_set_t allowed, elsewhere;
    bool place = cpu >= 0 && cpu < CPU_SETSIZE && sched_getaffinity(0, sizeof allowed, &allowed) == 0;
    if (place) {
        elsewhere = allowed;
        CPU_CLR(cpu, &elsewhere);
        place = CPU_COUNT(&elsewhere) > 0;
    }
    if (!place) return std::thread(std::move(body));
    // The new thread takes back the whole set only after it has been moved, or the narrowed
    // set would stay with it.
    auto moved = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([body = std::move(body), moved, allowed] {
        while (!moved->load(std::memory_order_acquire)) std::this_thread::yield();
        sched_setaffinity(0, sizeof allowed, &allowed);
        body();
    });
    pthread_setaffinity_np(thread.native_handle(), sizeof elsewhere, &elsewhere);
    moved->store(true, std::memory_order_release);
    return thread;
}

#else

std::thread startBeside(std::function<void()> body) { return std::thread(std::move(body)); }

#endif

}  // namespace core
