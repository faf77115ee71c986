#pragma once

#include <cstdint>

namespace rapidxml
{
template <class Ch>
class xml_node;
}

// One element of a parsed XmlDocument. Only element children are wrapped (text, comments and other
// nodes are skipped), in document order. Wrappers live as long as their document.
class XmlNode
{
public:
    // "" when the element has none.
    const char* GetName() const;
    // The text the parser attaches to the element; "" when there is none.
    const char* GetValue() const;

    std::uint32_t GetChildCount() const { return m_childCount; }
    // The index-th element child; null when the index is out of range: the walk along the siblings stops
    // at the last child rather than follow its empty link (which would crash on an index one too large).
    XmlNode* GetChild(std::uint32_t index) const;
    // Null when there is none.
    XmlNode* GetFirstChild() const { return m_firstChild; }
    XmlNode* GetNextSibling() const { return m_nextSibling; }
    // The n-th (0-based) element child whose name equals the name byte for byte; null if none.
    XmlNode* FindChild(const char* name, std::uint32_t n = 0) const;

    // Attribute names are matched exactly (letter case counts).
    bool HasAttribute(const char* name) const;
    // The attribute's value; "" for an empty value and for a missing attribute.
    const char* GetAttribute(const char* name) const;
    // Counted when the document was parsed.
    std::uint32_t GetAttributeCount() const { return m_attributeCount; }
    // "" when the index is out of range.
    const char* GetAttributeName(std::uint32_t index) const;
    // The value of the index-th attribute, which a repeated name does not share with its first
    // occurrence; "" when the index is out of range.
    const char* GetAttributeValue(std::uint32_t index) const;

    // Where the element starts in the source text ("<" of its start tag), counted from 1; -1 when the
    // element was taken out of its document's tree.
    std::int32_t GetLine() const;
    std::int32_t GetColumn() const;

    rapidxml::xml_node<char>* GetElement() const { return m_element; }

private:
    friend class XmlDocument;

    // Made only by the document, which writes every field before the wrapper is used.
    XmlNode() = default;

    void GetPosition(std::int32_t& line, std::int32_t& column) const;
    // The element's attributes up to the first one that was detached from it.
    static std::uint32_t CountAttributes(const rapidxml::xml_node<char>* element);

    // Set from the start: the document moves its whole list, places not yet filled as well, while it
    // builds it, and a link moved with it must be null or lead into the list.
    rapidxml::xml_node<char>* m_element = nullptr;
    // The wrappers of the first element child and of the next element sibling; null for none.
    XmlNode* m_firstChild = nullptr;
    XmlNode* m_nextSibling = nullptr;
    std::uint32_t m_childCount = 0;
    std::uint32_t m_attributeCount = 0;
};
