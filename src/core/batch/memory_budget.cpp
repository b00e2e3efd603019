// The shared memory budget and the estimates conversions weigh against it.
#include "core/batch/memory_budget.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "core/error.h"

namespace core {

MemoryBudget& MemoryBudget::process()
{
    static MemoryBudget budget;
    return budget;
}

std::uint64_t MemoryBudget::total() const
{
    std::lock_guard lock(mutex_);
    return total_;
}

void MemoryBudget::setTotal(std::uint64_t bytes)
{
    {
        std::lock_guard lock(mutex_);
        total_ = bytes;
    }
    freed_.notify_all();
}

MemoryBudget::Reservation MemoryBudget::reserve(std::uint64_t bytes, const std::string& what)
{
    std::unique_lock lock(mutex_);
    if (bytes > total_)
        throw FormatError(FormatErrorCode::TooLarge, what + ": needs about " + megabytesText(bytes) +
                                                         " of memory, more than the budget of " +
                                                         megabytesText(total_));
    freed_.wait(lock, [&] { return used_ == 0 || used_ + bytes <= total_; });
    used_ += bytes;
    return Reservation(this, bytes);
}

MemoryBudget::Reservation::Reservation(Reservation&& other) noexcept
    : budget_(std::exchange(other.budget_, nullptr)), bytes_(std::exchange(other.bytes_, 0))
{
}

MemoryBudget::Reservation& MemoryBudget::Reservation::operator=(Reservation&& other) noexcept
{
    if (this != &other) {
        release();
        budget_ = std::exchange(other.budget_, nullptr);
        bytes_ = std::exchange(other.bytes_, 0);
    }
    return *this;
}

MemoryBudget::Reservation::~Reservation() { release(); }

void MemoryBudget::Reservation::release()
{
    if (!budget_) return;
    {
        std::lock_guard lock(budget_->mutex_);
        budget_->used_ -= bytes_;
    }
    budget_->freed_.notify_all();
    budget_ = nullptr;
}

namespace {

// One axis of the plan: per target entry its bookkeeping (the contributor entry, the dense
// entry, the row-pass offsets and divisor, the column pass's last row: about 128 bytes), and per
// weight record about 16 bytes (the record, its dense weight, its packed row-pass weight). A
// target pixel reads 2 x 3 source pixels around its centre when enlarging, 2 x 3 x (the
// reduction factor) when reducing, so the records total about 6 x source + 7 x target.
std::uint64_t axisBytes(int target, int source)
{
    const auto t = static_cast<std::uint64_t>(std::max(target, 0));
    const auto s = static_cast<std::uint64_t>(std::max(source, 0));
    return t * 128 + (6 * s + 7 * t) * 16;
}

}  // namespace

std::uint64_t resamplePlanBytes(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight)
{
    return axisBytes(targetWidth, sourceWidth) + axisBytes(targetHeight, sourceHeight);
}

std::uint64_t pictureBytes(int width, int height)
{
    const auto row = (static_cast<std::uint64_t>(std::max(width, 0)) * 3 + 3) / 4 * 4;
    return row * static_cast<std::uint64_t>(std::max(height, 0));
}

std::uint64_t resampleBytes(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight)
{
    return resamplePlanBytes(sourceWidth, sourceHeight, targetWidth, targetHeight) +
           pictureBytes(targetWidth, sourceHeight) + pictureBytes(targetWidth, targetHeight);
}

std::string megabytesText(std::uint64_t bytes)
{
    char text[32];
    if (bytes >= (1ull << 30)) std::snprintf(text, sizeof text, "%.1f GB", static_cast<double>(bytes) / (1ull << 30));
    else std::snprintf(text, sizeof text, "%llu MB", static_cast<unsigned long long>((bytes + (1 << 20) - 1) >> 20));
    return text;
}

}  // namespace core
