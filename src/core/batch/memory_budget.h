// The memory a run may spend on pictures, and what one conversion needs of it.
//
// Every conversion works out its peak need from the file's header before it allocates anything
// large (the decoder's buffers, the decoded picture, the resampler's tables and work rows, the
// result and its encoded bytes). A need above the whole budget is refused at once with a clear
// reason (FormatError TooLarge); otherwise the conversion waits until the pictures in flight leave
// room for it, so parallel jobs together never exceed the budget. A picture is always admitted
// when nothing else is in flight, so a run cannot stall.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>

namespace core {

class MemoryBudget {
public:
    // 32-bit builds have 2 GiB of address space, shared with code, the heap's fragments and the
    // desktop program's windows: 1 GiB for pictures. 64-bit builds get 4 GiB, which holds the
    // largest picture we accept (400 megapixels) through every step of a conversion.
    static constexpr std::uint64_t kDefaultBytes = sizeof(void*) == 4 ? 1ull << 30 : 4ull << 30;

    explicit MemoryBudget(std::uint64_t total = kDefaultBytes) : total_(total) {}
    MemoryBudget(const MemoryBudget&) = delete;
    MemoryBudget& operator=(const MemoryBudget&) = delete;

    // The budget the runs of this process share.
    static MemoryBudget& process();

    std::uint64_t total() const;
    void setTotal(std::uint64_t bytes);

    class Reservation {
    public:
        Reservation() = default;
        Reservation(Reservation&& other) noexcept;
        Reservation& operator=(Reservation&& other) noexcept;
        ~Reservation();

    private:
        friend class MemoryBudget;
        Reservation(MemoryBudget* budget, std::uint64_t bytes) : budget_(budget), bytes_(bytes) {}
        void release();
        MemoryBudget* budget_ = nullptr;  // not owned
        std::uint64_t bytes_ = 0;
    };

    // Holds `bytes` until the reservation ends, waiting while others hold too much. Throws
    // FormatError(TooLarge) naming `what` when the need exceeds the whole budget.
    Reservation reserve(std::uint64_t bytes, const std::string& what);

private:
    mutable std::mutex mutex_;
    std::condition_variable freed_;
    std::uint64_t total_;
    std::uint64_t used_ = 0;
};

// Peak bytes of ResamplePlan's tables for these sizes.
std::uint64_t resamplePlanBytes(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight);

// Peak bytes of a whole-picture ResampleBitmap: the plan, the work bitmap and the result.
std::uint64_t resampleBytes(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight);

// Bytes of a 24-bit picture of this size in memory (rows padded to 4 bytes).
std::uint64_t pictureBytes(int width, int height);

// "1.2 GB", "340 MB": a byte count for messages.
std::string megabytesText(std::uint64_t bytes);

}  // namespace core
