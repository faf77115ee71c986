#pragma once

#include "animation/records/ModelRecords.h"

#include <cstdint>

// The material records of model files that mesh instantiation reads, as they lie in loaded file data in
// the host layout of the built-in definitions (MaterialType, MaterialMapType, TextureType,
// MaterialBindingType, TriMaterialGroupType): packed structs, valid at any address, read by value.
// A material's maps name what each nested material is used for ("DiffuseMap", "HardwareShader" ...);
// a material with a texture names the image file it was made from.

namespace anim
{
struct material;

struct __attribute__((packed)) texture_file
{
    const char* FromFileName;
};

struct __attribute__((packed)) material_map
{
    const char* Usage;
    const material* Map;
};

struct __attribute__((packed)) material
{
    const char* Name;
    std::int32_t MapCount;
    const material_map* Maps;
    const texture_file* Texture;
    variant_reference ExtendedData;
};

struct __attribute__((packed)) material_binding
{
    const material* Material;
};

struct __attribute__((packed)) tri_material_group
{
    std::int32_t MaterialIndex;
    std::int32_t TriFirst;
    std::int32_t TriCount;
};
} // namespace anim
