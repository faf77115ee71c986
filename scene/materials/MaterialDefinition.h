#pragma once

#include "foundation/core/NonCopyable.h"
#include "foundation/text/String.h"

#include <cstdint>

class XmlDocument;

// One material definition file of the MaterialDefinitionCache: its resolved path, its bytes (read whole,
// in reads of the file device's alignment, into a zero-padded aligned buffer) and the document parsed
// from a copy of them. The text is kept so that the document can be freed and parsed again.
//
//   MaterialDefinition definition(resolvedPath);
//   if (const XmlDocument* document = definition.Parse())
//       ReadShaderName(document->GetRoot());
class MaterialDefinition : public NonCopyable
{
public:
    explicit MaterialDefinition(const String& path) : m_path(path) {}
    ~MaterialDefinition() override;

    const String& GetPath() const { return m_path; }
    bool HasText() const { return m_text != nullptr; }
    // The file's size; 0 until the text is loaded.
    std::uint32_t GetSize() const { return m_size; }
    // The file's bytes followed by zeros; null until loaded.
    const char* GetText() const { return m_text; }
    // Null until parsed, and when the text gives no document with a root element.
    const XmlDocument* GetDocument() const { return m_document; }

    // Reads the file when there is no text yet. A file that does not open (or does not fit the
    // addressable size) leaves the definition without text; false then.
    bool LoadText();
    // Parses a copy of the text (loading it first when needed) when there is no document yet, and
    // returns the document. A text that does not parse, or holds no element, is reported as malformed
    // and gives null; the text stays for a later attempt.
    const XmlDocument* Parse();

    void FreeText();
    void FreeDocument();

private:
    String m_path;
    char* m_text = nullptr;
    std::uint32_t m_size = 0;
    // The alignment the text was allocated with, which its release needs.
    std::uint32_t m_textAlignment = 0;
    XmlDocument* m_document = nullptr;
};
