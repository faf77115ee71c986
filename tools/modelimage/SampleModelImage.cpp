/*
 * Builds a small crate model in memory from fixed corners, indices and materials. SampleModelImage
 * lists the materials and then adds one mesh group of two meshes; each mesh gets its vertices
 * through SetVertices and its triangles through Group. The options reach only those two helpers,
 * so they change how vertices and indices are stored and leave the geometry alone.
 */
#include "tools/modelimage/SampleModelImage.h"

#include "models/images/ModelImageFormat.h"
#include "platform/d3d9/D3D9ShaderTypes.h"

#include <cstring>

namespace
{
// Component types: float, unsigned byte and unsigned 32-bit.
constexpr std::uint32_t FLOAT_TYPE = 0;
constexpr std::uint32_t UBYTE_TYPE = 1;
constexpr std::uint32_t INDEX32_TYPE = 5;

struct Vertex
{
    ModelImage::Bound position;
    std::uint32_t color;
};

void AppendFloats(std::vector<std::uint8_t>& bytes, const ModelImage::Bound& values)
{
    for (const float value : values)
    {
        std::uint8_t raw[sizeof(float)];
        std::memcpy(raw, &value, sizeof(raw));
        bytes.insert(bytes.end(), std::begin(raw), std::end(raw));
    }
}

// Shifting puts the lowest byte first on any host: 0xFF804025 is appended as 25 40 80 FF.
void AppendColor(std::vector<std::uint8_t>& bytes, std::uint32_t color)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>(color >> shift));
}

// Positions and colours, interleaved or one block per element.
void SetVertices(ModelImage::Mesh& mesh, const std::vector<Vertex>& vertices, bool interleaved)
{
    mesh.interleaved = interleaved;
    mesh.vertexCount = static_cast<std::uint32_t>(vertices.size());
    ModelImage::Element position{D3DDECLUSAGE_POSITION, FLOAT_TYPE, 3, 0, 0, {}};
    ModelImage::Element color{D3DDECLUSAGE_COLOR, UBYTE_TYPE, 4, 0, 0, {}};
    for (const Vertex& vertex : vertices)
    {
        // Interleaved, both appends go to mesh.vertices, so each vertex takes 12 position bytes
        // and then 4 colour bytes while the elements' own data stays empty. Otherwise
        // mesh.vertices stays empty and each element collects its own block.
        AppendFloats(interleaved ? mesh.vertices : position.data, vertex.position);
        AppendColor(interleaved ? mesh.vertices : color.data, vertex.color);
    }
    mesh.elements = {position, color};
}

ModelImage::PrimitiveGroup Group(std::uint32_t material, std::vector<std::uint32_t> indices, bool wide)
{
    ModelImage::PrimitiveGroup group;
    group.materialIndex = material;
    // Indices form a triangle list, so 30 of them give 10 primitives. The count has to be taken
    // before the vector is moved from below.
    group.primitiveCount = static_cast<std::uint32_t>(indices.size() / 3);
    group.indexElement.type = wide ? INDEX32_TYPE : ModelImageFormat::INDEX16_COMPONENT_TYPE;
    group.indices = std::move(indices);
    return group;
}

ModelImage::Mesh Box(const SampleModelImageOptions& options)
{
    ModelImage::Mesh box;
    box.name = "Box";
    box.boundsMin = {0.0f, 0.0f, 0.0f};
    box.boundsMax = {1.0f, 1.0f, 1.0f};
    std::vector<Vertex> corners;
    for (std::uint32_t corner = 0; corner < 8; ++corner)
    {
        // Bits 0, 1 and 2 of the corner number are x, y and z: corner 6 is (0, 1, 1). The index
        // lists below rely on this numbering.
        const ModelImage::Bound position{static_cast<float>(corner & 1), static_cast<float>((corner >> 1) & 1),
                                         static_cast<float>((corner >> 2) & 1)};
        corners.push_back({position, 0xFF804020u + corner});
    }
    SetVertices(box, corners, options.interleaved);
    // Front, back, left, right, bottom; then the top.
    box.primitiveGroups.push_back(Group(0,
                                        {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 4, 2, 2, 4, 6,
                                         1, 3, 5, 3, 7, 5, 0, 1, 4, 1, 5, 4},
                                        options.wideIndices));
    box.primitiveGroups.push_back(Group(1, {2, 6, 3, 3, 6, 7}, options.wideIndices));
    return box;
}

ModelImage::Mesh Label(const SampleModelImageOptions& options)
{
    ModelImage::Mesh label;
    label.name = "Label";
    // The quad lies just outside the box's z = 0 face, and its bounds have no depth.
    label.boundsMin = {0.25f, 0.25f, -0.01f};
    label.boundsMax = {0.75f, 0.5f, -0.01f};
    SetVertices(label,
                {{{0.25f, 0.25f, -0.01f}, 0xFFFFFFFFu},
                 {{0.75f, 0.25f, -0.01f}, 0xFFFFFFFFu},
                 {{0.25f, 0.5f, -0.01f}, 0xFFFFFFFFu},
                 {{0.75f, 0.5f, -0.01f}, 0xFFFFFFFFu}},
                options.interleaved);
    label.primitiveGroups.push_back(Group(0, {0, 2, 1, 1, 2, 3}, options.wideIndices));
    return label;
}
} // namespace

ModelImage SampleModelImage(const SampleModelImageOptions& options)
{
    ModelImage image;
    // The order matters: the meshes refer to materials by position, 0 for Wood and 1 for Metal.
    image.materials.push_back({"Wood", "ColorShader", "wood", {{"diffusemap", "crate_wood.tga"}}});
    image.materials.push_back(
        {"Metal", "ColorShader", "metal", {{"diffusemap", "crate_metal.tga"}, {"normalmap", "crate_metal_n.tga"}}});
    image.meshGroups.push_back({"Crate", {Box(options), Label(options)}});
    return image;
}
