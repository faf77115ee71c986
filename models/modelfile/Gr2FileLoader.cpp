#include "models/modelfile/Gr2FileLoader.h"

#include "data/files/FileBlock.h"
#include "data/files/PackedBlock.h"
#include "foundation/diagnostics/Log.h"
#include "models/modelfile/Gr2ReaderService.h"
#include "models/modelfile/Gr2FileRecord.h"

#include <cstdarg>
#include <cstdint>
#include <limits>

namespace
{
// Frees the buffer the loader is responsible for when the load ends, whatever its result: the caller
// handed it over and keeps no pointer to it, so a buffer kept after a failed parse would be lost.
class OwnedBuffer
{
public:
    explicit OwnedBuffer(void* buffer) : m_buffer(buffer) {}
    ~OwnedBuffer() { FreeFileBlock(m_buffer); }
    OwnedBuffer(const OwnedBuffer&) = delete;
    OwnedBuffer& operator=(const OwnedBuffer&) = delete;

    void Replace(void* buffer)
    {
        FreeFileBlock(m_buffer);
        m_buffer = buffer;
    }

private:
    void* m_buffer;
};

bool IsPacked(const Gr2FileRecord& record)
{
    return record.IsKind(Gr2FileKind::Compressed) || record.IsKind(Gr2FileKind::CompressedRaw);
}

bool IsRaw(const Gr2FileRecord& record)
{
    return record.IsKind(Gr2FileKind::Raw) || record.IsKind(Gr2FileKind::CompressedRaw);
}
} // namespace

bool Gr2FileLoader::InternalLoadFileFromMemory(void* data, std::int32_t size, Gr2FileRecord* record, bool takesOwnership)
{
    OwnedBuffer owned(takesOwnership ? data : nullptr);
    Gr2ReaderService* reader = Gr2ReaderService::GetInstance();
    // A negative size (a whole-file read of 2 GB or more arrives as one) bounds nothing: the unpacking
    // and the raw conversion read the bytes within the size, so it is refused before either runs, and
    // named on standard error like every other file this loader refuses.
    if (size < 0)
    {
        LogError("Gr2ResourceManager::InternalLoadFileFromMemory: <%s> comes with a negative size (%d); the file is "
                 "rejected.\n",
                 record->GetFileName().GetCString(), size);
        return false;
    }

    void* bytes = data;
    std::uint32_t byteCount = static_cast<std::uint32_t>(size);
    if (IsPacked(*record))
    {
        void* image = nullptr;
        std::uint32_t imageSize = 0;
        const bool unpacked = UnpackBlock(data, byteCount, &image, &imageSize);
        owned.Replace(image);
        if (!unpacked)
        {
            LogError("Gr2ResourceManager: <%s> is damaged: its packed block does not unpack; the file is rejected.\n",
                     record->GetFileName().GetCString());
            return false;
        }
        bytes = image;
        byteCount = imageSize;
    }

    if (IsRaw(*record))
    {
        // A raw image becomes the record's, handed over or not: its supplier does not free it. Converted
        // into a tree of the record's own below, the image itself is needed no longer and is freed here.
        if (!IsPacked(*record) && !takesOwnership)
            owned.Replace(data);
        // The image's 32-bit pointer slots cannot hold addresses in this 64-bit program, so it is converted
        // into a new tree instead of being fixed where it lies; the conversion checks every offset against
        // the image, and an image it cannot convert is refused.
        Gr2FileInfo* info = reader->RebasePointers(reader->FileInfoTypeDefinition(), bytes, byteCount, true);
        if (info == nullptr)
        {
            LogError("Gr2ResourceManager::InternalLoadFileFromMemory: the raw image <%s> (%u bytes) cannot be "
                     "converted to this program's layout; the file is rejected.\n",
                     record->GetFileName().GetCString(), byteCount);
            return false;
        }
        record->ownsFileInfo = true;
        record->fileInfo = info;
        return true;
    }

    // The reader's whole-file parse counts bytes in an int32: an image unpacked to more cannot be handed
    // to it whole, and cutting it short would parse a truncated file.
    if (byteCount > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()))
    {
        LogError("Gr2ResourceManager: <%s> unpacks to %u bytes, more than a model file can hold; the file is "
                 "rejected.\n",
                 record->GetFileName().GetCString(), byteCount);
        return false;
    }
    const auto parsedSize = static_cast<std::int32_t>(byteCount);
    // A file that parses but whose bytes break what its header promises (its length, its checksum) is
    // damaged: taken as parsed, it would put corrupted meshes and animations on the stage without a word.
    // It is rejected and named on standard error like a file that cannot be read.
    // ReadEntireFileFromBuffer is the reader's own name for what the loader knows as reading the whole
    // file from memory (ReadEntireFileFromMemory): one operation, named as the reader names it.
    Gr2ParsedFile* parsed = reader->ReadEntireFileFromBuffer(parsedSize, bytes);
    const char* damage = parsed == nullptr ? "the file cannot be read" : reader->FindDamage(parsed, parsedSize, bytes);
    if (damage == nullptr)
    {
        // The parsed file keeps nothing of the bytes, and the damage check was their last reader: they go
        // before the parsed file is adopted.
        owned.Replace(nullptr);
        return AdoptParsedFile(parsed, record);
    }
    LogError("Gr2ResourceManager: <%s> is damaged: %s; the file is rejected.\n", record->GetFileName().GetCString(), damage);
    if (parsed != nullptr)
        reader->ReleaseFile(parsed);
    return false;
}

bool Gr2FileLoader::AdoptParsedFile(Gr2ParsedFile* file, Gr2FileRecord* record)
{
    if (file == nullptr)
        return false;
    Gr2ReaderService* reader = Gr2ReaderService::GetInstance();
    Gr2FileInfo* info = reader->GetFileInfo(file);
    // A file counts as loaded exactly when it has a file info: a container stored without one would be
    // reported loaded while every count and handle reads nothing, and the next load would parse the file
    // again over the stored container, losing it. The container is given back and the load fails instead.
    if (info == nullptr)
    {
        LogError("Gr2ResourceManager: <%s> has no usable file info; the file is rejected.\n",
                 record->GetFileName().GetCString());
        reader->ReleaseFile(file);
        return false;
    }
    record->gr2File = file;
    record->fileInfo = info;
    return true;
}

void Gr2FileLoader::LogWarning(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    LogV(format, arguments);
    va_end(arguments);
}

// A file that cannot be loaded leaves a model missing, which a player must be able to find out about:
// errors are data problems, on standard error even with logging off.
void Gr2FileLoader::LogError(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    LogDataProblemV(format, arguments);
    va_end(arguments);
}
