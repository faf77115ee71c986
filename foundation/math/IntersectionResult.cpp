#include "foundation/math/IntersectionResult.h"

void IntersectionResult::Clear()
{
    m_vectorCount = 0;
    m_entryCount = 0;
}

std::int32_t IntersectionResult::AddKind(IntersectionKind kind)
{
    // The record has two slots: a third entry would be written past the end of the array.
    if (m_entryCount >= Capacity)
        return -1;
    m_kinds[m_entryCount] = kind;
    return m_entryCount++;
}

bool IntersectionResult::AddPoint(const Vector3& vector)
{
    // A point entry added to a record holding a segment would need a third vector slot.
    if (m_vectorCount >= Capacity)
        return false;
    m_vectors[m_vectorCount++] = vector;
    return true;
}

void IntersectionResult::Fill(IntersectionKind kind, std::int32_t count, const Vector3* vectors)
{
    Clear();
    if (kind == IntersectionKind::Empty)
        return;
    if (kind != IntersectionKind::Point)
        AddKind(kind);
    for (std::int32_t i = 0; i < count; ++i)
    {
        if (kind == IntersectionKind::Point)
            AddKind(kind);
        AddPoint(vectors[i]);
    }
}

IntersectionKind IntersectionResult::GetKind(std::int32_t entry) const
{
    // A find that failed leaves no entries, and callers still ask for entry 0: past the slots filled
    // the array holds stale kinds or lies outside.
    if (entry < 0 || entry >= m_entryCount)
        return IntersectionKind::Empty;
    return m_kinds[entry];
}

std::int32_t IntersectionResult::VectorIndex(std::int32_t entry) const
{
    std::int32_t index = 0;
    for (std::int32_t i = 0; i < entry && i < m_entryCount; ++i)
        index += m_kinds[i] == IntersectionKind::Point ? 1 : 2;
    return index;
}

Vector3 IntersectionResult::VectorAt(std::int32_t index) const
{
    // A segment read from a point entry, or any entry of an empty record, asks for a vector that was
    // never stored and may lie past the two slots.
    if (index < 0 || index >= m_vectorCount)
        return Vector3::Zero;
    return m_vectors[index];
}

Vector3 IntersectionResult::GetPoint(std::int32_t entry) const
{
    // An entry that was never added has no vector index of its own: it would read a stale slot.
    if (entry < 0 || entry >= m_entryCount)
        return Vector3::Zero;
    return VectorAt(VectorIndex(entry));
}

Segment3 IntersectionResult::GetSegment(std::int32_t entry) const
{
    const std::int32_t index = VectorIndex(entry);
    return {VectorAt(index), VectorAt(index + 1)};
}

Line3 IntersectionResult::GetLine(std::int32_t entry) const
{
    const std::int32_t index = VectorIndex(entry);
    return {VectorAt(index), VectorAt(index + 1)};
}

Ray3 IntersectionResult::GetRay(std::int32_t entry) const
{
    const std::int32_t index = VectorIndex(entry);
    return {VectorAt(index), VectorAt(index + 1)};
}
