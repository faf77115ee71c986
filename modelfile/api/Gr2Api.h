#pragma once

#include "modelfile/checksum/Crc32.h"
#include "modelfile/compression/Lz1Decompression.h"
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

// The flat operation layer through which the engine and the state-graph runtime reach the model-file
// reader: container and sections, readers, data types and tree conversion, the pointer hash, the Lz1
// decoder and the allocation service. Each entry is the reader's own operation under the layer's name
// and answers exactly what that operation answers, parameter-check failures included; the few entries
// with a body of their own say so. The layer keeps no state. The transform and curve entries of the
// same layer belong to the animation runtime (animation/api/Gr2TransformCurveApi.h).
//
//   LoadedFile* file = Gr2Api::ReadEntireFile("[CP]/Cameras/CameraSkeleton.gr2");
//   const void* info = Gr2Api::GetFileInfo(file);
//   Gr2Api::ReleaseFile(file);

namespace Gr2Api
{
// Container and sections.
using ::ReadEntireFile;
using ::ReadEntireFileFromBuffer;
using ::ReadEntireFileFromReader;
using ::ReadPartialFileFromReader;
using ::GetNoAllocRequirements;
using ::ReadEntireFileFromReaderNoAlloc;
using ::LoadSection;
using ::LoadFixupArray;
using ::ApplySectionFixups;
using ::MarshalSection;
using ::ReleaseFileSection;
using ::ReleaseAllFileSections;
using ::ReleaseFile;
using ::FindSectionOfPointer;
using ::GetFileRoot;
using ::GetFileInfo;
// The built-in definition of the file-info root, which GetFileInfo answers in.
inline constexpr const DataTypeMember* FileInfoTypeDefinition = ::FileInfoType;
using ::CheckFileCrcByName;
using ::CheckFileCrcInMemory;
using ::StandardSectionLabel;
using ::GetSectionArray;
using ::GetMagicBlockInfo;
using ::ReverseSectionRegions;
using ::CopyMagicTemplate;
using ::GetHostFormat;
using ::IdentifyMagicValue;

using ::ReadFileTypeTag;
// Section i into memory of the reader's own.
bool LoadSectionOwnMemory(ByteReader* reader, LoadedFile* file, std::int32_t sectionIndex);
// Stores, for each fixup, the address of its target (sectionAddresses[TargetSection] + TargetOffset, null
// for an unloaded target section) at SourceOffset of sectionData. The caller vouches for the places.
void ApplyFixups(std::int32_t count, const PointerFixup* fixups, void* const* sectionAddresses, void* sectionData);
// Reverses the objects each entry names, by its definition (resolved through the section addresses).
void ApplyMarshalling(std::int32_t count, const MarshallingEntry* entries, void* const* sectionAddresses,
                      void* sectionData);
// The address of a reference: its section's address plus its offset; null for an unloaded section.
void* ResolveReference(void* const* sectionAddresses, const FileReference& reference);

// Readers.
using ::SetupReader;
using ::SetOpenReaderHook;
using ::GetOpenReaderHook;
using ::OpenSystemFileReader;
using ::OpenMemoryReader;

// Data types and conversion.
using ::MemberElementSize;
using ::MemberByteSize;
using ::GetTotalObjectSize;
using ::DefinitionByteCount;
using ::MemberKindName;
using ::MemberKindCTypeName;
using ::MemberHoldsPointers;
using ::DefinitionHasPointers;
using ::MemberSwapMask;
using ::DefinitionSwapMask;
using ::SwapMaskIsMixed;
using ::ClearMember;
using ::ClearRecord;
using ::MemberElementCount;
using ::DataTypesAreEqualIgnoringNames;
using ::DataTypesAreEqual;
using ::DataTypesAreEqualWithNameCompare;
using ::DataTypesMatch;
using ::MarshalRecords;
using ::ConvertObjectWithRemap;
using ::MergeObjectWithRemap;
using ::RemoveNamedMember;
using ::ConvertTree;
using ::GetConvertedTreeSize;
using ::ConvertTreeInPlace;
using ::RebaseTreePointers;
using ::RebaseTreePointersMappingStrings;
using ::MakeIdentityTransform;

// Mesh accessors over a mesh record of the built-in layout: the group count and group array of its
// PrimaryTopology (0 and null without one), the vertex definition of its PrimaryVertexData (null without
// vertex data).
std::int32_t MeshGroupCount(const void* mesh);
const void* MeshGroups(const void* mesh);
const DataTypeMember* MeshVertexDefinition(const void* mesh);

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
// or 4 bytes, 0 (with no count and no array) for a mesh without indices.
std::int32_t MeshIndexTotal(const void* mesh);
std::int32_t MeshIndexWidth(const void* mesh);
const void* MeshIndexArray(const void* mesh);

// Allocation service.
using ::InstallAllocationHooks;
using ::QueryAllocationHooks;
using ::AllocationPurposeName;

// Pointer hash.
using ::CreatePointerHash;
using ::CreatePointerHashWithCapacity;
using ::DestroyPointerHash;
using ::ClearPointerHash;
using ::PointerHashAdd;
using ::PointerHashRemove;
using ::PointerHashSet;
using ::PointerHashGet;
using ::PointerHashContains;
using ::BeginPointerHashIteration;
using ::PointerHashIteratorNext;
using ::PointerHashIteratorKey;
using ::PointerHashIteratorValue;
using ::EndPointerHashIteration;

// Lz1 decoding.
using ::Lz1Decompress;
using ::Lz1DecompressChunk;
} // namespace Gr2Api
