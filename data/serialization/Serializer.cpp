#include "data/serialization/Serializer.h"

void Serializer::HintTarget(const Guid&, std::uint8_t)
{
}

void Serializer::Hint(SerializerHint&, std::uint8_t)
{
}

bool Serializer::SerializeStringMap(const char* name, StringMap& map)
{
    const std::uint32_t count = BeginContainer(name, static_cast<std::uint32_t>(map.size()), 2);
    bool changed = false;
    if (IsReading())
    {
        const std::size_t previousSize = map.size();
        map.clear();
        for (std::uint32_t i = 0; i < count; ++i)
        {
            BeginSection(String::Format("%s_pair%d", name, static_cast<std::int32_t>(i)).GetCString());
            String key;
            String value;
            Serialize("Key", key);
            Serialize("Value", value);
            map[key] = value;
            EndSection();
        }
        changed = count != previousSize;
    }
    else
    {
        std::int32_t index = 0;
        for (auto& [key, value] : map)
        {
            BeginSection(String::Format("%s_pair%d", name, index++).GetCString());
            String writtenKey = key;
            Serialize("Key", writtenKey);
            Serialize("Value", value);
            EndSection();
        }
    }
    EndContainer();
    return changed;
}

void Serializer::NotifyLookup(const char* valueName, void* element) const
{
    for (const LookupDelegate& observer : m_lookupObservers)
    {
        // An empty delegate has no function to call: calling it would go through null.
        if (observer.IsBound())
        {
            observer(m_sectionPath.GetCString(), valueName, element);
        }
    }
}

void Serializer::PushSectionPath(const char* name)
{
    m_sectionPathLengths.push_back(m_sectionPath.GetLength());
    m_sectionPath.Append(name);
    m_sectionPath.Append("/");
}

void Serializer::PopSectionPath()
{
    // Back to the length before the last push, not to the previous "/": that cut would take a name that
    // itself holds "/" off only in part, and the path would go on naming a section that is closed.
    if (m_sectionPathLengths.empty())
        return;
    m_sectionPath = m_sectionPath.Left(static_cast<std::uint32_t>(m_sectionPathLengths.back()));
    m_sectionPathLengths.pop_back();
}
