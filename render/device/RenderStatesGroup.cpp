/*
 * Holds a list of render-state settings and pushes or pops them together on the shared stack.
 * Apply and Restore must pair, and the settings must not change in between, since Restore pops one
 * entry for each setting held at that moment.
 */
#include "render/device/RenderStatesGroup.h"

#include <algorithm>

void RenderStatesGroup::Add(std::int32_t slot, D3DRENDERSTATETYPE state, std::uint32_t value)
{
    m_settings.push_back(RenderStateSetting{slot, state, value});
}

void RenderStatesGroup::Clear()
{
    m_settings.clear();
}

void RenderStatesGroup::Apply()
{
    for (const RenderStateSetting& setting : m_settings)
        RenderStateStack::Push(setting.slot, setting.state, setting.value);
    // An empty group pushes nothing, so it gets the slot of whatever entry was already on top.
    m_marker = RenderStateStack::GetTopSlot();
}

void RenderStatesGroup::Restore()
{
    for (std::size_t index = 0; index < m_settings.size(); ++index)
        RenderStateStack::Pop();
    m_marker = NOT_APPLIED;
}

bool RenderStatesGroup::EnablesAlphaBlending(std::uint32_t value) const
{
    return HasSetting(RENDER_STATE_SLOT_ALPHABLENDENABLE, D3DRS_ALPHABLENDENABLE, value);
}

bool RenderStatesGroup::EnablesAlphaTesting(std::uint32_t value) const
{
    return HasSetting(RENDER_STATE_SLOT_ALPHATESTENABLE, D3DRS_ALPHATESTENABLE, value);
}

bool RenderStatesGroup::HasSetting(std::int32_t slot, D3DRENDERSTATETYPE state, std::uint32_t value) const
{
    return std::any_of(m_settings.begin(), m_settings.end(), [&](const RenderStateSetting& setting) {
        return setting.slot == slot && setting.state == state && setting.value == value;
    });
}
