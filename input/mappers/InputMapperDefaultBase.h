#pragma once

#include "input/InputMapper.h"

// The device mapper's mouse (family 0x4001) and keyboard-by-key-number (family 0x4002) ids.
class InputMapperDefaultBase : public InputMapper
{
public:
    float GetValue(std::uint32_t id, std::int32_t player, std::int32_t flags) override;

private:
    static float MouseValue(std::uint32_t index);
    static float KeyValue(std::uint32_t index, std::int32_t key);
};
