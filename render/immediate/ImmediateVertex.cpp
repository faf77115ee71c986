/*
 * Builds the vertex layouts for immediate drawing, each once on the first call of its function,
 * and returns a reference to that same list from then on. Elements are added in the order of the
 * fields of the matching vertex struct, so a change to one needs the same change in the other.
 */
#include "render/immediate/ImmediateVertex.h"

namespace
{
// Declaration usages and element types.
constexpr std::int32_t kUsagePosition = 0;
constexpr std::int32_t kUsageNormal = 3;
constexpr std::int32_t kUsageTextureCoordinate = 5;
constexpr std::int32_t kUsageColour = 10;
constexpr std::int32_t kTypeFloat = 0;
constexpr std::int32_t kTypeByte = 1;

// The textured layout describes 12 + 4 + 8 = 24 bytes, the size of TexturedVertex; without the
// texture coordinate it is 16, the size of ColorVertex.
VertexElementList BuildLayout(bool textured)
{
    VertexElementList layout;
    layout.Add(VertexElement(kUsagePosition, kTypeFloat, 3, 0, 0));
    layout.Add(VertexElement(kUsageColour, kTypeByte, 4, 0, 0));
    if (textured)
        layout.Add(VertexElement(kUsageTextureCoordinate, kTypeFloat, 2, 0, 0));
    return layout;
}
} // namespace

const VertexElementList& ColorVertexLayout()
{
    static const VertexElementList layout = BuildLayout(false);
    return layout;
}

const VertexElementList& TexturedVertexLayout()
{
    static const VertexElementList layout = BuildLayout(true);
    return layout;
}

const VertexElementList& PositionUvLayout()
{
    static const VertexElementList layout = [] {
        VertexElementList list;
        list.Add(VertexElement(kUsagePosition, kTypeFloat, 3, 0, 0));
        list.Add(VertexElement(kUsageTextureCoordinate, kTypeFloat, 2, 0, 0));
        return list;
    }();
    return layout;
}

const VertexElementList& NormalTexturedVertexLayout()
{
    // The normal goes between position and colour: 12 + 12 + 4 + 8 = 36 bytes per vertex.
    static const VertexElementList layout = [] {
        VertexElementList list;
        list.Add(VertexElement(kUsagePosition, kTypeFloat, 3, 0, 0));
        list.Add(VertexElement(kUsageNormal, kTypeFloat, 3, 0, 0));
        list.Add(VertexElement(kUsageColour, kTypeByte, 4, 0, 0));
        list.Add(VertexElement(kUsageTextureCoordinate, kTypeFloat, 2, 0, 0));
        return list;
    }();
    return layout;
}
