// Reads arbitrary bytes as an XML document and as a layer of the settings, then walks every element
// and attribute and asks the settings the keys the game asks. Nothing may crash, recurse without end
// or reach outside its buffers; a document that does not parse has no root.
#include "data/xml/Settings.h"
#include "data/xml/XmlDocument.h"
#include "data/xml/XmlNode.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzInputFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
// Every element and attribute once, without recursion.
void Walk(const XmlNode* root)
{
    std::vector<const XmlNode*> pending{root};
    while (!pending.empty())
    {
        const XmlNode* node = pending.back();
        pending.pop_back();
        FuzzCheck(node->GetName() != nullptr && node->GetValue() != nullptr);
        for (std::uint32_t index = 0; index < node->GetAttributeCount(); ++index)
        {
            const char* name = node->GetAttributeName(index);
            FuzzCheck(name != nullptr && node->HasAttribute(name) && node->GetAttribute(name) != nullptr &&
                      node->GetAttributeValue(index) != nullptr);
        }
        std::uint32_t children = 0;
        for (const XmlNode* child = node->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        {
            FuzzCheck(node->GetChild(children++) == child);
            pending.push_back(child);
        }
        FuzzCheck(children == node->GetChildCount() && node->GetChild(children) == nullptr);
        static_cast<void>(node->GetLine() + node->GetColumn());
    }
}

void AskSettings(Settings& settings)
{
    static_cast<void>(settings.GetInt("Vantorel/Windows/BackBuffer/width"));
    static_cast<void>(settings.GetFloat("Debug/Random/seed"));
    static_cast<void>(settings.GetBool("Common/SkipIntro/value"));
    static_cast<void>(settings.GetString("Cheats/Cheat/name"));
    std::vector<std::pair<String, String>> attributes;
    settings.GetAttributes("Cheats/Cheat", attributes);
    std::vector<XmlNode*> nodes;
    settings.FindNodes("Cheats", "*", nodes, true);
    settings.FindNodes("", "*/?*/", nodes, false);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kFuzzInputLimit)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    XmlDocument* document = XmlDocument::FromTextCopy(text.c_str());
    FuzzCheck(document != nullptr);
    FuzzCheck(!document->HasError() || document->GetRoot() == nullptr);
    if (document->GetRoot() != nullptr)
        Walk(document->GetRoot());
    delete document;

    static const FuzzInputFile file("settings", ".xml");
    Settings& settings = *Settings::Instance();
    settings.LoadFile(String(file.Write(data, size).c_str()));
    AskSettings(settings);
    settings.Clear();
    return 0;
}
