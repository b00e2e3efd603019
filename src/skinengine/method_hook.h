// MethodHook: replaces a toolkit control's WindowProc by a handler and puts the previous method
// back on Detach; the toolkit-side twin of WindowSubclass.
//
// The method installed in the control is bound to a small record, not to the hooking object, so
// the pair is safe in every order of events:
// - Detach while the handler is running (a control freed from inside one of its own messages)
//   keeps the record until the handler has returned.
// - Detach when someone hooked the control's WindowProc after us cannot put the previous method
//   back without cutting that hook off: the record stays installed under it, forwarding every
//   message to our previous method, and is freed with the control. No call ever reaches the
//   object that detached.
// The control must outlive the attachment (skin objects are owned by the control they hook, so
// they are freed, and detach, before it goes).
// Exceptions from the handler pass through to the toolkit's routing, which reports them.
#pragma once

#include "toolkit/controls.h"
#include "toolkit/messages.h"

namespace skinengine {

class MethodHook {
public:
    MethodHook() = default;
    ~MethodHook() { Detach(); }
    MethodHook(const MethodHook&) = delete;
    MethodHook& operator=(const MethodHook&) = delete;

    // Installs `handler` as the control's WindowProc. False when already attached, for a null
    // control or an empty handler.
    bool Attach(toolkit::TControl* control, const toolkit::TWndMethod& handler);
    void Detach();

    bool Attached() const { return record_ != nullptr; }
    toolkit::TControl* Control() const { return control_; }  // not owned
    // The method that was there before; stays known after Detach, so a handler that detached
    // while handling a message can still pass it on.
    const toolkit::TWndMethod& Previous() const { return previous_; }
    void CallPrevious(toolkit::TMessage& message) const;

    struct Record;  // the installed method's view of one hook

private:
    Record* record_ = nullptr;
    toolkit::TControl* control_ = nullptr;
    toolkit::TWndMethod previous_;
};

}  // namespace skinengine
