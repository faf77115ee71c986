/*
 * Builds and checks the header in front of a save's body. Writing stores the magic, version and
 * checksum words at fixed offsets, and the check reads them back from the same places.
 * ClassifySaveHeader alone decides the outcome; CheckSaveHeader adds the log line. The body must
 * be complete before its header is written, since the checksum covers it.
 */
#include "gameflow/save/SaveFileFormat.h"

#include "foundation/core/Checksum.h"
#include "foundation/diagnostics/Log.h"
#include "platform/common/ByteOrder.h"

namespace
{
constexpr std::uint32_t kMagicOffset = 0;
constexpr std::uint32_t kVersionOffset = 4;
constexpr std::uint32_t kChecksumOffset = 8;

void StoreWord(std::uint8_t* bytes, std::uint32_t value)
{
    // Lowest byte first, whatever the machine's own order: 0xDEADC0DE is stored as DE C0 AD DE.
    for (int index = 0; index < 4; ++index)
        bytes[index] = static_cast<std::uint8_t>(value >> (8 * index));
}
} // namespace

void WriteSaveHeader(std::uint8_t* header, const std::uint8_t* body, std::uint32_t length)
{
    StoreWord(header + kMagicOffset, SaveFile::MAGIC);
    StoreWord(header + kVersionOffset, SaveFile::VERSION);
    StoreWord(header + kChecksumOffset, Crc32(body, static_cast<std::int32_t>(length), 0));
}

std::uint32_t ReadSaveVersion(const std::uint8_t* header)
{
    return ReadUInt32LittleEndian(header + kVersionOffset);
}

std::uint32_t ReadSaveChecksum(const std::uint8_t* header)
{
    return ReadUInt32LittleEndian(header + kChecksumOffset);
}

SaveResult ClassifySaveHeader(const std::uint8_t* header, const std::uint8_t* body, std::uint32_t length)
{
    if (ReadUInt32LittleEndian(header + kMagicOffset) != SaveFile::MAGIC)
        return SaveResult::MagicMismatch;
    // Comes before the checksum, so a version 6 file gives VersionMismatch whatever its body
    // holds; the save writer relies on this to recognise a newer file.
    if (ReadSaveVersion(header) != SaveFile::VERSION)
        return SaveResult::VersionMismatch;
    const std::uint32_t stored = ReadUInt32LittleEndian(header + kChecksumOffset);
    // Must precede the comparison below, which an all-zero body would pass as Success.
    if (stored == SaveFile::EMPTY_CHECKSUM)
        return SaveResult::EmptySave;
    if (Crc32(body, static_cast<std::int32_t>(length), 0) != stored)
        return SaveResult::ChecksumMismatch;
    return SaveResult::Success;
}

SaveResult CheckSaveHeader(const std::uint8_t* header, const std::uint8_t* body, std::uint32_t length,
                           const char* fileName)
{
    const SaveResult result = ClassifySaveHeader(header, body, length);
    switch (result)
    {
    case SaveResult::MagicMismatch:
        Log("Header magic number missmatch for save game '%s'.", fileName);
        break;
    case SaveResult::VersionMismatch:
        Log("Header version missmatch for save game '%s'.", fileName);
        break;
    case SaveResult::ChecksumMismatch:
        Log("Header checksum missmatch for save game '%s'.", fileName);
        break;
    default:
        break;
    }
    return result;
}
