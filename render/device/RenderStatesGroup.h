#pragma once

#include "render/device/RenderStateStack.h"

#include <cstdint>
#include <vector>

// A reusable group of render-state changes (the renderer keeps its groups by name) that is applied
// (pushed) and restored (popped) as a whole; the render queue keys its items by group.
class RenderStatesGroup
{
public:
    static constexpr std::int32_t NOT_APPLIED = -1;

    void Add(std::int32_t slot, D3DRENDERSTATETYPE state, std::uint32_t value);
    // Removes every setting.
    void Clear();

    // Pushes every setting in order; the marker becomes the slot of the top stack entry.
    void Apply();
    // Pops one entry per setting; the marker becomes NOT_APPLIED.
    void Restore();

    std::int32_t GetMarker() const { return m_marker; }
    const std::vector<RenderStateSetting>& GetSettings() const { return m_settings; }

    // True when the group sets alpha blending (alpha testing) to exactly this value.
    bool EnablesAlphaBlending(std::uint32_t value) const;
    bool EnablesAlphaTesting(std::uint32_t value) const;

private:
    bool HasSetting(std::int32_t slot, D3DRENDERSTATETYPE state, std::uint32_t value) const;

    std::vector<RenderStateSetting> m_settings;
    std::int32_t m_marker = NOT_APPLIED;
};
