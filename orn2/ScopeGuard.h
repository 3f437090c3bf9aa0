// Cleanup by scope: runs a function when the scope it guards is left, by
// return or by exception, unless the work it undoes was kept.
#pragma once

#include <utility>

namespace Orn {

// Orn::ScopeGuard undo([&] { ... }); ... undo.dismiss(); The function must
// not throw: it may run while an exception passes.
template <class F> class ScopeGuard {
public:
    explicit ScopeGuard(F fn) : m_fn(std::move(fn)), m_bActive(true) {}
    ~ScopeGuard()
    {
        if (m_bActive)
            m_fn();
    }
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;

    // The work is kept: the function will not run.
    void dismiss() { m_bActive = false; }

private:
    F m_fn;
    bool m_bActive;
};

} // namespace Orn
