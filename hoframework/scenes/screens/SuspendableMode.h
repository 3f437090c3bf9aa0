// A screen with a name that can leave the mode stack alive and be taken up
// again later with all its state (every puzzle screen is one).
#pragma once

#include "orn2/String.h"
#include "tessel/core/app/GameMode.h"

// GameMode is a virtual base: the most-derived class builds it. A
// suspendable mode is on the stack, suspended (held by its manager, off the
// stack, alive) or closed.
class SuspendableMode : public virtual GameMode {
public:
    SuspendableMode();
    ~SuspendableMode() override;

    // The hook right before the mode leaves the stack suspended; empty
    // here. It is the mode's own suspend hook, so it runs once per
    // suspension, after the check that the mode is the topmost one.
    void onSuspend() override;
    // Closes the mode for good (GameMode::endMode): the puzzle framework
    // ends a finished puzzle through it.
    virtual void endMode();
    // Replaces the name; the manager names the modes it creates.
    virtual void setName(const char* pszName);
    // A copy of the name; empty until set.
    virtual Orn::String getName();

private:
    Orn::String m_sName;
};
