#pragma once

#include <cstdint>

namespace rapidxml
{
template <class Ch>
class xml_node;
}

class XmlDocument;

// One element of a parsed XmlDocument. Only element children are wrapped (text, comments and other
// nodes are skipped), in document order. Wrappers live as long as their document.
class XmlNode
{
public:
    XmlNode(const XmlDocument* document, rapidxml::xml_node<char>* element);

    // "" when the element has none.
    const char* GetName() const;
    // The text the parser attaches to the element; "" when there is none.
    const char* GetValue() const;

    std::uint32_t GetChildCount() const { return m_childCount; }
    // The index-th element child; null when the index is out of range.
    XmlNode* GetChild(std::uint32_t index) const;
    XmlNode* GetFirstChild() const { return m_firstChild; }
    XmlNode* GetNextSibling() const { return m_nextSibling; }
    // The n-th (0-based) element child whose name equals the name byte for byte; null if none.
    XmlNode* FindChild(const char* name, std::uint32_t n = 0) const;

    // Attribute names are matched exactly (letter case counts).
    bool HasAttribute(const char* name) const;
    // The attribute's value; "" for an empty value and for a missing attribute.
    const char* GetAttribute(const char* name) const;
    std::uint32_t GetAttributeCount() const;
    // "" when the index is out of range.
    const char* GetAttributeName(std::uint32_t index) const;

    // Where the element starts in the source text ("<" of its start tag), counted from 1.
    std::int32_t GetLine() const;
    std::int32_t GetColumn() const;

    rapidxml::xml_node<char>* GetElement() const { return m_element; }

private:
    friend class XmlDocument;

    const XmlDocument* m_document;
    rapidxml::xml_node<char>* m_element;
    XmlNode* m_firstChild = nullptr;
    XmlNode* m_nextSibling = nullptr;
    std::uint32_t m_childCount = 0;
};
