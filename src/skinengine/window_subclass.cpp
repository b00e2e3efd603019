// WindowSubclass: per-subclass stubs in executable memory, the router they jump to, and the
// attach/detach pair.
#include "skinengine/window_subclass.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace skinengine {

#if !defined(__i386__)
#error "The window procedure stubs are written for 32-bit x86"
#endif

struct WindowSubclass::Record {
    HWND window = nullptr;
    WNDPROC previous = nullptr;
    bool unicode = true;
    toolkit::TWndMethod handler;  // empty once detached: the stub only forwards
    int depth = 0;                // handler calls running right now
    bool detached = false;        // Detach ran; free when the last running call returns
    bool forwarding = false;      // the stub must stay: free it when the window is destroyed
    bool windowGone = false;      // WM_NCDESTROY has passed: nothing calls the stub any more
    unsigned char* stub = nullptr;
};

namespace {

// Stubs are 16-byte slots carved from executable pages. Pages are never returned: the program
// makes a few dozen stubs in its life, and a freed slot is reused.
constexpr std::size_t kSlotSize = 16;
constexpr std::size_t kPageSize = 4096;

std::vector<unsigned char*>& freeSlots()
{
    static auto* slots = new std::vector<unsigned char*>;  // outlives every static destructor
    return *slots;
}

unsigned char* allocateSlot()
{
    auto& slots = freeSlots();
    if (slots.empty()) {
        auto* page = static_cast<unsigned char*>(
            VirtualAlloc(nullptr, kPageSize, MEM_COMMIT | MEM_RESERVE, PAGE_EXECUTE_READWRITE));
        if (!page) return nullptr;
        for (std::size_t offset = kPageSize; offset >= kSlotSize; offset -= kSlotSize)
            slots.push_back(page + offset - kSlotSize);
    }
    unsigned char* slot = slots.back();
    slots.pop_back();
    return slot;
}

void releaseSlot(unsigned char* slot)
{
    if (slot) freeSlots().push_back(slot);
}

LRESULT callProcedure(WNDPROC procedure, bool unicode, HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!procedure) return unicode ? DefWindowProcW(window, msg, wParam, lParam) : DefWindowProcA(window, msg, wParam, lParam);
    return unicode ? CallWindowProcW(procedure, window, msg, wParam, lParam)
                   : CallWindowProcA(procedure, window, msg, wParam, lParam);
}

void freeRecord(WindowSubclass::Record* record)
{
    releaseSlot(record->stub);
    delete record;
}

// Every stub jumps here with its record pushed in front of the window procedure's arguments.
LRESULT __stdcall route(WindowSubclass::Record* record, HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    toolkit::TMessage message{msg, wParam, lParam, 0};
    ++record->depth;
    if (record->detached || !record->handler) {
        message.Result = callProcedure(record->previous, record->unicode, window, msg, wParam, lParam);
    } else {
        try {
            record->handler(message);
        } catch (...) {
            // The handlers swallow their own errors; nothing may unwind into the system's code.
        }
    }
    --record->depth;
    if (msg == WM_NCDESTROY) record->windowGone = true;
    if (record->detached && record->depth == 0 && (!record->forwarding || record->windowGone)) freeRecord(record);
    return message.Result;
}

// pop eax / push record / push eax / jmp route: the record becomes the router's first argument
// and the router (stdcall, five arguments) removes it together with the caller's four.
void writeStub(unsigned char* stub, WindowSubclass::Record* record)
{
    auto recordValue = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(record));
    auto target = reinterpret_cast<std::uintptr_t>(&route);
    auto next = reinterpret_cast<std::uintptr_t>(stub + 12);
    auto relative = static_cast<std::uint32_t>(target - next);
    unsigned char code[kSlotSize] = {0x58, 0x68, 0, 0, 0, 0, 0x50, 0xE9, 0, 0, 0, 0, 0xCC, 0xCC, 0xCC, 0xCC};
    std::memcpy(code + 2, &recordValue, 4);
    std::memcpy(code + 8, &relative, 4);
    std::memcpy(stub, code, sizeof code);
    FlushInstructionCache(GetCurrentProcess(), stub, kSlotSize);
}

}  // namespace

bool WindowSubclass::Attach(HWND window, const toolkit::TWndMethod& handler, bool unicode)
{
    if (record_ || !window || !IsWindow(window) || !handler) return false;
    unsigned char* stub = allocateSlot();
    if (!stub) return false;
    auto* record = new Record;
    record->window = window;
    record->unicode = unicode;
    record->handler = handler;
    record->stub = stub;
    writeStub(stub, record);
    auto stubValue = reinterpret_cast<LONG_PTR>(stub);
    SetLastError(0);
    LONG_PTR old = unicode ? SetWindowLongPtrW(window, GWLP_WNDPROC, stubValue) : SetWindowLongPtrA(window, GWLP_WNDPROC, stubValue);
    if (!old && GetLastError() != 0) {
        freeRecord(record);
        return false;
    }
    record->previous = reinterpret_cast<WNDPROC>(old);
    record_ = record;
    window_ = window;
    previous_ = record->previous;
    unicode_ = unicode;
    return true;
}

void WindowSubclass::Detach()
{
    Record* record = record_;
    if (!record) return;
    record_ = nullptr;
    record->detached = true;
    record->handler = toolkit::TWndMethod();
    HWND window = record->window;
    bool alive = IsWindow(window) != FALSE;
    if (alive) {
        LONG_PTR current = record->unicode ? GetWindowLongPtrW(window, GWLP_WNDPROC) : GetWindowLongPtrA(window, GWLP_WNDPROC);
        if (current == reinterpret_cast<LONG_PTR>(record->stub)) {
            auto previous = reinterpret_cast<LONG_PTR>(record->previous);
            if (record->unicode)
                SetWindowLongPtrW(window, GWLP_WNDPROC, previous);
            else
                SetWindowLongPtrA(window, GWLP_WNDPROC, previous);
        } else {
            // Someone subclassed the window after us and still calls our stub as their previous
            // procedure: keep it, forwarding, until the window is destroyed.
            record->forwarding = true;
        }
    }
    if (record->depth == 0 && (!record->forwarding || record->windowGone)) freeRecord(record);
}

void* WindowSubclass::Stub() const { return record_ ? record_->stub : nullptr; }

LRESULT WindowSubclass::CallPrevious(UINT msg, WPARAM wParam, LPARAM lParam) const
{
    return callProcedure(previous_, unicode_, window_, msg, wParam, lParam);
}

}  // namespace skinengine
