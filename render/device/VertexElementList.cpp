/*
 * Keeps vertex elements in memory order and answers queries about them by linear search. An
 * element's offset is not stored but follows from the sizes of those before it, so the order of
 * Add calls fixes the layout. Each change to the elements brings the cached stride up to date.
 */
#include "render/device/VertexElementList.h"

#include <algorithm>

void VertexElementList::Add(const VertexElement& element)
{
    m_elements.push_back(element);
    RecomputeStride();
}

void VertexElementList::RemoveUsage(std::int32_t usage)
{
    // The stride is recomputed only when something was erased; the remaining elements keep their
    // order but move to lower offsets if they followed a removed one.
    if (std::erase_if(m_elements, [usage](const VertexElement& e) { return e.usage == usage; }) > 0)
        RecomputeStride();
}

void VertexElementList::RemoveUsage(std::int32_t usage, std::int32_t usageIndex)
{
    const auto matches = [=](const VertexElement& e) { return e.usage == usage && e.usageIndex == usageIndex; };
    if (std::erase_if(m_elements, matches) > 0)
        RecomputeStride();
}

std::int32_t VertexElementList::CountUsage(std::int32_t usage) const
{
    return static_cast<std::int32_t>(
        std::count_if(m_elements.begin(), m_elements.end(), [usage](const VertexElement& e) { return e.usage == usage; }));
}

bool VertexElementList::HasUsage(std::int32_t usage) const
{
    return CountUsage(usage) > 0;
}

bool VertexElementList::Has(std::int32_t usage, std::int32_t usageIndex) const
{
    return std::any_of(m_elements.begin(), m_elements.end(),
                       [=](const VertexElement& e) { return e.usage == usage && e.usageIndex == usageIndex; });
}

const VertexElement& VertexElementList::Find(std::int32_t usage, std::int32_t usageIndex) const
{
    for (const VertexElement& e : m_elements)
        if (e.usage == usage && e.usageIndex == usageIndex)
            return e;
    // An empty list has no first element to give: reading it would read past the list. An element of
    // usage -1 matches no real usage, so the caller sees that nothing was found.
    static const VertexElement none;
    // The reference points into the vector, so a later Add or removal can leave it dangling. On a
    // non-empty list a miss looks like a hit until the caller checks usage and index, or asks Has
    // first.
    return m_elements.empty() ? none : m_elements.front();
}

// Sums the sizes of the elements in front of the match: after a 12-byte and a 4-byte element, the
// third starts at 16.
std::int32_t VertexElementList::GetOffset(std::int32_t usage, std::int32_t usageIndex) const
{
    std::int32_t offset = 0;
    for (const VertexElement& e : m_elements)
    {
        if (e.usage == usage && e.usageIndex == usageIndex)
            return offset;
        offset += e.GetSize();
    }
    // The first element also has offset 0, so this result alone does not show that the element is
    // absent.
    return 0;
}

bool VertexElementList::operator==(const VertexElementList& other) const
{
    // Passing both end iterators makes lists of different lengths unequal even when their strides
    // agree.
    return m_stride == other.m_stride &&
           std::equal(m_elements.begin(), m_elements.end(), other.m_elements.begin(), other.m_elements.end(),
                      [](const VertexElement& a, const VertexElement& b)
                      { return a.usage == b.usage && a.type == b.type && a.count == b.count; });
}

void VertexElementList::RecomputeStride()
{
    // Starts again from zero, so the result depends on the present elements alone; an empty list
    // has stride 0.
    m_stride = 0;
    for (const VertexElement& e : m_elements)
        m_stride += e.GetSize();
}
