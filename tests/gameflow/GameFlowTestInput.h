#pragma once

#include "input/InputController.h"
#include "input/InputMapper.h"
#include "ui/base/HotspotManager.h"
#include "ui/cursor/FlashCursor.h"

#include <cstdint>
#include <map>

// What the game-state tests of game flow share: an input mapper that answers the actions a test sets
// (the input controller owns it while it is registered, from construction to destruction of the holder),
// and the restoring of the hotspot manager and the cursor types.
class GameFlowTestInput
{
public:
    GameFlowTestInput() : m_mapper(new Mapper()), values(m_mapper->values)
    {
        InputController::GetInstance()->RegisterInputMapper(NAME, m_mapper);
    }
    ~GameFlowTestInput() { InputController::GetInstance()->UnregisterInputMapper(NAME); }
    GameFlowTestInput(const GameFlowTestInput&) = delete;
    GameFlowTestInput& operator=(const GameFlowTestInput&) = delete;

private:
    class Mapper final : public InputMapper
    {
    public:
        float GetValue(std::uint32_t id, std::int32_t /*player*/, std::int32_t /*flags*/) override
        {
            const auto found = values.find(id);
            return found != values.end() ? found->second : 0.0f;
        }
        std::map<std::uint32_t, float> values;
    };
    static constexpr const char* NAME = "gameflowtest";
    Mapper* m_mapper;

public:
    // The value each action id answers; 0 for the others.
    std::map<std::uint32_t, float>& values;
};

// No own hotspots, no active element, no selection and no cursor type, as at start.
inline void RestoreHotspotsAndCursor()
{
    HotspotManager& hotspots = *HotspotManager::GetInstance();
    hotspots.ClearHotspots();
    hotspots.SetActiveElement(nullptr);
    hotspots.SetSelectedIndex(HotspotManager::NO_SELECTION);
    FlashCursor::ClearCursorTypes();
}
