// Gives arbitrary bytes to the model resource layer's reader as a raw image of the built-in file-info
// type, the way ".grr" files reach it: the native tree it builds is freed again. The input is a block of
// exactly its size, so the sanitizers see any read outside the image.
#include "data/files/FileBlock.h"
#include "models/modelfile/Gr2ReaderService.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Gr2ReaderService* reader = Gr2ReaderService::GetInstance();
    if (size > 0xFFFFFFFFu || reader == nullptr)
        return 0;
    FreeFileBlock(reader->RebasePointers(reader->FileInfoTypeDefinition(), data, static_cast<std::uint32_t>(size), true));
    return 0;
}
