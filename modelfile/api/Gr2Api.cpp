/*
 * Finds mesh data by member name through type definitions instead of fixed offsets: an accessor
 * looks up the topology or vertex-data pointer in the mesh record, then a member of the record it
 * leads to, and loads the count and pointer stored there. A missing record or member ends the walk
 * early with zero, null or an empty list. Further functions turn section-and-offset pairs into
 * addresses and use them to patch pointers or reverse records in one section's data.
 */
#include "modelfile/api/Gr2Api.h"

#include "modelfile/conversion/MemberLookup.h"
#include "modelfile/schema/FileInfoType.h"
#include "modelfile/types/UnalignedAccess.h"

namespace modelfile
{
namespace
{
// An array member is a 4-byte count with its pointer directly behind it, without padding, so the
// pointer sits at offset 4 and needs an unaligned load.
constexpr std::size_t CountBytes = 4;

// The record a Reference member of a built-in record names; null for a null record or reference.
const unsigned char* ReferencedRecord(const DataTypeMember* type, const void* record, const char* name)
{
    MemberLocation found;
    if (record == nullptr || !FindMemberByName(type, record, name, &found))
        return nullptr;
    // The lookup answers where the member lies, not what it points to; the pointer loaded from
    // there may itself be null, which callers test for.
    return LoadUnaligned<const unsigned char*>(found.address);
}

const unsigned char* Topology(const void* mesh)
{
    return ReferencedRecord(MeshType, mesh, "PrimaryTopology");
}

const unsigned char* TopologyGroups(const unsigned char* topology)
{
    MemberLocation found;
    if (topology == nullptr || !FindMemberByName(TriTopologyType, topology, "Groups", &found))
        return nullptr;
    // This is the place of the member itself, so callers find the count at offset 0 and the array
    // pointer behind it.
    return found.address;
}

struct IndexList
{
    std::int32_t count = 0;
    std::int32_t width = 0;
    const void* indices = nullptr;
};

// The topology's array member of the name, as a list of the width; empty when it has no elements.
IndexList IndexArray(const unsigned char* topology, const char* name, std::int32_t width)
{
    MemberLocation found;
    if (!FindMemberByName(TriTopologyType, topology, name, &found))
        return {};
    const auto count = LoadUnaligned<std::int32_t>(found.address);
    // The count is the file's: a damaged negative one would reach the mesh code as a huge index list.
    if (count <= 0)
        return {};
    return {count, width, LoadUnaligned<const void*>(found.address + CountBytes)};
}

IndexList MeshIndexList(const void* mesh)
{
    const unsigned char* topology = Topology(mesh);
    if (topology == nullptr)
        return {};
    // Without 16-bit elements the 32-bit list is taken: 0 in Indices16 and 36 in Indices give
    // count 36 and width 4.
    const IndexList shortIndices = IndexArray(topology, "Indices16", sizeof(std::uint16_t));
    return shortIndices.count > 0 ? shortIndices : IndexArray(topology, "Indices", sizeof(std::int32_t));
}
} // namespace

MeshVertexArray MeshVertices(const void* mesh)
{
    const unsigned char* vertexData = ReferencedRecord(MeshType, mesh, "PrimaryVertexData");
    MemberLocation vertices;
    if (vertexData == nullptr || !FindMemberByName(VertexDataType, vertexData, "Vertices", &vertices))
        return {};
    // A variant array: the definition, the count, then the records.
    const unsigned char* at = vertices.address;
    // The fields are packed: with 8-byte pointers the definition is at offset 0, the count at 8
    // and the records' pointer at 12.
    return {LoadUnaligned<const DataTypeMember*>(at), LoadUnaligned<std::int32_t>(at + sizeof(void*)),
            LoadUnaligned<const void*>(at + sizeof(void*) + CountBytes)};
}

std::int32_t MeshIndexTotal(const void* mesh)
{
    return MeshIndexList(mesh).count;
}

std::int32_t MeshIndexWidth(const void* mesh)
{
    return MeshIndexList(mesh).width;
}

const void* MeshIndexArray(const void* mesh)
{
    return MeshIndexList(mesh).indices;
}
} // namespace modelfile

namespace Gr2Api
{
using namespace modelfile;

bool LoadSectionOwnMemory(modelfile::ByteReader* reader, LoadedFile* file, std::int32_t sectionIndex)
{
    return LoadSection(reader, file, sectionIndex);
}

void* ResolveReference(void* const* sectionAddresses, const FileReference& reference)
{
    auto* section = static_cast<unsigned char*>(sectionAddresses[reference.Section]);
    // Without the null test, offset 0x20 into an unloaded section would give the bogus address
    // 0x20.
    return section != nullptr ? section + reference.Offset : nullptr;
}

void ApplyFixups(std::int32_t count, const PointerFixup* fixups, void* const* sectionAddresses, void* sectionData)
{
    for (std::int32_t index = 0; index < count; ++index)
        StoreUnaligned(static_cast<unsigned char*>(sectionData) + fixups[index].SourceOffset,
                       ResolveReference(sectionAddresses, {fixups[index].TargetSection, fixups[index].TargetOffset}));
}

void ApplyMarshalling(std::int32_t count, const MarshallingEntry* entries, void* const* sectionAddresses,
                      void* sectionData)
{
    // The definition may lie in another section than the records, so it is resolved through the
    // table, while the records are addressed from sectionData.
    for (std::int32_t index = 0; index < count; ++index)
        MarshalRecords(static_cast<const DataTypeMember*>(ResolveReference(sectionAddresses, entries[index].TypeReference)),
                       static_cast<std::int32_t>(entries[index].ObjectCount),
                       static_cast<unsigned char*>(sectionData) + entries[index].ObjectOffset);
}

std::int32_t MeshGroupCount(const void* mesh)
{
    const unsigned char* groups = TopologyGroups(Topology(mesh));
    return groups != nullptr ? LoadUnaligned<std::int32_t>(groups) : 0;
}

const void* MeshGroups(const void* mesh)
{
    const unsigned char* groups = TopologyGroups(Topology(mesh));
    return groups != nullptr ? LoadUnaligned<const void*>(groups + CountBytes) : nullptr;
}

const DataTypeMember* MeshVertexDefinition(const void* mesh)
{
    return MeshVertices(mesh).type;
}
} // namespace Gr2Api
