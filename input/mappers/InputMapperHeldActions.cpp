/*
 * Looks up held actions, where a held 0 still answers and only a missing entry is unmapped.
 */
#include "input/mappers/InputMapperHeldActions.h"

float InputMapperHeldActions::GetValue(std::uint32_t id, std::int32_t player, std::int32_t /*flags*/)
{
    const auto found = m_values.find({id, player < 0 ? 0 : player});
    return found != m_values.end() ? found->second : INPUT_VALUE_UNMAPPED;
}
