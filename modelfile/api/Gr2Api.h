#pragma once

#include "modelfile/checksum/Crc32.h"
#include "modelfile/compression/Lz1Decompression.h"
#include "modelfile/compression/SectionDecompression.h"
#include "modelfile/container/ContainerFormat.h"
#include "modelfile/container/FileChecksum.h"
#include "modelfile/container/FileMagic.h"
#include "modelfile/container/FileReading.h"
#include "modelfile/container/LoadedFileAccess.h"
#include "modelfile/container/NoAllocReading.h"
#include "modelfile/container/SectionLoading.h"
#include "modelfile/conversion/MemberLookup.h"
#include "modelfile/conversion/ObjectConversion.h"
#include "modelfile/conversion/TreeConversion.h"
#include "modelfile/conversion/TreeRebasing.h"
#include "modelfile/pointerhash/PointerHash.h"
#include "modelfile/readers/ByteReader.h"
#include "modelfile/readers/MemoryReader.h"
#include "modelfile/readers/SystemFileReader.h"
#include "modelfile/runtime/RuntimeAllocation.h"
#include "modelfile/schema/FileInfoType.h"
#include "modelfile/types/DataTypeComparison.h"
#include "modelfile/types/MemberKind.h"
#include "modelfile/types/MemberSizes.h"
#include "modelfile/types/RecordClearing.h"
#include "modelfile/types/RecordMarshalling.h"
#include "modelfile/types/TransformRecord.h"

#include <cstdint>

namespace modelfile
{
// A mesh's vertices: the vertex definition, the vertex count and the records back to back (all empty
// without vertex data).
struct MeshVertexArray
{
    const DataTypeMember* type = nullptr;
    std::int32_t count = 0;
    const void* vertices = nullptr;
};
MeshVertexArray MeshVertices(const void* mesh);

// A mesh's index list: its 16-bit "Indices16" when it has any, else its 32-bit "Indices". The width is 2
// or 4 bytes, 0 (with no count and no array) for a mesh without indices. The flat layer's mesh entries
// (Gr2Api::GetMeshIndexCount and its siblings, animation/api/Gr2MeshApi.h) read a mesh through these.
std::int32_t MeshIndexTotal(const void* mesh);
std::int32_t MeshIndexWidth(const void* mesh);
const void* MeshIndexArray(const void* mesh);
} // namespace modelfile

// The flat operation layer through which the engine and the state-graph runtime reach the model-file
// reader: container and sections, section decompression, readers, data types and tree conversion, the
// pointer hash, the Lz1 decoder and the allocation service. Each entry is the reader's own operation under the layer's name
// and answers exactly what that operation answers, parameter-check failures included; the few entries
// with a body of their own say so. The layer keeps no state. The transform and curve entries of the
// same layer belong to the animation runtime (animation/api/Gr2TransformCurveApi.h).
//
//   LoadedFile* file = Gr2Api::ReadEntireFile("[CP]/Cameras/CameraSkeleton.gr2");
//   const void* info = Gr2Api::GetFileInfo(file);
//   Gr2Api::ReleaseFile(file);

namespace Gr2Api
{
using namespace modelfile;

// Container and sections.
using modelfile::ReadEntireFile;
using modelfile::ReadEntireFileFromBuffer;
using modelfile::ReadEntireFileFromReader;
using modelfile::ReadPartialFileFromReader;
using modelfile::GetNoAllocRequirements;
using modelfile::ReadEntireFileFromReaderNoAlloc;
using modelfile::LoadSection;
using modelfile::LoadFixupArray;
using modelfile::ApplySectionFixups;
using modelfile::MarshalSection;
using modelfile::ReleaseFileSection;
using modelfile::ReleaseAllFileSections;
using modelfile::ReleaseFile;
using modelfile::FindSectionOfPointer;
using modelfile::GetFileRoot;
using modelfile::GetFileInfo;
// The built-in definition of the file-info root, which GetFileInfo answers in.
inline constexpr const DataTypeMember* FileInfoTypeDefinition = modelfile::FileInfoType;
using modelfile::CheckFileCrcByName;
using modelfile::CheckFileCrcInMemory;
using modelfile::StandardSectionLabel;
using modelfile::GetSectionArray;
using modelfile::GetMagicBlockInfo;
using modelfile::ReverseSectionRegions;
using modelfile::CopyMagicTemplate;
using modelfile::GetHostFormat;
using modelfile::IdentifyMagicValue;

// Section decompression: the padding a codec reads ahead, and a section or a one-part chunk expanded.
using modelfile::CompressedPaddingSize;
using modelfile::DecompressSectionData;
using modelfile::DecompressChunkData;

using modelfile::ReadFileTypeTag;
// Section i into memory of the reader's own.
bool LoadSectionOwnMemory(modelfile::ByteReader* reader, LoadedFile* file, std::int32_t sectionIndex);
// Stores, for each fixup, the address of its target (sectionAddresses[TargetSection] + TargetOffset, null
// for an unloaded target section) at SourceOffset of sectionData. The caller vouches for the places.
void ApplyFixups(std::int32_t count, const PointerFixup* fixups, void* const* sectionAddresses, void* sectionData);
// Reverses the objects each entry names, by its definition (resolved through the section addresses).
void ApplyMarshalling(std::int32_t count, const MarshallingEntry* entries, void* const* sectionAddresses,
                      void* sectionData);
// The address of a reference: its section's address plus its offset; null for an unloaded section.
void* ResolveReference(void* const* sectionAddresses, const FileReference& reference);

// Readers.
using modelfile::SetupReader;
using modelfile::SetOpenReaderHook;
using modelfile::GetOpenReaderHook;
using modelfile::OpenSystemFileReader;
using modelfile::OpenMemoryReader;

// Data types and conversion.
using modelfile::MemberElementSize;
using modelfile::MemberByteSize;
using modelfile::GetTotalObjectSize;
using modelfile::DefinitionByteCount;
using modelfile::MemberKindName;
using modelfile::MemberKindCTypeName;
using modelfile::MemberHoldsPointers;
using modelfile::DefinitionHasPointers;
using modelfile::MemberSwapMask;
using modelfile::DefinitionSwapMask;
using modelfile::SwapMaskIsMixed;
using modelfile::ClearMember;
using modelfile::ClearRecord;
using modelfile::MemberElementCount;
using modelfile::DataTypesAreEqualIgnoringNames;
using modelfile::DataTypesAreEqual;
using modelfile::DataTypesAreEqualWithNameCompare;
using modelfile::DataTypesMatch;
using modelfile::MarshalRecords;
using modelfile::ConvertObjectWithRemap;
using modelfile::MergeObjectWithRemap;
using modelfile::RemoveNamedMember;
using modelfile::ConvertTree;
using modelfile::GetConvertedTreeSize;
using modelfile::ConvertTreeInPlace;
using modelfile::RebaseTreePointers;
using modelfile::RebaseTreePointersMappingStrings;
using modelfile::MakeIdentityTransform;

// Mesh accessors over a mesh record of the built-in layout: the group count and group array of its
// PrimaryTopology (0 and null without one), the vertex definition of its PrimaryVertexData (null without
// vertex data).
std::int32_t MeshGroupCount(const void* mesh);
const void* MeshGroups(const void* mesh);
const DataTypeMember* MeshVertexDefinition(const void* mesh);

using modelfile::MeshVertexArray;

// Allocation service.
using modelfile::InstallAllocationHooks;
using modelfile::QueryAllocationHooks;
using modelfile::AllocationPurposeName;

// Pointer hash.
using modelfile::CreatePointerHash;
using modelfile::CreatePointerHashWithCapacity;
using modelfile::DestroyPointerHash;
using modelfile::ClearPointerHash;
using modelfile::PointerHashAdd;
using modelfile::PointerHashRemove;
using modelfile::PointerHashSet;
using modelfile::PointerHashGet;
using modelfile::PointerHashContains;
using modelfile::BeginPointerHashIteration;
using modelfile::PointerHashIteratorNext;
using modelfile::PointerHashIteratorKey;
using modelfile::PointerHashIteratorValue;
using modelfile::EndPointerHashIteration;

// Lz1 decoding. The codec's group has five further entries, known only by their number, without names,
// arguments or results; they are not offered rather than guessed, and nothing outside calls them.
using modelfile::Lz1Decompress;
using modelfile::Lz1DecompressChunk;
} // namespace Gr2Api
