#include "data/xml/XmlDocument.h"

#include "data/files/FileUtil.h"
#include "data/files/FileBlock.h"
#include "data/xml/XmlTextScan.h"
#include "foundation/diagnostics/Log.h"

#include <algorithm>
#include <cstring>

namespace
{
// Character and entity references are translated; everything else is the parser's default.
constexpr int kParseFlags = rapidxml::parse_default;

rapidxml::xml_node<char>* FirstElement(rapidxml::xml_node<char>* parent)
{
    rapidxml::xml_node<char>* node = parent->first_node();
    while (node != nullptr && node->type() != rapidxml::node_element)
        node = node->next_sibling();
    return node;
}

rapidxml::xml_node<char>* NextElement(rapidxml::xml_node<char>* node)
{
    node = node->next_sibling();
    while (node != nullptr && node->type() != rapidxml::node_element)
        node = node->next_sibling();
    return node;
}

} // namespace

XmlDocument::XmlDocument() = default;

XmlDocument::XmlDocument(char* text, bool owns)
{
    Reparse(text, owns);
}

XmlDocument::~XmlDocument()
{
    Reset();
}

XmlDocument* XmlDocument::Load(File& file)
{
    std::uint32_t size = 0;
    char* text = FileUtil::ReadToEnd(file, &size);
    return text != nullptr ? new XmlDocument(text, true) : nullptr;
}

XmlDocument* XmlDocument::FromText(char* text)
{
    return new XmlDocument(text, false);
}

XmlDocument* XmlDocument::FromTextCopy(const char* text)
{
    const std::size_t length = std::strlen(text);
    char* copy = length < UINT32_MAX ? static_cast<char*>(AllocateFileBlock(static_cast<std::uint32_t>(length + 1))) : nullptr;
    if (copy == nullptr)
        return nullptr;
    std::memcpy(copy, text, length + 1);
    return new XmlDocument(copy, true);
}

void XmlDocument::Reparse(char* text, bool owns)
{
    Reset();
    m_text = text;
    m_ownsText = owns;
    if (m_text != nullptr)
        Parse();
}

void XmlDocument::Reset()
{
    m_parser.clear();
    m_nodes.clear();
    m_nodes.shrink_to_fit();
    m_lineStarts.clear();
    m_lineStarts.shrink_to_fit();
    if (m_ownsText)
        FreeFileBlock(m_text);
    m_text = nullptr;
    m_ownsText = false;
    m_root = nullptr;
    m_error = false;
}

void XmlDocument::GetPosition(const char* position, std::int32_t& line, std::int32_t& column) const
{
    if (m_text == nullptr || position < m_text || m_lineStarts.empty())
    {
        line = -1;
        column = -1;
        return;
    }
    const std::uint32_t offset = static_cast<std::uint32_t>(position - m_text);
    const auto next = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), offset);
    line = static_cast<std::int32_t>(next - m_lineStarts.begin());
    column = static_cast<std::int32_t>(offset - *(next - 1)) + 1;
}

void XmlDocument::Parse()
{
    // The parser descends one call per level: a text nested deeper than any the engine writes is refused
    // before it can use up the stack.
    const XmlTextScan scan = ScanXmlText(m_text, XML_MAXIMUM_NESTING_DEPTH, m_lineStarts);
    if (scan.tooDeep != nullptr)
    {
        m_error = true;
        ReportParseError("elements nested too deeply", scan.tooDeep);
        return;
    }
    try
    {
        m_parser.parse<kParseFlags>(m_text);
    }
    catch (const rapidxml::parse_error& error)
    {
        m_error = true;
        ReportParseError(error.what(), error.where<char>());
        return;
    }
    BuildWrappers(scan.elementCount);
}

void XmlDocument::ReportParseError(const char* what, const char* where)
{
    std::int32_t line = -1;
    std::int32_t column = -1;
    GetPosition(where, line, column);
    Log("Error: Xml parsing error:\nwhat: '%s', line: %d, column: %d(\nwhere: '%s')\n", what, line, column, where);
}

void XmlDocument::BuildWrappers(std::size_t elementCount)
{
    rapidxml::xml_node<char>* rootElement = FirstElement(&m_parser);
    if (rootElement == nullptr)
        return;
    // In document order, so that each of the parser's nodes is read once and while it is fresh: a
    // wrapper's children follow it, each child's subtree before the next child. Wrappers are addressed
    // by index while the list grows (and may move); the links are set once it has stopped.
    m_nodes.reserve(elementCount);
    // The index of each wrapper's next sibling; 0 (the root's index) for none.
    std::vector<std::uint32_t> nextSiblings;
    nextSiblings.reserve(elementCount);
    struct OpenElement
    {
        std::uint32_t index;
        // The wrapper of the child read last; 0 before the first.
        std::uint32_t lastChild;
        // The next child to read, found while the one before it is at hand.
        rapidxml::xml_node<char>* nextChild;
    };
    std::vector<OpenElement> open;
    open.reserve(XML_MAXIMUM_NESTING_DEPTH);
    m_nodes.emplace_back(this, rootElement);
    nextSiblings.push_back(0);
    if (rapidxml::xml_node<char>* first = FirstElement(rootElement))
        open.push_back({0, 0, first});
    while (!open.empty())
    {
        OpenElement& parent = open.back();
        rapidxml::xml_node<char>* child = parent.nextChild;
        if (child == nullptr)
        {
            open.pop_back();
            continue;
        }
        parent.nextChild = NextElement(child);
        const auto index = static_cast<std::uint32_t>(m_nodes.size());
        m_nodes.emplace_back(this, child);
        nextSiblings.push_back(0);
        nextSiblings[parent.lastChild] = parent.lastChild != 0 ? index : 0;
        ++m_nodes[parent.index].m_childCount;
        parent.lastChild = index;
        if (rapidxml::xml_node<char>* first = FirstElement(child))
            open.push_back({index, 0, first});
    }
    // The room made was a bound: what it overstated by much is given back before links point into the list.
    if (m_nodes.capacity() - m_nodes.size() > m_nodes.size() / 4)
        m_nodes.shrink_to_fit();
    for (std::size_t index = 0; index < m_nodes.size(); ++index)
    {
        XmlNode& node = m_nodes[index];
        node.m_firstChild = node.m_childCount != 0 ? &node + 1 : nullptr;
        node.m_nextSibling = nextSiblings[index] != 0 ? &m_nodes[nextSiblings[index]] : nullptr;
    }
    m_root = &m_nodes.front();
}
