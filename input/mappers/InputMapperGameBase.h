#pragma once

#include "input/InputMapper.h"

#include <cstdint>

// Base of the game mapper: answers the alias ids, each with the value of the game id it stands for.
class InputMapperGameBase : public InputMapper
{
public:
    float GetValue(std::uint32_t id, std::int32_t player, std::int32_t flags) override;
};
