#pragma once

#include "data/serialization/Serializer.h"

#include "foundation/text/String.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class File;
class XmlDocument;
class XmlNode;

// Reads objects from an XML document. The root element holds the top-level sections; a section is a
// child element named "Section" whose attribute "id" is the section's name; a value is a child element
// of any name whose "id" is the value's name, with its data in attributes ("val" for numbers, texts and
// Base64 byte blocks; "value" for GUIDs and links; "x", "y", "z", "w", "r", "g", "b", "a", "width" and
// "height" for the components of compound values). The entries of a container are its child elements,
// taken in document order whatever their names.
//
// A missing section is transparent: what is read inside it is looked up in the enclosing section. So is a
// missing container, whose entries are then the enclosing section's children. A missing value leaves the
// field as it was.
class XmlSerializerToObject final : public Serializer
{
public:
    // Reads the rest of the open file into a document of the serializer's own. A document that does not
    // parse reads as one without sections.
    XmlSerializerToObject(File& file, std::int32_t heapId);
    ~XmlSerializerToObject() override;

    // Whether the file did not parse (an empty file parses: it has nothing to read).
    bool IsDamaged() const;
    // From now on every entry of a section that the section's reader did not ask for (a value or a
    // section whose id no reader knows: a damaged id) is reported, when the section ends, as a problem
    // with the data of the named file. A container's entries count as read when they are taken in turn.
    void ReportUnreadEntries(const String& fileName);

    void BeginSection(const char* name) override;
    bool EndSection() override;

    SERIALIZER_VALUE_OVERRIDES
    bool SerializeBlob(const char* name, std::uint8_t*& data, std::uint32_t& size) override;

    // Returns the number of child elements of the container's section.
    std::uint32_t BeginContainer(const char* name, std::uint32_t count, std::int32_t kind) override;
    bool EndContainer() override;

private:
    struct Frame
    {
        const XmlNode* element;
        bool changed;
        bool container;
        // The position of a container's next entry and its number of entries; an entry at or past the
        // count reads as missing.
        std::uint32_t nextPosition;
        std::uint32_t entryCount;
        // The children of the section that were read, so that the ones nothing read can be reported.
        std::vector<const XmlNode*> read;
    };

    // The container's entry at the next position (null past the last one), advancing the position.
    static const XmlNode* TakeNextEntry(Frame& frame);

    // The element of a value in the innermost section (or the next entry of a container); null when
    // missing.
    const XmlNode* FindValue(const char* name);
    // Looks the value up, tells the lookup observers, and when found converts its attributes into the
    // field; true (and the section marked changed) when the field changed.
    template <typename T, typename Convert>
    bool ReadValue(const char* name, T& field, Convert convert);
    void MarkChanged();

    // Reports the entries of the frame's section that were not read.
    void CheckAllRead(const Frame& frame) const;

    std::int32_t m_heapId;
    // The file named in reports of unread entries; empty when they are not checked.
    String m_reportedFile;
    std::unique_ptr<XmlDocument> m_document;
    std::deque<Frame> m_frames;
    // One entry per BeginSection not yet closed: true when it opened a frame.
    std::deque<bool> m_opened;
};
