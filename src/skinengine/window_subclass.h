// WindowSubclass: replaces a window's procedure by a small stub that routes every message to an
// object's handler, and puts the previous procedure back on Detach.
//
// Each subclass gets its own stub (a few bytes of executable code that pass a record pointer to
// one router), so any number of windows, and any number of subclasses of one window, can be
// routed to their objects without a lookup. The pair is safe in every order of events:
// - Detach while the handler of that very subclass is running (a window destroyed from inside
//   one of its own messages) keeps the record until the handler has returned.
// - Detach when another subclass was installed over ours cannot put the previous procedure back
//   without cutting that one off; the stub then stays and forwards every message to the previous
//   procedure until the window is destroyed.
// - No exception leaves the router: a handler's exception is dropped there as the last line of
//   defence (handlers deal with their own errors first).
#pragma once

#include "toolkit/messages.h"
#include "toolkit/windows_api.h"

namespace skinengine {

class WindowSubclass {
public:
    WindowSubclass() = default;
    ~WindowSubclass() { Detach(); }
    WindowSubclass(const WindowSubclass&) = delete;
    WindowSubclass& operator=(const WindowSubclass&) = delete;

    // Routes the window's messages to `handler` (which must outlive the subclass or Detach it);
    // the procedure is set with the W functions for a Unicode window, the A functions otherwise.
    // False when already attached, for a window that does not exist, or when the system refuses.
    bool Attach(HWND window, const toolkit::TWndMethod& handler, bool unicode);
    void Detach();

    bool Attached() const { return record_ != nullptr; }
    HWND Window() const { return window_; }
    bool Unicode() const { return unicode_; }
    // The procedure that was there before; stays known after Detach, so a handler that detached
    // while handling a message can still pass the message on.
    WNDPROC Previous() const { return previous_; }
    // The stub installed as the window's procedure; null while not attached.
    void* Stub() const;
    LRESULT CallPrevious(UINT msg, WPARAM wParam, LPARAM lParam) const;
    void CallPrevious(toolkit::TMessage& message) const
    {
        message.Result = CallPrevious(message.Msg, message.WParam, message.LParam);
    }

    struct Record;  // the router's view of one subclass

private:
    Record* record_ = nullptr;
    HWND window_ = nullptr;
    WNDPROC previous_ = nullptr;
    bool unicode_ = true;
};

}  // namespace skinengine
