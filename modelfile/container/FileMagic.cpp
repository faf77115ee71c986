/*
 * Tells a container's pointer width and byte order from its first 16 bytes by finding them in a
 * fixed table. FindRow is the one lookup behind both identification and canonicalizing, and
 * GetMagicBlockInfo builds on IdentifyMagicValue to bring the header size into host order. Row
 * indexes tie the table, the older magic and the host format together.
 */
#include "modelfile/container/FileMagic.h"

#include "modelfile/container/ContainerFormat.h"
#include "modelfile/runtime/RuntimeLog.h"
#include "modelfile/types/MemberKind.h"

#include <bit>
#include <iterator>
#include <cstring>

namespace modelfile
{
namespace
{
struct MagicRow
{
    std::uint8_t magic[MagicValueSize];
    std::int32_t pointerWidth;
    bool littleEndian;
};

// Row order matters: FindRow answers 0 or 1 for the older magic and HostRow picks row 2, so moving
// a row or inserting one ahead of these changes what those indexes mean.
constexpr MagicRow MagicRows[] = {
    {{0x29, 0xDE, 0x6C, 0xC0, 0xBA, 0xA4, 0x53, 0x2B, 0x25, 0xF5, 0xB7, 0xA5, 0xF6, 0x66, 0xE2, 0xEE},
     PointerWidth32, true},
    {{0x0E, 0x11, 0x95, 0xB5, 0x6A, 0xA5, 0xB5, 0x4B, 0xEB, 0x28, 0x28, 0x50, 0x25, 0x78, 0xB3, 0x04},
     PointerWidth32, false},
    {{0xE5, 0x9B, 0x49, 0x5E, 0x6F, 0x63, 0x1F, 0x14, 0x1E, 0x13, 0xEB, 0xA9, 0x90, 0xBE, 0xED, 0xC4},
     PointerWidth64, true},
    {{0x31, 0x95, 0xD4, 0xE3, 0x20, 0xDC, 0x4F, 0x62, 0xCC, 0x36, 0xD0, 0x3A, 0xB1, 0x82, 0xFF, 0x89},
     PointerWidth64, false},
};

constexpr std::uint8_t OlderMagic[MagicValueSize] = {0xB8, 0x67, 0xB0, 0xCA, 0xF8, 0x6D, 0xB1, 0x0F,
                                                     0x84, 0x72, 0x8C, 0x7E, 0x5E, 0x19, 0x00, 0x1E};

// The program runs as a 64-bit process on little-endian machines: the files, written for 32-bit
// machines, are converted to its own layout of 8-byte pointers as they are read.
constexpr std::int32_t HostRow = 2;
constexpr std::int32_t WordSize = 4;

static_assert(HostPointerWidth == PointerWidth64 && std::endian::native == std::endian::little,
              "the host format is the 64-bit little-endian row");

bool MatchesAsStored(const std::uint8_t* candidate, const std::uint8_t* known)
{
    return std::memcmp(candidate, known, MagicValueSize) == 0;
}

// Compares as if each four-byte word of the known magic were written backwards. For at = 5 the
// word starts at 4 and the offset within it is 1, so the candidate byte is held against known[4 +
// 2].
bool MatchesWordReversed(const std::uint8_t* candidate, const std::uint8_t* known)
{
    for (std::int32_t at = 0; at < MagicValueSize; ++at)
        if (candidate[at] != known[at - at % WordSize + (WordSize - 1 - at % WordSize)])
            return false;
    return true;
}

// The row index of the magic (the older magic answers the 32-bit row of its byte order), or -1.
std::int32_t FindRow(const std::uint8_t* magic)
{
    // The older magic has no row of its own, so the way it matched decides the byte order: as
    // stored it borrows row 0, word-reversed row 1.
    if (MatchesAsStored(magic, OlderMagic))
        return 0;
    if (MatchesWordReversed(magic, OlderMagic))
        return 1;
    // Here both ways of matching give the same row, so the byte order comes from the table and not
    // from the match.
    for (std::int32_t row = 0; row < static_cast<std::int32_t>(std::size(MagicRows)); ++row)
        if (MatchesAsStored(magic, MagicRows[row].magic) || MatchesWordReversed(magic, MagicRows[row].magic))
            return row;
    return -1;
}

std::uint32_t ReverseWord(std::uint32_t word)
{
    // 0x11223344 becomes 0x44332211: each term moves one byte to its mirrored place.
    return (word >> 24) | ((word >> 8) & 0xFF00u) | ((word << 8) & 0xFF0000u) | (word << 24);
}
} // namespace

bool IdentifyMagicValue(const std::uint8_t* magic, std::int32_t* pointerWidth, bool* littleEndian)
{
    // A null magic counts as unknown and is logged as four zero words.
    const std::int32_t row = magic != nullptr ? FindRow(magic) : -1;
    if (row < 0)
    {
        std::uint32_t words[4] = {};
        if (magic != nullptr)
            std::memcpy(words, magic, sizeof(words));
        Log(RuntimeLogType::Warning, LogOrigin::FileReading, FileReadingSourceFile, __LINE__,
            "Magic value (0x%x, 0x%x, 0x%x, 0x%x) doesn't match any known file format", words[0], words[1],
            words[2], words[3]);
        return false;
    }
    // Either output may be null when the caller needs only the other; on failure neither is
    // written.
    if (pointerWidth != nullptr)
        *pointerWidth = MagicRows[row].pointerWidth;
    if (littleEndian != nullptr)
        *littleEndian = MagicRows[row].littleEndian;
    return true;
}

bool GetMagicBlockInfo(const MagicBlock* block, std::uint32_t* headerSize, bool* isByteReversed,
                       bool* pointerWidthDiffers)
{
    if (block == nullptr || headerSize == nullptr || isByteReversed == nullptr || pointerWidthDiffers == nullptr)
    {
        LogParameterCheckFailed(LogOrigin::FileReading, FileReadingSourceFile, __LINE__);
        return false;
    }
    std::int32_t width = 0;
    bool littleEndian = false;
    if (!IdentifyMagicValue(block->MagicValue, &width, &littleEndian))
        return false;
    *isByteReversed = !littleEndian;
    *pointerWidthDiffers = width != HostPointerWidth;
    *headerSize = littleEndian ? block->HeaderSize : ReverseWord(block->HeaderSize);
    return true;
}

void CanonicalizeMagic(MagicBlock* block)
{
    // Calls FindRow directly, so an unknown magic is not logged here; block must not be null.
    const std::int32_t row = FindRow(block->MagicValue);
    if (row >= 0)
        std::memcpy(block->MagicValue, MagicRows[row].magic, MagicValueSize);
}

bool CopyMagicTemplate(std::int32_t pointerWidth, bool littleEndian, void* destination)
{
    for (const MagicRow& row : MagicRows)
    {
        if (row.pointerWidth != pointerWidth || row.littleEndian != littleEndian)
            continue;
        // The destination needs room for MagicBlockSize bytes and stays untouched when no row
        // matches.
        std::memset(destination, 0, MagicBlockSize);
        std::memcpy(destination, row.magic, MagicValueSize);
        return true;
    }
    return false;
}

void GetHostFormat(std::int32_t* pointerWidth, bool* littleEndian)
{
    *pointerWidth = MagicRows[HostRow].pointerWidth;
    *littleEndian = MagicRows[HostRow].littleEndian;
}
} // namespace modelfile
