#pragma once

#include "input/InputController.h"
#include "input/InputMapper.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

// Answers the action ids a test sets, per controller (-1 asks for any controller, which answers the
// value of the largest magnitude set for the id), and claims every other id with 0. Registered as "script" in front of
// the "game" mapper while it lives.
//
//   ScriptedInputMapper& input = ScriptedInputMapper::Install();
//   input.Set(MiniGame::ACTION_SKIP, 0, 1.0f);
//   ...
//   ScriptedInputMapper::Remove();
class ScriptedInputMapper final : public InputMapper
{
public:
    static constexpr const char* NAME = "script";
    static constexpr std::int32_t PRIORITY = 1000;

    static ScriptedInputMapper& Install()
    {
        auto* mapper = new ScriptedInputMapper();
        mapper->SetPriority(PRIORITY);
        InputController::GetInstance()->RegisterInputMapper(NAME, mapper);
        return *mapper;
    }
    static void Remove() { InputController::GetInstance()->UnregisterInputMapper(NAME); }

    float GetValue(std::uint32_t id, std::int32_t player, std::int32_t /*flags*/) override
    {
        float value = 0.0f;
        for (const auto& [key, set] : m_values)
        {
            if (key.first == id && (player < 0 || key.second == player))
                value = std::fabs(set) > std::fabs(value) ? set : value;
        }
        return value;
    }

    void Set(std::uint32_t id, std::int32_t controller, float value) { m_values[{id, controller}] = value; }
    void Release(std::uint32_t id, std::int32_t controller) { m_values.erase({id, controller}); }
    void ReleaseAll() { m_values.clear(); }

private:
    std::map<std::pair<std::uint32_t, std::int32_t>, float> m_values;
};
