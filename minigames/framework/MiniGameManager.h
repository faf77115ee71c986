#pragma once

#include "foundation/core/Singleton.h"
#include "foundation/text/String.h"

#include <cstdint>
#include <set>

// The show manager: runs one minigame after the other. So far it holds the live game settings, which
// the save data copies in from the active profile and every new minigame reads, and the names of the
// minigames that have a description.
//
//   MiniGameManager& manager = *MiniGameManager::GetInstance();
//   manager.SetDifficulty(2);
class MiniGameManager : public Singleton<MiniGameManager, 4, 0>
{
public:
    static constexpr std::int32_t DEFAULT_DIFFICULTY = 1;

    std::int32_t GetDifficulty() const { return m_difficulty; }
    void SetDifficulty(std::int32_t difficulty) { m_difficulty = difficulty; }
    bool IsFirstPersonView() const { return m_firstPersonView; }
    void SetFirstPersonView(bool firstPerson) { m_firstPersonView = firstPerson; }

    // The minigames whose descriptions were read, by name.
    void AddDescriptionName(const String& name) { m_descriptionNames.insert(name); }
    void ClearDescriptionNames() { m_descriptionNames.clear(); }
    bool HasDescription(const String& name) const { return m_descriptionNames.count(name) != 0; }

private:
    std::int32_t m_difficulty = DEFAULT_DIFFICULTY;
    bool m_firstPersonView = false;
    std::set<String> m_descriptionNames;
};
