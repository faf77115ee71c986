/*
 * Runs lines, rays and planes against the plane z = 2 through two interfaces: query objects, which
 * hold a kind and a parameter or shape, and free functions, which fill an IntersectionResult. The
 * tables cover crossing, lying in the plane and parallel misses. Before a free function is called,
 * its result record is filled with a marker point, so the checks can tell a written record from
 * one left alone. A query is run with Test or Find first and its getters are read afterwards,
 * apart from the checks on starting values.
 */
#include "foundation/math/PlaneIntersection.h"

#include "tests/foundation/math/MathExpectations.h"

#include <gtest/gtest.h>

namespace
{
// z = 2.
const Plane Floor(Vector3::UnitZ, 2.0f);
// Lies off the plane z = 2 and matches no expected hit, so finding it in a result means that
// nothing was written.
const Vector3 Marker(9.0f, 9.0f, 9.0f);
}

TEST(LinePlaneIntersection, Cases)
{
    struct Case
    {
        const char* name;
        Line3 line;
        IntersectionKind kind;
        float parameter;
    };
    // The parameter solves origin.z + t * direction.z = 2. Starting at z = 5, direction -z gives t
    // = 3 and direction +z gives t = -3, which a line accepts because it runs both ways.
    const Case cases[] = {
        {"crossing", Line3(Vector3(1.0f, 1.0f, 5.0f), Vector3(0.0f, 0.0f, -1.0f)), IntersectionKind::Point, 3.0f},
        {"crossing behind the origin", Line3(Vector3(1.0f, 1.0f, 5.0f), Vector3::UnitZ), IntersectionKind::Point,
         -3.0f},
        {"lying in the plane", Line3(Vector3(1.0f, 1.0f, 2.0f), Vector3::UnitX), IntersectionKind::Line, 0.0f},
        {"parallel, off the plane", Line3(Vector3(1.0f, 1.0f, 3.0f), Vector3::UnitX), IntersectionKind::Empty, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LinePlaneIntersection tested(c.line, Floor);
        EXPECT_EQ(tested.Test(), c.kind != IntersectionKind::Empty);
        EXPECT_EQ(tested.GetKind(), c.kind);
        // Test settles the kind but leaves the parameter at its starting 0, even for the crossing
        // that Find reports at 3.
        EXPECT_EQ(tested.GetLineParameter(), 0.0f);

        // A fresh query, so that nothing left by Test can help Find.
        LinePlaneIntersection found(c.line, Floor);
        EXPECT_EQ(found.Find(), c.kind != IntersectionKind::Empty);
        EXPECT_EQ(found.GetKind(), c.kind);
        EXPECT_EQ(found.GetLineParameter(), c.parameter);

        IntersectionResult result;
        result.Fill(IntersectionKind::Point, 1, &Marker);
        EXPECT_EQ(IntersectLinePlane(c.line, Floor, &result), c.kind != IntersectionKind::Empty);
        // One entry in each case: the new point or line replaces the marker, and a miss keeps the
        // marker itself.
        EXPECT_EQ(result.GetEntryCount(), 1);
        // For a line entry, GetPoint(0) is expected to give the line's origin; for a miss it is
        // still the marker.
        const Vector3 expectedFirst = c.kind == IntersectionKind::Point  ? c.line.PointAt(c.parameter)
                                      : c.kind == IntersectionKind::Line ? c.line.origin
                                                                         : Marker;
        EXPECT_EQ(result.GetPoint(0), expectedFirst);
        if (c.kind == IntersectionKind::Line)
        {
            EXPECT_EQ(result.GetLine(0).direction, c.line.direction);
        }
    }
}

TEST(RayPlaneIntersection, Cases)
{
    struct Case
    {
        const char* name;
        Ray3 ray;
        bool found;
        IntersectionKind kind;
        float parameter;
    };
    // A ray starts at its origin, so pointing away from the plane is a miss here, although the
    // same geometry is a hit for a line.
    const Case cases[] = {
        {"towards the plane", Ray3(Vector3(1.0f, 1.0f, 5.0f), Vector3(0.0f, 0.0f, -1.0f)), true,
         IntersectionKind::Point, 3.0f},
        {"away from the plane", Ray3(Vector3(1.0f, 1.0f, 5.0f), Vector3::UnitZ), false, IntersectionKind::Empty,
         0.0f},
        {"in the plane", Ray3(Vector3(1.0f, 1.0f, 2.0f), Vector3::UnitY), true, IntersectionKind::Line, 0.0f},
        {"parallel, off the plane", Ray3(Vector3(1.0f, 1.0f, 1.0f), Vector3::UnitY), false, IntersectionKind::Empty,
         0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RayPlaneIntersection query(c.ray, Floor);
        EXPECT_EQ(query.Test(), c.found);
        EXPECT_EQ(query.GetKind(), c.kind);
        // Unlike the line query, the ray query has its parameter ready after Test, with no call to
        // Find.
        EXPECT_EQ(query.GetRayParameter(), c.parameter);
        IntersectionResult result;
        result.Fill(IntersectionKind::Point, 1, &Marker);
        EXPECT_EQ(IntersectRayPlane(c.ray, Floor, &result), c.found);
        // For a ray in the plane the parameter is 0, so PointAt gives the ray's origin, which is
        // where the reported line starts.
        EXPECT_EQ(result.GetPoint(0), c.kind == IntersectionKind::Empty ? Marker : c.ray.PointAt(c.parameter));
    }
}

TEST(PlanePlaneIntersection, Cases)
{
    struct Case
    {
        const char* name;
        Plane other;
        IntersectionKind kind;
    };
    // Negating both normal and constant describes the same plane: -z = -2 is z = 2. Negating the
    // normal alone gives -z = 2, that is z = -2, which is parallel and apart.
    const Case cases[] = {
        {"crossing", Plane(Vector3::UnitX, 1.0f), IntersectionKind::Line},
        {"the same plane", Plane(Vector3::UnitZ, 2.0f), IntersectionKind::Plane},
        {"opposite normal and constant", Plane(Vector3(0.0f, 0.0f, -1.0f), -2.0f), IntersectionKind::Plane},
        {"parallel, apart", Plane(Vector3::UnitZ, 3.0f), IntersectionKind::Empty},
        {"opposite normal, apart", Plane(Vector3(0.0f, 0.0f, -1.0f), 2.0f), IntersectionKind::Empty},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlanePlaneIntersection query(Floor, c.other);
        // Before Find the query holds placeholders: a line along x and a default plane.
        EXPECT_EQ(query.GetLine().direction, Vector3::UnitX);
        EXPECT_EQ(query.GetPlane(), Plane());
        EXPECT_EQ(query.Find(), c.kind != IntersectionKind::Empty);
        EXPECT_EQ(query.GetKind(), c.kind);
        if (c.kind == IntersectionKind::Plane)
        {
            // Coinciding planes report the first plane passed, also when the second has the
            // opposite normal.
            EXPECT_EQ(query.GetPlane(), Floor);
        }

        IntersectionResult result;
        result.Fill(IntersectionKind::Point, 1, &Marker);
        EXPECT_EQ(IntersectPlanePlane(Floor, c.other, &result), c.kind != IntersectionKind::Empty);
        // A line leaves one line entry, a plane a cleared record, a failure the record as it was.
        EXPECT_EQ(result.GetEntryCount(), c.kind == IntersectionKind::Plane ? 0 : 1);
        if (c.kind == IntersectionKind::Line)
        {
            EXPECT_EQ(result.GetKind(0), IntersectionKind::Line);
        }
        if (c.kind == IntersectionKind::Empty)
        {
            EXPECT_EQ(result.GetPoint(0), Marker);
        }
    }

    // z = 2 and x = 1 meet in the line through (1, 0, 2) along y.
    PlanePlaneIntersection crossing(Floor, Plane(Vector3::UnitX, 1.0f));
    ASSERT_TRUE(crossing.Find());
    EXPECT_TRUE(Near(crossing.GetLine().origin, Vector3(1.0f, 0.0f, 2.0f)));
    EXPECT_TRUE(Near(crossing.GetLine().direction, Vector3::UnitY));
    // The result argument may be left out when just the yes or no is wanted.
    EXPECT_EQ(IntersectPlanePlane(Floor, Plane(Vector3::UnitX, 1.0f)), true);

    // A slanted pair: the line lies in both planes.
    Vector3 slant(1.0f, 0.0f, 1.0f);
    slant.Normalize();
    // The plane (x + z) / sqrt(2) = 3 meets z = 2 where x = 3 * sqrt(2) - 2, about 2.243, so the
    // line is checked by its distance to both planes rather than against rounded coordinates.
    PlanePlaneIntersection slanted(Floor, Plane(slant, 3.0f));
    ASSERT_TRUE(slanted.Find());
    for (const float t : {-2.0f, 0.0f, 5.0f})
    {
        EXPECT_NEAR(Floor.DistanceTo(slanted.GetLine().PointAt(t)), 0.0f, 1e-5f);
        EXPECT_NEAR(Plane(slant, 3.0f).DistanceTo(slanted.GetLine().PointAt(t)), 0.0f, 1e-5f);
    }
}
