#pragma once

#include "foundation/core/NonCopyable.h"

#include <string>
#include <vector>

class OutputStream;

// Writes XML text element by element through an output stream, in the form XmlDocument reads back to
// the same names and attribute values: attribute values are quoted with '"' and "&", "<", ">", '"' and
// every control character are written as references, so any text survives the trip; other bytes are
// written as they are (texts are UTF-8). An element without children closes itself ("<Name a=\"1\"/>").
// One element per line, indented by its depth.
//
//   XmlWriter xml(stream);
//   xml.BeginElement("Config");
//   xml.BeginElement("Debug");
//   xml.AddAttribute("level", "2");
//   xml.EndElement();
//   xml.EndElement();   // <Config>\n  <Debug level="2"/>\n</Config>\n
//
// Element and attribute names are the caller's constants and are written unchanged. Text reaches the
// stream in blocks of a few kilobytes, when the root element closes and at Flush; write failures are
// the stream's (OutputStream::HasError) once the text reached it.
class XmlWriter : public NonCopyable
{
public:
    explicit XmlWriter(OutputStream& stream);
    // Closes every element still open.
    ~XmlWriter() override;

    // The declaration line (version 1.0, UTF-8); written before the first element.
    void WriteDeclaration();
    void BeginElement(const char* name);
    // An attribute of the element begun last; ignored once that element has a child.
    void AddAttribute(const char* name, const char* value);
    // Closes the innermost open element; nothing when none is open.
    void EndElement();

    // Hands the text written so far to the stream.
    void Flush();

    // Open elements.
    std::size_t GetDepth() const { return m_open.size(); }

    // The text as an attribute value between '"' takes it, with its references.
    static void AppendEscaped(std::string& out, const char* text);

private:
    // Ends the start tag of the innermost element when it is still open for attributes.
    void CloseStartTag();
    void AppendIndent();

    OutputStream& m_stream;
    std::vector<std::string> m_open;
    bool m_startTagOpen = false;
    // What the next write sends.
    std::string m_pending;
};
