#pragma once

#include "data/serialization/Serializer.h"

#include <cstdint>
#include <memory>

class File;
class OutputStream;
class XmlWriter;

// Writes objects as XML in the form XmlSerializerToObject reads: a root element "Root" holding the
// top-level sections; a section (and a container) is an element "Section" whose "id" is its name; a
// value is an element named after its type ("Int32", "Vector3", ...) whose "id" is the value's name,
// with its data in the attributes the reader takes ("val"; "value" for GUIDs and links; the component
// names of compound values). Numbers are written in the shortest form that reads back to the same value;
// byte blocks as Base64. The entries of a container follow each other in writing order, which is the
// order the reader takes them in. Hints are not written.
//
// The game itself never writes XML: its XML data files are made outside it. This writer serves the
// tests and the fuzz targets and seeds, which build their documents from objects so that what they feed
// the reader always has the form the data has, rather than from hand-written text that could drift from it.
//
//   MemoryOutputStream stream;
//   {
//       XmlSerializerFromObject writer(&stream);
//       SerializeObject(writer, object);
//   }   // the root element is closed here
class XmlSerializerFromObject final : public Serializer
{
public:
    // Writes the declaration and opens the root element through the caller's stream, which stays the
    // caller's.
    explicit XmlSerializerFromObject(OutputStream* stream);
    // The same onto the open file, through a stream of its own.
    explicit XmlSerializerFromObject(File& file);
    // Closes the sections left open and the root element.
    ~XmlSerializerFromObject() override;

    // Hands the text written so far to the stream; true when the stream failed a write: the output is
    // incomplete.
    bool HasError();

    void BeginSection(const char* name) override;
    // Closes the innermost section; the root element stays open. Returns false.
    bool EndSection() override;

    SERIALIZER_VALUE_OVERRIDES
    bool SerializeBlob(const char* name, std::uint8_t*& data, std::uint32_t& size) override;

    // A section; returns count.
    std::uint32_t BeginContainer(const char* name, std::uint32_t count, std::int32_t kind) override;
    bool EndContainer() override;

private:
    struct Attribute
    {
        const char* name;
        const char* value;
    };

    void Open();
    // One value element: its type's element name, "id" and the data attributes.
    void WriteValue(const char* element, const char* name, std::initializer_list<Attribute> attributes);

    std::unique_ptr<OutputStream> m_ownedStream;
    OutputStream* m_stream;
    std::unique_ptr<XmlWriter> m_xml;
};
