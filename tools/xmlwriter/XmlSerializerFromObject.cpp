/*
 * Turns the calls of a Serializer client into an XML document, written through an XmlWriter onto
 * an OutputStream. Construction opens the root element, sections and containers nest inside it,
 * and each value becomes one childless element through WriteValue. Values are only read, although
 * the interface passes them by non-const reference. Destruction closes what is still open, so the
 * document is complete only once the serializer is gone, and the stream has to outlive it.
 */
#include "tools/xmlwriter/XmlSerializerFromObject.h"

#include "data/files/FileOutputStream.h"
#include "data/xml/XmlWriter.h"
#include "foundation/core/Base64.h"

#include <charconv>

namespace
{
constexpr const char* kRootElement = "Root";
constexpr const char* kSectionElement = "Section";
constexpr const char* kIdAttribute = "id";
// The element that stays open between sections: the root.
constexpr std::size_t kRootDepth = 1;
// Room for the longest shortest form of a double or a 64-bit integer and its terminator.
constexpr std::size_t kNumberCapacity = 32;

// A number as text in the shortest form that reads back to the same value (integers in decimal).
class NumberText
{
public:
    // The type of T picks the to_chars overload, which matters for the result: the float 0.1f
    // gives "0.1", but widened to double first it would give 0.10000000149011612. 8-bit integers
    // come out as decimal digits, not as a character. to_chars writes no terminator, so one is put
    // at the end it returns.
    template <typename T>
    explicit NumberText(T value)
    {
        *std::to_chars(m_text, m_text + kNumberCapacity - 1, value).ptr = '\0';
    }

    // The pointer leads into this object. In the calls below the temporary lives until the whole
    // WriteValue statement ends, so the text is still there when it is used; keeping the pointer
    // any longer would leave it dangling.
    operator const char*() const { return m_text; }

private:
    char m_text[kNumberCapacity];
};
} // namespace

XmlSerializerFromObject::XmlSerializerFromObject(OutputStream* stream)
    : Serializer(DIRECTION_FROM_OBJECT, 0), m_stream(stream)
{
    Open();
}

// m_stream is initialized from m_ownedStream, so m_ownedStream has to stay declared before it in
// the class. The file has to stay open until the serializer is destroyed, because the closing tags
// are written then.
XmlSerializerFromObject::XmlSerializerFromObject(File& file)
    : Serializer(DIRECTION_FROM_OBJECT, 0), m_ownedStream(std::make_unique<FileOutputStream>(&file)),
      m_stream(m_ownedStream.get())
{
    Open();
}

XmlSerializerFromObject::~XmlSerializerFromObject()
{
    // The writer closes what is open while the stream still exists.
    m_xml.reset();
}

// Shared by both constructors and run once m_stream is set, as the writer keeps working on that
// stream. The declaration has to precede the root element in XML.
void XmlSerializerFromObject::Open()
{
    m_xml = std::make_unique<XmlWriter>(*m_stream);
    m_xml->WriteDeclaration();
    m_xml->BeginElement(kRootElement);
}

bool XmlSerializerFromObject::HasError()
{
    // Without the flush, text still held by the writer would not have reached the stream, and its
    // failure would go unnoticed. Open elements stay open, so the text handed over here is not yet
    // a whole document.
    m_xml->Flush();
    return m_stream->HasError();
}

void XmlSerializerFromObject::BeginSection(const char* name)
{
    m_xml->BeginElement(kSectionElement);
    // The id is added straight after the element is begun, since attributes belong in the start
    // tag, ahead of any nested element.
    m_xml->AddAttribute(kIdAttribute, name);
}

bool XmlSerializerFromObject::EndSection()
{
    // An EndSection without a matching BeginSection is ignored. If it closed the root instead,
    // whatever came next would land outside it, and XML allows just one root element.
    if (m_xml->GetDepth() > kRootDepth)
        m_xml->EndElement();
    return false;
}

// The count is not written; it goes back unchanged so that the caller serializes that many
// entries. The container looks the same as a section in the output, and the kind hint is dropped.
std::uint32_t XmlSerializerFromObject::BeginContainer(const char* name, std::uint32_t count, std::int32_t)
{
    BeginSection(name);
    return count;
}

bool XmlSerializerFromObject::EndContainer()
{
    return EndSection();
}

// Begins and ends the element in one call, so the depth is the same afterwards and values never
// disturb the nesting of sections. The id comes first, then the attributes in the order given.
// Names and values are borrowed pointers that have to stay valid until this returns.
void XmlSerializerFromObject::WriteValue(const char* element, const char* name, std::initializer_list<Attribute> attributes)
{
    m_xml->BeginElement(element);
    m_xml->AddAttribute(kIdAttribute, name);
    for (const Attribute& attribute : attributes)
        m_xml->AddAttribute(attribute.name, attribute.value);
    m_xml->EndElement();
}

// Only the link's GUID is written, not the object it refers to. As for a plain Guid, the attribute
// is "value", whereas single values further down use "val".
bool XmlSerializerFromObject::Serialize(const char* name, ObjectLinkBase& value)
{
    WriteValue("ObjectLink", name, {{"value", value.guid.ToString().GetCString()}});
    return false;
}

bool XmlSerializerFromObject::Serialize(const char* name, Guid& value)
{
    WriteValue("Guid", name, {{"value", value.ToString().GetCString()}});
    return false;
}

// Has the same attributes as the Rectf overload; the element name alone tells the two apart, as it
// does for the integer and plain vectors.
bool XmlSerializerFromObject::Serialize(const char* name, Recti& value)
{
    WriteValue("Recti", name,
               {{"x", NumberText(value.x)}, {"y", NumberText(value.y)}, {"width", NumberText(value.width)},
                {"height", NumberText(value.height)}});
    return false;
}

bool XmlSerializerFromObject::Serialize(const char* name, Rectf& value)
{
    WriteValue("Rectf", name,
               {{"x", NumberText(value.x)}, {"y", NumberText(value.y)}, {"width", NumberText(value.width)},
                {"height", NumberText(value.height)}});
    return false;
}

bool XmlSerializerFromObject::Serialize(const char* name, Color& value)
{
    WriteValue("Color", name,
               {{"r", NumberText(value.r)}, {"g", NumberText(value.g)}, {"b", NumberText(value.b)}, {"a", NumberText(value.a)}});
    return false;
}

// The attributes start with w here, while the four-component vectors end with it.
bool XmlSerializerFromObject::Serialize(const char* name, Quaternion& value)
{
    WriteValue("Quaternion", name,
               {{"w", NumberText(value.w)}, {"x", NumberText(value.x)}, {"y", NumberText(value.y)}, {"z", NumberText(value.z)}});
    return false;
}

bool XmlSerializerFromObject::Serialize(const char* name, Vector4i& value)
{
    WriteValue("Vector4i", name,
               {{"x", NumberText(value.x)}, {"y", NumberText(value.y)}, {"z", NumberText(value.z)}, {"w", NumberText(value.w)}});
    return false;
}

bool XmlSerializerFromObject::Serialize(const char* name, Vector3i& value)
{
    WriteValue("Vector3i", name, {{"x", NumberText(value.x)}, {"y", NumberText(value.y)}, {"z", NumberText(value.z)}});
    return false;
}

bool XmlSerializerFromObject::Serialize(const char* name, Vector2i& value)
{
    WriteValue("Vector2i", name, {{"x", NumberText(value.x)}, {"y", NumberText(value.y)}});
    return false;
}

bool XmlSerializerFromObject::Serialize(const char* name, Vector4& value)
{
    WriteValue("Vector4", name,
               {{"x", NumberText(value.x)}, {"y", NumberText(value.y)}, {"z", NumberText(value.z)}, {"w", NumberText(value.w)}});
    return false;
}

bool XmlSerializerFromObject::Serialize(const char* name, Vector3& value)
{
    WriteValue("Vector3", name, {{"x", NumberText(value.x)}, {"y", NumberText(value.y)}, {"z", NumberText(value.z)}});
    return false;
}

bool XmlSerializerFromObject::Serialize(const char* name, Vector2& value)
{
    WriteValue("Vector2", name, {{"x", NumberText(value.x)}, {"y", NumberText(value.y)}});
    return false;
}

bool XmlSerializerFromObject::Serialize(const char* name, String& value)
{
    WriteValue("String", name, {{"val", value.GetCString()}});
    return false;
}

// From here on the scalar overloads share one form: an element named after the type, with the
// number in "val". The width is kept in the element name, so the same 5 becomes an Int64 or an
// Int8 element depending on the overload chosen.
bool XmlSerializerFromObject::Serialize(const char* name, double& value)
{
    WriteValue("Double", name, {{"val", NumberText(value)}});
    return false;
}

bool XmlSerializerFromObject::Serialize(const char* name, std::int64_t& value)
{
    WriteValue("Int64", name, {{"val", NumberText(value)}});
    return false;
}

bool XmlSerializerFromObject::Serialize(const char* name, std::uint64_t& value)
{
    WriteValue("UInt64", name, {{"val", NumberText(value)}});
    return false;
}

bool XmlSerializerFromObject::Serialize(const char* name, float& value)
{
    WriteValue("Float", name, {{"val", NumberText(value)}});
    return false;
}

bool XmlSerializerFromObject::Serialize(const char* name, std::int32_t& value)
{
    WriteValue("Int32", name, {{"val", NumberText(value)}});
    return false;
}

bool XmlSerializerFromObject::Serialize(const char* name, std::uint32_t& value)
{
    WriteValue("UInt32", name, {{"val", NumberText(value)}});
    return false;
}

bool XmlSerializerFromObject::Serialize(const char* name, std::int16_t& value)
{
    WriteValue("Int16", name, {{"val", NumberText(value)}});
    return false;
}

bool XmlSerializerFromObject::Serialize(const char* name, std::uint16_t& value)
{
    WriteValue("UInt16", name, {{"val", NumberText(value)}});
    return false;
}

bool XmlSerializerFromObject::Serialize(const char* name, std::int8_t& value)
{
    WriteValue("Int8", name, {{"val", NumberText(value)}});
    return false;
}

bool XmlSerializerFromObject::Serialize(const char* name, std::uint8_t& value)
{
    WriteValue("UInt8", name, {{"val", NumberText(value)}});
    return false;
}

// Written as the digits 1 and 0, not as the words true and false.
bool XmlSerializerFromObject::Serialize(const char* name, bool& value)
{
    WriteValue("Bool", name, {{"val", value ? "1" : "0"}});
    return false;
}

bool XmlSerializerFromObject::SerializeBlob(const char* name, std::uint8_t*& data, std::uint32_t& size)
{
    String text;
    // With a null data pointer the size is taken as 0, so a stale size cannot make the encoder
    // read through null; the Blob element is still written. Neither data nor size is changed.
    Base64::Encode(text, data, data != nullptr ? size : 0, 0);
    WriteValue("Blob", name, {{"val", text.GetCString()}});
    return false;
}
