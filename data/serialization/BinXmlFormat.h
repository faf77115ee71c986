#pragma once

#include <cstdint>

// The binary XML token format (".bml").
//
// A stream starts with the magic, an unsigned 32-bit 0x006C6D62, followed by tokens up to its end (no
// end marker, no count). A token is an unsigned 8-bit type id, then, for every type except the four
// without a name (section end, hint end, hint record, container end), an unsigned 16-bit index into the
// name table, then the type's payload. Numbers are in the stream's byte order; 64-bit numbers are two
// 32-bit halves, the low half first.
//
// The name table holds every section, container and value name and every text value once; a text's
// index is the order of its first definition. A definition (NAMETAG) comes before the first use of its
// index: its payload is a 32-bit length L (text length + 1) and the text with its terminating zero.
namespace BinXml
{
enum TokenType : std::uint8_t
{
    SERIALIZATION_ID_SECTION_BEGIN = 0,
    SERIALIZATION_ID_SECTION_END = 1,
    SERIALIZATION_ID_HINT_BEGIN = 2,
    SERIALIZATION_ID_HINT_END = 3,
    SERIALIZATION_ID_HINT = 4,
    SERIALIZATION_ID_BYTE_STREAM = 5,
    SERIALIZATION_ID_BOOL = 6,
    SERIALIZATION_ID_U8 = 7,
    SERIALIZATION_ID_S8 = 8,
    SERIALIZATION_ID_U16 = 9,
    SERIALIZATION_ID_S16 = 10,
    SERIALIZATION_ID_U32 = 11,
    SERIALIZATION_ID_S32 = 12,
    SERIALIZATION_ID_F32 = 13,
    SERIALIZATION_ID_U64 = 14,
    SERIALIZATION_ID_S64 = 15,
    SERIALIZATION_ID_F64 = 16,
    SERIALIZATION_ID_STRING = 17,
    SERIALIZATION_ID_FILENAME = 18,
    SERIALIZATION_ID_VECTOR2 = 19,
    SERIALIZATION_ID_VECTOR3 = 20,
    SERIALIZATION_ID_VECTOR4 = 21,
    SERIALIZATION_ID_IVECTOR2 = 22,
    SERIALIZATION_ID_IVECTOR3 = 23,
    SERIALIZATION_ID_IVECTOR4 = 24,
    SERIALIZATION_ID_QUATERNION = 25,
    SERIALIZATION_ID_COLOR = 26,
    SERIALIZATION_ID_FRECT = 27,
    SERIALIZATION_ID_IRECT = 28,
    SERIALIZATION_ID_NAMETAG = 29,
    SERIALIZATION_ID_GUID = 30,
    SERIALIZATION_ID_CONTAINER_BEGIN = 31,
    SERIALIZATION_ID_CONTAINER_END = 32,
    SERIALIZATION_ID_OBJECTLINK = 33,
    SERIALIZATION_ID_FINISHED = 34,
};

constexpr std::uint32_t MAGIC = 0x006C6D62;
// Type ids that tokens may carry (FINISHED is never written).
constexpr std::uint32_t TOKEN_TYPE_COUNT = 34;
// Distinct texts a stream can name with its 16-bit indexes.
constexpr std::uint32_t MAX_NAME_COUNT = 65536;
// Longest name definition, terminating zero included.
constexpr std::uint32_t MAX_NAME_LENGTH = 260;
// Deepest nesting of sections, containers and hints a reader accepts. A reader skips a nested scope by
// calling itself, so a damaged stream of nothing but begin tokens (three bytes a level) would use up the
// stack of the thread that loads it (casts load on worker threads); a deeper stream is taken for damage.
// What the game writes nests a few levels deep.
constexpr std::uint32_t MAX_NESTING_DEPTH = 256;
// Index pushed for a section a reader did not find.
constexpr std::uint16_t MISSING_NAME_INDEX = 0xFFFF;

// True for the types written without a name index.
constexpr bool HasNameIndex(std::uint8_t type)
{
    return type != SERIALIZATION_ID_SECTION_END && type != SERIALIZATION_ID_HINT_END &&
           type != SERIALIZATION_ID_HINT && type != SERIALIZATION_ID_CONTAINER_END;
}

// True for the types whose payload is a 32-bit length and that many bytes.
constexpr bool HasLengthPrefix(std::uint8_t type)
{
    return type == SERIALIZATION_ID_BYTE_STREAM || type == SERIALIZATION_ID_FILENAME || type == SERIALIZATION_ID_NAMETAG;
}

// The fixed payload size of a type below TOKEN_TYPE_COUNT (for length-prefixed types: the length).
std::uint32_t GetPayloadSize(std::uint8_t type);

// The name of a type id for diagnostics ("SERIALIZATION_ID_..."); "unknown" beyond FINISHED.
const char* GetTokenTypeName(std::uint8_t type);
} // namespace BinXml
