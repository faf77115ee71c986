// The railway's oval: the eight pieces in order and direction, wrapping track times, the heading of
// travel, projections back onto the track with their signed distances, and degenerate shapes.
#include "minigames/action/eisenbahn/EisenbahnTrack.h"

#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{
const Vector3 kEisenbahnTestCentre(10.0f, 2.0f, -5.0f);

void EisenbahnExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The difference of two track times round the loop (1 and 0 are one place).
float EisenbahnLoopDifference(float a, float b)
{
    const float d = std::fabs(a - b);
    return std::fmin(d, 1.0f - d);
}
} // namespace

TEST(EisenbahnTrackTest, DefaultShapeHasThePerimeterOfItsPieces)
{
    const EisenbahnTrack track(kEisenbahnTestCentre, 200.0f, 150.0f, 20.0f);
    EXPECT_NEAR(track.GetLength(), 2.0f * 160.0f + 2.0f * 110.0f + 4.0f * 20.0f * std::numbers::pi_v<float> / 2.0f, 1e-3f);
    EXPECT_NEAR(track.GetLength(), 665.66f, 0.01f);
    EisenbahnExpectNear(track.GetPoint(0.0f), kEisenbahnTestCentre + Vector3(-80.0f, 0.0f, -75.0f));
    EisenbahnExpectNear(track.GetPoint(1.0f), track.GetPoint(0.0f));
    EisenbahnExpectNear(track.GetPoint(-0.25f), track.GetPoint(0.75f));
    EisenbahnExpectNear(track.GetPoint(2.3f), track.GetPoint(0.3f));
    EisenbahnExpectNear(track.GetPoint(160.0f / track.GetLength()), kEisenbahnTestCentre + Vector3(80.0f, 0.0f, -75.0f));
}

TEST(EisenbahnTrackTest, WalksTheEightPiecesInOrder)
{
    const EisenbahnTrack track(kEisenbahnTestCentre, 200.0f, 150.0f, 20.0f);
    const float L = track.GetLength();
    const float q = 20.0f * std::numbers::pi_v<float> / 2.0f;
    const float diagonal = 20.0f * std::sqrt(0.5f);
    const float slant = std::sqrt(0.5f);
    // Each piece's middle, by the distance walked from track time 0, and the way the track runs there.
    const struct
    {
        float walked;
        Vector3 local;
        Vector3 along;
    } middles[] = {
        {80.0f, Vector3(0.0f, 0.0f, -75.0f), Vector3(1.0f, 0.0f, 0.0f)},                                              // straight 1
        {160.0f + q / 2.0f, Vector3(80.0f + diagonal, 0.0f, -55.0f - diagonal), Vector3(slant, 0.0f, slant)},        // arc 1
        {160.0f + q + 55.0f, Vector3(100.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f)},                                 // straight 2
        {215.0f + 1.5f * q + 55.0f, Vector3(80.0f + diagonal, 0.0f, 55.0f + diagonal), Vector3(-slant, 0.0f, slant)}, // arc 2
        {270.0f + 2.0f * q + 80.0f, Vector3(0.0f, 0.0f, 75.0f), Vector3(-1.0f, 0.0f, 0.0f)},                          // straight 3
        {430.0f + 2.5f * q, Vector3(-80.0f - diagonal, 0.0f, 55.0f + diagonal), Vector3(-slant, 0.0f, -slant)},      // arc 3
        {430.0f + 3.0f * q + 55.0f, Vector3(-100.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, -1.0f)},                        // straight 4
        {540.0f + 3.5f * q, Vector3(-80.0f - diagonal, 0.0f, -55.0f - diagonal), Vector3(slant, 0.0f, -slant)},      // arc 4
    };
    for (const auto& middle : middles)
    {
        SCOPED_TRACE(middle.walked);
        const float t = middle.walked / L;
        EisenbahnExpectNear(track.GetPoint(t), kEisenbahnTestCentre + middle.local);
        const Vector3 ahead = track.GetPoint(t + 0.0005f) - track.GetPoint(t - 0.0005f);
        EisenbahnExpectNear(ahead * (1.0f / ahead.Length()), middle.along, 1e-3f);
    }
}

TEST(EisenbahnTrackTest, HeadingPointsTowardsFallingTrackTime)
{
    const EisenbahnTrack track(kEisenbahnTestCentre, 200.0f, 150.0f, 20.0f);
    const float pi = std::numbers::pi_v<float>;
    // The train drives along -x on straight 1, -z on straight 2, +x on straight 3, +z on straight 4.
    const struct
    {
        float walked;
        float heading;
    } cases[] = {{80.0f, pi}, {160.0f + 31.4159f + 55.0f, pi / 2.0f}, {270.0f + 62.8318f + 80.0f, 0.0f}, {430.0f + 94.2477f + 55.0f, -pi / 2.0f}};
    for (const auto& c : cases)
    {
        const float heading = track.GetHeading(c.walked / track.GetLength());
        EXPECT_NEAR(std::sin(heading), std::sin(c.heading), 1e-4f) << c.walked;
        EXPECT_NEAR(std::cos(heading), std::cos(c.heading), 1e-4f) << c.walked;
    }
}

TEST(EisenbahnTrackTest, ProjectsTrackPointsBackOntoTheirTimeWithSignedDistance)
{
    for (const float radius : {20.0f, 0.0f})
    {
        const EisenbahnTrack track(kEisenbahnTestCentre, 200.0f, 150.0f, radius);
        for (int step = 0; step < 64; ++step)
        {
            const float t = (static_cast<float>(step) + 0.37f) / 64.0f;
            SCOPED_TRACE(testing::Message() << "radius " << radius << " t " << t);
            const Vector3 onTrack = track.GetPoint(t);
            float distance = 1.0f;
            EXPECT_LT(EisenbahnLoopDifference(track.Project(onTrack, distance), t), 1e-5f);
            EXPECT_NEAR(distance, 0.0f, 1e-3f);
            // Moved 3 towards the centre, the point is inside; moved 3 away, outside. Only x and z count.
            Vector3 inward = kEisenbahnTestCentre - onTrack;
            inward.y = 0.0f;
            inward = inward * (3.0f / inward.Length());
            const Vector3 inside = onTrack + inward + Vector3(0.0f, 40.0f, 0.0f);
            EXPECT_GT(track.Project(inside, distance), -1.0f);
            EXPECT_GT(distance, 0.0f);
            track.Project(onTrack - inward, distance);
            EXPECT_LT(distance, 0.0f);
        }
    }
    // Off the corners the distance is measured from the arc.
    const EisenbahnTrack track(kEisenbahnTestCentre, 200.0f, 150.0f, 20.0f);
    float distance = 0.0f;
    track.Project(kEisenbahnTestCentre + Vector3(80.0f, 0.0f, 55.0f), distance);
    EXPECT_NEAR(distance, 20.0f, 1e-4f);
    track.Project(kEisenbahnTestCentre + Vector3(-110.0f, 0.0f, -55.0f), distance);
    EXPECT_NEAR(distance, -10.0f, 1e-4f);
}

TEST(EisenbahnTrackTest, RadiusZeroIsARectangleAndOversizedShapesStayUsable)
{
    const EisenbahnTrack rectangle(Vector3(0.0f, 0.0f, 0.0f), 200.0f, 150.0f, 0.0f);
    EXPECT_FLOAT_EQ(rectangle.GetLength(), 700.0f);
    EisenbahnExpectNear(rectangle.GetPoint(200.0f / 700.0f), Vector3(100.0f, 0.0f, -75.0f));
    EisenbahnExpectNear(rectangle.GetPoint(275.0f / 700.0f), Vector3(100.0f, 0.0f, 0.0f));
    EisenbahnExpectNear(rectangle.GetPoint(350.0f / 700.0f), Vector3(100.0f, 0.0f, 75.0f));

    CapturedLog log;
    // A radius beyond half the smaller side becomes that half: a stadium with no straight along z.
    const EisenbahnTrack stadium(Vector3(0.0f, 0.0f, 0.0f), 200.0f, 150.0f, 500.0f);
    EXPECT_EQ(stadium.GetRadius(), 75.0f);
    EXPECT_NEAR(stadium.GetLength(), 2.0f * 50.0f + 75.0f * 2.0f * std::numbers::pi_v<float>, 1e-3f);
    EXPECT_TRUE(log.Contains("clamped"));
    for (int step = 0; step < 16; ++step)
    {
        const float t = static_cast<float>(step) / 16.0f + 0.01f;
        float distance = 1.0f;
        EXPECT_LT(EisenbahnLoopDifference(stadium.Project(stadium.GetPoint(t), distance), t), 1e-5f) << t;
    }

    // No perimeter: every point is the centre, every projection 0.
    log.Clear();
    const Vector3 centre(1.0f, 2.0f, 3.0f);
    const EisenbahnTrack empty(centre, 0.0f, -5.0f, 20.0f);
    EXPECT_TRUE(log.Contains("no length"));
    EXPECT_EQ(empty.GetPoint(0.3f), centre);
    float distance = 1.0f;
    EXPECT_EQ(empty.Project(Vector3(50.0f, 0.0f, 50.0f), distance), 0.0f);
    EXPECT_EQ(distance, 0.0f);
    EXPECT_TRUE(std::isfinite(empty.GetHeading(0.5f)));
}
