/*
 * Checks that ProcessorHasSse is true in x86-64 builds and false in others, and repeats its answer
 * when asked again.
 */
#include "platform/cpu/ProcessorFeatures.h"

#include <gtest/gtest.h>

namespace
{
TEST(ProcessorFeaturesTest, SseIsAnsweredByTheProcessorFamily)
{
#if defined(__x86_64__)
    const bool detected = true;
#else
    const bool detected = false;
#endif
    EXPECT_EQ(ProcessorHasSse(), detected);
    EXPECT_EQ(ProcessorHasSse(), detected) << "the answer is kept for the run";
}
} // namespace
