/*
 * Checks the start and scale of the fade band derived from an error, and how the adjustable start
 * ratio moves it.
 */
#include "animation/lod/LodFade.h"

#include <gtest/gtest.h>

#include <limits>

using namespace anim;

TEST(LodFade, StartAndScaleOfTheFadeBand)
{
    const LodFade fade = LODBlendRange(2.0f);
    EXPECT_FLOAT_EQ(fade.start, 1.6f);
    EXPECT_FLOAT_EQ(fade.scale, 1.0f / (2.0f - 1.6f));
    // Looser, because rounding in 2 - 1.6 carries into the reciprocal.
    EXPECT_NEAR(fade.scale, 1.0f / (0.2f * 2.0f), 1e-5f);
    // Zero, negative and NaN errors give an empty band.
    for (float error : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()})
    {
        const LodFade none = LODBlendRange(error);
        EXPECT_EQ(none.start, 0.0f);
        EXPECT_EQ(none.scale, 0.0f);
    }
}

TEST(LodFade, TheStartRatioIsClampedAndMovesTheBand)
{
    const struct
    {
        float set;
        float readBack;
    } cases[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.5f, 0.5f}};
    for (const auto& row : cases)
    {
        SetLODBlendStartRatio(row.set);
        EXPECT_EQ(LODBlendStartRatio(), row.readBack) << row.set;
    }
    const LodFade half = LODBlendRange(2.0f);
    EXPECT_FLOAT_EQ(half.start, 1.0f);
    EXPECT_FLOAT_EQ(half.scale, 1.0f);
    // The ratio is shared state, so restore it for other tests.
    SetLODBlendStartRatio(DefaultLODBlendStartRatio);
}
