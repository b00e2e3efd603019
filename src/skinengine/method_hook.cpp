// MethodHook: the record behind an installed WindowProc, the keeper that frees a forwarding
// record with its control, and the attach/detach pair.
#include "skinengine/method_hook.h"

#include <memory>

#include "toolkit/scope_exit.h"

namespace skinengine {

struct MethodHook::Record {
    toolkit::TControl* control = nullptr;  // not owned
    toolkit::TWndMethod previous;
    toolkit::TWndMethod handler;  // empty once detached: the record only forwards
    int depth = 0;                // handler calls running right now
    bool detached = false;        // Detach ran; free when the last running call returns
    bool kept = false;            // a keeper owns the record: it stays until the control goes
};

namespace {

void forward(MethodHook::Record& record, toolkit::TMessage& message)
{
    if (record.previous)
        record.previous(message);
    else
        record.control->WndProc(message);
}

void route(void* context, toolkit::TMessage& message)
{
    auto* record = static_cast<MethodHook::Record*>(context);
    ++record->depth;
    toolkit::ScopeExit leave([record] {
        --record->depth;
        if (record->detached && record->depth == 0 && !record->kept) delete record;
    });
    if (record->detached)
        forward(*record, message);
    else
        record->handler(message);
}

toolkit::TWndMethod installedMethod(MethodHook::Record* record)
{
    return toolkit::TWndMethod(record, &route);
}

// Owned by the control: frees a forwarding record together with the control, the only moment
// nobody can call it any more.
class THookKeeper : public toolkit::TComponent {
    TOOLKIT_CLASS(THookKeeper)
public:
    THookKeeper(toolkit::TComponent* owner, MethodHook::Record* record) : TComponent(owner), record_(record) {}

protected:
    ~THookKeeper() override
    {
        // Freed from inside a message the record is still forwarding: the call frees it.
        if (record_->depth > 0) {
            record_->kept = false;
            record_.release();
        }
    }

private:
    std::unique_ptr<MethodHook::Record> record_;
};

}  // namespace

const toolkit::TClassInfo& THookKeeper::StaticClass()
{
    static const toolkit::TClassInfo info("THookKeeper", &TComponent::StaticClass());
    return info;
}

bool MethodHook::Attach(toolkit::TControl* control, const toolkit::TWndMethod& handler)
{
    if (record_ || !control || !handler) return false;
    auto* record = new Record;
    record->control = control;
    record->previous = control->WindowProc();
    record->handler = handler;
    control->SetWindowProc(installedMethod(record));
    record_ = record;
    control_ = control;
    previous_ = record->previous;
    return true;
}

void MethodHook::Detach()
{
    Record* record = record_;
    if (!record) return;
    record_ = nullptr;
    record->detached = true;
    record->handler = toolkit::TWndMethod();
    if (control_->WindowProc() == installedMethod(record)) {
        control_->SetWindowProc(record->previous);
    } else {
        // Someone hooked the control after us and calls our method as their previous one.
        record->kept = true;
        new THookKeeper(control_, record);
    }
    if (record->depth == 0 && !record->kept) delete record;
}

void MethodHook::CallPrevious(toolkit::TMessage& message) const
{
    if (previous_)
        previous_(message);
    else if (control_)
        control_->WndProc(message);
}

}  // namespace skinengine
