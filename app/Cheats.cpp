#include "app/Cheats.h"

#include "data/serialization/Serializer.h"
#include "data/xml/Settings.h"
#include "data/xml/XmlNode.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/memory/MemoryHint.h"

#include <cstring>
#include <set>
#include <vector>


namespace
{
bool NameOrder(const String& left, const String& right)
{
    return left.Compare(right.GetCString()) < 0;
}

void IgnoreCommand(const Cheats::CheatEntry&)
{
}

void LogCheat(const XmlNode& cheat)
{
    if (!cheat.HasAttribute("name") || !cheat.HasAttribute("enabled"))
        return;
    String enabledText(cheat.GetAttribute("enabled"));
    enabledText.ToLower();
    const bool enabled = enabledText.Compare("true") == 0;
    // Problems with data reach standard error: a value that is neither word is a mistyped settings file,
    // and the cheat it meant to switch on stays off.
    if (!enabled && enabledText.Compare("false") != 0)
        LogDataProblem("Settings: the cheat '%s' is enabled=\"%s\", neither \"true\" nor \"false\"; it counts as false",
                       cheat.GetAttribute("name"), cheat.GetAttribute("enabled"));
    Log("Cheat: %s -> %s", cheat.GetAttribute("name"), enabled ? "true" : "false");
}
// Names compared exactly.
bool IsNamed(const XmlNode& element, const char* name)
{
    return std::strcmp(element.GetName(), name) == 0;
}

void LogCheats(const XmlNode& list)
{
    for (const XmlNode* entry = list.GetFirstChild(); entry != nullptr; entry = entry->GetNextSibling())
        if (IsNamed(*entry, "Cheat"))
            LogCheat(*entry);
}
} // namespace

void Cheats::CheatEntry::Serialize(Serializer& serializer)
{
    serializer.BeginSection("Data");
    serializer.Serialize("cheatId", cheatId);
    serializer.Serialize("status", status);
    serializer.Serialize("saveStatus", saveStatus);
    serializer.EndSection();
}

Cheats::Cheats() : m_handlers(NameOrder)
{
    m_handlers[String("add")] = IgnoreCommand;
    m_handlers[String("update")] = IgnoreCommand;
    m_handlers[String("remove")] = IgnoreCommand;
}

Cheats* Cheats::ReadEntries(const Settings& settings)
{
    Cheats* cheats = nullptr;
    {
        MemoryHint hint(0, 0);
        cheats = new Cheats();
    }
    SetInstance(cheats);
    if (!settings.HasSection("Cheats"))
        return cheats;
    // The "Cheats" element of every settings document and every element below it; the further "Cheats"
    // lists of a document follow its first among that element's siblings, which the search does not
    // reach. Each list is read once.
    std::vector<XmlNode*> nodes;
    settings.FindNodes("Cheats", "*", nodes, true);
    std::set<const XmlNode*> read;
    for (const XmlNode* node : nodes)
    {
        if (!IsNamed(*node, "Cheats"))
            continue;
        for (const XmlNode* list = node; list != nullptr; list = list->GetNextSibling())
            if (IsNamed(*list, "Cheats") && read.insert(list).second)
                LogCheats(*list);
    }
    return cheats;
}

const Cheats::CommandHandler* Cheats::FindHandler(const String& command) const
{
    const auto found = m_handlers.find(command);
    return found != m_handlers.end() ? &found->second : nullptr;
}
