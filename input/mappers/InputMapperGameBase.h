#pragma once

#include "input/InputMapper.h"

#include <cstdint>

// Base of the game mapper: answers the alias ids, each with the value of the game id it stands for.
class InputMapperGameBase : public InputMapper
{
public:
    float GetValue(std::uint32_t id, std::int32_t player, std::int32_t flags) override;
    // Asks the mapper to put its pointer at a place of the 1280 x 720 layout, given as fractions of
    // its width and height (the Flash hotspot navigation moves the selection there). The mouse of this
    // platform is never moved by the game, so the game's mappers do nothing with it.
    virtual void SetPointerPosition(float, float) {}
    // Tuning of the pointer's response for controllers that have it; the mouse and keyboard of this
    // platform take none.
    virtual void SetPointerSpeed(float, float) {}
    // The dynamics of a stick-driven cursor (acceleration and deceleration per second, top speed): a
    // third empty operation beside the two above, which the minigames call with their cursor settings at
    // start-up (the turn-shooting games with their own); the mouse of this platform moves the pointer
    // directly and takes none.
    virtual void SetCursorDynamics(float, float, float) {}
};
