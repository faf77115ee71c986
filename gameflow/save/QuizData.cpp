/*
 * Keeps a map from minigame name to quiz position, guarded by one lock common to all records.
 * Getters go through Find, which copies an entry out under the lock, while setters change the map
 * in place. Serialize holds the lock for its whole run, so a save sees no half-made change from a
 * setter.
 */
#include "gameflow/save/QuizData.h"

#include "data/serialization/Serializer.h"
#include "foundation/core/CriticalSection.h"
#include "foundation/diagnostics/Log.h"
#include "gameflow/save/SaveLock.h"

#include <cstdio>

namespace
{
// Made at its first use, not by a static initialiser: C++ leaves open the order in which files' statics
// are made, and a quiz record made by another file's static initialiser would otherwise enter a lock not
// yet built; the first use itself is thread-safe.
CriticalSection& QuizDataLock()
{
    static CriticalSection lock;
    return lock;
}
} // namespace

// Returns a copy, since a reference would be read after the lock is released. Looking up with
// find, not the index operator, keeps a query from adding an entry.
QuizData::Entry QuizData::Find(const String& name) const
{
    const SaveLock hold(QuizDataLock());
    const auto found = m_entries.find(name);
    return found != m_entries.end() ? found->second : Entry();
}

std::int32_t QuizData::GetValueSeed(const String& name) const
{
    return Find(name).valueSeed;
}

std::int32_t QuizData::GetValueIdx(const String& name) const
{
    return Find(name).valueIdx;
}

bool QuizData::IsAborted(const String& name) const
{
    return Find(name).aborted;
}

void QuizData::SetValueSeed(const String& name, std::int32_t value)
{
    const SaveLock hold(QuizDataLock());
    // The index operator creates a missing entry with default fields before this one is set.
    m_entries[name].valueSeed = value;
}

void QuizData::SetValueIdx(const String& name, std::int32_t value)
{
    const SaveLock hold(QuizDataLock());
    m_entries[name].valueIdx = value;
}

void QuizData::SetAborted(const String& name, bool aborted)
{
    const SaveLock hold(QuizDataLock());
    m_entries[name].aborted = aborted;
}

std::size_t QuizData::GetEntryCount() const
{
    const SaveLock hold(QuizDataLock());
    return m_entries.size();
}

void QuizData::Reset()
{
    m_entries.clear();
}

void QuizData::SerializeEntry(Serializer& serializer, std::uint32_t index, String& name, Entry& entry)
{
    char section[24];
    // The largest index has ten digits, so the name needs at most 15 of the 24 bytes.
    std::snprintf(section, sizeof(section), "Quiz%u", index);
    serializer.BeginSection(section);
    serializer.Serialize("Name", name);
    serializer.Serialize("ValueIdx", entry.valueIdx);
    serializer.Serialize("ValueSeed", entry.valueSeed);
    serializer.Serialize("Aborted", entry.aborted);
    serializer.EndSection();
}

void QuizData::Serialize(Serializer& serializer)
{
    const SaveLock hold(QuizDataLock());
    std::uint32_t count = static_cast<std::uint32_t>(m_entries.size());
    // When reading, the stored number replaces the map's size in count.
    serializer.Serialize("Number of QuizGames", count);
    if (serializer.IsReading())
    {
        m_entries.clear();
        if (count > MAX_ENTRIES)
        {
            Log("QuizData: %u quiz entries cannot fit a save file; reading %u\n", count, MAX_ENTRIES);
            count = MAX_ENTRIES;
        }
        for (std::uint32_t index = 0; index < count; ++index)
        {
            String name;
            Entry entry;
            SerializeEntry(serializer, index, name, entry);
            // If a name occurs twice the later entry wins, and the map ends up smaller than count.
            m_entries[name] = entry;
        }
        return;
    }
    std::uint32_t index = 0;
    for (auto& [key, entry] : m_entries)
    {
        // Map keys are const, but SerializeEntry takes a changeable String because it also reads,
        // so a copy is passed.
        String name = key;
        SerializeEntry(serializer, index++, name, entry);
    }
}
