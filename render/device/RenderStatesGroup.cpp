#include "render/device/RenderStatesGroup.h"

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
    m_marker = RenderStateStack::GetTopSlot();
}

void RenderStatesGroup::Restore()
{
    for (std::size_t index = 0; index < m_settings.size(); ++index)
        RenderStateStack::Pop();
    m_marker = NOT_APPLIED;
}
