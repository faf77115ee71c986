/*
 * Stands in for a model file reader with two simple formats of its own. Reading a file checks for
 * a leading magic text and keeps the rest as the file's name. Rebasing takes a raw image, in which
 * offsets replace pointers, validates it and converts it to a native tree in a single block.
 * RawImageWriter builds such images for tests, so the writer and the converter must agree on the
 * layout. Counters record how many files were parsed and released.
 */
#include "tests/models/modelfile/FakeModelFileReader.h"

#include "data/files/FileBlock.h"
#include "foundation/diagnostics/Log.h"

#include <cstring>
#include <map>

// The type is recognised by the address of this object, not by its name.
const Gr2TypeDefinition FakeModelFileReader::FileInfoType{"FileInfo"};

namespace
{
// The root consists of three 32-bit words: name offset, texture count and offset of the texture
// array. A texture has two, its name offset and its width.
constexpr std::uint32_t FileInfoSize = 12;
constexpr std::uint32_t TextureSize = 8;

// Reads the image by its offsets, checking each against the image, and lays the native tree out in
// one block: file info, texture array, textures, strings.
class RawImageConverter
{
public:
    // The image is not copied, so it has to stay alive until Convert returns.
    RawImageConverter(const std::uint8_t* image, std::uint32_t size) : m_image(image), m_size(size) {}

    Gr2FileInfo* Convert()
    {
        if (!Fits(0, FileInfoSize))
            return Fail("the image is smaller than its root");
        const std::uint32_t nameOffset = Word(0);
        const std::uint32_t count = Word(4);
        const std::uint32_t arrayOffset = Word(8);
        // The count is limited before it is multiplied, because a count of 0x40000000 times 4
        // would wrap to 0 and pass Fits. With a count of zero the array offset is ignored.
        if (count > 0 && (arrayOffset == 0 || count > m_size / 4u || !Fits(arrayOffset, count * 4u)))
            return Fail("the texture array lies outside the image");

        std::vector<std::uint32_t> textureOffsets;
        for (std::uint32_t i = 0; i < count; ++i)
            textureOffsets.push_back(Word(arrayOffset + 4 * i));
        // Maps each distinct texture offset to its slot, so entries that name the same offset end
        // up pointing at one native texture. Zero offsets get no slot and become null entries.
        std::map<std::uint32_t, std::size_t> textureIndex;
        for (const std::uint32_t offset : textureOffsets)
        {
            if (offset == 0 || textureIndex.count(offset) != 0)
                continue;
            if (!Fits(offset, TextureSize))
                return Fail("a texture lies outside the image");
            const std::size_t index = textureIndex.size();
            textureIndex[offset] = index;
        }

        // Strings are keyed by offset too, so a shared one is copied once. The value is its
        // position in the block, filled in once the sizes before it are known.
        std::map<std::uint32_t, std::size_t> strings;
        if (!AddString(nameOffset, strings))
            return Fail("a string runs past the image");
        for (const auto& [offset, index] : textureIndex)
        {
            if (!AddString(Word(offset), strings))
                return Fail("a string runs past the image");
        }

        // The strings go last because characters need no alignment, which keeps the structures
        // before them aligned.
        std::size_t total = sizeof(Gr2FileInfo) + count * sizeof(Gr2Texture*) + textureIndex.size() * sizeof(Gr2Texture);
        for (auto& [offset, position] : strings)
        {
            // The length is bounded, since AddString has already found a terminator inside the
            // image.
            const std::size_t length = std::strlen(reinterpret_cast<const char*>(m_image + offset)) + 1;
            position = total;
            total += length;
        }
        std::uint8_t* block = static_cast<std::uint8_t*>(AllocateFileBlock(static_cast<std::uint32_t>(total)));
        if (block == nullptr)
            return Fail("out of memory");
        auto* info = reinterpret_cast<Gr2FileInfo*>(block);
        auto* array = reinterpret_cast<Gr2Texture**>(block + sizeof(Gr2FileInfo));
        auto* textures = reinterpret_cast<Gr2Texture*>(block + sizeof(Gr2FileInfo) + count * sizeof(Gr2Texture*));
        for (const auto& [offset, position] : strings)
            std::strcpy(reinterpret_cast<char*>(block + position), reinterpret_cast<const char*>(m_image + offset));
        // Offset zero stands for no string: the root lies there, so no string can.
        const auto stringAt = [&](std::uint32_t offset) -> const char* {
            return offset == 0 ? nullptr : reinterpret_cast<const char*>(block + strings.at(offset));
        };
        for (const auto& [offset, index] : textureIndex)
            textures[index] = {stringAt(Word(offset)), static_cast<std::int32_t>(Word(offset + 4))};
        for (std::uint32_t i = 0; i < count; ++i)
            array[i] = textureOffsets[i] == 0 ? nullptr : &textures[textureIndex.at(textureOffsets[i])];
        *info = {stringAt(nameOffset), static_cast<std::int32_t>(count), count > 0 ? array : nullptr};
        return info;
    }

private:
    bool Fits(std::uint32_t offset, std::uint32_t length) const
    {
        // Subtracting avoids the overflow that offset + length could have. With 12 bytes, offset 8
        // and length 8 fail because only 4 bytes remain.
        return offset <= m_size && length <= m_size - offset;
    }

    std::uint32_t Word(std::uint32_t offset) const
    {
        // Putting the value together from single bytes, lowest first, works for unaligned offsets
        // and on any host byte order: 01 02 00 00 gives 513. Callers must have checked the range.
        return static_cast<std::uint32_t>(m_image[offset]) | static_cast<std::uint32_t>(m_image[offset + 1]) << 8 |
               static_cast<std::uint32_t>(m_image[offset + 2]) << 16 | static_cast<std::uint32_t>(m_image[offset + 3]) << 24;
    }

    bool AddString(std::uint32_t offset, std::map<std::uint32_t, std::size_t>& strings) const
    {
        if (offset == 0)
            return true;
        if (offset >= m_size || std::memchr(m_image + offset, 0, m_size - offset) == nullptr)
            return false;
        strings.emplace(offset, 0);
        return true;
    }

    Gr2FileInfo* Fail(const char* reason)
    {
        Log("FakeModelFileReader: %s\n", reason);
        return nullptr;
    }

    const std::uint8_t* m_image;
    std::uint32_t m_size;
};
} // namespace

Gr2ParsedFile* FakeModelFileReader::ReadEntireFileFromReader(Gr2FileReader& reader)
{
    std::string content;
    // The small chunk makes the reader serve several reads at growing offsets: 16 bytes arrive as
    // 7, 7 and 2 when each read fills what it can.
    char chunk[7];
    std::int32_t read = 0;
    while ((read = reader.Read(static_cast<std::int32_t>(content.size()), sizeof(chunk), chunk)) > 0)
        content.append(chunk, static_cast<std::size_t>(read));
    const std::size_t magicLength = std::strlen(FileMagic);
    // Content shorter than the magic compares unequal, so an empty file is refused here too,
    // before anything is counted.
    if (content.compare(0, magicLength, FileMagic) != 0)
        return nullptr;
    auto* file = new Gr2ParsedFile{content.substr(magicLength), {}};
    // The name points into the file's own string, so it can only be set once the object is in its
    // final place.
    file->info = {file->fromFileName.c_str(), 0, nullptr};
    ++parsedFiles;
    return file;
}

void FakeModelFileReader::ReleaseFile(Gr2ParsedFile* file)
{
    // The call is counted even for a null file, which delete accepts.
    ++freedFiles;
    delete file;
}

Gr2FileInfo* FakeModelFileReader::RebasePointers(const Gr2TypeDefinition* type, const void* image,
                                                 std::uint32_t imageSize, bool rebaseStrings)
{
    if (type != &FileInfoType || !rebaseStrings)
        return nullptr;
    return RawImageConverter(static_cast<const std::uint8_t*>(image), imageSize).Convert();
}

// Reserving the zeroed root first makes an untouched writer a valid image without name or
// textures. It also means Append never returns offset 0, which is reserved for "none".
RawImageWriter::RawImageWriter() : m_bytes(FileInfoSize, 0)
{
}

std::uint32_t RawImageWriter::Append(std::uint32_t size)
{
    const auto offset = static_cast<std::uint32_t>(m_bytes.size());
    // Nothing is padded, so later offsets may be unaligned. Growing can move the storage, so
    // pointers into it must be fetched afterwards.
    m_bytes.resize(m_bytes.size() + size, 0);
    return offset;
}

void RawImageWriter::Put(std::uint32_t offset, std::uint32_t value)
{
    for (std::uint32_t i = 0; i < 4; ++i)
        m_bytes.at(offset + i) = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t RawImageWriter::AddString(const std::string& text)
{
    const std::uint32_t offset = Append(static_cast<std::uint32_t>(text.size() + 1));
    // The extra byte copies the terminator that the converter looks for.
    std::memcpy(m_bytes.data() + offset, text.c_str(), text.size() + 1);
    return offset;
}

std::uint32_t RawImageWriter::AddTexture(std::uint32_t nameOffset, std::int32_t width)
{
    const std::uint32_t offset = Append(TextureSize);
    Put(offset, nameOffset);
    Put(offset + 4, static_cast<std::uint32_t>(width));
    return offset;
}

// Appends the offset array and then patches its count and position into the root. A second call
// leaves the old array unused and points the root at the new one.
void RawImageWriter::SetTextures(const std::vector<std::uint32_t>& textureOffsets)
{
    const std::uint32_t array = Append(static_cast<std::uint32_t>(textureOffsets.size() * 4));
    for (std::size_t i = 0; i < textureOffsets.size(); ++i)
        Put(array + static_cast<std::uint32_t>(4 * i), textureOffsets[i]);
    Put(4, static_cast<std::uint32_t>(textureOffsets.size()));
    Put(8, array);
}
