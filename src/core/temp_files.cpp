// Fixed slots of temporary file names that a signal handler can walk without locks.
#include "core/temp_files.h"

#include <atomic>
#include <cstring>

#ifdef _WIN32
#include <cwchar>
#include <stdio.h>
#else
#include <unistd.h>
#endif

namespace core {

namespace {

#ifdef _WIN32
using NameChar = wchar_t;
#else
using NameChar = char;
#endif

// A slot is free (0), being filled or emptied by its owner (1), or holds a name (2). Only the
// state with a name is ever read by the handler, so it never sees half a name.
struct Slot {
    std::atomic<int> state{0};
    NameChar name[1024];
};

Slot slots[TrackedTempFile::kSlots];

static_assert(std::atomic<int>::is_always_lock_free, "the handler must not wait for a lock");

}  // namespace

TrackedTempFile::TrackedTempFile(const std::filesystem::path& path)
{
    const auto& native = path.native();
    if (native.size() >= sizeof slots[0].name / sizeof(NameChar)) return;
    for (int i = 0; i < kSlots; ++i) {
        int expected = 0;
        if (!slots[i].state.compare_exchange_strong(expected, 1)) continue;
        std::memcpy(slots[i].name, native.c_str(), (native.size() + 1) * sizeof(NameChar));
        slots[i].state.store(2);
        slot_ = i;
        return;
    }
}

TrackedTempFile::~TrackedTempFile()
{
    if (slot_ >= 0) slots[slot_].state.store(0);
}

void removeTempFilesInFlight() noexcept
{
    for (Slot& slot : slots) {
        if (slot.state.load() != 2) continue;
#ifdef _WIN32
        _wremove(slot.name);
#else
        unlink(slot.name);
#endif
    }
}

}  // namespace core
