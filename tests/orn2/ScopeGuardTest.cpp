// Cleanup by scope: the guard runs when its scope is left by return or by
// exception, and not once the work is kept.
#include "orn2/ScopeGuard.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(ScopeGuard, RunsOnLeavingUnlessDismissed)
{
    int nRuns = 0;
    {
        Orn::ScopeGuard guard([&] { ++nRuns; });
    }
    EXPECT_EQ(nRuns, 1);
    EXPECT_THROW(
        {
            Orn::ScopeGuard guard([&] { ++nRuns; });
            throw std::runtime_error("failed half-way");
        },
        std::runtime_error);
    EXPECT_EQ(nRuns, 2);
    {
        Orn::ScopeGuard guard([&] { ++nRuns; });
        guard.dismiss();
    }
    EXPECT_EQ(nRuns, 2);
}
