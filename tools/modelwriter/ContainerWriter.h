#pragma once

#include "modelfile/types/MemberKind.h"

#include <cstdint>
#include <map>
#include <vector>

namespace modelfile
{
class DataTypeMember;
} // namespace modelfile

// Writes a tree of records in the host layout (built-in records, or trees made with TreeBuilder) as a
// model container, the way the exporters that made the game's files lay them out: the magic block, the
// header, the section array, then each section's stored bytes, fixup array and marshalling array, and
// the CRC-32 of the file body (zlib's crc32). Every record, pointer array, text and definition the
// root reaches is written once (records per address, type and count), converted member by member to
// the file's pointer width and byte order. Inside a section, objects of 32-bit values (and pointers)
// come first, then objects of 16-bit values, then bytes; a record that mixes value sizes goes with the
// bytes and gets a marshalling entry. The root's definition and every definition the file holds are
// written too, in section 0.
//
// Objects go to the section their type is mapped to, else to the section of the object that first
// points at them (the root's is 0 unless mapped). Sections are plain unless a compression type is given
// (Lz0 and Lz1 through the project's encoders). Invalid options or a tree it cannot lay out (a
// reference without a record type) throw std::invalid_argument.
//
//   ContainerWriterOptions options;
//   options.littleEndian = false;
//   options.sectionCompression = {2};                      // section 0 Lz1
//   std::vector<std::uint8_t> bytes = WriteContainer(FileInfoType, info, options);

struct ContainerWriterOptions
{
    // 32 or 64.
    std::int32_t pointerWidth = modelfile::PointerWidth64;
    bool littleEndian = true;
    // The older 32-bit magic: as stored for little-endian files, word-reversed for big-endian ones.
    bool olderMagic = false;
    // The older header of 56 bytes (no string table check), the section array right behind it.
    bool olderShortHeader = false;
    std::uint32_t version = 7;
    std::uint32_t typeTag = 0x80000037u;
    std::uint32_t extraTags[4] = {};
    std::int32_t sectionCount = 8;
    // Compression type per section (0 plain, 1 Lz0, 2 Lz1); sections beyond the list are plain.
    std::vector<std::int32_t> sectionCompression;
    std::uint32_t sectionAlignment = 8;
    // Records of a type (and arrays of references to it) go to that section.
    std::map<const modelfile::DataTypeMember*, std::int32_t> sectionOfType;
};

std::vector<std::uint8_t> WriteContainer(const modelfile::DataTypeMember* rootType, const void* root,
                                         const ContainerWriterOptions& options = {});

// Writes the checksum that fits the bytes of a little-endian container after some of them were changed
// on purpose (a test's damage that the checksum is not to reveal).
void RestampContainerCrc(std::vector<std::uint8_t>& file);

// The same tree as a raw image, the way 32-bit programs saved file-info trees (".grr"): one block laid out
// like a 32-bit little-endian section, the root first at offset 0, and in every pointer slot the offset
// of its target in the block instead of a fixup (0 for null). Variant references carry their definitions
// as 32-bit member records in the block. A root whose record holds no 32-bit values cannot lead the block
// and throws std::invalid_argument.
//
//   std::vector<std::uint8_t> image = WriteRawImage(FileInfoType, info);
std::vector<std::uint8_t> WriteRawImage(const modelfile::DataTypeMember* rootType, const void* root);
