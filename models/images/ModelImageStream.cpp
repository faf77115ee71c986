/*
 * Bounds-checks each value of a model image before decoding it. Each read first passes its byte
 * count to Require, and only then lets m_stream decode and advance. m_data points at the same
 * bytes, so a length can be looked at through Tell() before the position moves.
 */
#include "models/images/ModelImageStream.h"

#include "platform/common/ByteOrder.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/math/Vector3.h"
#include "foundation/text/String.h"
#include "models/images/ModelImageFormat.h"
#include "render/device/VertexElement.h"

#include <cstring>

namespace
{
constexpr std::uint32_t VECTOR3_SIZE = 12;
constexpr std::int32_t MODEL_IMAGE_BYTE_ORDER = 2;
} // namespace

ModelImageStream::ModelImageStream(const void* data, std::uint32_t size)
    : m_data(static_cast<const unsigned char*>(data)), m_stream(data, size, false)
{
    // The model-image reader's mode 2 reads as the machine's order, as every mode but Swapped does.
    m_stream.SetByteOrder(MODEL_IMAGE_BYTE_ORDER);
}

bool ModelImageStream::ReadByte(const char* field, std::uint8_t& value)
{
    if (!Require(field, sizeof(value)))
        return false;
    value = m_stream.ReadUInt8();
    return true;
}

bool ModelImageStream::ReadUInt32(const char* field, std::uint32_t& value)
{
    if (!Require(field, sizeof(value)))
        return false;
    value = m_stream.ReadUInt32();
    return true;
}

bool ModelImageStream::ReadVector3(const char* field, Vector3& value)
{
    if (!Require(field, VECTOR3_SIZE))
        return false;
    value = m_stream.ReadVector3();
    return true;
}

bool ModelImageStream::ReadString(const char* field, String& value)
{
    std::uint32_t length = 0;
    if (!Require(field, sizeof(length)))
        return false;
    // Peeks at the length without advancing, because ReadString below reads it again; memcpy copes
    // with an offset that is not 4-byte aligned.
    std::memcpy(&length, m_data + m_stream.Tell(), sizeof(length));
    // The sum is 64-bit: in 32 bits a length of 0xFFFFFFFF plus 4 would wrap to 3 and pass.
    if (!Require(field, std::uint64_t{sizeof(length)} + length))
        return false;
    value = m_stream.ReadString();
    return true;
}

bool ModelImageStream::ReadVertexElement(const char* field, VertexElement& element)
{
    // One check covers all five reads, so a truncated element leaves the caller's fields
    // untouched.
    if (!Require(field, ModelImageFormat::VERTEX_ELEMENT_SIZE))
        return false;
    element.usage = m_stream.ReadInt32();
    element.type = m_stream.ReadInt32();
    element.count = m_stream.ReadInt32();
    element.usageIndex = m_stream.ReadInt32();
    element.extra = m_stream.ReadInt32();
    return true;
}

bool ModelImageStream::SkipPadding(const char* field)
{
    if (!Require(field, 1))
        return false;
    const std::uint8_t padding = m_data[m_stream.Tell()];
    // The count byte is included: a padding byte of 3 needs and skips 4 bytes, one of 0 just
    // itself.
    if (!Require(field, std::uint64_t{1} + padding))
        return false;
    m_stream.Skip(1 + std::uint32_t{padding});
    return true;
}

const unsigned char* ModelImageStream::TakeBlock(const char* field, std::uint64_t size)
{
    if (!Require(field, size))
        return nullptr;
    // Points into the caller's data, not a copy, so it is valid only as long as that data.
    const unsigned char* block = m_data + m_stream.Tell();
    // The cast loses nothing, since Require has limited size to the 32-bit remainder.
    m_stream.Skip(static_cast<std::uint32_t>(size));
    return block;
}

bool ModelImageStream::Require(const char* field, std::uint64_t size) const
{
    // Comparing with the remainder, rather than adding size to the position, cannot overflow even
    // for the largest 64-bit size.
    if (size <= GetRemaining())
        return true;
    LogDataProblem("GimgImporter::Import: Data ends inside the %s at byte %u of %u\n", field, m_stream.Tell(),
                   m_stream.GetSize());
    return false;
}
