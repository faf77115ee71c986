#include "models/gr2/EngineFileReader.h"

#include "data/files/File.h"
#include "data/files/FileSystem.h"
#include "modelfile/api/Gr2Api.h"
#include "modelfile/readers/SystemFileReader.h"

namespace
{
EngineFileReader& Record(modelfile::ByteReader* reader)
{
    return *reinterpret_cast<EngineFileReader*>(reader);
}

void CloseEngineFile(modelfile::ByteReader* reader)
{
    EngineFileReader* record = &Record(reader);
    record->Source->Close();
    delete record->Source;
    delete record;
}

std::int32_t ReadEngineFile(modelfile::ByteReader* reader, std::int32_t position, std::int32_t count, void* destination)
{
    // Positions and counts come from offsets inside the model file: a damaged file can make them
    // negative, and a negative count turned unsigned would read far past the destination.
    if (position < 0 || count < 0)
        return 0;
    File& file = *Record(reader).Source;
    if (file.Tell() != static_cast<std::uint32_t>(position))
        file.Seek(position, SeekOrigin::Begin);
    return static_cast<std::int32_t>(file.Read(destination, static_cast<std::uint32_t>(count)));
}

// The runtime's reader contract lets this answer "size unknown", and the container reader then takes the
// file to be 2 GiB long. A damaged section table is checked against that size before its arrays and
// section data are allocated: against the real size an entry that claims more bytes than the file holds
// is refused at once with the section's name; against 2 GiB it is allocated as large as it claims, up to
// 2 GiB a request, from the heap that the main thread and the loader threads share, and only the short
// read then refuses it. Meanwhile their allocations fail, and a heap that grew to serve it keeps that
// segment until it is trimmed. So the engine's reader answers the real size.
bool QueryEngineFileSize(modelfile::ByteReader* reader, std::int32_t* size)
{
    // Positions are 32-bit signed: a larger file cannot be read through a reader, as with the
    // runtime's own file reader.
    const std::uint32_t bytes = Record(reader).Size;
    if (bytes > modelfile::MaximumReaderFileSize)
        return false;
    *size = static_cast<std::int32_t>(bytes);
    return true;
}
} // namespace

modelfile::ByteReader* OpenEngineFileReader(const char* path)
{
    const String name(path);
    // The engine's allocator answers null instead of throwing, and callers test it (GlobalOperators.cpp).
    // A load made while the heaps are full then gets the runtime's own "cannot open" error for that file,
    // the same as a missing file, rather than a crash inside the reader.
    File* file = new File();
    const bool opened = file != nullptr && file->Open(name, FileMode::Read);
    const std::int32_t alignment = FileSystem::GetInstance()->GetMinimumAlignment(name);
    if (!opened)
    {
        delete file;
        return nullptr;
    }
    auto* record = new EngineFileReader{};
    if (record == nullptr)
    {
        delete file;
        return nullptr;
    }
    Gr2Api::SetupReader(&CloseEngineFile, &ReadEngineFile, &QueryEngineFileSize, &record->Head);
    record->Source = file;
    record->Alignment = alignment;
    record->Size = file->GetSize();
    return &record->Head;
}
