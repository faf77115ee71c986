/*
 * Checks how ControllerConfig derives the usable controllers from the connected and the required
 * count, and that its problem queries stay quiet on the PC. The counts are set first, then Update
 * is called, then the results are read.
 */
#include "input/ControllerConfig.h"

#include <gtest/gtest.h>

namespace
{
TEST(ControllerConfigTest, UsableControllersAreBelowBothTheConnectedAndTheRequiredCount)
{
    struct Case
    {
        std::int32_t connected;
        std::int32_t required;
        std::int32_t usable;
    };
    // The result is the smaller count, kept within 0 to 4: 2 connected and 1 required give 1, 7
    // and 9 give 4, and -1 gives 0.
    const Case cases[] = {{2, 1, 1}, {2, 2, 2}, {1, 2, 1}, {2, 0, 0}, {7, 9, 4}, {-1, 2, 0}};
    for (const Case& c : cases)
    {
        ControllerConfig config;
        config.SetConnectedCount(c.connected);
        config.SetRequiredControllerCount(c.required);
        config.Update(0.016f);
        EXPECT_EQ(config.GetUsableCount(), c.usable) << c.connected << " connected, " << c.required << " required";
    }
}

TEST(ControllerConfigTest, OnThePcNoControllerProblemIsEverReported)
{
    ControllerConfig config;
    config.SetConnectedCount(2);
    config.SetRequiredControllerCount(2);
    config.Update(0.016f);

    EXPECT_FALSE(config.HasLostController());
    EXPECT_FALSE(config.HasMissingController());
    EXPECT_FALSE(config.HasSurplusController());
    EXPECT_FALSE(config.AreControllersUnavailable());
    EXPECT_TRUE(config.AreControllersAvailable());
    EXPECT_TRUE(config.IsConnected(3));
    EXPECT_FALSE(config.IsAnyFirstMeasurementHigh());
    EXPECT_EQ(config.GetMeasurementFlags(), 0u);
    EXPECT_EQ(config.GetAssignment(0), ControllerConfig::NO_CONTROLLER);
}
} // namespace
