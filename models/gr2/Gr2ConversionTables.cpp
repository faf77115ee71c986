/*
 * Holds two constant row arrays and copies them into the shared lookup tables, one keyed by member
 * type and the other by vertex member name. Texture coordinate names have no rows of their own:
 * they are formatted in a loop, because they differ only in the set number.
 */
#include "models/gr2/Gr2ConversionTables.h"

#include "modelfile/types/MemberKind.h"
#include "models/gr2/Gr2VertexLayout.h"
#include "platform/d3d9/D3D9ShaderTypes.h"
#include "models/modelfile/Gr2LookupTables.h"

#include <cstdint>
#include <utility>

namespace
{
// VertexElement component types.
constexpr std::int32_t VertexComponentFloat = 0;
constexpr std::int32_t VertexComponentUInt8 = 1;
constexpr std::int32_t VertexComponentInt8 = 2;
constexpr std::int32_t VertexComponentUInt16 = 3;
constexpr std::int32_t VertexComponentInt16 = 4;
constexpr std::int32_t VertexComponentUInt32 = 5;
constexpr std::int32_t VertexComponentInt32 = 6;

using Gr2Conversion::BoneIndicesUsage;
using Gr2Conversion::BoneWeightsUsage;
using Gr2Conversion::NotDrawnUsage;
constexpr std::int32_t TextureCoordinateSets = 8;

struct MemberTypeRow
{
    std::int32_t memberType;
    std::int32_t componentType;
    // Bytes of one component, not of the whole member.
    std::int32_t componentSize;
};

// Binormal and normal types share the component type of the plain integers of their width and
// sign. Real16 and Real32 both map to float, so only the size, 2 or 4, tells them apart.
constexpr MemberTypeRow MemberTypes[] = {
    {modelfile::Real32Member, VertexComponentFloat, 4},
    {modelfile::Int8Member, VertexComponentInt8, 1},
    {modelfile::UInt8Member, VertexComponentUInt8, 1},
    {modelfile::BinormalInt8Member, VertexComponentInt8, 1},
    {modelfile::NormalUInt8Member, VertexComponentUInt8, 1},
    {modelfile::Int16Member, VertexComponentInt16, 2},
    {modelfile::UInt16Member, VertexComponentUInt16, 2},
    {modelfile::BinormalInt16Member, VertexComponentInt16, 2},
    {modelfile::NormalUInt16Member, VertexComponentUInt16, 2},
    {modelfile::Int32Member, VertexComponentInt32, 4},
    {modelfile::UInt32Member, VertexComponentUInt32, 4},
    {modelfile::Real16Member, VertexComponentFloat, 2},
};

struct ComponentRow
{
    const char* name;
    std::int32_t usage;
    // Separates members that share a usage: DiffuseColor0 and DiffuseColor1 are both colours, with
    // 0 and 1.
    std::int32_t usageIndex;
};

// Bone weights and indices have usages of their own, so that CreateVertexBuffer can remove them
// from a layout by usage. The names must match the member names in the model files, because they
// are the lookup keys.
constexpr ComponentRow Components[] = {
    {"Position", D3DDECLUSAGE_POSITION, 0},
    {"Normal", D3DDECLUSAGE_NORMAL, 0},
    {"Binormal", D3DDECLUSAGE_BINORMAL, 0},
    {"Tangent", D3DDECLUSAGE_TANGENT, 0},
    {"TangentBinormalCross", NotDrawnUsage, 0},
    {"BoneWeights", BoneWeightsUsage, 0},
    {"BoneIndices", BoneIndicesUsage, 0},
    {"DiffuseColor0", D3DDECLUSAGE_COLOR, 0},
    {"DiffuseColor1", D3DDECLUSAGE_COLOR, 1},
    {"SpecularColor", NotDrawnUsage, 0},
    {"VertexMorphCurve", NotDrawnUsage, 0},
};
} // namespace

namespace Gr2Conversion
{
void InitTables()
{
    for (const MemberTypeRow& row : MemberTypes)
        Gr2MemberTypeMap[row.memberType] = {row.componentType, row.componentSize};
    for (const ComponentRow& row : Components)
        Gr2VertexComponentMap[String(row.name)] = {row.usage, row.usageIndex};
    // Adds the keys TextureCoordinates0 to TextureCoordinates7, each with its set number as the
    // usage index.
    for (std::int32_t set = 0; set < TextureCoordinateSets; ++set)
        Gr2VertexComponentMap[String::Format("TextureCoordinates%d", set)] = {D3DDECLUSAGE_TEXCOORD, set};
}
} // namespace Gr2Conversion
