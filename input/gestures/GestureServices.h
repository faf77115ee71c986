#pragma once

#include <cstdint>

// The minigame framework as the gestures reach it: its controller mode (1 ... 4) tunes every new strength
// gesture. Until the framework installs itself (or in a run without it) the mode is 0, which keeps a
// gesture's defaults.
//
//   ServiceSlot<GestureServices>::Get().GetControllerMode();
class GestureServices
{
public:
    virtual ~GestureServices() = default;

    virtual std::int32_t GetControllerMode() const { return 0; }
};
