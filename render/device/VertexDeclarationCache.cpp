/*
 * Shares one declaration among users of equal layouts and counts them through the declaration's
 * own references. Get either adds a reference to the entry it finds or builds a new declaration,
 * and Release undoes one Get. The map holds bare pointers, so an entry has to leave before its
 * declaration dies.
 */
#include "render/device/VertexDeclarationCache.h"

#include "render/device/VertexDeclaration.h"

#include <algorithm>
#include <tuple>

bool VertexDeclarationCache::ListOrder::operator()(const VertexElementList& a, const VertexElementList& b) const
{
    const auto& left = a.GetElements();
    const auto& right = b.GetElements();
    // Length decides first: a two-element list sorts before any three-element one, whatever they
    // contain.
    if (left.size() != right.size())
        return left.size() < right.size();
    return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end(),
                                        [](const VertexElement& x, const VertexElement& y)
                                        {
                                            return std::tie(x.usage, x.type, x.count, x.usageIndex, x.extra) <
                                                   std::tie(y.usage, y.type, y.count, y.usageIndex, y.extra);
                                        });
}

VertexDeclaration* VertexDeclarationCache::Get(const VertexElementList& list)
{
    // Indexing inserts a null pointer for a layout not seen before, so null here means the
    // declaration has still to be built; the reference to the map slot then stores it.
    VertexDeclaration*& entry = m_declarations[list];
    if (entry != nullptr)
        entry->AddReference();
    else
        entry = new VertexDeclaration(list);
    return entry;
}

void VertexDeclarationCache::Release(VertexDeclaration** declaration)
{
    if (*declaration == nullptr)
        return;
    // A count of 1 means the caller is the last user, so the Release below destroys the
    // declaration.
    if ((*declaration)->GetReferenceCount() == 1)
    {
        // The caller has only the pointer, not the layout that keys the map, so the search goes
        // through the values.
        const auto entry = std::find_if(m_declarations.begin(), m_declarations.end(),
                                        [declaration](const auto& pair) { return pair.second == *declaration; });
        if (entry != m_declarations.end())
            m_declarations.erase(entry);
        // The device's current declaration is remembered by address: a declaration built later at the
        // same address would pass for current and its layout would never reach the device.
        if (m_current == *declaration)
            m_current = nullptr;
    }
    (*declaration)->Release();
    *declaration = nullptr;
}
