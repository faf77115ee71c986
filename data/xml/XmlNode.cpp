/*
 * Answers questions about one parsed element by reading the rapidxml node behind the wrapper
 * afresh on each call, without caching or copying strings. Child lookups follow the wrapper links
 * that the document has set, while attribute lookups walk rapidxml's own list. Lookups by index
 * and the attribute count share one walk that stops at a detached attribute; lookups by name
 * search the list separately.
 */
#include "data/xml/XmlNode.h"

#include "data/xml/XmlDocument.h"

#include <cstring>

namespace
{
// Comparing the lengths first keeps memcmp within both names and rules out prefixes: "item" (4)
// does not match "items" (5).
bool NameEquals(const rapidxml::xml_base<char>* item, const char* name)
{
    const std::size_t length = std::strlen(name);
    return item->name_size() == length && std::memcmp(item->name(), name, length) == 0;
}

// The element's attributes as the parser left them (one that was detached has no parent).
const rapidxml::xml_attribute<char>* FirstAttribute(const rapidxml::xml_node<char>* element)
{
    const rapidxml::xml_attribute<char>* attribute = element->first_attribute();
    return attribute != nullptr && attribute->parent() != nullptr ? attribute : nullptr;
}

const rapidxml::xml_attribute<char>* NextAttribute(const rapidxml::xml_attribute<char>* attribute)
{
    attribute = attribute->next_attribute();
    return attribute != nullptr && attribute->parent() != nullptr ? attribute : nullptr;
}

// The index-th of them; null when the index is out of range.
const rapidxml::xml_attribute<char>* AttributeAt(const rapidxml::xml_node<char>* element, std::uint32_t index)
{
    // Each call walks from the first attribute, so the cost grows with the index.
    const rapidxml::xml_attribute<char>* attribute = FirstAttribute(element);
    for (std::uint32_t i = 0; i < index && attribute != nullptr; ++i)
        attribute = NextAttribute(attribute);
    return attribute;
}

rapidxml::xml_attribute<char>* FindAttribute(rapidxml::xml_node<char>* element, const char* name)
{
    for (rapidxml::xml_attribute<char>* attribute = element->first_attribute(); attribute != nullptr;
         attribute = attribute->next_attribute())
    {
        if (NameEquals(attribute, name))
            return attribute;
    }
    return nullptr;
}
} // namespace

const char* XmlNode::GetName() const
{
    return m_element->name();
}

const char* XmlNode::GetValue() const
{
    return m_element->value();
}

// Index 0 takes no step. Visiting every child this way rewalks the list each time; GetNextSibling
// avoids that.
XmlNode* XmlNode::GetChild(std::uint32_t index) const
{
    XmlNode* child = GetFirstChild();
    for (std::uint32_t i = 0; i < index && child != nullptr; ++i)
        child = child->GetNextSibling();
    return child;
}

XmlNode* XmlNode::FindChild(const char* name, std::uint32_t n) const
{
    for (XmlNode* child = GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (NameEquals(child->m_element, name))
        {
            // Only matching children use up n: among children a, b, a, a search for "a" with n = 1
            // passes the first, lowers n to 0, skips b and returns the third.
            if (n == 0)
                return child;
            --n;
        }
    }
    return nullptr;
}

bool XmlNode::HasAttribute(const char* name) const
{
    return FindAttribute(m_element, name) != nullptr;
}

// The first match wins when a name is repeated. HasAttribute tells a missing attribute from an
// empty one.
const char* XmlNode::GetAttribute(const char* name) const
{
    const rapidxml::xml_attribute<char>* attribute = FindAttribute(m_element, name);
    return attribute != nullptr ? attribute->value() : "";
}

// Uses the same walk as AttributeAt, so every index below the count finds an attribute as long as
// the list is unchanged.
std::uint32_t XmlNode::CountAttributes(const rapidxml::xml_node<char>* element)
{
    std::uint32_t count = 0;
    for (const rapidxml::xml_attribute<char>* attribute = FirstAttribute(element); attribute != nullptr;
         attribute = NextAttribute(attribute))
        ++count;
    return count;
}

const char* XmlNode::GetAttributeName(std::uint32_t index) const
{
    const rapidxml::xml_attribute<char>* attribute = AttributeAt(m_element, index);
    return attribute != nullptr ? attribute->name() : "";
}

const char* XmlNode::GetAttributeValue(std::uint32_t index) const
{
    const rapidxml::xml_attribute<char>* attribute = AttributeAt(m_element, index);
    return attribute != nullptr ? attribute->value() : "";
}

// rapidxml leaves a parsed name in place in the text, right after the '<', so one byte before it
// is where the element starts. This holds only while the name still points there.
void XmlNode::GetPosition(std::int32_t& line, std::int32_t& column) const
{
    line = -1;
    column = -1;
    if (const XmlDocument* document = XmlDocument::Of(m_element))
        document->GetPosition(m_element->name() - 1, line, column);
}

std::int32_t XmlNode::GetLine() const
{
    std::int32_t line = -1;
    std::int32_t column = -1;
    GetPosition(line, column);
    return line;
}

std::int32_t XmlNode::GetColumn() const
{
    std::int32_t line = -1;
    std::int32_t column = -1;
    GetPosition(line, column);
    return column;
}
