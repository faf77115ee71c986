#pragma once

#include "foundation/core/NonCopyable.h"
#include "scene/queue/RenderItemPool.h"
#include "scene/renderables/DefaultRenderable.h"
#include "scene/renderables/ManualRenderable.h"
#include "scene/renderables/QuadRenderable.h"

#include <cstdint>

// The item pools of one render queue, one per item type, allocated once with the queue.
class RenderItemPools : public NonCopyable
{
public:
    static constexpr std::size_t DEFAULT_CAPACITY = 1024;
    static constexpr std::size_t DEFAULT_MVP_CAPACITY = 2048;
    static constexpr std::size_t QUAD_CAPACITY = 2048;
    static constexpr std::size_t MANUAL_CAPACITY = 64;
    static constexpr std::size_t MANUAL_MVP_CAPACITY = 64;
    static constexpr std::size_t TOTAL_CAPACITY =
        DEFAULT_CAPACITY + DEFAULT_MVP_CAPACITY + QUAD_CAPACITY + MANUAL_CAPACITY + MANUAL_MVP_CAPACITY;

    // A new item of the type (KeyRenderable::TypeCode); null when its pool is exhausted or the code is
    // not one of the five.
    KeyRenderable* Take(std::uint32_t typeCode);
    // Destroys the item and frees its slot by its type code. An item that is not from these pools is
    // left alone (false): its memory is its maker's, and destroying it here or putting it on a free list
    // would free or hand out memory the pools never owned.
    bool Give(KeyRenderable* item);

private:
    // Calls action with the pool of the type code and returns its answer; otherwise for an unknown code.
    template <typename Action, typename Result>
    Result WithPool(std::uint32_t typeCode, Action action, Result otherwise);

    RenderItemPool<DefaultRenderable> m_default{DEFAULT_CAPACITY};
    RenderItemPool<DefaultRenderableMvp> m_defaultMvp{DEFAULT_MVP_CAPACITY};
    RenderItemPool<QuadRenderable> m_quad{QUAD_CAPACITY};
    RenderItemPool<ManualRenderable> m_manual{MANUAL_CAPACITY};
    RenderItemPool<ManualRenderableMvp> m_manualMvp{MANUAL_MVP_CAPACITY};
};
