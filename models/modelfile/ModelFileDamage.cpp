/*
 * Checks a file's bytes against its own header and returns a text for the first mismatch, or null.
 * The header is read afresh from the bytes without loading sections, then length, reserved words,
 * root references and checksum are tested in that order.
 */
#include "models/modelfile/ModelFileDamage.h"

#include "modelfile/api/Gr2Api.h"
#include "modelfile/container/ContainerFormat.h"
#include "modelfile/readers/ByteReader.h"

#include <algorithm>
#include <iterator>

namespace
{
constexpr std::uint32_t kWordBytes = 4;

// The file with its header and section array as stored, in host byte order, and no section loaded; null
// when they cannot be read.
class StoredHeader
{
public:
    StoredHeader(const void* bytes, std::uint32_t size)
    {
        modelfile::ByteReader* reader = Gr2Api::OpenMemoryReader(static_cast<std::int32_t>(size), bytes);
        if (reader == nullptr)
            return;
        // The parsed file outlives the reader, which is closed whether or not the parse gave a
        // file.
        m_file = Gr2Api::ReadPartialFileFromReader(reader);
        reader->CloseReader(reader);
    }
    ~StoredHeader() { Gr2Api::ReleaseFile(m_file); }
    StoredHeader(const StoredHeader&) = delete;
    StoredHeader& operator=(const StoredHeader&) = delete;

    // The header belongs to m_file, so it may be used only while this object lives.
    const modelfile::FileHeader* Get() const { return m_file != nullptr ? m_file->Header : nullptr; }

private:
    modelfile::LoadedFile* m_file = nullptr;
};

bool LiesOnARecord(const modelfile::FileHeader& header, const modelfile::FileReference& reference)
{
    // The section index must be in range before it picks an entry below.
    if (reference.Section >= header.SectionCount)
        return false;
    const modelfile::SectionEntry& entry = Gr2Api::GetSectionArray(&header)[reference.Section];
    // With ExpandedSize 100 and Region16Start 64, offset 10 fails (10 % 4 is 2), 12 and 66 pass,
    // and 100 fails. An empty section refuses every offset.
    return reference.Offset < entry.ExpandedSize &&
           (reference.Offset >= entry.Region16Start || reference.Offset % kWordBytes == 0);
}
} // namespace

const char* FindModelFileDamage(const void* bytes, std::uint32_t fileSize)
{
    const StoredHeader stored(bytes, fileSize);
    if (stored.Get() == nullptr)
        return "the file cannot be read";
    const modelfile::FileHeader& header = *stored.Get();
    if (header.TotalSize != fileSize)
        return "its length is not the length its header gives (cut short or grown)";
    if (std::any_of(std::begin(header.Reserved), std::end(header.Reserved), [](std::uint32_t word) { return word != 0; }))
        return "its header's reserved words are not zero";
    if (!LiesOnARecord(header, header.RootObjectReference) || !LiesOnARecord(header, header.RootTypeReference))
        return "its header places its root where no record of its sections starts";
    if (!Gr2Api::CheckFileCrcInMemory(static_cast<std::int32_t>(fileSize), bytes))
        return "its checksum does not match its contents";
    return nullptr;
}
