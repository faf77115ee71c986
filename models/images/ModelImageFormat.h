#pragma once

#include <cstdint>

// The numbers of the model-image format that its reader (GimgImporter) and its writer share. A model
// image is read front to back with no directory: the magic, the materials with their textures, then the
// mesh groups with their meshes, each mesh with its vertex elements, its vertex data and its primitive
// groups with their index blocks. All numbers are little-endian; every data block follows a padding
// byte p and p bytes of any value, so that a writer can align the block.
namespace ModelImageFormat
{
constexpr std::uint32_t MAGIC = 0xAFFE0003;
// Mesh flags: the vertex data is one interleaved block after the elements, rather than one block per
// element. The other bits carry nothing.
constexpr std::uint8_t INTERLEAVED_FLAG = 0x01;
// A vertex element is five 32-bit numbers: usage, component type, component count, usage index and the
// number that travels with the element.
constexpr std::uint32_t VERTEX_ELEMENT_SIZE = 20;
// Component types of an index element: 16-bit indices, and the one that names no index format. Every
// other type stands for 32-bit indices.
constexpr std::uint32_t INDEX16_COMPONENT_TYPE = 3;
constexpr std::uint32_t INVALID_INDEX_COMPONENT_TYPE = 1;
} // namespace ModelImageFormat
