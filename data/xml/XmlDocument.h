#pragma once

#include "data/xml/XmlLineIndex.h"
#include "data/xml/XmlNode.h"
#include "foundation/core/NonCopyable.h"

#include <rapidxml/rapidxml.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>

class File;

// A parsed XML text: the parser's document, the text it was parsed from (the parser writes into it)
// and a tree of XmlNode wrappers over its elements. Syntax errors never escape: they are logged with
// line and column, the document then has no root and HasError is true.
//
//   XmlDocument* document = XmlDocument::FromTextCopy("<Config><Debug level=\"2\"/></Config>");
//   const char* level = document->GetRoot()->FindChild("Debug")->GetAttribute("level");
//   delete document;
class XmlDocument : public NonCopyable
{
public:
    // Holds no text.
    XmlDocument();
    // Parses the text in place. The text must be writable and NUL-terminated; with owns set it must come
    // from AllocateFileBlock and is freed with the document.
    XmlDocument(char* text, bool owns);
    ~XmlDocument() override;

    // Reads the file from its position to its end and parses the copy (owned). Null when the buffer
    // cannot be allocated.
    static XmlDocument* Load(File& file);
    // Parses the caller's writable text in place; the caller keeps it alive and frees it.
    static XmlDocument* FromText(char* text);
    // Parses a copy of the text, owned by the document. Null when the copy cannot be allocated.
    static XmlDocument* FromTextCopy(const char* text);

    void Reparse(char* text, bool owns);
    // Releases the parser's nodes and pool, an owned text and the wrappers.
    void Reset();
    void Clear() { Reset(); }

    XmlNode* GetRoot() const { return m_root; }
    bool HasText() const { return m_text != nullptr; }
    bool HasError() const { return m_text != nullptr && m_error; }

    // Line and column (from 1) of a position in the text, as it was before parsing.
    void GetPosition(const char* position, std::int32_t& line, std::int32_t& column) const;

    // The document whose parser made the element; null when the element is no longer in its tree.
    static const XmlDocument* Of(const rapidxml::xml_node<char>* element);

private:
    // Reparse with a bound on the text's length: it ends at its first NUL, or at the bound. With original
    // set, the text is first filled with a copy of it (length bytes and a NUL), made while it is scanned.
    void Attach(char* text, std::size_t length, bool owns, const char* original = nullptr);
    void Parse(std::size_t length, const char* original);
    void ReportParseError(const char* what, const char* where);
    // elementCount: room for the wrappers, never fewer than the elements of the parsed text.
    void BuildWrappers(std::size_t elementCount);
    // Copies count wrappers into another list and points their links at the copies.
    static void MoveWrappers(const XmlNode* from, std::size_t count, XmlNode* to);

    // The parser's document, which knows what it belongs to: the wrappers find their document through
    // their elements rather than holding it each.
    struct Parser : rapidxml::xml_document<char>
    {
        explicit Parser(const XmlDocument* document) : owner(document) {}
        const XmlDocument* owner;
    };

    Parser m_parser{this};
    char* m_text = nullptr;
    bool m_ownsText = false;
    XmlNode* m_root = nullptr;
    bool m_error = false;
    // The lines of the text: the parser overwrites some characters in place, so positions are looked up
    // here rather than counted in the text afterwards.
    XmlLineIndex m_lines;
    // The wrappers in document order; m_root points into them.
    std::unique_ptr<XmlNode[]> m_nodes;
};
