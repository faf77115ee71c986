#pragma once

#include <cstdint>
#include <memory>

namespace modelfile
{
class DataTypeMember;
} // namespace modelfile
class String;
class VertexElementList;

// Vertex records of model files (a data type definition whose members are the vertex components, closed
// by an end member) against the engine's VertexElementList, through the tables Gr2Conversion::InitTables
// fills. A member's name may end in "~f" and a decimal number: the name proper is the part before it,
// and the number travels with the element as its fifth value (0 without a suffix). Member names missing
// from the component table count as usage 0, index 0; member types missing from the member-type table
// count as component type 0 of size 0.
//
//   VertexElementList layout;
//   Gr2Conversion::ToVertexElements(layout, Gr2Api::MeshVertexDefinition(mesh));
//   std::int32_t uvOffset = Gr2Conversion::GetMemberOffset(type, "TextureCoordinates0");
namespace Gr2Conversion
{
// Usages of the component table for members that never reach the GPU: bone indices and weights stay
// with the processor for skinning, the others are not drawn.
inline constexpr std::int32_t NotDrawnUsage = -1;
inline constexpr std::int32_t BoneIndicesUsage = -2;
inline constexpr std::int32_t BoneWeightsUsage = -3;

// One element {usage, component type, array width, usage index, number} per member, in member order.
void ToVertexElements(VertexElementList& out, const modelfile::DataTypeMember* vertexType);
// A new vertex record with one member per element (type: the first member type of the element's
// component type, EmptyReferenceMember when none; name: the first component name of the element's usage
// and usage index, "" when none; width: the component count), closed by an end member.
std::unique_ptr<modelfile::DataTypeMember[]> ToGr2VertexType(const VertexElementList& elements);

// The sum of size x array width over the members.
std::int32_t GetVertexSize(const modelfile::DataTypeMember* vertexType);
// That sum over the members before the first one whose name proper is the name; 0 when none is.
std::int32_t GetMemberOffset(const modelfile::DataTypeMember* vertexType, const char* name);
// The first member whose name proper is the name; null when none is.
const modelfile::DataTypeMember* FindMember(const modelfile::DataTypeMember* vertexType, const char* name);
// The component name of a usage and usage index (the first in name order); null when none has them.
const char* ComponentName(std::int32_t usage, std::int32_t usageIndex);

// The part before "~f"; false, leaving out as it was, when the name has no such suffix.
bool GetNameProper(String& out, const char* name);
// The number after "~f"; 0 when there is none or it is not a number.
std::int32_t GetNameNumber(const char* name);

// Logs the definition, one line per member (name, member type, array width), indented.
void DumpVertexType(const modelfile::DataTypeMember* vertexType);
} // namespace Gr2Conversion
