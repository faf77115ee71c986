#pragma once

#include <cstddef>
#include <cstdint>

// The layout of a ".swf" movie, as far as the stand-in reads it and the movie tool writes it. All
// numbers are little-endian.
//
//   signature  3 bytes  "FWS", or "CWS" when everything after the first 8 bytes is a zlib stream
//   version    1 byte
//   length     u32      the whole file's length with its body uncompressed
//   -- body (compressed in a "CWS" movie) --
//   frame      RECT     5 bits n, then x min, x max, y min, y max as signed n-bit numbers in twips
//                       (1/20 pixel), most significant bit first, padded to a whole byte
//   rate       u16      frames per second, 8.8 fixed point
//   frames     u16      frame count
//   tags       each a u16 of code << 6 | length (length 63: a u32 length follows), then its bytes;
//              the tag list ends with the end tag (code 0)
namespace SwfFormat
{
constexpr std::size_t SIGNATURE_SIZE = 3;
constexpr char SIGNATURE_PLAIN[SIGNATURE_SIZE + 1] = "FWS";
constexpr char SIGNATURE_COMPRESSED[SIGNATURE_SIZE + 1] = "CWS";
// Signature, version and length: what precedes the (possibly compressed) body.
constexpr std::size_t HEADER_SIZE = 8;
constexpr std::size_t VERSION_OFFSET = 3;
constexpr std::size_t LENGTH_OFFSET = 4;

constexpr std::uint32_t RECT_BITS_FIELD = 5;
constexpr std::uint32_t RECT_MAXIMUM_BITS = 31;
constexpr std::int32_t TWIPS_PER_PIXEL = 20;
// The 8.8 fixed-point unit of the frame rate.
constexpr std::uint32_t FRAME_RATE_ONE = 256;

constexpr std::uint32_t TAG_CODE_SHIFT = 6;
constexpr std::uint32_t TAG_SHORT_LENGTH_MASK = 0x3F;
// A short length of this value announces a u32 length.
constexpr std::uint32_t TAG_LONG_LENGTH = 0x3F;

constexpr std::uint16_t TAG_END = 0;
constexpr std::uint16_t TAG_SHOW_FRAME = 1;
constexpr std::uint16_t TAG_FILE_ATTRIBUTES = 69;
// A zero-terminated UTF-8 text; the stand-in's movies carry their declaration in it.
constexpr std::uint16_t TAG_METADATA = 77;

// Bits of the first byte of the file-attributes tag (a u32).
constexpr std::uint32_t ATTRIBUTE_ACTION_SCRIPT_3 = 0x08;
constexpr std::uint32_t ATTRIBUTE_HAS_METADATA = 0x10;

// The largest movie the stand-in accepts, and the most a zlib stream can expand its bytes (deflate
// reaches at most about 1032:1), which bounds what a compressed movie may claim before inflating it.
constexpr std::uint32_t MAXIMUM_LENGTH = 64u * 1024u * 1024u;
constexpr std::uint32_t MAXIMUM_INFLATE_RATIO = 1032;
} // namespace SwfFormat
