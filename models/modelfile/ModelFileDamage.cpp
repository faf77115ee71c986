#include "models/modelfile/ModelFileDamage.h"

#include "modelfile/container/ContainerFormat.h"

#include <algorithm>
#include <iterator>

const char* FindModelFileDamage(const modelfile::LoadedFile& file, std::uint32_t fileSize, bool checksumMatches)
{
    const modelfile::FileHeader& header = *file.Header;
    if (header.TotalSize != fileSize)
        return "its length is not the length its header gives (cut short or grown)";
    if (std::any_of(std::begin(header.Reserved), std::end(header.Reserved), [](std::uint32_t word) { return word != 0; }))
        return "its header's reserved words are not zero";
    if (!checksumMatches)
        return "its checksum does not match its contents";
    return nullptr;
}
