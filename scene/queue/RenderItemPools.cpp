#include "scene/queue/RenderItemPools.h"

namespace
{
template <typename T>
bool GiveIfOwned(RenderItemPool<T>& pool, KeyRenderable* item)
{
    if (!pool.Owns(item))
        return false;
    pool.Give(static_cast<T*>(item));
    return true;
}
} // namespace

KeyRenderable* RenderItemPools::Take(std::uint32_t typeCode)
{
    switch (typeCode)
    {
    case KeyRenderable::TYPE_DEFAULT:
        return m_default.Take();
    case KeyRenderable::TYPE_DEFAULT_MVP:
        return m_defaultMvp.Take();
    case KeyRenderable::TYPE_QUAD:
        return m_quad.Take();
    case KeyRenderable::TYPE_MANUAL:
        return m_manual.Take();
    case KeyRenderable::TYPE_MANUAL_MVP:
        return m_manualMvp.Take();
    default:
        return nullptr;
    }
}

bool RenderItemPools::Give(KeyRenderable* item)
{
    switch (item->GetTypeCode())
    {
    case KeyRenderable::TYPE_DEFAULT:
        return GiveIfOwned(m_default, item);
    case KeyRenderable::TYPE_DEFAULT_MVP:
        return GiveIfOwned(m_defaultMvp, item);
    case KeyRenderable::TYPE_QUAD:
        return GiveIfOwned(m_quad, item);
    case KeyRenderable::TYPE_MANUAL:
        return GiveIfOwned(m_manual, item);
    case KeyRenderable::TYPE_MANUAL_MVP:
        return GiveIfOwned(m_manualMvp, item);
    default:
        return false;
    }
}

std::size_t RenderItemPools::GetFreeCount(std::uint32_t typeCode) const
{
    switch (typeCode)
    {
    case KeyRenderable::TYPE_DEFAULT:
        return m_default.GetFreeCount();
    case KeyRenderable::TYPE_DEFAULT_MVP:
        return m_defaultMvp.GetFreeCount();
    case KeyRenderable::TYPE_QUAD:
        return m_quad.GetFreeCount();
    case KeyRenderable::TYPE_MANUAL:
        return m_manual.GetFreeCount();
    case KeyRenderable::TYPE_MANUAL_MVP:
        return m_manualMvp.GetFreeCount();
    default:
        return 0;
    }
}
