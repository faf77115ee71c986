/*
 * Sorts a model file into a kind by its name's extension when the record is built, and uses that
 * kind on unloading to decide whether the file info is a block to free.
 */
#include "models/modelfile/Gr2FileRecord.h"

#include "data/files/FileBlock.h"
#include "foundation/text/PathUtil.h"

Gr2FileRecord::Gr2FileRecord(const String& fileName) : Gr2FileBase(fileName), kind(KindFromFileName(fileName))
{
}

Gr2FileRecord::~Gr2FileRecord()
{
    Unload();
}

void Gr2FileRecord::Unload()
{
    // For parsed kinds the file info lives inside the parsed file, so only ReleaseParsedFile ends
    // it.
    if (ownsFileInfo && (IsKind(Gr2FileKind::Raw) || IsKind(Gr2FileKind::CompressedRaw)))
        FreeFileBlock(fileInfo);
    fileInfo = nullptr;
    ownsFileInfo = false;
    ReleaseParsedFile();
}

std::int32_t Gr2FileRecord::KindFromFileName(const String& fileName)
{
    const String extension = PathUtil::GetExtension(fileName);
    if (extension.Compare("grrz") == 0)
        return Gr2FileKind::CompressedRaw;
    if (extension.Compare("grr") == 0)
        return Gr2FileKind::Raw;
    if (extension.Compare("gr2z") == 0)
        return Gr2FileKind::Compressed;
    return Gr2FileKind::Standard;
}
