/*
 * Fills an object's fields by searching a checked binary XML stream for each one by type and name,
 * so fields may be asked for in another order than they were written. Each Begin call pushes a
 * frame, even for a section or container that is missing, and the matching End call pops it. The
 * frame holds where its scope starts and whether a value read directly in it changed. A field that
 * is not found keeps its value, and a true result means a changed field, not merely a found one.
 */
#include "data/serialization/BinXmlSerializerToObject.h"

#include "data/files/MemoryInputStream.h"
#include "data/serialization/BinXmlFormat.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/memory/Memory.h"
#include "foundation/memory/MemoryHint.h"

#include <cstring>
#include <new>
#include <type_traits>

namespace
{
// Values compare by their bytes: a NaN read over the same NaN is no change.
template <typename T>
bool SameBytes(const T& a, const T& b)
{
    // Comparing bytes is only meaningful for such types, which is why String has a path of its
    // own. By this measure 0.0 read over -0.0 is a change.
    static_assert(std::is_trivially_copyable_v<T>);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

Guid ReadGuid(MemoryInputStream& stream)
{
    Guid guid;
    stream.Read(guid.bytes, sizeof(guid.bytes));
    return guid;
}
} // namespace

BinXmlSerializerToObject::BinXmlSerializerToObject(File& file, std::int32_t heapId)
    : Serializer(DIRECTION_TO_OBJECT, FLAG_HINT_OUTPUT), BinXmlReader(file, heapId), m_heapId(heapId)
{
}

// The false leaves the stream with the caller, who must keep it alive as long as the reader is
// used.
BinXmlSerializerToObject::BinXmlSerializerToObject(MemoryInputStream& stream, std::int32_t heapId, std::int32_t flags)
    : Serializer(DIRECTION_TO_OBJECT, flags), BinXmlReader(&stream, false, heapId), m_heapId(heapId)
{
}

// Searches from the current position to the end of the scope, then from the scope's start up to
// the old position. With A, B and C in a section, reading them in that order finds each in the
// first pass; asking for A again after C needs the second. Successive reads of two values with the
// same type and name get them in stream order.
bool BinXmlSerializerToObject::FindValue(std::uint8_t type, std::uint16_t index, const char* name)
{
    // In a missing section the stream still stands in some outer scope, where a value of the same
    // name would be the wrong one.
    if (!m_frames.empty() && m_frames.back().contentStart < 0)
    {
        return false;
    }
    MemoryInputStream& stream = GetStream();
    const std::uint32_t position = stream.Tell();
    if (Scan(type, index, 0))
    {
        return true;
    }
    stream.Seek(m_frames.empty() ? GetFirstTokenPosition() : static_cast<std::uint32_t>(m_frames.back().contentStart));
    if (Scan(type, index, position))
    {
        return true;
    }
    // Problems with the data reach standard error: a value the object asks for that its cast or save file
    // lacks (a misspelt or stale name) is named there, and the field keeps its value.
    const std::uint16_t section = GetSectionName();
    LogDataProblem("Variable %s not found in section %s", name,
                   section != BinXml::MISSING_NAME_INDEX ? GetName(section).GetCString() : "");
    return false;
}

// A name absent from the table cannot belong to any token, so no search is needed. On true the
// stream stands at the payload, which must be taken whole before the next search, because a scan
// expects a token where it starts.
bool BinXmlSerializerToObject::LocateValue(std::uint8_t type, const char* name)
{
    std::uint16_t index = 0;
    return FindName(name, index) && FindValue(type, index, name);
}

template <typename T>
bool BinXmlSerializerToObject::Store(T& field, const T& value)
{
    if (SameBytes(field, value))
    {
        return false;
    }
    field = value;
    MarkChanged();
    return true;
}

// Marks the innermost frame only. At the top level there is none, and a change shows only in the
// reading method's own result.
void BinXmlSerializerToObject::MarkChanged()
{
    if (!m_frames.empty())
    {
        m_frames.back().changed = true;
    }
}

// The read call must take exactly the payload of the given type. False does not tell a missing
// value from an equal one.
template <typename T, typename Read>
bool BinXmlSerializerToObject::ReadValue(std::uint8_t type, const char* name, T& field, Read read)
{
    if (!LocateValue(type, name))
    {
        return false;
    }
    return Store(field, static_cast<T>(read(GetStream())));
}

// A missing scope gets a frame too, so that the caller's End call closes it and not the scope
// around it. The start of -1 is the mark FindValue tests.
void BinXmlSerializerToObject::PushMissingFrame(const char* name, const char* what)
{
    Log("%s %s not found", name, what);
    PushFrame(-1, BinXml::MISSING_NAME_INDEX);
}

// Frame and section name are pushed together here and popped together in EndScope; otherwise
// messages would name the wrong section.
void BinXmlSerializerToObject::PushFrame(std::int32_t contentStart, std::uint16_t nameIndex)
{
    m_frames.push_back({contentStart, false});
    PushSectionName(nameIndex);
}

void BinXmlSerializerToObject::BeginSection(const char* name)
{
    const MemoryHint hint(m_heapId, Memory::DefaultHeapId);
    std::uint16_t index = 0;
    if (!FindName(name, index) || !FindValue(BinXml::SERIALIZATION_ID_SECTION_BEGIN, index, name))
    {
        PushMissingFrame(name, "section");
        return;
    }
    // A section's begin token has no payload, so this is already the position of the first token
    // inside.
    PushFrame(static_cast<std::int32_t>(GetStream().Tell()), index);
}

bool BinXmlSerializerToObject::EndScope()
{
    // An end that closes nothing (a caller with more ends than begins) must not pop: popping an empty
    // stack is undefined and would bring the load down. It changes nothing and the search stays where
    // it stands.
    if (m_frames.empty())
    {
        return false;
    }
    // Covers values read directly in this scope; a change in a nested scope is told by that
    // scope's own End call.
    const bool changed = m_frames.back().changed;
    m_frames.pop_back();
    PopSectionName();
    // The stream may stand anywhere inside the closed scope, where a search for the outer one
    // would stop at the wrong end token. The next search therefore begins at the outer scope's
    // start. A missing outer scope needs no seek, as nothing is searched in it.
    if (m_frames.empty())
    {
        GetStream().Seek(GetFirstTokenPosition());
    }
    else if (m_frames.back().contentStart >= 0)
    {
        GetStream().Seek(static_cast<std::uint32_t>(m_frames.back().contentStart));
    }
    return changed;
}

bool BinXmlSerializerToObject::EndSection()
{
    return EndScope();
}

// The caller's count and kind are ignored, and the result is counted from the tokens, not taken
// from the stored count. A missing container gives 0 but still needs its EndContainer call.
std::uint32_t BinXmlSerializerToObject::BeginContainer(const char* name, std::uint32_t, std::int32_t)
{
    const MemoryHint hint(m_heapId, Memory::DefaultHeapId);
    std::uint16_t index = 0;
    if (!FindName(name, index))
    {
        PushMissingFrame(name, "section");
        return 0;
    }
    if (!FindValue(BinXml::SERIALIZATION_ID_CONTAINER_BEGIN, index, name))
    {
        PushMissingFrame(name, "container");
        return 0;
    }
    MemoryInputStream& stream = GetStream();
    stream.Skip(BinXml::GetPayloadSize(BinXml::SERIALIZATION_ID_CONTAINER_BEGIN));
    const std::uint32_t contentStart = stream.Tell();
    PushFrame(static_cast<std::int32_t>(contentStart), index);

    // Every token but a name definition is one entry; nested sections and containers count whole.
    std::uint32_t entries = 0;
    std::uint8_t type = 0;
    std::uint16_t tokenIndex = 0;
    // The tokens name definition, S32, section begin, S32, section end, container end give 2: the
    // first number and the section, whose inner number Scan passes over.
    while (ReadTokenHeader(type, tokenIndex) && type != BinXml::SERIALIZATION_ID_CONTAINER_END)
    {
        if (type != BinXml::SERIALIZATION_ID_NAMETAG)
        {
            ++entries;
        }
        if (type == BinXml::SERIALIZATION_ID_SECTION_BEGIN)
        {
            // An end token has no name, so the index does not matter. Scan skips deeper scopes
            // whole and so stops at this section's own end.
            Scan(BinXml::SERIALIZATION_ID_SECTION_END, 0, 0);
        }
        else if (type == BinXml::SERIALIZATION_ID_CONTAINER_BEGIN)
        {
            // The payload lies between the header and the first token inside, where Scan has to
            // start.
            SkipPayload(type);
            Scan(BinXml::SERIALIZATION_ID_CONTAINER_END, 0, 0);
        }
        else
        {
            SkipPayload(type);
        }
    }
    // Counting walked to the container's end, but its entries are read from the first one.
    stream.Seek(contentStart);
    return entries;
}

bool BinXmlSerializerToObject::EndContainer()
{
    return EndScope();
}

bool BinXmlSerializerToObject::Serialize(const char* name, ObjectLinkBase& value)
{
    // Links are collected for resolution after the load, found or not, as the XML reader does.
    AddReadLink(value);
    return ReadValue(BinXml::SERIALIZATION_ID_OBJECTLINK, name, value.guid, ReadGuid);
}

bool BinXmlSerializerToObject::Serialize(const char* name, Guid& value)
{
    return ReadValue(BinXml::SERIALIZATION_ID_GUID, name, value, ReadGuid);
}

// In this and the similar methods below, the type and the stream call must fit each other, as the
// call has to take that type's whole payload.
bool BinXmlSerializerToObject::Serialize(const char* name, Recti& value)
{
    return ReadValue(BinXml::SERIALIZATION_ID_IRECT, name, value, [](MemoryInputStream& s) { return s.ReadRecti(); });
}

bool BinXmlSerializerToObject::Serialize(const char* name, Rectf& value)
{
    return ReadValue(BinXml::SERIALIZATION_ID_FRECT, name, value, [](MemoryInputStream& s) { return s.ReadRectf(); });
}

bool BinXmlSerializerToObject::Serialize(const char* name, Color& value)
{
    return ReadValue(BinXml::SERIALIZATION_ID_COLOR, name, value, [](MemoryInputStream& s) { return s.ReadColor(); });
}

bool BinXmlSerializerToObject::Serialize(const char* name, Quaternion& value)
{
    return ReadValue(BinXml::SERIALIZATION_ID_QUATERNION, name, value,
                     [](MemoryInputStream& s) { return s.ReadQuaternion(); });
}

bool BinXmlSerializerToObject::Serialize(const char* name, Vector4i& value)
{
    return ReadValue(BinXml::SERIALIZATION_ID_IVECTOR4, name, value,
                     [](MemoryInputStream& s) { return s.ReadVector4i(); });
}

bool BinXmlSerializerToObject::Serialize(const char* name, Vector3i& value)
{
    return ReadValue(BinXml::SERIALIZATION_ID_IVECTOR3, name, value,
                     [](MemoryInputStream& s) { return s.ReadVector3i(); });
}

bool BinXmlSerializerToObject::Serialize(const char* name, Vector2i& value)
{
    return ReadValue(BinXml::SERIALIZATION_ID_IVECTOR2, name, value,
                     [](MemoryInputStream& s) { return s.ReadVector2i(); });
}

bool BinXmlSerializerToObject::Serialize(const char* name, Vector4& value)
{
    return ReadValue(BinXml::SERIALIZATION_ID_VECTOR4, name, value,
                     [](MemoryInputStream& s) { return s.ReadVector4(); });
}

bool BinXmlSerializerToObject::Serialize(const char* name, Vector3& value)
{
    return ReadValue(BinXml::SERIALIZATION_ID_VECTOR3, name, value,
                     [](MemoryInputStream& s) { return s.ReadVector3(); });
}

bool BinXmlSerializerToObject::Serialize(const char* name, Vector2& value)
{
    return ReadValue(BinXml::SERIALIZATION_ID_VECTOR2, name, value,
                     [](MemoryInputStream& s) { return s.ReadVector2(); });
}

bool BinXmlSerializerToObject::Serialize(const char* name, String& value)
{
    if (!LocateValue(BinXml::SERIALIZATION_ID_STRING, name))
    {
        return false;
    }
    // The pre-scan checked every text index against the table.
    const String& text = GetName(GetStream().ReadUInt16());
    if (value == text)
    {
        return false;
    }
    value = text;
    MarkChanged();
    return true;
}

bool BinXmlSerializerToObject::Serialize(const char* name, double& value)
{
    return ReadValue(BinXml::SERIALIZATION_ID_F64, name, value, [](MemoryInputStream& s) { return s.ReadDouble(); });
}

bool BinXmlSerializerToObject::Serialize(const char* name, std::int64_t& value)
{
    return ReadValue(BinXml::SERIALIZATION_ID_S64, name, value, [](MemoryInputStream& s) { return s.ReadInt64(); });
}

bool BinXmlSerializerToObject::Serialize(const char* name, std::uint64_t& value)
{
    return ReadValue(BinXml::SERIALIZATION_ID_U64, name, value, [](MemoryInputStream& s) { return s.ReadUInt64(); });
}

bool BinXmlSerializerToObject::Serialize(const char* name, float& value)
{
    return ReadValue(BinXml::SERIALIZATION_ID_F32, name, value, [](MemoryInputStream& s) { return s.ReadFloat(); });
}

bool BinXmlSerializerToObject::Serialize(const char* name, std::int32_t& value)
{
    return ReadValue(BinXml::SERIALIZATION_ID_S32, name, value, [](MemoryInputStream& s) { return s.ReadInt32(); });
}

bool BinXmlSerializerToObject::Serialize(const char* name, std::uint32_t& value)
{
    return ReadValue(BinXml::SERIALIZATION_ID_U32, name, value, [](MemoryInputStream& s) { return s.ReadUInt32(); });
}

bool BinXmlSerializerToObject::Serialize(const char* name, std::int16_t& value)
{
    return ReadValue(BinXml::SERIALIZATION_ID_S16, name, value, [](MemoryInputStream& s) { return s.ReadInt16(); });
}

bool BinXmlSerializerToObject::Serialize(const char* name, std::uint16_t& value)
{
    return ReadValue(BinXml::SERIALIZATION_ID_U16, name, value, [](MemoryInputStream& s) { return s.ReadUInt16(); });
}

bool BinXmlSerializerToObject::Serialize(const char* name, std::int8_t& value)
{
    return ReadValue(BinXml::SERIALIZATION_ID_S8, name, value, [](MemoryInputStream& s) { return s.ReadInt8(); });
}

bool BinXmlSerializerToObject::Serialize(const char* name, std::uint8_t& value)
{
    return ReadValue(BinXml::SERIALIZATION_ID_U8, name, value, [](MemoryInputStream& s) { return s.ReadUInt8(); });
}

// Made a bool before Store compares bytes, so a 2 read over true is no change.
bool BinXmlSerializerToObject::Serialize(const char* name, bool& value)
{
    return ReadValue(BinXml::SERIALIZATION_ID_BOOL, name, value,
                     [](MemoryInputStream& s) { return s.ReadUInt8() != 0; });
}

// On success the old block is replaced even when the bytes are equal, so pointers to it held
// elsewhere go stale. It must be null or come from new[], as it is freed with delete[]; the new
// block passes to the caller.
bool BinXmlSerializerToObject::SerializeBlob(const char* name, std::uint8_t*& data, std::uint32_t& size)
{
    if (!LocateValue(BinXml::SERIALIZATION_ID_BYTE_STREAM, name))
    {
        return false;
    }
    MemoryInputStream& stream = GetStream();
    // The pre-scan checked that the bytes lie inside the stream.
    const std::uint32_t count = stream.ReadUInt32();
    // An empty block still gets one byte, so data is not null after a successful read. On a
    // shortage data and size stay untouched.
    std::uint8_t* block = new (std::nothrow) std::uint8_t[count > 0 ? count : 1];
    if (block == nullptr)
    {
        Log("BinXmlSerializerToObject: no memory for the %u bytes of %s\n", count, name);
        // The bytes are passed over all the same: a search that started inside them would take the
        // block's bytes for tokens and could find a value that was never written.
        stream.Skip(count);
        return false;
    }
    stream.Read(block, count);
    // Must run before the delete. The order of the tests keeps memcmp from a null block or one of
    // another size.
    const bool changed = data == nullptr || size != count || std::memcmp(data, block, count) != 0;
    delete[] data;
    data = block;
    size = count;
    if (changed)
    {
        MarkChanged();
    }
    return changed;
}
