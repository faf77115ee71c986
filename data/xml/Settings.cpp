#include "data/xml/Settings.h"

#include "data/files/File.h"
#include "data/xml/XmlDocument.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/text/StringConversions.h"
#include "foundation/text/StringTokenizer.h"
#include "foundation/text/Wildcard.h"

#include <cstring>

namespace
{
constexpr const char* kNotFound = "*NOT FOUND*";
// Open mode: read.
constexpr int kReadMode = 1;

void VisitMatching(XmlNode* element, const String& prefix, const char* pattern, std::vector<XmlNode*>& nodes)
{
    String fullPath = prefix;
    fullPath.Append(element->GetName());
    fullPath.Append("/");
    if (MatchWildcard(fullPath.GetCString(), pattern))
        nodes.push_back(element);
    for (XmlNode* child = element->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        VisitMatching(child, fullPath, pattern, nodes);
}
} // namespace

Settings::~Settings()
{
    Clear();
}

void Settings::Load(File& file)
{
    Append(XmlDocument::Load(file), false, String());
}

bool Settings::LoadOverride(File& file)
{
    std::unique_ptr<XmlDocument> document(XmlDocument::Load(file));
    if (document == nullptr || document->HasError())
        return false;
    Append(document.release(), true, String());
    return true;
}

bool Settings::LoadFile(const String& path)
{
    File file(path, kReadMode);
    if (!file.IsOpen())
        return false;
    XmlDocument* document = XmlDocument::Load(file);
    // Problems with the data reach standard error naming the file: the parser's report gives only the
    // line, and every key of the file now reads as missing.
    if (document != nullptr && document->HasError())
        LogDataProblem("Settings: '%s' is damaged; none of its settings is read", path.GetCString());
    Append(document, false, path);
    return true;
}

void Settings::Clear()
{
    while (!m_documents.empty())
        m_documents.pop_back();
    m_overrideCount = 0;
    const std::lock_guard<std::mutex> guard(m_reportLock);
    m_reportedKeys.clear();
}

// This platform has no launcher dialog: a headless run takes what a person would choose there and in the
// menus from its command line (--settings=FILE, the script's seed), and reads and checks that file before
// the engine starts and loads its built-in configuration. Kept in load order, the built-in configuration
// loaded after it would silently undo every choice the person made, so those documents are kept above
// every later Load and still answer first; without them the documents stand in load order, the newest
// last.
void Settings::Append(XmlDocument* document, bool isOverride, const String& source)
{
    // Load passes on a file that could not be read as null: as a layer it would be read through at
    // every lookup.
    if (document == nullptr)
        return;
    Layer layer{std::unique_ptr<XmlDocument>(document), source};
    if (isOverride)
    {
        m_documents.push_back(std::move(layer));
        ++m_overrideCount;
        return;
    }
    // Overrides stay the newest documents.
    m_documents.insert(m_documents.end() - static_cast<std::ptrdiff_t>(m_overrideCount), std::move(layer));
}

bool Settings::HasVariable(const char* key) const
{
    String value;
    return Lookup(key, value);
}

// A key no document has reads as the empty string: the callers test the text for emptiness. Lookup
// is the form that tells a missing key apart (it gives the text "*NOT FOUND*").
String Settings::GetString(const char* key) const
{
    String value;
    return Lookup(key, value) ? value : String();
}

int Settings::GetInt(const char* key) const
{
    String text;
    std::int32_t value = 0;
    if (Lookup(key, text))
        ReadInt(text.GetCString(), value);
    return value;
}

float Settings::GetFloat(const char* key) const
{
    String text;
    float value = 0.0f;
    if (Lookup(key, text))
        ReadFloat(text.GetCString(), value);
    return value;
}

bool Settings::GetBool(const char* key) const
{
    String value;
    const Layer* layer = Find(key, value);
    if (layer == nullptr)
        return false;
    if (std::strcmp(value.GetCString(), "true") == 0)
        return true;
    // Problems with the data reach standard error: a switch spelt otherwise ("True", "1") counts as off,
    // which a player or tester would not find out without a word.
    if (std::strcmp(value.GetCString(), "false") != 0)
        ReportDamagedBoolean(key, value, *layer);
    return false;
}

void Settings::ReportDamagedBoolean(const char* key, const String& value, const Layer& layer) const
{
    {
        const std::lock_guard<std::mutex> guard(m_reportLock);
        if (!m_reportedKeys.insert(key).second)
            return;
    }
    LogDataProblem("Settings: '%s' is '%s' in %s%s%s, neither \"true\" nor \"false\"; it counts as false", key,
                   value.GetCString(), layer.source.IsEmpty() ? "the settings given in memory" : "'",
                   layer.source.GetCString(), layer.source.IsEmpty() ? "" : "'");
}

bool Settings::HasSection(const char* path) const
{
    for (const Layer& layer : m_documents)
    {
        if (FindNode(*layer.document, path) != nullptr)
            return true;
    }
    return false;
}

bool Settings::GetAttributes(const char* path, std::vector<std::pair<String, String>>& attributes) const
{
    for (auto document = m_documents.rbegin(); document != m_documents.rend(); ++document)
    {
        const XmlNode* element = FindNode(*document->document, path);
        if (element == nullptr)
            continue;
        for (std::uint32_t i = 0; i < element->GetAttributeCount(); ++i)
            attributes.emplace_back(String(element->GetAttributeName(i)), String(element->GetAttributeValue(i)));
        return true;
    }
    return false;
}

void Settings::FindNodes(const char* path, const char* pattern, std::vector<XmlNode*>& nodes, bool allDocuments) const
{
    String prefix(path);
    if (!prefix.EndsWith("/"))
        prefix.Append("/");
    for (auto document = m_documents.rbegin(); document != m_documents.rend(); ++document)
    {
        XmlNode* element = FindNode(*document->document, path);
        if (element == nullptr)
            continue;
        VisitMatching(element, prefix, pattern, nodes);
        if (!allDocuments)
            return;
    }
}

XmlNode* Settings::FindNode(const XmlDocument& document, const char* path)
{
    StringTokenizer parts(String(path), String("/"), false, true);
    if (parts.GetCount() == 0)
        return nullptr;
    XmlNode* element = document.GetRoot();
    while (element != nullptr && parts.GetRemaining() > 0)
        element = element->FindChild(parts.Next().GetCString());
    return element;
}

bool Settings::GetValue(const XmlDocument& document, const char* key, String& value)
{
    value = kNotFound;
    const String text(key);
    const std::int32_t slash = text.FindLastChar('/');
    if (slash <= 0)
        return false;
    const XmlNode* element = FindNode(document, text.Left(static_cast<std::uint32_t>(slash)).GetCString());
    const char* attributeName = key + slash + 1;
    if (element == nullptr || !element->HasAttribute(attributeName))
        return false;
    value = element->GetAttribute(attributeName);
    return true;
}

bool Settings::Lookup(const char* key, String& value) const
{
    return Find(key, value) != nullptr;
}

const Settings::Layer* Settings::Find(const char* key, String& value) const
{
    for (auto layer = m_documents.rbegin(); layer != m_documents.rend(); ++layer)
    {
        if (GetValue(*layer->document, key, value))
            return &*layer;
    }
    value = kNotFound;
    return nullptr;
}
