/*
 * Derives a model file's storage kind from its name and, on destruction, gives back what was
 * loaded for it.
 */
#include "render/modelfile/Gr2File.h"

#include "data/files/FileBlock.h"
#include "foundation/text/PathUtil.h"
#include "render/modelfile/Gr2ReaderService.h"

// The kind is taken from the parameter because m_fileName is declared later and is not yet
// constructed at that point.
Gr2File::Gr2File(const String& fileName) : kind(KindFromFileName(fileName)), m_fileName(fileName)
{
}

Gr2File::~Gr2File()
{
    // For the other kinds the file info is not freed here.
    if (ownsFileInfo && (IsKind(Gr2FileKind::Raw) || IsKind(Gr2FileKind::CompressedRaw)))
    {
        FreeFileBlock(fileInfo);
    }
    if (gr2File != nullptr)
    {
        Gr2ReaderService::GetInstance()->ReleaseFile(gr2File);
    }
}

std::int32_t Gr2File::KindFromFileName(const String& fileName)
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
