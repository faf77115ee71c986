#pragma once

#include "input/InputMapper.h"

#include <cstdint>
#include <map>
#include <utility>

// Answers the game actions something holds for the coming frame (an input script's "action" and
// "motion" entries in a scripted run), per controller, and claims no other id, so everything else goes
// to the mappers behind it. A query for player -1 asks controller 0. Registered in front of the others
// under NAME by whoever holds actions.
//
//   auto* held = new InputMapperHeldActions();
//   InputController::GetInstance()->RegisterInputMapper(InputMapperHeldActions::NAME, held);
//   held->Clear();                                   // each frame, then
//   held->Hold(0x40574015u, 0, 1.0f);
class InputMapperHeldActions final : public InputMapper
{
public:
    static constexpr const char* NAME = "held actions";
    static constexpr std::int32_t PRIORITY = 255;

    InputMapperHeldActions() { SetPriority(PRIORITY); }

    float GetValue(std::uint32_t id, std::int32_t player, std::int32_t flags) override;

    void Hold(std::uint32_t id, std::int32_t controller, float value) { m_values[{id, controller}] = value; }
    // Lets go of everything held.
    void Clear() { m_values.clear(); }

private:
    std::map<std::pair<std::uint32_t, std::int32_t>, float> m_values;
};
