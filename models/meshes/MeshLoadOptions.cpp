/*
 * Records which vertex elements a caller wants left out and removes them from a layout on request.
 */
#include "models/meshes/MeshLoadOptions.h"

#include "render/device/VertexElementList.h"

#include <algorithm>

void MeshLoadOptions::ExcludeElement(std::int32_t usage, std::int32_t usageIndex)
{
    const auto same = [&](const ExcludedElement& e) { return e.usage == usage && e.usageIndex == usageIndex; };
    if (std::none_of(excludedElements.begin(), excludedElements.end(), same))
        excludedElements.push_back({usage, usageIndex});
}

void MeshLoadOptions::ApplyExclusions(VertexElementList& list) const
{
    for (const ExcludedElement& excluded : excludedElements)
    {
        // A pair of D3DDECLUSAGE_TEXCOORD and -1 removes all texture coordinates; with 1 instead,
        // only the set with usage index 1 goes.
        if (excluded.usageIndex < 0)
            list.RemoveUsage(excluded.usage);
        else
            list.RemoveUsage(excluded.usage, excluded.usageIndex);
    }
}
