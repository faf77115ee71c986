/*
 * Builds a rectangle as four coloured, textured vertices and describes their layout for the draw
 * call. The elements in BuildLayout must keep the order of the values in MakeScreenQuad: position,
 * colour, texture coordinate.
 */
#include "app/ScreenQuad.h"

namespace
{
// Declaration usages and element types of the layout.
constexpr std::int32_t kUsagePosition = 0;
constexpr std::int32_t kUsageTextureCoordinate = 5;
constexpr std::int32_t kUsageColour = 10;
constexpr std::int32_t kTypeFloat = 0;
constexpr std::int32_t kTypeByte = 1;

VertexElementList BuildLayout()
{
    VertexElementList layout;
    layout.Add(VertexElement(kUsagePosition, kTypeFloat, 3, 0, 0));
    layout.Add(VertexElement(kUsageColour, kTypeByte, 4, 0, 0));
    layout.Add(VertexElement(kUsageTextureCoordinate, kTypeFloat, 2, 0, 0));
    return layout;
}
} // namespace

// Three floats, four colour bytes and two floats: 12 + 4 + 8 = 24.
static_assert(sizeof(ScreenQuadVertex) == 24, "the vertex must match its layout's stride");

ScreenQuad MakeScreenQuad(const Recti& rectangle, std::uint32_t colour)
{
    const float left = static_cast<float>(rectangle.x);
    const float top = static_cast<float>(rectangle.y);
    const float right = static_cast<float>(rectangle.x + rectangle.width);
    const float bottom = static_cast<float>(rectangle.y + rectangle.height);
    // Strip order: the first three corners form one triangle and the last three the other.
    // Swapping the bottom two would make the triangles overlap and leave a gap.
    return {{
        {left, top, 0.0f, colour, 0.0f, 0.0f},
        {right, top, 0.0f, colour, 1.0f, 0.0f},
        {left, bottom, 0.0f, colour, 0.0f, 1.0f},
        {right, bottom, 0.0f, colour, 1.0f, 1.0f},
    }};
}

const VertexElementList& ScreenQuadLayout()
{
    // Built on the first call and kept, so the returned reference stays valid between draws.
    static const VertexElementList kLayout = BuildLayout();
    return kLayout;
}
