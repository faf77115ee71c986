/*
 * Reads object fields from an XML document that is parsed whole on construction. A stack of frames
 * follows the sections the caller opens: the top frame holds the element in which values are
 * looked up, the children already read and whether a field changed. Most typed Serialize functions
 * hand ReadValue a conversion from attributes to their type; it finds the entry, converts it and
 * compares the field before and after. Changes are marked on the top frame and carried to the
 * enclosing one as sections end, so the calls that begin and end sections must balance.
 */
#include "data/serialization/XmlSerializerToObject.h"

#include "data/xml/XmlDocument.h"
#include "data/xml/XmlNode.h"
#include "foundation/core/Base64.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/memory/Memory.h"
#include "foundation/memory/MemoryHint.h"
#include "foundation/text/StringConversions.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <type_traits>

namespace
{
// Padding bytes would take part in this comparison, so it suits types whose bytes are all value.
template <typename T>
bool XmlSerializerToObjectSameBytes(const T& a, const T& b)
{
    static_assert(std::is_trivially_copyable_v<T>);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Reals compare exactly, so -0 read over 0 is no change. A NaN never equals itself, yet a NaN read over
// the same NaN is no change either: the field holds what it held.
template <typename Real>
bool SameReal(Real a, Real b)
{
    // The byte comparison matters only where == fails, which for identical bytes means a NaN.
    return a == b || XmlSerializerToObjectSameBytes(a, b);
}

// A float-based type left out of this list would compare by bytes, and -0 read over 0 would then
// count as a change.
template <typename T>
concept MadeOfFloats = std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> || std::is_same_v<T, Vector4> ||
                       std::is_same_v<T, Quaternion> || std::is_same_v<T, Color> || std::is_same_v<T, Rectf>;

// Being no template, this overload wins over the one below for strings, which then compare with
// their own operator instead of by their bytes.
bool SameValue(const String& a, const String& b)
{
    return a == b;
}

// Reals and the components of vectors, quaternions, colours and float rectangles compare one by one as
// reals; everything else by its bytes.
template <typename T>
bool SameValue(const T& a, const T& b)
{
    if constexpr (std::is_floating_point_v<T>)
        return SameReal(a, b);
    else if constexpr (MadeOfFloats<T>)
    {
        using Components = std::array<float, sizeof(T) / sizeof(float)>;
        // The division above rounds down, so a type whose size is not a whole number of floats is
        // stopped here.
        static_assert(sizeof(Components) == sizeof(T));
        const auto first = std::bit_cast<Components>(a);
        const auto second = std::bit_cast<Components>(b);
        return std::equal(first.begin(), first.end(), second.begin(), SameReal<float>);
    }
    else
        return XmlSerializerToObjectSameBytes(a, b);
}

// A decimal integer as C's atoi reads it (0 when there is none), cut to the field's width.
template <typename T>
T IntegerAttribute(const XmlNode& element, const char* attribute)
{
    std::int32_t value = 0;
    ReadInt(element.GetAttribute(attribute), value);
    // The cast keeps the low bits: "70000" read into a std::uint16_t gives 70000 - 65536 = 4464,
    // and "300" into a std::uint8_t gives 300 - 256 = 44.
    return static_cast<T>(value);
}

// A real as C's atof reads it (in the "C" locale whatever the process locale); a float field takes
// the double rounded to float.
double DoubleAttribute(const XmlNode& element, const char* attribute)
{
    double value = 0.0;
    ReadDouble(element.GetAttribute(attribute), value);
    return value;
}

float FloatAttribute(const XmlNode& element, const char* attribute)
{
    return static_cast<float>(DoubleAttribute(element, attribute));
}

// Scans "val" with a scanf conversion; a text that does not scan keeps the current value.
template <typename T, typename Scanned>
T ScannedAttribute(const XmlNode& element, const char* format, T current)
{
    // Scanned is the exact type the format writes to, since sscanf stores through the pointer
    // unchecked; a fixed-width type may be a different one, for example long instead of long long.
    Scanned value = 0;
    // An empty or non-numeric text makes sscanf return something other than 1, and the field's own
    // value comes back.
    return std::sscanf(element.GetAttribute("val"), format, &value) == 1 ? static_cast<T>(value) : current;
}
} // namespace

// Without a document or a root element the bottom frame holds null. FindValue then finds nothing,
// and fields keep the values they had.
XmlSerializerToObject::XmlSerializerToObject(File& file, std::int32_t heapId)
    : Serializer(DIRECTION_TO_OBJECT, 0), m_heapId(heapId)
{
    const MemoryHint hint(m_heapId, Memory::DefaultHeapId);
    m_document.reset(XmlDocument::Load(file));
    const XmlNode* root = m_document != nullptr ? m_document->GetRoot() : nullptr;
    // This bottom frame stays for the serializer's lifetime, because EndSection pops only frames
    // that BeginSection pushed; m_frames.back() is therefore valid in every method.
    m_frames.push_back({root, false, false, 0, 0, {}});
}

XmlSerializerToObject::~XmlSerializerToObject() = default;

// Answers for a loaded document only; when there is none the result is false.
bool XmlSerializerToObject::IsDamaged() const
{
    return m_document != nullptr && m_document->HasError();
}

// Inside a container the next child is taken whatever its tag or id, and the name serves only the
// section path. Elsewhere the name must match the id of a "Section" child.
void XmlSerializerToObject::BeginSection(const char* name)
{
    const MemoryHint hint(m_heapId, Memory::DefaultHeapId);
    PushSectionPath(name);
    Frame& frame = m_frames.back();
    const XmlNode* section = nullptr;
    if (frame.container)
    {
        // An entry past the last child is missing.
        section = TakeNextEntry(frame);
    }
    else if (frame.element != nullptr)
    {
        // The first match wins. A second section with the same id is never opened by name and is
        // reported as unread if reporting is on.
        for (const XmlNode* child = frame.element->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        {
            // An element without "id" has the empty id.
            if (std::strcmp(child->GetName(), "Section") == 0 && std::strcmp(child->GetAttribute("id"), name) == 0)
            {
                section = child;
                break;
            }
        }
    }
    if (section != nullptr)
    {
        if (!frame.container)
        {
            // A container's entries are counted read when they are taken.
            frame.read.push_back(section);
        }
        // Comes after the parent's read list is updated, because growing m_frames may leave the
        // reference "frame" dangling.
        m_frames.push_back({section, false, false, 0, 0, {}});
    }
    // Remembers whether this call pushed a frame, so that the matching EndSection pops one only in
    // that case.
    m_opened.push_back(section != nullptr);
}

bool XmlSerializerToObject::EndSection()
{
    // An EndSection without its BeginSection would pop the root frame, and the next one an empty stack,
    // which is undefined and crashes the reader; a caller's unbalanced call changes nothing instead.
    if (m_opened.empty())
    {
        return false;
    }
    PopSectionPath();
    const bool opened = m_opened.back();
    m_opened.pop_back();
    // Taken before the pop, which destroys the frame that holds it.
    const bool changed = m_frames.back().changed;
    if (opened)
    {
        // The frame's list of read children is complete only now, and is gone after the pop.
        CheckAllRead(m_frames.back());
        m_frames.pop_back();
        // Passes the change outwards one level at a time: a value changed in B inside A marks B,
        // ending B marks A, and ending A marks the frame around it.
        m_frames.back().changed = m_frames.back().changed || changed;
    }
    return changed;
}

// An opened container is a section whose entries are taken in file order. Sections opened from
// those entries get frames of their own, in which values are found by id again. The two unnamed
// arguments are not used.
std::uint32_t XmlSerializerToObject::BeginContainer(const char* name, std::uint32_t, std::int32_t)
{
    BeginSection(name);
    Frame& frame = m_frames.back();
    frame.container = true;
    frame.nextPosition = 0;
    frame.entryCount = frame.element != nullptr ? frame.element->GetChildCount() : 0;
    return frame.entryCount;
}

bool XmlSerializerToObject::EndContainer()
{
    m_frames.back().container = false;
    return EndSection();
}

// Finds the entry for a value and records it as read. Unlike BeginSection it compares the id
// alone, not the element's tag, and the first match wins, so asking twice for a name gives the
// same entry.
const XmlNode* XmlSerializerToObject::FindValue(const char* name)
{
    // The list of read entries grows here, in the serializer's heap like the rest of its stacks.
    const MemoryHint hint(m_heapId, Memory::DefaultHeapId);
    Frame& frame = m_frames.back();
    if (frame.container)
    {
        return TakeNextEntry(frame);
    }
    if (frame.element == nullptr)
    {
        return nullptr;
    }
    for (const XmlNode* child = frame.element->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (std::strcmp(child->GetAttribute("id"), name) == 0)
        {
            frame.read.push_back(child);
            return child;
        }
    }
    return nullptr;
}

// Turns on the check made at the end of each section. Sections already ended are not looked at
// again, so this belongs before the reading; an empty name turns the check off.
void XmlSerializerToObject::ReportUnreadEntries(const String& fileName)
{
    m_reportedFile = fileName;
}

// Problems with the data reach standard error: an entry that nothing reads is most often a value whose id
// was misspelt, which would otherwise leave its field at the default without a word.
void XmlSerializerToObject::CheckAllRead(const Frame& frame) const
{
    if (m_reportedFile.IsEmpty() || frame.element == nullptr)
    {
        return;
    }
    for (const XmlNode* child = frame.element->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        // Compares nodes, not ids, so the second of two entries with the same id is still
        // reported: FindValue stops at the first.
        if (std::find(frame.read.begin(), frame.read.end(), child) == frame.read.end())
        {
            LogDataProblem("<%s> line %d: the entry <%s id=\"%s\"> of section '%s' is read by nothing (a damaged id?); it "
                           "is ignored",
                           m_reportedFile.GetCString(), child->GetLine(), child->GetName(), child->GetAttribute("id"),
                           frame.element->GetAttribute("id"));
        }
    }
}

// With three entries, the calls return positions 0, 1 and 2, then null from the fourth on. A frame
// without an element has an entry count of 0, so the null element is never dereferenced.
const XmlNode* XmlSerializerToObject::TakeNextEntry(Frame& frame)
{
    if (frame.nextPosition >= frame.entryCount)
    {
        return nullptr;
    }
    const XmlNode* entry = frame.element->GetChild(frame.nextPosition);
    ++frame.nextPosition;
    frame.read.push_back(entry);
    return entry;
}

// Marks the innermost frame only; EndSection carries the mark outwards.
void XmlSerializerToObject::MarkChanged()
{
    m_frames.back().changed = true;
}

// The shared path of the typed reads. The conversion also receives the field's current value, for
// formats that fall back to it when the text does not scan. A missing entry leaves the field
// alone, whereas an entry that lacks an attribute is still converted.
template <typename T, typename Convert>
bool XmlSerializerToObject::ReadValue(const char* name, T& field, Convert convert)
{
    const XmlNode* element = FindValue(name);
    const T previous = field;
    if (element != nullptr)
    {
        field = convert(*element, field);
    }
    // Runs for found and missing entries alike, with null for a missing one, and after the field
    // has its new value.
    NotifyLookup(name, const_cast<XmlNode*>(element));
    // The field has been assigned by now, so a -0 read over 0 is stored even though no change is
    // returned.
    if (SameValue(previous, field))
    {
        return false;
    }
    MarkChanged();
    return true;
}

// The link's guid is read like any other value; the link then goes to AddReadLink even if the guid
// is unchanged or its entry missing.
bool XmlSerializerToObject::Serialize(const char* name, ObjectLinkBase& value)
{
    const bool changed = Serialize(name, value.guid);
    AddReadLink(value);
    return changed;
}

bool XmlSerializerToObject::Serialize(const char* name, Guid& value)
{
    // A guid sits in the attribute "value", while the scalar types use "val".
    return ReadValue(name, value, [](const XmlNode& e, const Guid&) { return Guid::FromText(e.GetAttribute("value")); });
}

bool XmlSerializerToObject::Serialize(const char* name, Recti& value)
{
    return ReadValue(name, value, [](const XmlNode& e, const Recti&) {
        return Recti(IntegerAttribute<std::int32_t>(e, "x"), IntegerAttribute<std::int32_t>(e, "y"),
                     IntegerAttribute<std::int32_t>(e, "width"), IntegerAttribute<std::int32_t>(e, "height"));
    });
}

bool XmlSerializerToObject::Serialize(const char* name, Rectf& value)
{
    return ReadValue(name, value, [](const XmlNode& e, const Rectf&) {
        return Rectf(FloatAttribute(e, "x"), FloatAttribute(e, "y"), FloatAttribute(e, "width"), FloatAttribute(e, "height"));
    });
}

bool XmlSerializerToObject::Serialize(const char* name, Color& value)
{
    return ReadValue(name, value, [](const XmlNode& e, const Color&) {
        // A component without its attribute becomes 0 instead of keeping its old value, so a
        // colour without "a" ends with 0 there.
        return Color(FloatAttribute(e, "r"), FloatAttribute(e, "g"), FloatAttribute(e, "b"), FloatAttribute(e, "a"));
    });
}

bool XmlSerializerToObject::Serialize(const char* name, Quaternion& value)
{
    return ReadValue(name, value, [](const XmlNode& e, const Quaternion&) {
        // The constructor takes w first; attributes are fetched by name, so their order in the
        // file does not matter.
        return Quaternion(FloatAttribute(e, "w"), FloatAttribute(e, "x"), FloatAttribute(e, "y"), FloatAttribute(e, "z"));
    });
}

bool XmlSerializerToObject::Serialize(const char* name, Vector4i& value)
{
    return ReadValue(name, value, [](const XmlNode& e, const Vector4i&) {
        return Vector4i(IntegerAttribute<std::int32_t>(e, "x"), IntegerAttribute<std::int32_t>(e, "y"),
                        IntegerAttribute<std::int32_t>(e, "z"), IntegerAttribute<std::int32_t>(e, "w"));
    });
}

bool XmlSerializerToObject::Serialize(const char* name, Vector3i& value)
{
    return ReadValue(name, value, [](const XmlNode& e, const Vector3i&) {
        return Vector3i(IntegerAttribute<std::int32_t>(e, "x"), IntegerAttribute<std::int32_t>(e, "y"),
                        IntegerAttribute<std::int32_t>(e, "z"));
    });
}

bool XmlSerializerToObject::Serialize(const char* name, Vector2i& value)
{
    return ReadValue(name, value, [](const XmlNode& e, const Vector2i&) {
        return Vector2i(IntegerAttribute<std::int32_t>(e, "x"), IntegerAttribute<std::int32_t>(e, "y"));
    });
}

bool XmlSerializerToObject::Serialize(const char* name, Vector4& value)
{
    return ReadValue(name, value, [](const XmlNode& e, const Vector4&) {
        return Vector4(FloatAttribute(e, "x"), FloatAttribute(e, "y"), FloatAttribute(e, "z"), FloatAttribute(e, "w"));
    });
}

bool XmlSerializerToObject::Serialize(const char* name, Vector3& value)
{
    return ReadValue(name, value, [](const XmlNode& e, const Vector3&) {
        return Vector3(FloatAttribute(e, "x"), FloatAttribute(e, "y"), FloatAttribute(e, "z"));
    });
}

bool XmlSerializerToObject::Serialize(const char* name, Vector2& value)
{
    return ReadValue(name, value, [](const XmlNode& e, const Vector2&) { return Vector2(FloatAttribute(e, "x"), FloatAttribute(e, "y")); });
}

bool XmlSerializerToObject::Serialize(const char* name, String& value)
{
    // An entry without "val" empties the string, while a missing entry keeps it.
    return ReadValue(name, value, [](const XmlNode& e, const String&) { return String(e.GetAttribute("val")); });
}

bool XmlSerializerToObject::Serialize(const char* name, double& value)
{
    return ReadValue(name, value, [](const XmlNode& e, double) { return DoubleAttribute(e, "val"); });
}

bool XmlSerializerToObject::Serialize(const char* name, std::int64_t& value)
{
    // IntegerAttribute goes through 32 bits, so the 64-bit types scan their text instead and keep
    // the current value when it is not a number.
    return ReadValue(name, value, [](const XmlNode& e, std::int64_t current) {
        return ScannedAttribute<std::int64_t, long long>(e, "%lld", current);
    });
}

bool XmlSerializerToObject::Serialize(const char* name, std::uint64_t& value)
{
    return ReadValue(name, value, [](const XmlNode& e, std::uint64_t current) {
        return ScannedAttribute<std::uint64_t, unsigned long long>(e, "%llu", current);
    });
}

bool XmlSerializerToObject::Serialize(const char* name, float& value)
{
    return ReadValue(name, value, [](const XmlNode& e, float) { return FloatAttribute(e, "val"); });
}

bool XmlSerializerToObject::Serialize(const char* name, std::int32_t& value)
{
    return ReadValue(name, value, [](const XmlNode& e, std::int32_t) { return IntegerAttribute<std::int32_t>(e, "val"); });
}

bool XmlSerializerToObject::Serialize(const char* name, std::uint32_t& value)
{
    // Scanned as unsigned, because a value such as 4000000000 lies above the std::int32_t maximum
    // of 2147483647 that IntegerAttribute works with.
    return ReadValue(name, value, [](const XmlNode& e, std::uint32_t current) {
        return ScannedAttribute<std::uint32_t, unsigned int>(e, "%u", current);
    });
}

bool XmlSerializerToObject::Serialize(const char* name, std::int16_t& value)
{
    // Values outside the range wrap: "40000" becomes 40000 - 65536 = -25536.
    return ReadValue(name, value, [](const XmlNode& e, std::int16_t) { return IntegerAttribute<std::int16_t>(e, "val"); });
}

bool XmlSerializerToObject::Serialize(const char* name, std::uint16_t& value)
{
    return ReadValue(name, value, [](const XmlNode& e, std::uint16_t) { return IntegerAttribute<std::uint16_t>(e, "val"); });
}

bool XmlSerializerToObject::Serialize(const char* name, std::int8_t& value)
{
    return ReadValue(name, value, [](const XmlNode& e, std::int8_t) { return IntegerAttribute<std::int8_t>(e, "val"); });
}

bool XmlSerializerToObject::Serialize(const char* name, std::uint8_t& value)
{
    return ReadValue(name, value, [](const XmlNode& e, std::uint8_t) { return IntegerAttribute<std::uint8_t>(e, "val"); });
}

bool XmlSerializerToObject::Serialize(const char* name, bool& value)
{
    // Only the number 1 is true; "2" reads as false, and so does the word "true", which holds no
    // integer.
    return ReadValue(name, value, [](const XmlNode& e, bool) { return IntegerAttribute<std::int32_t>(e, "val") == 1; });
}

// Replaces the caller's buffer, which must be null or come from new[], as it is released with
// delete[]. The new buffer belongs to the caller. A missing entry leaves pointer and size as they
// were.
bool XmlSerializerToObject::SerializeBlob(const char* name, std::uint8_t*& data, std::uint32_t& size)
{
    const XmlNode* element = FindValue(name);
    if (element == nullptr)
    {
        NotifyLookup(name, nullptr);
        return false;
    }
    std::unique_ptr<std::uint8_t[]> decoded;
    std::uint32_t length = 0;
    if (!Base64::Decode(decoded, length, String(element->GetAttribute("val"))))
    {
        // The field keeps its bytes: emptying it would store a blob the file never held.
        Log("XmlSerializerToObject: no memory for the bytes of %s\n", name);
        NotifyLookup(name, const_cast<XmlNode*>(element));
        return false;
    }
    // Must be worked out before the old bytes are deleted. A null field counts as changed even
    // when the decoded length is 0; the size test comes before memcmp, so equal lengths are
    // compared and neither buffer is overrun.
    const bool changed = data == nullptr || size != length || (length > 0 && std::memcmp(data, decoded.get(), length) != 0);
    delete[] data;
    data = decoded.release();
    size = length;
    NotifyLookup(name, const_cast<XmlNode*>(element));
    if (changed)
    {
        MarkChanged();
    }
    return changed;
}
