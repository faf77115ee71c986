/*
 * Builds typed values out of the raw bytes that a derived stream's Read delivers. Scalars go
 * through ReadValue, which applies the byte order; vectors, colors, quaternions and rectangles are
 * assembled from scalar reads, so they are swapped one component at a time. ReadString and
 * ReadGuid fetch their bytes from Read directly, without swapping. Typed reads ignore the result
 * of Read, so a short stream shows up in the values and in IsEOF, while Skip returns its failure.
 */
#include "data/files/InputStream.h"

#include <algorithm>
#include <string>

template <typename T>
T InputStream::ReadValue()
{
    // Zeroed because Read may fill only part of it: with two bytes left, 34 12, a native 32-bit
    // read on a little-endian machine gives 0x00001234.
    T value{};
    Read(&value, sizeof(T));
    if (sizeof(T) > 1 && m_byteOrder == ByteOrder::Swapped)
        ByteOrder::SwapInPlace(&value, sizeof(T));
    return value;
}

// A skip that runs out of bytes says so, rather than passing for one that skipped them all; the chunks
// after the first short one would read nothing.
bool InputStream::Skip(std::uint32_t count)
{
    unsigned char discarded[SKIP_CHUNK_SIZE];
    while (count > 0)
    {
        // The last chunk may be shorter: a count of 2500 is read as 1024, 1024 and 452.
        const std::uint32_t chunk = std::min(count, SKIP_CHUNK_SIZE);
        if (!Read(discarded, chunk))
            return false;
        count -= chunk;
    }
    return true;
}

std::uint32_t InputStream::ReadUInt32Pair(std::uint32_t* second)
{
    const std::uint32_t first = ReadUInt32();
    // Read even when the caller passes null, so that the position moves past both values either
    // way.
    const std::uint32_t next = ReadUInt32();
    if (second != nullptr)
        *second = next;
    return first;
}

bool InputStream::ReadBool()
{
    return ReadValue<std::uint8_t>() != 0;
}

std::int8_t InputStream::ReadInt8()
{
    return ReadValue<std::int8_t>();
}

std::uint8_t InputStream::ReadUInt8()
{
    return ReadValue<std::uint8_t>();
}

std::int16_t InputStream::ReadInt16()
{
    return ReadValue<std::int16_t>();
}

std::uint16_t InputStream::ReadUInt16()
{
    return ReadValue<std::uint16_t>();
}

std::int32_t InputStream::ReadInt32()
{
    return ReadValue<std::int32_t>();
}

std::uint32_t InputStream::ReadUInt32()
{
    return ReadValue<std::uint32_t>();
}

std::int64_t InputStream::ReadInt64()
{
    return ReadValue<std::int64_t>();
}

std::uint64_t InputStream::ReadUInt64()
{
    return ReadValue<std::uint64_t>();
}

float InputStream::ReadFloat()
{
    return ReadValue<float>();
}

double InputStream::ReadDouble()
{
    return ReadValue<double>();
}

String InputStream::ReadString()
{
    const std::uint32_t length = ReadUInt32();
    // Only the bytes the stream still holds are read, all that a read of the whole length could copy:
    // a damaged length (up to 4 GB) never becomes the size of a buffer.
    const std::uint32_t position = Tell();
    // The comparison comes first because the unsigned subtraction would wrap to a huge count if
    // the position were beyond the size.
    const std::uint32_t remaining = position < GetSize() ? GetSize() - position : 0;
    const std::uint32_t count = std::min(length, remaining);
    if (count == 0)
        return String("");
    std::string bytes(count, '\0');
    Read(bytes.data(), count);
    // Without a NUL, find gives npos and the minimum keeps all count bytes. The stream has moved
    // past every byte read: "ab", NUL, "cd" with length 5 returns "ab" but consumes 5.
    bytes.resize(std::min<std::size_t>(bytes.find('\0'), count));
    return String(bytes);
}

Vector2 InputStream::ReadVector2()
{
    // Separate statements fix the order of the reads; as constructor arguments they could be
    // evaluated in any order and exchange the components.
    const float x = ReadFloat();
    const float y = ReadFloat();
    return Vector2(x, y);
}

Vector3 InputStream::ReadVector3()
{
    const float x = ReadFloat();
    const float y = ReadFloat();
    const float z = ReadFloat();
    return Vector3(x, y, z);
}

Vector4 InputStream::ReadVector4()
{
    const float x = ReadFloat();
    const float y = ReadFloat();
    const float z = ReadFloat();
    const float w = ReadFloat();
    return Vector4(x, y, z, w);
}

Vector2i InputStream::ReadVector2i()
{
    const std::int32_t x = ReadInt32();
    const std::int32_t y = ReadInt32();
    return Vector2i(x, y);
}

Vector3i InputStream::ReadVector3i()
{
    const std::int32_t x = ReadInt32();
    const std::int32_t y = ReadInt32();
    const std::int32_t z = ReadInt32();
    return Vector3i(x, y, z);
}

Vector4i InputStream::ReadVector4i()
{
    const std::int32_t x = ReadInt32();
    const std::int32_t y = ReadInt32();
    const std::int32_t z = ReadInt32();
    const std::int32_t w = ReadInt32();
    return Vector4i(x, y, z, w);
}

Color InputStream::ReadColor()
{
    const float r = ReadFloat();
    const float g = ReadFloat();
    const float b = ReadFloat();
    const float a = ReadFloat();
    return Color(r, g, b, a);
}

Quaternion InputStream::ReadQuaternion()
{
    // The scalar part comes first, matching OutputStream::WriteQuaternion.
    const float w = ReadFloat();
    const float x = ReadFloat();
    const float y = ReadFloat();
    const float z = ReadFloat();
    return Quaternion(w, x, y, z);
}

Rectf InputStream::ReadRectf()
{
    const float x = ReadFloat();
    const float y = ReadFloat();
    const float width = ReadFloat();
    const float height = ReadFloat();
    return Rectf(x, y, width, height);
}

Recti InputStream::ReadRecti()
{
    const std::int32_t x = ReadInt32();
    const std::int32_t y = ReadInt32();
    const std::int32_t width = ReadInt32();
    const std::int32_t height = ReadInt32();
    return Recti(x, y, width, height);
}

Guid InputStream::ReadGuid()
{
    Guid value;
    Read(value.bytes, sizeof(value.bytes));
    return value;
}
