// ScopeExit: runs a callable when the scope is left, on every path (return, exception), unless
// dismissed. For the one-off clean-ups that have no handle type of their own (a flag to reset, a
// counter to bring down); handles have their owners in gdi.h.
#pragma once

#include <utility>

namespace toolkit {

template <class F>
class ScopeExit {
public:
    explicit ScopeExit(F action) : action_(std::move(action)) {}
    ~ScopeExit()
    {
        if (armed_) action_();
    }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

    void dismiss() { armed_ = false; }

private:
    F action_;
    bool armed_ = true;
};

}  // namespace toolkit
