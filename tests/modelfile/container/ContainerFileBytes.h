#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

// Reading and patching the stored words of little-endian container bytes in tests: the magic block's
// HeaderSize, the header's words and the section entries' fields by index.
//
//   PatchWord(bytes, SectionField(0, SectionFieldAlignment), 3);

constexpr std::size_t HeaderStart = 32;
constexpr std::size_t SectionArrayStart = HeaderStart + 72;

// Word indices of a section entry.
enum SectionField : std::size_t
{
    SectionFieldCompression = 0,
    SectionFieldDataOffset,
    SectionFieldDataSize,
    SectionFieldExpandedSize,
    SectionFieldAlignment,
    SectionFieldRegion16Start,
    SectionFieldRegion8Start,
    SectionFieldFixupOffset,
    SectionFieldFixupCount,
    SectionFieldMarshallingOffset,
    SectionFieldMarshallingCount,
};

// Byte offsets of header words (file offsets).
constexpr std::size_t HeaderFormatAt = 20;
constexpr std::size_t VersionAt = HeaderStart + 0;
constexpr std::size_t SectionArrayOffsetAt = HeaderStart + 12;
constexpr std::size_t SectionCountAt = HeaderStart + 16;
constexpr std::size_t RootObjectSectionAt = HeaderStart + 28;
constexpr std::size_t TypeTagAt = HeaderStart + 36;
constexpr std::size_t ExtraTagsAt = HeaderStart + 40;

constexpr std::size_t SectionField(std::size_t section, std::size_t field)
{
    return SectionArrayStart + 44 * section + 4 * field;
}

inline std::uint32_t WordAt(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof(value));
    return value;
}

inline void PatchWord(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof(value));
}
