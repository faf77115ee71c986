/*
 * Maps an item's type code to the pool of its concrete type, so that Take and Give share one
 * switch and callers handle only KeyRenderable pointers.
 */
#include "scene/queue/RenderItemPools.h"

#include <type_traits>

template <typename Action, typename Result>
Result RenderItemPools::WithPool(std::uint32_t typeCode, Action action, Result otherwise)
{
    switch (typeCode)
    {
    case KeyRenderable::TYPE_DEFAULT:
        return action(m_default);
    case KeyRenderable::TYPE_DEFAULT_MVP:
        return action(m_defaultMvp);
    case KeyRenderable::TYPE_QUAD:
        return action(m_quad);
    case KeyRenderable::TYPE_MANUAL:
        return action(m_manual);
    case KeyRenderable::TYPE_MANUAL_MVP:
        return action(m_manualMvp);
    default:
        return otherwise;
    }
}

KeyRenderable* RenderItemPools::Take(std::uint32_t typeCode)
{
    // The explicit return type gives every pool's Take the same result type, which WithPool needs.
    return WithPool(typeCode, [](auto& pool) -> KeyRenderable* { return pool.Take(); }, static_cast<KeyRenderable*>(nullptr));
}

bool RenderItemPools::Give(KeyRenderable* item)
{
    return WithPool(
        item->GetTypeCode(),
        [item](auto& pool) {
            if (!pool.Owns(item))
                return false;
            // Give runs the destructor through the pool's own item type, hence the cast down.
            pool.Give(static_cast<typename std::decay_t<decltype(pool)>::Item*>(item));
            return true;
        },
        false);
}
