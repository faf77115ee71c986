// Reads arbitrary bytes as a whole model file; a file the reader accepts has its root taken (converted
// when its type tag differs), walked whole, located by section, and is freed. The fuzzer's input is a
// block of exactly its size, so the sanitizers see any read outside the file.
#include "fuzz/modelfile/ContainerFuzzing.h"
#include "modelfile/container/FileReading.h"
#include "tests/modelfile/container/WalkLoadedFile.h"

using namespace modelfile;

namespace
{
const bool g_bounded = ContainerFuzzing::InstallBoundedAllocation();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    (void)g_bounded;
    if (size > 0x7FFFFFFF)
        return 0;
    LoadedFile* file = ReadEntireFileFromBuffer(static_cast<std::int32_t>(size), data);
    if (file == nullptr)
        return 0;
    WalkAndReleaseLoadedFile(file);
    return 0;
}
