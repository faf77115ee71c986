#include "data/xml/XmlDocument.h"

#include "data/files/FileUtil.h"
#include "data/files/FileBlock.h"
#include "data/xml/XmlTextScan.h"
#include "foundation/diagnostics/Log.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
// The parser's default mode: character and entity references are translated, and an end tag closes the
// open element whatever name it gives, so a mistyped end tag ("</Sectiom>") still closes the element its
// author meant.
constexpr int kParseFlags = rapidxml::parse_default;

rapidxml::xml_node<char>* FirstElement(rapidxml::xml_node<char>* parent)
{
    rapidxml::xml_node<char>* node = parent->first_node();
    while (node != nullptr && node->type() != rapidxml::node_element)
        node = node->next_sibling();
    return node;
}

rapidxml::xml_node<char>* LastElement(rapidxml::xml_node<char>* parent)
{
    // The parser sets the last child only when there is a first.
    rapidxml::xml_node<char>* node = parent->first_node() != nullptr ? parent->last_node() : nullptr;
    while (node != nullptr && node->type() != rapidxml::node_element)
        node = node->previous_sibling();
    return node;
}

rapidxml::xml_node<char>* PreviousElement(rapidxml::xml_node<char>* node)
{
    node = node->previous_sibling();
    while (node != nullptr && node->type() != rapidxml::node_element)
        node = node->previous_sibling();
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
    char* text = FileUtil::ReadToEnd(file, &size, 1);
    // A file too large for one block, or no memory left for it, gives no text at all: the callers
    // take null as a document that could not be read.
    if (text == nullptr)
        return nullptr;
    auto* document = new XmlDocument();
    document->Attach(text, size, true);
    return document;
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
    auto* document = new XmlDocument();
    document->Attach(copy, length, true, text);
    return document;
}

void XmlDocument::Reparse(char* text, bool owns)
{
    Attach(text, text != nullptr ? std::strlen(text) : 0, owns);
}

void XmlDocument::Attach(char* text, std::size_t length, bool owns, const char* original)
{
    Reset();
    m_text = text;
    m_ownsText = owns;
    if (m_text != nullptr)
        Parse(length, original);
}

void XmlDocument::Reset()
{
    m_parser.clear();
    m_nodes.reset();
    m_lines.Clear();
    if (m_ownsText)
        FreeFileBlock(m_text);
    m_text = nullptr;
    m_ownsText = false;
    m_root = nullptr;
    m_error = false;
}

void XmlDocument::GetPosition(const char* position, std::int32_t& line, std::int32_t& column) const
{
    line = -1;
    column = -1;
    if (m_text != nullptr && position >= m_text)
        m_lines.Find(static_cast<std::size_t>(position - m_text), line, column);
}

const XmlDocument* XmlDocument::Of(const rapidxml::xml_node<char>* element)
{
    // Every parser document in the program is an XmlDocument's.
    const rapidxml::xml_document<char>* parser = element->document();
    return parser != nullptr ? static_cast<const Parser*>(parser)->owner : nullptr;
}

void XmlDocument::Parse(std::size_t length, const char* original)
{
    // The parser descends one call per level: a text nested deeper than any the engine writes is refused
    // before it can use up the stack.
    const XmlTextScan scan = original != nullptr
                                 ? ScanXmlTextCopy(original, m_text, length, XML_MAXIMUM_NESTING_DEPTH, m_lines)
                                 : ScanXmlText(m_text, length, XML_MAXIMUM_NESTING_DEPTH, m_lines);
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
    // Problems with the data reach standard error: a settings, cast or description file that does not
    // parse is named there with where it went wrong, since what it held is missing from the game.
    LogDataProblem("Error: Xml parsing error:\nwhat: '%s', line: %d, column: %d(\nwhere: '%s')\n", what, line, column, where);
}

void XmlDocument::BuildWrappers(std::size_t elementCount)
{
    rapidxml::xml_node<char>* rootElement = FirstElement(&m_parser);
    if (rootElement == nullptr)
        return;
    // The wrappers lie in document order (an element's first child follows it), but are made from the
    // last element back to the first: the parser's newest nodes are the ones still in the cache. Each is
    // placed in front of its children, which were placed before it; the list fills from its end.
    std::size_t capacity = std::max<std::size_t>(elementCount, 1);
    // Left uninitialised: each wrapper is written whole when its element is placed.
    m_nodes.reset(new XmlNode[capacity]);
    std::size_t free = capacity;
    struct OpenElement
    {
        rapidxml::xml_node<char>* element;
        // The child to read next (they are read last to first); null once all are placed.
        rapidxml::xml_node<char>* nextChild;
        // Where the child placed last (the earliest so far) lies, and how many are placed.
        std::uint32_t firstChild;
        std::uint32_t childCount;
    };
    std::vector<OpenElement> open;
    open.reserve(XML_MAXIMUM_NESTING_DEPTH);
    // Places an element in front of those placed so far, as the child placed before the one at
    // firstChild (of childCount placed) of its parent, if any; returns where it lies.
    const auto place = [&](rapidxml::xml_node<char>* element, std::uint32_t childCount, std::uint32_t firstSibling,
                           std::uint32_t siblingCount) {
        if (free == 0)
        {
            // The bound holds for every text the parser accepts; were it short, room is made in front.
            std::unique_ptr<XmlNode[]> larger(new XmlNode[2 * capacity]);
            MoveWrappers(m_nodes.get(), capacity, larger.get() + capacity);
            m_nodes = std::move(larger);
            free = capacity;
            firstSibling += static_cast<std::uint32_t>(capacity);
            for (OpenElement& opened : open)
                opened.firstChild += static_cast<std::uint32_t>(capacity);
            capacity *= 2;
        }
        const auto index = static_cast<std::uint32_t>(--free);
        XmlNode& node = m_nodes[index];
        node.m_element = element;
        node.m_firstChild = childCount != 0 ? &m_nodes[index + 1] : nullptr;
        node.m_nextSibling = siblingCount != 0 ? &m_nodes[firstSibling] : nullptr;
        node.m_childCount = childCount;
        node.m_attributeCount = XmlNode::CountAttributes(element);
        return index;
    };
    open.push_back({rootElement, LastElement(rootElement), 0, 0});
    while (!open.empty())
    {
        OpenElement& top = open.back();
        // Most elements have no element children: a run of those is placed at once.
        rapidxml::xml_node<char>* child = top.nextChild;
        rapidxml::xml_node<char>* lastGrandchild = nullptr;
        while (child != nullptr && (lastGrandchild = LastElement(child)) == nullptr)
        {
            top.firstChild = place(child, 0, top.firstChild, top.childCount);
            ++top.childCount;
            child = PreviousElement(child);
        }
        if (child != nullptr)
        {
            top.nextChild = PreviousElement(child);
            open.push_back({child, lastGrandchild, 0, 0});
            continue;
        }
        const OpenElement done = top;
        open.pop_back();
        if (open.empty())
        {
            place(done.element, done.childCount, 0, 0);
            break;
        }
        OpenElement& parent = open.back();
        parent.firstChild = place(done.element, done.childCount, parent.firstChild, parent.childCount);
        ++parent.childCount;
    }
    // The room made was a bound: what it overstated by much is given back.
    if (free > capacity / 4)
    {
        const std::size_t used = capacity - free;
        std::unique_ptr<XmlNode[]> exact(new XmlNode[used]);
        MoveWrappers(m_nodes.get() + free, used, exact.get());
        m_nodes = std::move(exact);
        free = 0;
    }
    m_root = &m_nodes[free];
}

void XmlDocument::MoveWrappers(const XmlNode* from, std::size_t count, XmlNode* to)
{
    // Every link of a wrapper leads to another wrapper of the same run.
    const auto moved = [&](XmlNode* link) { return link != nullptr ? to + (link - from) : nullptr; };
    for (std::size_t i = 0; i < count; ++i)
    {
        to[i] = from[i];
        to[i].m_firstChild = moved(from[i].m_firstChild);
        to[i].m_nextSibling = moved(from[i].m_nextSibling);
    }
}
