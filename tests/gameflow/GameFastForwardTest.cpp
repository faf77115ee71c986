/*
 * Checks that a skip turns Flash rendering off from Begin to End without stopping the clock, and
 * that the services put a fast-forward state into its slot and take it out again.
 */
#include "foundation/core/ServiceSlot.h"
#include "gameflow/services/GameFastForward.h"
#include "gameflow/services/GameFlowServicesImplementation.h"
#include "ui/flash/FlashFile.h"

#include <gtest/gtest.h>

TEST(GameFastForwardTest, ASkipHidesTheFlashInterfaceUntilItEndsWhileTheClockRunsOn)
{
    GameFastForward fastForward;
    fastForward.Begin();
    EXPECT_TRUE(fastForward.IsActive());
    EXPECT_FALSE(FlashFile::IsRenderingEnabled());
    fastForward.AddTime(0.25f);
    // Time added after this still counts: 0.25 during the skip plus 0.5 afterwards gives 0.75.
    fastForward.End();
    fastForward.AddTime(0.5f);
    EXPECT_FALSE(fastForward.IsActive());
    EXPECT_TRUE(FlashFile::IsRenderingEnabled());
    EXPECT_FLOAT_EQ(fastForward.GetClock(), 0.75f);
}

TEST(GameFastForwardTest, TheStartUpInstallsTheOneStateAndTheExitRemovesIt)
{
    // The address the slot answers before any installation is the baseline; getting it back proves
    // the removal.
    FastForwardState* empty = &ServiceSlot<FastForwardState>::Get();
    {
        GameFlowServicesImplementation services;
        services.CreateFastForwardState();
        FastForwardState& installed = ServiceSlot<FastForwardState>::Get();
        EXPECT_NE(&installed, empty);
        EXPECT_NE(dynamic_cast<GameFastForward*>(&installed), nullptr);
        services.DeleteFastForwardState();
        EXPECT_EQ(&ServiceSlot<FastForwardState>::Get(), empty);
        // Without the exit the services remove it themselves.
        services.CreateFastForwardState();
    }
    EXPECT_EQ(&ServiceSlot<FastForwardState>::Get(), empty);
}
