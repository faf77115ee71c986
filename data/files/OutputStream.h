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

// Writes typed values in binary form in the stream's byte order (ByteOrder, Native after
// construction). Every write reports whether all its bytes were taken; a failed write also sets the
// error flag, which stays set, so that a writer may check once at the end (HasError). A write that
// reported success whatever the destination did would let a save game or a data file that the disk
// refused pass for written; the serializers write field by field without passing results back, so
// the flag carries a failure to the end of the file.
class OutputStream
{
public:
    OutputStream() = default;
    OutputStream(const OutputStream&) = delete;
    OutputStream& operator=(const OutputStream&) = delete;
    virtual ~OutputStream() = default;

    void SetByteOrder(std::int32_t mode) { m_byteOrder = mode; }
    std::int32_t GetByteOrder() const { return m_byteOrder; }
    // True once any write of this stream has failed.
    bool HasError() const { return m_error; }

    // Not the operation a destination overrides (that is WriteBytes): every write, typed or not, passes
    // here, so that the error flag is kept in one place rather than by each destination.
    bool Write(const void* data, std::uint32_t length);

    virtual bool WriteUInt32Pair(std::uint32_t first, std::uint32_t second);
    virtual bool WriteBool(bool value);
    virtual bool WriteInt8(std::int8_t value);
    virtual bool WriteUInt8(std::uint8_t value);
    virtual bool WriteInt16(std::int16_t value);
    virtual bool WriteUInt16(std::uint16_t value);
    virtual bool WriteInt32(std::int32_t value);
    virtual bool WriteUInt32(std::uint32_t value);
    virtual bool WriteInt64(std::int64_t value);
    virtual bool WriteUInt64(std::uint64_t value);
    virtual bool WriteFloat(float value);
    virtual bool WriteDouble(double value);
    // The length of the text + 1 as a 32-bit value, then the text with its terminating NUL.
    virtual bool WriteString(const String& text);
    virtual bool WriteVector2(const Vector2& value);
    virtual bool WriteVector3(const Vector3& value);
    virtual bool WriteVector4(const Vector4& value);
    virtual bool WriteVector2i(const Vector2i& value);
    virtual bool WriteVector3i(const Vector3i& value);
    virtual bool WriteVector4i(const Vector4i& value);
    // w, x, y, z.
    virtual bool WriteQuaternion(const Quaternion& value);
    // Red, green, blue, alpha.
    virtual bool WriteColor(const Color& value);
    // x, y, width, height.
    virtual bool WriteRectf(const Rectf& value);
    virtual bool WriteRecti(const Recti& value);
    // 16 raw bytes in every byte order.
    virtual bool WriteGuid(const Guid& value);

    // Bytes written so far.
    virtual std::uint32_t Tell() const = 0;

protected:
    // Hands the bytes to the destination; true when all of them were taken.
    virtual bool WriteBytes(const void* data, std::uint32_t length) = 0;

private:
    template <typename T>
    bool WriteValue(T value);

    std::int32_t m_byteOrder = ByteOrder::Native;
    bool m_error = false;
};
