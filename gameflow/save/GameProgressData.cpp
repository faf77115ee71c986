/*
 * Keeps a fixed table of minigame names and decisions behind bounds-checked access, and reads or
 * writes it through a single Serialize routine for both directions. Clearing the in-use flag also
 * wipes the table, so a record not in use starts empty.
 */
#include "gameflow/save/GameProgressData.h"

#include "data/serialization/Serializer.h"

#include <cstdio>

void GameProgressData::SetInUse(bool inUse)
{
    // Setting true keeps the entries already there.
    if (!inUse)
        Reset();
    m_inUse = inUse;
}

void GameProgressData::Reset()
{
    m_inUse = false;
    for (Entry& entry : m_entries)
        entry = Entry();
}

const GameProgressData::Entry& GameProgressData::GetEntry(std::int32_t index) const
{
    // Static because a reference is returned: it must outlive the call. Its decision is OPEN.
    static const Entry none;
    return IsEntry(index) ? m_entries[static_cast<std::size_t>(index)] : none;
}

void GameProgressData::SetMiniGameName(std::int32_t index, const String& name)
{
    if (IsEntry(index))
        m_entries[static_cast<std::size_t>(index)].miniGameName = name;
}

void GameProgressData::SetDecision(std::int32_t index, std::int32_t value)
{
    if (IsEntry(index))
        m_entries[static_cast<std::size_t>(index)].decision = value;
}

void GameProgressData::Serialize(Serializer& serializer)
{
    serializer.BeginSection("GameProgress");
    serializer.Serialize("inUse", m_inUse);
    char name[16];
    for (std::int32_t index = 0; index < ENTRY_COUNT; ++index)
    {
        // Index 7 gives "MiniGame_07"; 11 characters and the terminator fit the 16 bytes.
        std::snprintf(name, sizeof(name), "MiniGame_%02u", static_cast<unsigned>(index));
        Entry& entry = m_entries[static_cast<std::size_t>(index)];
        serializer.BeginSection(name);
        serializer.Serialize("MiniGameName", entry.miniGameName);
        serializer.Serialize("Decision", entry.decision);
        serializer.EndSection();
    }
    serializer.EndSection();
}
