#pragma once

#include "foundation/text/String.h"

#include <array>
#include <cstdint>

class Serializer;

// The line-up and outcomes of an unfinished show or team game of one profile, so that it can be
// resumed: whether it is in use and 16 entries of minigame name and decision (-1 open, 0 side one won,
// 1 side two won). Entry indices outside 0 to 15 read an empty entry and change nothing.
//
//   GameProgressData& progress = data.GetGameProgress(0);
//   progress.SetInUse(true);
//   progress.SetMiniGameName(0, "ArmbrustMiniGame");
class GameProgressData
{
public:
    static constexpr std::int32_t ENTRY_COUNT = 16;
    static constexpr std::int32_t OPEN = -1;

    struct Entry
    {
        String miniGameName;
        std::int32_t decision = OPEN;
    };

    GameProgressData() { Reset(); }
    virtual ~GameProgressData() = default;

    bool IsInUse() const { return m_inUse; }
    // False resets the record.
    void SetInUse(bool inUse);
    void Reset();

    const Entry& GetEntry(std::int32_t index) const;
    void SetMiniGameName(std::int32_t index, const String& name);
    std::int32_t GetDecision(std::int32_t index) const { return GetEntry(index).decision; }
    void SetDecision(std::int32_t index, std::int32_t value);

    // Section "GameProgress" with "inUse" and "MiniGame_00" to "MiniGame_15".
    virtual void Serialize(Serializer& serializer);

private:
    // An index from outside the 16 entries (a show's round count, a caller's loop) would read or write past
    // the array.
    static bool IsEntry(std::int32_t index) { return index >= 0 && index < ENTRY_COUNT; }

    bool m_inUse = false;
    std::array<Entry, ENTRY_COUNT> m_entries;
};
