#pragma once

#include <cstdint>

// The save file "ZMK3.SAV": exactly 65,536 bytes, a 12-byte header of three little-endian words (magic,
// version, CRC-32 of the rest) and a 65,524-byte body window holding a binary-XML document followed by
// zero bytes. A stored checksum of EMPTY_CHECKSUM (the CRC-32 of a zero window) marks an empty save.
//
//   WriteSaveHeader(image, image + SAVE_HEADER_SIZE, SAVE_BODY_SIZE);
//   const SaveResult result = CheckSaveHeader(image, image + SAVE_HEADER_SIZE, SAVE_BODY_SIZE, "ZMK3.SAV");
namespace SaveFile
{
constexpr std::uint32_t FILE_SIZE = 65536;
constexpr std::uint32_t HEADER_SIZE = 12;
constexpr std::uint32_t BODY_SIZE = FILE_SIZE - HEADER_SIZE;
constexpr std::uint32_t MAGIC = 0xDEADC0DE;
constexpr std::uint32_t VERSION = 5;
constexpr std::uint32_t EMPTY_CHECKSUM = 0x7CD807F1;
constexpr std::uint32_t IMAGE_ALIGNMENT = 32;
constexpr const char* FILE_NAME = "ZMK3.SAV";
constexpr const char* ROOT_SECTION = "ZMK3SaveData";

// The most records of the given smallest written size that a body can hold: the bound of every count
// a body states for a list of its own.
constexpr std::uint32_t MaxRecords(std::uint32_t smallestRecordBytes)
{
    return BODY_SIZE / smallestRecordBytes;
}
} // namespace SaveFile

// The outcome of a save or load (the last result of SaveGame).
enum class SaveResult : std::int32_t
{
    Success = 0,
    MagicMismatch = 1,
    VersionMismatch = 2,
    ChecksumMismatch = 3,
    TransferFailed = 4,
    EmptySave = 5,
};

// Magic, version and the CRC-32 of length body bytes.
void WriteSaveHeader(std::uint8_t* header, const std::uint8_t* body, std::uint32_t length);
// Checks magic, version and checksum in this order and logs a failure with the file name; an empty
// save is reported without computing the checksum and without a log line.
SaveResult CheckSaveHeader(const std::uint8_t* header, const std::uint8_t* body, std::uint32_t length,
                           const char* fileName);
// The same check without a log line.
SaveResult ClassifySaveHeader(const std::uint8_t* header, const std::uint8_t* body, std::uint32_t length);
// The version and checksum words of a header.
std::uint32_t ReadSaveVersion(const std::uint8_t* header);
std::uint32_t ReadSaveChecksum(const std::uint8_t* header);
