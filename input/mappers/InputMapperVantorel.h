#pragma once

#include "input/mappers/InputMapperVantorelBase.h"

// The engine mapper, registered as "vantorel": the camera navigation and debug navigation ids (family
// 0x4010) and the gamepad camera ids (family 0x4020), each built on the device ids.
class InputMapperVantorel : public InputMapperVantorelBase
{
public:
    float GetValue(std::uint32_t id, std::int32_t player, std::int32_t flags) override;

private:
    static float CameraNavigationValue(std::uint32_t id, std::int32_t player);
    static float DebugNavigationValue(std::uint32_t id, std::int32_t player);
    static float GamepadCameraValue(std::uint32_t id, std::int32_t player);
};
