/*
 * Builds the text in a pending string and passes it to the stream in blocks. BeginElement leaves
 * the start tag unfinished so that attributes can still be appended; the next child or the
 * element's own end then decides between ">" and "/>". The stack of open names supplies the end
 * tags and the indent.
 */
#include "data/xml/XmlWriter.h"

#include "data/files/OutputStream.h"

#include <cstdint>

namespace
{
constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
constexpr std::size_t kIndentWidth = 2;
// Below this byte value characters are control characters.
constexpr unsigned char kFirstPrintable = 0x20;
// Text is handed to the stream when this much is waiting, and when the root element closes.
constexpr std::size_t kBlockSize = 4096;
} // namespace

XmlWriter::XmlWriter(OutputStream& stream) : m_stream(stream)
{
}

// Writes to the stream, which must therefore outlive the writer.
XmlWriter::~XmlWriter()
{
    while (!m_open.empty())
        EndElement();
    Flush();
}

void XmlWriter::WriteDeclaration()
{
    m_pending += kDeclaration;
    Flush();
}

void XmlWriter::BeginElement(const char* name)
{
    CloseStartTag();
    // Indented before the name is pushed, so only the ancestors count: the root gets no spaces,
    // its child two.
    AppendIndent();
    m_pending += '<';
    m_pending += name;
    m_open.emplace_back(name);
    m_startTagOpen = true;
}

void XmlWriter::AddAttribute(const char* name, const char* value)
{
    if (!m_startTagOpen)
        return;
    m_pending += ' ';
    m_pending += name;
    m_pending += "=\"";
    AppendEscaped(m_pending, value);
    m_pending += '"';
}

void XmlWriter::EndElement()
{
    if (m_open.empty())
        return;
    const std::string name = std::move(m_open.back());
    m_open.pop_back();
    if (m_startTagOpen)
    {
        m_pending += "/>\n";
        m_startTagOpen = false;
    }
    else
    {
        // The name is already popped, so the end tag lines up with its start tag.
        AppendIndent();
        m_pending += "</";
        m_pending += name;
        m_pending += ">\n";
    }
    // Size is checked only here, so the pending text can grow past one block.
    if (m_open.empty() || m_pending.size() >= kBlockSize)
        Flush();
}

void XmlWriter::AppendEscaped(std::string& out, const char* text)
{
    for (const char* at = text; *at != '\0'; ++at)
    {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass for control
        // characters.
        const auto byte = static_cast<unsigned char>(*at);
        switch (byte)
        {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            if (byte < kFirstPrintable)
            {
                // A decimal reference: a tab (9) becomes "&#9;". A parser may turn a literal tab
                // or line feed in an attribute into a space.
                out += "&#";
                out += std::to_string(byte);
                out += ';';
            }
            else
                out += *at;
        }
    }
}

void XmlWriter::CloseStartTag()
{
    if (!m_startTagOpen)
        return;
    m_pending += ">\n";
    m_startTagOpen = false;
}

void XmlWriter::AppendIndent()
{
    m_pending.append(m_open.size() * kIndentWidth, ' ');
}

void XmlWriter::Flush()
{
    if (m_pending.empty())
        return;
    m_stream.Write(m_pending.data(), static_cast<std::uint32_t>(m_pending.size()));
    m_pending.clear();
}
