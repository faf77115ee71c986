/*
 * Reads device ids through the input controller; the bit helpers share DeviceBit, which takes any
 * non-zero value as set.
 */
#include "input/mappers/InputMapperVantorelBase.h"

#include "input/InputController.h"

float InputMapperVantorelBase::DeviceValue(std::uint32_t id, std::int32_t player, std::int32_t flags)
{
    return InputController::GetInstance()->GetValue(id, player, flags);
}

bool InputMapperVantorelBase::DeviceBit(std::uint32_t id, std::int32_t player, std::int32_t flags)
{
    return DeviceValue(id, player, flags) != 0.0f;
}

bool InputMapperVantorelBase::KeyBit(std::uint32_t keyId, std::int32_t key)
{
    // The key number travels in the flags argument, and the player is fixed at 0.
    return DeviceBit(keyId, 0, key);
}

bool InputMapperVantorelBase::PadButtonBit(std::uint32_t group, std::uint32_t button, std::int32_t player)
{
    return DeviceBit(group + button, player);
}
