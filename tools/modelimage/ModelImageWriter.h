#pragma once

#include "models/images/ModelImageFormat.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A model image as its writer takes it: the materials, then the mesh groups with their meshes (see
// models/images/ModelImageFormat.h for the layout on disk).
struct ModelImage
{
    using Bound = std::array<float, 3>;

    struct Texture
    {
        std::string usage;
        std::string fileName;
    };

    struct Material
    {
        std::string name;
        std::string shaderName;
        // Written and read, but carries nothing the engine uses.
        std::string thirdName;
        std::vector<Texture> textures;
    };

    // The five numbers of a vertex or index element.
    struct Element
    {
        std::uint32_t usage = 0;
        std::uint32_t type = 0;
        std::uint32_t count = 0;
        std::uint32_t usageIndex = 0;
        std::uint32_t extra = 0;
        // A mesh without interleaving: this element's data block, the element's size per vertex.
        std::vector<std::uint8_t> data;
    };

    struct PrimitiveGroup
    {
        std::uint32_t materialIndex = 0;
        Bound boundsMin{};
        Bound boundsMax{};
        // D3DPT_TRIANGLELIST.
        std::uint32_t primitiveType = 4;
        std::uint32_t primitiveCount = 0;
        // One unsigned 16-bit component: 16-bit indices.
        Element indexElement{0, ModelImageFormat::INDEX16_COMPONENT_TYPE, 1, 0, 0, {}};
        // Each written in the index element's size (its low bytes, little-endian).
        std::vector<std::uint32_t> indices;
    };

    struct Mesh
    {
        bool interleaved = true;
        std::string name;
        Bound boundsMin{};
        Bound boundsMax{};
        std::uint32_t vertexCount = 0;
        std::vector<Element> elements;
        // Interleaved: the vertex block, vertexCount vertices of the elements' summed size.
        std::vector<std::uint8_t> vertices;
        std::vector<PrimitiveGroup> primitiveGroups;
    };

    struct MeshGroup
    {
        std::string name;
        std::vector<Mesh> meshes;
    };

    std::vector<Material> materials;
    std::vector<MeshGroup> meshGroups;
};

// Where a field of a written image starts, by the name its reader gives it.
struct ModelImageField
{
    std::string name;
    std::uint32_t offset = 0;
};

// Writes model images: every value little-endian, every data block after padding that aligns the block
// to the given alignment (1 to 256; 1 writes every padding byte as 0). The blocks are written as they are given;
// the writer checks nothing, so tests can write damaged images too. With fields given, the start of
// every field is recorded there in file order.
//
//   const std::vector<std::uint8_t> bytes = WriteModelImage(SampleModelImage({}));
std::vector<std::uint8_t> WriteModelImage(const ModelImage& image, std::uint32_t alignment = 16,
                                          std::vector<ModelImageField>* fields = nullptr);

// Bytes per vertex of the element (component size times count; 0 for a type above 6).
std::uint32_t ModelImageElementSize(const ModelImage::Element& element);
