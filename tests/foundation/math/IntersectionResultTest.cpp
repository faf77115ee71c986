/*
 * Checks the container that intersection queries fill: a list of entries, each with a kind, over a
 * shared array of vectors. Fill writes both at once, while AddKind and AddPoint extend them
 * separately, so the two counts can differ. An entry finds its vectors by position, after those
 * used by the entries before it. The tests cover both ways of filling, the typed getters, and the
 * limits of two entries and two vectors.
 */
#include "foundation/math/IntersectionResult.h"

#include <gtest/gtest.h>

TEST(IntersectionResult, KindsKeepTheirStoredValues)
{
    // The numbers are pinned because inserting or reordering enumerators would silently change the
    // values behind each kind.
    EXPECT_EQ(static_cast<std::int32_t>(IntersectionKind::Empty), 0);
    EXPECT_EQ(static_cast<std::int32_t>(IntersectionKind::Point), 1);
    EXPECT_EQ(static_cast<std::int32_t>(IntersectionKind::Segment), 2);
    EXPECT_EQ(static_cast<std::int32_t>(IntersectionKind::Ray), 3);
    EXPECT_EQ(static_cast<std::int32_t>(IntersectionKind::Line), 4);
    EXPECT_EQ(static_cast<std::int32_t>(IntersectionKind::Plane), 5);
}

TEST(IntersectionResult, FillByKind)
{
    const Vector3 vectors[2] = {Vector3(1.0f, 2.0f, 3.0f), Vector3(5.0f, 2.0f, 3.0f)};
    struct Case
    {
        IntersectionKind kind;
        std::int32_t count;
        std::int32_t entries;
        IntersectionKind firstKind;
    };
    // Points get one entry per vector, while a segment, ray or line is one entry that uses two
    // vectors. Two vectors therefore give two entries as points but a single one as a segment.
    const Case cases[] = {
        {IntersectionKind::Point, 2, 2, IntersectionKind::Point},
        {IntersectionKind::Point, 1, 1, IntersectionKind::Point},
        {IntersectionKind::Segment, 2, 1, IntersectionKind::Segment},
        {IntersectionKind::Ray, 2, 1, IntersectionKind::Ray},
        {IntersectionKind::Line, 2, 1, IntersectionKind::Line},
        {IntersectionKind::Empty, 0, 0, IntersectionKind::Empty},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.kind));
        IntersectionResult result;
        // Leaves old contents behind so that the next Fill has to replace them; if it appended,
        // the single-point case would end with two entries.
        result.Fill(IntersectionKind::Point, 1, vectors);
        result.Fill(c.kind, c.count, vectors);
        EXPECT_EQ(result.GetEntryCount(), c.entries);
        EXPECT_EQ(result.GetVectorCount(), c.count);
        // In the Empty case there is no entry 0, and the kind still reads as Empty.
        EXPECT_EQ(result.GetKind(0), c.firstKind);
    }
}

TEST(IntersectionResult, EntriesFindTheirVectors)
{
    const Vector3 vectors[2] = {Vector3(1.0f, 2.0f, 3.0f), Vector3(5.0f, 2.0f, 3.0f)};
    IntersectionResult points;
    points.Fill(IntersectionKind::Point, 2, vectors);
    EXPECT_EQ(points.GetPoint(0), vectors[0]);
    EXPECT_EQ(points.GetPoint(1), vectors[1]);

    IntersectionResult segment;
    segment.Fill(IntersectionKind::Segment, 2, vectors);
    const Segment3 found = segment.GetSegment(0);
    EXPECT_EQ(found.GetStart(), vectors[0]);
    EXPECT_EQ(found.GetEnd(), vectors[1]);
    // The extent is half the length: the ends lie 4 apart along x.
    EXPECT_EQ(found.extent, 2.0f);
    // Reading a segment entry as a point gives its first vector.
    EXPECT_EQ(segment.GetPoint(0), vectors[0]);

    IntersectionResult line;
    line.Fill(IntersectionKind::Line, 2, vectors);
    EXPECT_EQ(line.GetLine(0).origin, vectors[0]);
    // For a line the second vector is a direction, not a second point, and it comes back as
    // stored, without being normalised.
    EXPECT_EQ(line.GetLine(0).direction, vectors[1]);
    EXPECT_EQ(line.GetRay(0).direction, vectors[1]);

    // A point entry after a point entry uses vector 1; a second entry after a segment would use vector 2.
    IntersectionResult mixed;
    // AddKind returns the index of the new entry; the vector that belongs to it is added by a
    // separate call.
    EXPECT_EQ(mixed.AddKind(IntersectionKind::Point), 0);
    EXPECT_TRUE(mixed.AddPoint(vectors[1]));
    EXPECT_EQ(mixed.AddKind(IntersectionKind::Point), 1);
    EXPECT_TRUE(mixed.AddPoint(vectors[0]));
    EXPECT_EQ(mixed.GetPoint(1), vectors[0]);
}

TEST(IntersectionResult, RefusesMoreThanItHolds)
{
    const Vector3 vector(1.0f, 1.0f, 1.0f);
    IntersectionResult result;
    result.AddKind(IntersectionKind::Segment);
    EXPECT_TRUE(result.AddPoint(vector));
    EXPECT_TRUE(result.AddPoint(vector));
    // The segment's two vectors have filled the array, so a third is refused and the count stays
    // at 2.
    EXPECT_FALSE(result.AddPoint(vector));
    // An entry can still be added when no vector is left for it, since AddKind checks only the
    // room for entries.
    EXPECT_EQ(result.AddKind(IntersectionKind::Point), 1);
    // A full entry list is reported as -1, which must not be used as an index.
    EXPECT_EQ(result.AddKind(IntersectionKind::Point), -1);
    EXPECT_EQ(result.GetEntryCount(), 2);
    EXPECT_EQ(result.GetVectorCount(), 2);
    // Entry 1 would start at vector 2, which does not exist; entries past the count read as empty.
    EXPECT_EQ(result.GetPoint(1), Vector3::Zero);
    EXPECT_EQ(result.GetPoint(5), Vector3::Zero);
    EXPECT_EQ(result.GetKind(-1), IntersectionKind::Empty);

    // Clear resets both counts, so the full result can be filled again from the start.
    result.Clear();
    EXPECT_EQ(result.GetEntryCount(), 0);
    EXPECT_EQ(result.GetVectorCount(), 0);
}
