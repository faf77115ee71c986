/*
 * Turns an object's fields into a stream of binary XML tokens, in the order the object serializes
 * them. A value call looks its name up in the table, writes the name's definition on first use,
 * then the token header and the payload, so a definition comes before the first token that needs
 * it. Sections, containers and hints also go on a stack whose size is the nesting depth. A refused
 * text or level sets m_failed, which keeps back the tokens after it.
 */
#include "data/serialization/BinXmlSerializerFromObject.h"

#include "platform/common/ByteOrder.h"
#include "data/files/FileOutputStream.h"
#include "data/files/OutputStream.h"
#include "data/serialization/BinXmlFormat.h"
#include "data/serialization/SerializerHint.h"
#include "data/serialization/SerializerHints.h"
#include "foundation/diagnostics/Log.h"

#include <cstring>

// The stream is borrowed and must outlive the last call made on the writer. Its byte order has to
// be set beforehand, since the magic goes out at once.
BinXmlSerializerFromObject::BinXmlSerializerFromObject(OutputStream* stream, std::int32_t flags)
    : Serializer(DIRECTION_FROM_OBJECT, flags), m_stream(stream), m_ownsStream(false)
{
    m_stream->WriteUInt32(BinXml::MAGIC);
}

BinXmlSerializerFromObject::BinXmlSerializerFromObject(File& file)
    : Serializer(DIRECTION_FROM_OBJECT, 0), m_stream(new FileOutputStream(&file)), m_ownsStream(true)
{
    // Set before the first number, so that the magic goes out in the same byte order as the
    // numbers behind it.
    m_stream->SetByteOrder(ByteOrder::Swapped);
    m_stream->WriteUInt32(BinXml::MAGIC);
}

BinXmlSerializerFromObject::~BinXmlSerializerFromObject()
{
    if (m_ownsStream)
    {
        delete m_stream;
    }
}

// A refused text or level stops the writer by itself, but a failed stream write does not: later
// tokens still go to the stream, and this check is what tells. Call it after the last write.
bool BinXmlSerializerFromObject::HasError() const
{
    return m_failed || m_stream->HasError();
}

bool BinXmlSerializerFromObject::LookUpName(const char* text, std::uint16_t& index)
{
    // Once writing has failed even a known text is refused. This is what stops every section,
    // container and value, since each passes through here.
    if (m_failed)
    {
        return false;
    }
    const std::int32_t found = m_names.Find(text);
    if (found >= 0)
    {
        index = static_cast<std::uint16_t>(found);
        return true;
    }
    // A reader takes a longer definition or a fuller table for damage and drops the whole stream, so
    // the writer stops here and reports the error instead of writing what cannot be read back.
    const std::uint32_t length = static_cast<std::uint32_t>(std::strlen(text)) + 1;
    // The zero counts: "Size" is 5 bytes. A text of exactly MAX_NAME_LENGTH bytes with its zero
    // still passes.
    if (length > BinXml::MAX_NAME_LENGTH)
    {
        LogDataProblem("BinXmlSerializerFromObject: a text of %u bytes with its zero is longer than the %u a reader "
                       "takes, \"%.40s...\" cannot be written\n",
                       length, BinXml::MAX_NAME_LENGTH, text);
        m_failed = true;
        return false;
    }
    // Tested after the search, so a full table still serves the texts it holds and only a new one
    // fails. Names are added nowhere else, so the count cannot step past the limit.
    if (m_names.GetCount() == BinXml::MAX_NAME_COUNT)
    {
        LogDataProblem("BinXmlSerializerFromObject: more than %u names, \"%s\" cannot be written\n",
                       BinXml::MAX_NAME_COUNT, text);
        m_failed = true;
        return false;
    }
    // The definition carries the index the table just gave. For "Size" that is the type byte, two
    // bytes of index, the length 5 and five bytes of text with the zero.
    index = m_names.Add(text);
    WriteHeader(BinXml::SERIALIZATION_ID_NAMETAG, index);
    m_stream->WriteUInt32(length);
    m_stream->Write(text, length);
    return true;
}

bool BinXmlSerializerFromObject::BeginValue(std::uint8_t type, const char* name)
{
    std::uint16_t index = 0;
    return BeginValue(type, name, index);
}

// On false the caller must not write a payload either: without its header a reader would take
// those bytes for the next token.
bool BinXmlSerializerFromObject::BeginValue(std::uint8_t type, const char* name, std::uint16_t& index)
{
    if (!LookUpName(name, index))
    {
        return false;
    }
    WriteHeader(type, index);
    return true;
}

bool BinXmlSerializerFromObject::BeginScope(std::uint8_t type, const char* name)
{
    // Sections, containers and hints count alike towards the deepest nesting a reader accepts. A reader
    // takes a deeper stream for damage and drops all of it, so the writer stops here and reports the
    // error instead of writing what cannot be read back.
    if (!m_failed && m_sections.size() == BinXml::MAX_NESTING_DEPTH)
    {
        LogDataProblem("BinXmlSerializerFromObject: \"%s\" would nest deeper than the %u levels a reader takes\n", name,
                       BinXml::MAX_NESTING_DEPTH);
        // Setting the flag is enough: BeginValue below then fails at the name, so neither a
        // definition nor a token is written.
        m_failed = true;
    }
    std::uint16_t index = 0;
    if (!BeginValue(type, name, index))
    {
        return false;
    }
    // Pushed only once the begin token is out, so a refused scope does not count as a level.
    m_sections.push_back(index);
    return true;
}

// An end token is the type byte alone, with no name index. The type is not checked against the
// scope being closed, so callers must pair begins and ends, innermost first.
void BinXmlSerializerFromObject::EndScope(std::uint8_t type)
{
    if (m_failed)
    {
        return;
    }
    m_stream->WriteUInt8(type);
    // An end that closes nothing (a caller with more ends than begins) must not pop: popping an empty
    // stack is undefined and would bring the save down. Its token is still written, as asked.
    if (!m_sections.empty())
    {
        m_sections.pop_back();
    }
}

void BinXmlSerializerFromObject::WriteHeader(std::uint8_t type, std::uint16_t index)
{
    m_stream->WriteUInt8(type);
    m_stream->WriteUInt16(index);
}

void BinXmlSerializerFromObject::WriteGuidBytes(const Guid& guid)
{
    m_stream->Write(guid.bytes, sizeof(guid.bytes));
}

void BinXmlSerializerFromObject::BeginSection(const char* name)
{
    BeginScope(BinXml::SERIALIZATION_ID_SECTION_BEGIN, name);
}

// False means that the object did not change. Writing alters no field, so the value methods return
// false too, even after a failure.
bool BinXmlSerializerFromObject::EndSection()
{
    EndScope(BinXml::SERIALIZATION_ID_SECTION_END);
    return false;
}

// The count comes back unchanged even when the container was refused, so the result says nothing
// about success.
std::uint32_t BinXmlSerializerFromObject::BeginContainer(const char* name, std::uint32_t count, std::int32_t kind)
{
    if (BeginScope(BinXml::SERIALIZATION_ID_CONTAINER_BEGIN, name))
    {
        m_stream->WriteUInt32(count);
        m_stream->WriteInt32(kind);
    }
    return count;
}

bool BinXmlSerializerFromObject::EndContainer()
{
    EndScope(BinXml::SERIALIZATION_ID_CONTAINER_END);
    return false;
}

bool BinXmlSerializerFromObject::Serialize(const char* name, ObjectLinkBase& value)
{
    if (BeginValue(BinXml::SERIALIZATION_ID_OBJECTLINK, name))
    {
        WriteGuidBytes(value.guid);
    }
    // Done whether or not the link itself was written. Each link replaces the hint of the one
    // before, so a pointer from GetLinkHint is good only until the next link.
    if ((GetFlags() & FLAG_HINT_OUTPUT) != 0)
    {
        m_linkHint = std::make_unique<SerializerHintObjectLink>(String(value.GetTargetClassName()));
    }
    return false;
}

// The value methods below follow this pattern, each with a type of its own. The reader searches by
// type and name together, so a field changed from int32_t to uint32_t does not find what was
// written under the old type.
bool BinXmlSerializerFromObject::Serialize(const char* name, Guid& value)
{
    if (BeginValue(BinXml::SERIALIZATION_ID_GUID, name))
    {
        WriteGuidBytes(value);
    }
    return false;
}

bool BinXmlSerializerFromObject::Serialize(const char* name, Recti& value)
{
    if (BeginValue(BinXml::SERIALIZATION_ID_IRECT, name))
    {
        m_stream->WriteRecti(value);
    }
    return false;
}

bool BinXmlSerializerFromObject::Serialize(const char* name, Rectf& value)
{
    if (BeginValue(BinXml::SERIALIZATION_ID_FRECT, name))
    {
        m_stream->WriteRectf(value);
    }
    return false;
}

bool BinXmlSerializerFromObject::Serialize(const char* name, Color& value)
{
    if (BeginValue(BinXml::SERIALIZATION_ID_COLOR, name))
    {
        m_stream->WriteColor(value);
    }
    return false;
}

bool BinXmlSerializerFromObject::Serialize(const char* name, Quaternion& value)
{
    if (BeginValue(BinXml::SERIALIZATION_ID_QUATERNION, name))
    {
        m_stream->WriteQuaternion(value);
    }
    return false;
}

bool BinXmlSerializerFromObject::Serialize(const char* name, Vector4i& value)
{
    if (BeginValue(BinXml::SERIALIZATION_ID_IVECTOR4, name))
    {
        m_stream->WriteVector4i(value);
    }
    return false;
}

bool BinXmlSerializerFromObject::Serialize(const char* name, Vector3i& value)
{
    if (BeginValue(BinXml::SERIALIZATION_ID_IVECTOR3, name))
    {
        m_stream->WriteVector3i(value);
    }
    return false;
}

bool BinXmlSerializerFromObject::Serialize(const char* name, Vector2i& value)
{
    if (BeginValue(BinXml::SERIALIZATION_ID_IVECTOR2, name))
    {
        m_stream->WriteVector2i(value);
    }
    return false;
}

bool BinXmlSerializerFromObject::Serialize(const char* name, Vector4& value)
{
    if (BeginValue(BinXml::SERIALIZATION_ID_VECTOR4, name))
    {
        m_stream->WriteVector4(value);
    }
    return false;
}

bool BinXmlSerializerFromObject::Serialize(const char* name, Vector3& value)
{
    if (BeginValue(BinXml::SERIALIZATION_ID_VECTOR3, name))
    {
        m_stream->WriteVector3(value);
    }
    return false;
}

bool BinXmlSerializerFromObject::Serialize(const char* name, Vector2& value)
{
    if (BeginValue(BinXml::SERIALIZATION_ID_VECTOR2, name))
    {
        m_stream->WriteVector2(value);
    }
    return false;
}

// The payload is a second table index, not the text. If a new name "Title" and a new value "Rex"
// get the indexes 4 and 5, the stream receives definition 4, definition 5, then the token with 4
// and 5. When the value is refused, the name's definition may already be out, but no token
// follows.
bool BinXmlSerializerFromObject::Serialize(const char* name, String& value)
{
    // Both texts are defined before the token that uses them.
    std::uint16_t nameIndex = 0;
    std::uint16_t valueIndex = 0;
    if (LookUpName(name, nameIndex) && LookUpName(value.GetCString(), valueIndex))
    {
        WriteHeader(BinXml::SERIALIZATION_ID_STRING, nameIndex);
        m_stream->WriteUInt16(valueIndex);
    }
    return false;
}

bool BinXmlSerializerFromObject::Serialize(const char* name, double& value)
{
    if (BeginValue(BinXml::SERIALIZATION_ID_F64, name))
    {
        m_stream->WriteDouble(value);
    }
    return false;
}

bool BinXmlSerializerFromObject::Serialize(const char* name, std::int64_t& value)
{
    if (BeginValue(BinXml::SERIALIZATION_ID_S64, name))
    {
        m_stream->WriteInt64(value);
    }
    return false;
}

bool BinXmlSerializerFromObject::Serialize(const char* name, std::uint64_t& value)
{
    if (BeginValue(BinXml::SERIALIZATION_ID_U64, name))
    {
        m_stream->WriteUInt64(value);
    }
    return false;
}

bool BinXmlSerializerFromObject::Serialize(const char* name, float& value)
{
    if (BeginValue(BinXml::SERIALIZATION_ID_F32, name))
    {
        m_stream->WriteFloat(value);
    }
    return false;
}

bool BinXmlSerializerFromObject::Serialize(const char* name, std::int32_t& value)
{
    if (BeginValue(BinXml::SERIALIZATION_ID_S32, name))
    {
        m_stream->WriteInt32(value);
    }
    return false;
}

bool BinXmlSerializerFromObject::Serialize(const char* name, std::uint32_t& value)
{
    if (BeginValue(BinXml::SERIALIZATION_ID_U32, name))
    {
        m_stream->WriteUInt32(value);
    }
    return false;
}

bool BinXmlSerializerFromObject::Serialize(const char* name, std::int16_t& value)
{
    if (BeginValue(BinXml::SERIALIZATION_ID_S16, name))
    {
        m_stream->WriteInt16(value);
    }
    return false;
}

bool BinXmlSerializerFromObject::Serialize(const char* name, std::uint16_t& value)
{
    if (BeginValue(BinXml::SERIALIZATION_ID_U16, name))
    {
        m_stream->WriteUInt16(value);
    }
    return false;
}

bool BinXmlSerializerFromObject::Serialize(const char* name, std::int8_t& value)
{
    if (BeginValue(BinXml::SERIALIZATION_ID_S8, name))
    {
        m_stream->WriteInt8(value);
    }
    return false;
}

bool BinXmlSerializerFromObject::Serialize(const char* name, std::uint8_t& value)
{
    if (BeginValue(BinXml::SERIALIZATION_ID_U8, name))
    {
        m_stream->WriteUInt8(value);
    }
    return false;
}

// Written as one byte, 0 or 1; the reader takes any byte other than 0 for true.
bool BinXmlSerializerFromObject::Serialize(const char* name, bool& value)
{
    if (BeginValue(BinXml::SERIALIZATION_ID_BOOL, name))
    {
        m_stream->WriteUInt8(value ? 1 : 0);
    }
    return false;
}

// The count goes first because the reader sizes its own block by it. The caller's pointer and size
// are left as they are, and the block stays the caller's.
bool BinXmlSerializerFromObject::SerializeBlob(const char* name, std::uint8_t*& data, std::uint32_t& size)
{
    if (BeginValue(BinXml::SERIALIZATION_ID_BYTE_STREAM, name))
    {
        // A null block has no bytes, whatever its size says: copying its size from a null pointer would
        // crash, so it is written as an empty block.
        const std::uint32_t count = data != nullptr ? size : 0;
        m_stream->WriteUInt32(count);
        if (count > 0)
        {
            m_stream->Write(data, count);
        }
    }
    return false;
}

// This token has no name and so does not pass through LookUpName; it has to test m_failed itself.
// It opens no scope and needs no end.
void BinXmlSerializerFromObject::HintTarget(const Guid& guid, std::uint8_t index)
{
    if ((GetFlags() & FLAG_HINT_OUTPUT) == 0 || m_failed)
    {
        return;
    }
    m_stream->WriteUInt8(BinXml::SERIALIZATION_ID_HINT);
    WriteGuidBytes(guid);
    m_stream->WriteUInt8(index);
}

// A hint takes two levels: its own and the "Data" section, in which the hint writes itself through
// this same writer. With one level left, the hint's begin token still goes out, "Data" is refused
// and the writer fails.
void BinXmlSerializerFromObject::Hint(SerializerHint& hint, std::uint8_t index)
{
    if ((GetFlags() & FLAG_HINT_OUTPUT) == 0 || !BeginScope(BinXml::SERIALIZATION_ID_HINT_BEGIN, "Hint"))
    {
        return;
    }
    m_stream->WriteUInt8(static_cast<std::uint8_t>(hint.GetKind()));
    BeginSection("Data");
    hint.Serialize(*this);
    EndSection();
    EndScope(BinXml::SERIALIZATION_ID_HINT_END);
    HintTarget(Guid(), index);
}
