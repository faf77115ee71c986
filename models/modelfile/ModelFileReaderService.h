#pragma once

#include "models/modelfile/Gr2ReaderService.h"

// The model-file reader behind the model resource layer: each operation is the reader's own entry of the
// Gr2Api layer (reading a whole file from a buffer or a reader, its file info, releasing it, the built-in
// file-info definition), and raw file-info images are converted into native trees (ConvertRawImage).
// One instance is published as the layer's reader when the program starts.
//
//   Gr2ParsedFile* file = Gr2ReaderService::GetInstance()->ReadEntireFileFromBuffer(size, bytes);

class ModelFileReaderService : public Gr2ReaderService
{
public:
    Gr2ParsedFile* ReadEntireFileFromBuffer(std::int32_t size, const void* data) override;
    Gr2ParsedFile* ReadEntireFileFromReader(Gr2FileReader& reader) override;
    const char* FindDamage(Gr2ParsedFile* file, std::int32_t size, const void* data) override;
    Gr2FileInfo* GetFileInfo(Gr2ParsedFile* file) override;
    void ReleaseFile(Gr2ParsedFile* file) override;
    std::int32_t GetSectionCount(Gr2ParsedFile* file) override;
    Gr2SectionInfo GetSectionInfo(Gr2ParsedFile* file, std::int32_t index) override;
    void ReleaseFileSection(Gr2ParsedFile* file, std::int32_t index) override;
    const Gr2TypeDefinition* FileInfoTypeDefinition() const override;
    Gr2FileInfo* RebasePointers(const Gr2TypeDefinition* type, const void* image, std::uint32_t imageSize,
                                bool rebaseStrings) override;
};
