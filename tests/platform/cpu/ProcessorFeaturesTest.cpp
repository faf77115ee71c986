#include "platform/cpu/ProcessorFeatures.h"

#include <gtest/gtest.h>

namespace
{
TEST(ProcessorFeaturesTest, AnOverrideForcesTheAnswerWhileItLives)
{
#if defined(__x86_64__)
    const bool detected = true;
#else
    const bool detected = false;
#endif
    EXPECT_EQ(ProcessorHasSse(), detected);
    {
        ProcessorFeaturesOverride scalar(false);
        EXPECT_FALSE(ProcessorHasSse());
        {
            ProcessorFeaturesOverride vector(true);
            EXPECT_EQ(ProcessorHasSse(), detected) << "SSE is never claimed where the processor lacks it";
        }
        EXPECT_FALSE(ProcessorHasSse());
    }
    EXPECT_EQ(ProcessorHasSse(), detected);
}
} // namespace
