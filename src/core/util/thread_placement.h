// Starting a worker thread on a CPU other than its creator's.
//
// Linux queues a new thread on the CPU of the thread that created it and leaves spreading them
// to its load balancer, which on a two-CPU machine here let the new thread wait two milliseconds
// before it first ran and then let the two take turns on one CPU for up to twenty while the other
// idled: a picture took a seventh longer. So a worker that is meant to run beside its creator
// begins on one of the other CPUs the process may use; after that it may run anywhere, as
// before. Elsewhere it is an ordinary thread.
#pragma once

#include <functional>
#include <thread>

namespace core {

// Runs `body` on a new thread, as std::thread would (and throws std::system_error as it does
// when no thread can be had), started off the calling thread's CPU where the system allows.
std::thread startBeside(std::function<void()> body);

}  // namespace core
