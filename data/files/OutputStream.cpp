/*
 * Turns typed values into bytes and passes them to the destination's WriteBytes. Scalars go
 * through WriteValue, which applies the byte order, and composite values are written as a series
 * of scalars; everything ends in Write, which records failures. The field orders mirror those of
 * InputStream, so a change to one side needs the same change on the other.
 */
#include "data/files/OutputStream.h"

bool OutputStream::Write(const void* data, std::uint32_t length)
{
    const bool written = WriteBytes(data, length);
    if (!written)
        m_error = true;
    return written;
}

template <typename T>
bool OutputStream::WriteValue(T value)
{
    // The swap works on the by-value parameter, so the caller's variable keeps its order. Single
    // bytes have no order to change.
    if (sizeof(T) > 1 && m_byteOrder == ByteOrder::Swapped)
        ByteOrder::SwapInPlace(&value, sizeof(T));
    return Write(&value, sizeof(T));
}

bool OutputStream::WriteUInt32Pair(std::uint32_t first, std::uint32_t second)
{
    const bool firstWritten = WriteUInt32(first);
    // The write stands to the left of && so that it runs even when the first one failed.
    return WriteUInt32(second) && firstWritten;
}

bool OutputStream::WriteBool(bool value)
{
    return WriteValue<std::uint8_t>(value ? 1 : 0);
}

bool OutputStream::WriteInt8(std::int8_t value)
{
    return WriteValue(value);
}

bool OutputStream::WriteUInt8(std::uint8_t value)
{
    return WriteValue(value);
}

bool OutputStream::WriteInt16(std::int16_t value)
{
    return WriteValue(value);
}

bool OutputStream::WriteUInt16(std::uint16_t value)
{
    return WriteValue(value);
}

bool OutputStream::WriteInt32(std::int32_t value)
{
    return WriteValue(value);
}

bool OutputStream::WriteUInt32(std::uint32_t value)
{
    return WriteValue(value);
}

bool OutputStream::WriteInt64(std::int64_t value)
{
    return WriteValue(value);
}

bool OutputStream::WriteUInt64(std::uint64_t value)
{
    return WriteValue(value);
}

bool OutputStream::WriteFloat(float value)
{
    return WriteValue(value);
}

bool OutputStream::WriteDouble(double value)
{
    return WriteValue(value);
}

bool OutputStream::WriteString(const String& text)
{
    // The count includes the NUL: "abc" is stored as 4 and four bytes, an empty text as 1 and a
    // single NUL. InputStream::ReadString cuts the text at that NUL.
    const std::uint32_t length = static_cast<std::uint32_t>(text.GetLength()) + 1;
    const bool lengthWritten = WriteUInt32(length);
    return Write(text.GetCString(), length) && lengthWritten;
}

bool OutputStream::WriteVector2(const Vector2& value)
{
    // Each result is kept in a local before they are combined; chaining the calls with && would
    // skip the remaining components after a failure. The other composite writers follow the same
    // pattern.
    const bool x = WriteFloat(value.x);
    const bool y = WriteFloat(value.y);
    return x && y;
}

bool OutputStream::WriteVector3(const Vector3& value)
{
    const bool x = WriteFloat(value.x);
    const bool y = WriteFloat(value.y);
    const bool z = WriteFloat(value.z);
    return x && y && z;
}

bool OutputStream::WriteVector4(const Vector4& value)
{
    const bool x = WriteFloat(value.x);
    const bool y = WriteFloat(value.y);
    const bool z = WriteFloat(value.z);
    const bool w = WriteFloat(value.w);
    return x && y && z && w;
}

bool OutputStream::WriteVector2i(const Vector2i& value)
{
    const bool x = WriteInt32(value.x);
    const bool y = WriteInt32(value.y);
    return x && y;
}

bool OutputStream::WriteVector3i(const Vector3i& value)
{
    const bool x = WriteInt32(value.x);
    const bool y = WriteInt32(value.y);
    const bool z = WriteInt32(value.z);
    return x && y && z;
}

bool OutputStream::WriteVector4i(const Vector4i& value)
{
    const bool x = WriteInt32(value.x);
    const bool y = WriteInt32(value.y);
    const bool z = WriteInt32(value.z);
    const bool w = WriteInt32(value.w);
    return x && y && z && w;
}

bool OutputStream::WriteQuaternion(const Quaternion& value)
{
    // The order w, x, y, z is the one InputStream::ReadQuaternion expects.
    const bool w = WriteFloat(value.w);
    const bool x = WriteFloat(value.x);
    const bool y = WriteFloat(value.y);
    const bool z = WriteFloat(value.z);
    return w && x && y && z;
}

bool OutputStream::WriteRectf(const Rectf& value)
{
    const bool x = WriteFloat(value.x);
    const bool y = WriteFloat(value.y);
    const bool width = WriteFloat(value.width);
    const bool height = WriteFloat(value.height);
    return x && y && width && height;
}

bool OutputStream::WriteRecti(const Recti& value)
{
    const bool x = WriteInt32(value.x);
    const bool y = WriteInt32(value.y);
    const bool width = WriteInt32(value.width);
    const bool height = WriteInt32(value.height);
    return x && y && width && height;
}

bool OutputStream::WriteGuid(const Guid& value)
{
    // Goes to Write directly, since WriteValue would swap the bytes as one number.
    return Write(value.bytes, sizeof(value.bytes));
}
