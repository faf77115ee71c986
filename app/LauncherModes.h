#pragma once

#include "app/DisplayModeFile.h"
#include "render/device/RenderDevice.h"

#include <cstdint>
#include <vector>

// How the launcher chooses among the adapter's display modes (indices are positions in the device's
// mode list).

// The first mode, in list order, found by the first rule that finds one: the stored mode (its refresh
// rate must match unless it is 0), then 1280 x 720, then 1024 x 768, then the screen's size, each at
// any refresh rate. -1 when no rule finds a mode.
std::int32_t FindPreselectedMode(const std::vector<RenderDevice::DisplayMode>& modes, const StoredDisplayMode& stored,
                                 std::int32_t screenWidth, std::int32_t screenHeight);

// The modes offered, in list order: those of at least 1024 x 768 when the adapter has any, else all.
std::vector<std::int32_t> SelectOfferedModes(const std::vector<RenderDevice::DisplayMode>& modes);
