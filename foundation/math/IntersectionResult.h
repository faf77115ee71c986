#pragma once

#include "foundation/math/Line3.h"
#include "foundation/math/Ray3.h"
#include "foundation/math/Segment3.h"
#include "foundation/math/Vector3.h"

#include <cstdint>

// What an intersection finder found; the values are stored as 32-bit integers.
enum class IntersectionKind : std::int32_t
{
    Empty = 0,
    Point = 1,
    Segment = 2,
    Ray = 3,
    Line = 4,
    Plane = 5,
};

// The results of a find: at most two entries using at most two vectors. A point entry uses one vector;
// the other kinds use two (a segment its end points, a line or ray its origin and direction).
class IntersectionResult
{
public:
    static constexpr std::int32_t Capacity = 2;

    // Removes every entry and vector.
    void Clear();
    // Adds an entry of the kind and returns its index; -1 (and nothing added) when the record is full.
    std::int32_t AddKind(IntersectionKind kind);
    // Stores the vector in the next vector slot; false (and nothing stored) when the record is full.
    bool AddPoint(const Vector3& vector);
    // Clears the record, then: kind point adds one point entry per vector; kinds segment, ray and line
    // add one entry of that kind followed by the vectors; kind empty adds nothing. count is at most 2.
    void Fill(IntersectionKind kind, std::int32_t count, const Vector3* vectors);
    // Fill with the kind, quantity and points of a finder that keeps up to two points.
    template <typename Query>
    void FillFrom(const Query& query)
    {
        const Vector3 points[2] = {query.GetPoint(0), query.GetPoint(1)};
        Fill(query.GetKind(), query.GetQuantity(), points);
    }

    std::int32_t GetEntryCount() const { return m_entryCount; }
    std::int32_t GetVectorCount() const { return m_vectorCount; }
    // The kind of entry i; Empty for an index outside the entries.
    IntersectionKind GetKind(std::int32_t entry) const;
    // The first vector of entry i; zero when the entry or its vector does not exist.
    Vector3 GetPoint(std::int32_t entry) const;
    // The entry's two vectors as a segment's end points, a line and a ray (origin, direction).
    Segment3 GetSegment(std::int32_t entry) const;
    Line3 GetLine(std::int32_t entry) const;
    Ray3 GetRay(std::int32_t entry) const;

private:
    // The index of the entry's first vector: one vector per point entry before it, two for any other.
    std::int32_t VectorIndex(std::int32_t entry) const;
    Vector3 VectorAt(std::int32_t index) const;

    Vector3 m_vectors[Capacity];
    IntersectionKind m_kinds[Capacity] = {IntersectionKind::Empty, IntersectionKind::Empty};
    std::int32_t m_vectorCount = 0;
    std::int32_t m_entryCount = 0;
};
