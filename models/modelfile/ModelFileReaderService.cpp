#include "models/modelfile/ModelFileReaderService.h"

#include "modelfile/api/Gr2Api.h"
#include "modelfile/container/RawImageConversion.h"
#include "modelfile/schema/FileInfoType.h"
#include "models/modelfile/ModelFileDamage.h"

namespace
{
// A byte reader over the resource layer's reader: the common head, then the reader it reads from.
struct BridgeReader
{
    modelfile::ByteReader head;
    Gr2FileReader* source;
};

std::int32_t BridgeRead(modelfile::ByteReader* reader, std::int32_t position, std::int32_t count, void* destination)
{
    return reinterpret_cast<BridgeReader*>(reader)->source->Read(position, count, destination);
}

bool BridgeSize(modelfile::ByteReader*, std::int32_t*)
{
    return false;
}

// The bridge lives on the caller's stack; closing it frees nothing.
void BridgeClose(modelfile::ByteReader*) {}

modelfile::LoadedFile* ModelFileReaderServiceFile(Gr2ParsedFile* file)
{
    return reinterpret_cast<modelfile::LoadedFile*>(file);
}

ModelFileReaderService g_service;
// Published when the program starts, as the factories register.
const bool g_published = (Gr2ReaderService::SetInstance(&g_service), true);
} // namespace

Gr2ParsedFile* ModelFileReaderService::ReadEntireFileFromBuffer(std::int32_t size, const void* data)
{
    return reinterpret_cast<Gr2ParsedFile*>(Gr2Api::ReadEntireFileFromBuffer(size, data));
}

Gr2ParsedFile* ModelFileReaderService::ReadEntireFileFromReader(Gr2FileReader& reader)
{
    BridgeReader bridge{{}, &reader};
    Gr2Api::SetupReader(BridgeClose, BridgeRead, BridgeSize, &bridge.head);
    return reinterpret_cast<Gr2ParsedFile*>(Gr2Api::ReadEntireFileFromReader(&bridge.head));
}

const char* ModelFileReaderService::FindDamage(Gr2ParsedFile*, std::int32_t size, const void* data)
{
    return FindModelFileDamage(data, static_cast<std::uint32_t>(size));
}

Gr2FileInfo* ModelFileReaderService::GetFileInfo(Gr2ParsedFile* file)
{
    return static_cast<Gr2FileInfo*>(Gr2Api::GetFileInfo(ModelFileReaderServiceFile(file)));
}

void ModelFileReaderService::ReleaseFile(Gr2ParsedFile* file)
{
    Gr2Api::ReleaseFile(ModelFileReaderServiceFile(file));
}

std::int32_t ModelFileReaderService::GetSectionCount(Gr2ParsedFile* file)
{
    return ModelFileReaderServiceFile(file)->SectionCount;
}

Gr2SectionInfo ModelFileReaderService::GetSectionInfo(Gr2ParsedFile* file, std::int32_t index)
{
    const modelfile::SectionEntry& entry = Gr2Api::GetSectionArray(ModelFileReaderServiceFile(file)->Header)[index];
    return {Gr2Api::StandardSectionLabel(index), entry.DataSize, entry.ExpandedSize};
}

void ModelFileReaderService::ReleaseFileSection(Gr2ParsedFile* file, std::int32_t index)
{
    Gr2Api::ReleaseFileSection(ModelFileReaderServiceFile(file), index);
}

const Gr2TypeDefinition* ModelFileReaderService::FileInfoTypeDefinition() const
{
    return reinterpret_cast<const Gr2TypeDefinition*>(Gr2Api::FileInfoTypeDefinition);
}

Gr2FileInfo* ModelFileReaderService::RebasePointers(const Gr2TypeDefinition* type, const void* image,
                                                     std::uint32_t imageSize, bool rebaseStrings)
{
    // Not Gr2Api::RebaseTreePointers: the image's 32-bit pointer slots cannot hold this program's 64-bit
    // addresses, so the tree is laid out anew rather than rebased in place.
    return static_cast<Gr2FileInfo*>(modelfile::ConvertRawImage(
        reinterpret_cast<const modelfile::DataTypeMember*>(type), image, imageSize, rebaseStrings));
}
