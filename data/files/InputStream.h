#pragma once

#include "platform/common/ByteOrder.h"
#include "foundation/core/Guid.h"
#include "foundation/math/Quaternion.h"
#include "foundation/math/Rectf.h"
#include "foundation/math/Recti.h"
#include "foundation/math/Vector2.h"
#include "foundation/math/Vector2i.h"
#include "foundation/math/Color.h"
#include "foundation/math/Vector3.h"
#include "foundation/math/Vector3i.h"
#include "foundation/math/Vector4.h"
#include "foundation/math/Vector4i.h"
#include "foundation/text/String.h"

#include <cstdint>

// Reads typed values in binary form in the stream's byte order (ByteOrder, Native after construction).
// A typed read past the end gives 0 for the bytes that were missing; callers check IsEOF and the
// lengths of their format.
class InputStream
{
public:
    // Bytes Skip reads and discards at a time.
    static constexpr std::uint32_t SKIP_CHUNK_SIZE = 1024;

    InputStream() = default;
    InputStream(const InputStream&) = delete;
    InputStream& operator=(const InputStream&) = delete;
    virtual ~InputStream() = default;

    void SetByteOrder(std::int32_t mode) { m_byteOrder = mode; }
    std::int32_t GetByteOrder() const { return m_byteOrder; }

    virtual bool IsEOF() const = 0;
    // Copies up to length bytes; true when all of them were there.
    virtual bool Read(void* buffer, std::uint32_t length) = 0;
    // Reads and discards count bytes in chunks of SKIP_CHUNK_SIZE; false when the stream ran out.
    virtual bool Skip(std::uint32_t count);
    virtual std::uint32_t GetSize() const = 0;
    virtual std::uint32_t Tell() const = 0;

    // Two 32-bit values; the second goes through the pointer when that is not null.
    virtual std::uint32_t ReadUInt32Pair(std::uint32_t* second);
    virtual bool ReadBool();
    virtual std::int8_t ReadInt8();
    virtual std::uint8_t ReadUInt8();
    virtual std::int16_t ReadInt16();
    virtual std::uint16_t ReadUInt16();
    virtual std::int32_t ReadInt32();
    virtual std::uint32_t ReadUInt32();
    virtual std::int64_t ReadInt64();
    virtual std::uint64_t ReadUInt64();
    virtual float ReadFloat();
    virtual double ReadDouble();
    // A 32-bit length, then that many bytes; the text ends at the first NUL or at the length. A length
    // beyond the remaining bytes reads what is there.
    virtual String ReadString();
    virtual Vector2 ReadVector2();
    virtual Vector3 ReadVector3();
    virtual Vector4 ReadVector4();
    virtual Vector2i ReadVector2i();
    virtual Vector3i ReadVector3i();
    virtual Vector4i ReadVector4i();
    // w, x, y, z.
    virtual Quaternion ReadQuaternion();
    // Red, green, blue, alpha.
    virtual Color ReadColor();
    // x, y, width, height.
    virtual Rectf ReadRectf();
    virtual Recti ReadRecti();
    // 16 raw bytes in every byte order.
    virtual Guid ReadGuid();

private:
    // One value of 1, 2, 4 or 8 bytes, zeroed first and swapped as the mode asks.
    template <typename T>
    T ReadValue();

    std::int32_t m_byteOrder = ByteOrder::Native;
};
