#include "render/device/RenderBuffer.h"
#include "render/device/RenderContext.h"
#include "render/device/RenderDevice.h"
#include "render/device/RenderState.h"
#include "render/device/RenderStatesGroup.h"
#include "render/device/RenderTarget.h"
#include "render/device/ViewPort.h"
#include "scene/queue/RenderQueue.h"
#include "scene/renderables/KeyRenderable.h"


namespace
{
constexpr std::uint32_t kAlphaEnabled = 1;

void ClearCurrentTarget(std::uint32_t flags, std::uint32_t colour, float depth, std::uint8_t stencil)
{
    RenderDevice::GetInstance()->Clear(flags, colour, depth, stencil);
}

} // namespace

const ViewPort& RenderQueue::DefaultViewPort()
{
    if (!m_defaultViewPort)
        m_defaultViewPort = std::make_unique<ViewPort>(RenderDevice::GetInstance()->GetContext()->GetViewPort());
    return *m_defaultViewPort;
}

// The device state of one pass over the sorted items: each part of an item's key is decoded and the
// device changed only where the id differs from the previous item's.
class RenderQueue::Pass : public NonCopyable
{
public:
    // The depth pre-pass makes groups current without applying them; the main pass applies them.
    Pass(RenderQueue& queue, bool appliesGroups)
        : m_queue(queue), m_defaultViewPort(queue.DefaultViewPort()), m_appliesGroups(appliesGroups)
    {
    }

    ~Pass() override
    {
        RestoreGroup();
        m_binding.End();
        if (m_otherViewPort)
            m_defaultViewPort.Apply();
    }

    std::uint64_t Part(const QueuedItem& queued, std::uint32_t kind) const
    {
        return m_queue.m_layout.Decode(queued.key, kind);
    }

    // Id 0 keeps the previous shader.
    void SelectShader(std::uint64_t id) { Select(KeyPart::Shader, id, m_lastShader, m_shader); }
    // Id 0 keeps the previous material.
    void SelectMaterial(std::uint64_t id) { Select(KeyPart::ShaderMaterial, id, m_lastMaterial, m_material); }

    // The group of the id becomes the current one; a pass that applies groups restores the group it
    // applied and applies the new one. Id 0 leaves none.
    void SelectGroup(std::uint64_t id)
    {
        if (id == m_lastGroup)
            return;
        m_lastGroup = id;
        RestoreGroup();
        m_group = Find<RenderStatesGroup>(KeyPart::StatesGroup, id);
        if (m_appliesGroups && m_group != nullptr)
            m_group->Apply();
        GetState().executingGroup = m_group;
    }

    // Id 1 applies the default viewport; another viewport is applied and its area cleared each time it
    // becomes current, also again after a change of render target (binding a target resets the device's
    // viewport to the whole target).
    void SelectViewPort(std::uint64_t id, bool targetChanged)
    {
        if (id == m_lastViewPort && !(targetChanged && m_otherViewPort))
            return;
        m_lastViewPort = id;
        if (id == DEFAULT_VIEWPORT_ID)
        {
            m_defaultViewPort.Apply();
            m_otherViewPort = false;
            return;
        }
        const ViewPort* viewPort = Find<const ViewPort>(KeyPart::ViewPort, id);
        // An id that the table no longer holds has no viewport to apply: the current one stays.
        if (viewPort == nullptr)
            return;
        viewPort->Apply();
        ClearCurrentTarget(CLEAR_ALL, DEFAULT_CLEAR_COLOUR, DEFAULT_CLEAR_DEPTH, 0);
        m_otherViewPort = true;
    }

    // Ends the queue's binding and binds the target of the id (the null target is the back buffer),
    // clearing it when a clear is pending. Id 0 leaves no binding of the queue's own. True when the
    // target changed.
    bool SelectTarget(std::uint64_t id)
    {
        if (id == m_lastTarget)
            return false;
        m_lastTarget = id;
        m_binding.End();
        const void* object = nullptr;
        if (id == 0 || !m_queue.FindObject(KeyPart::RenderTarget, id, object))
            return true;
        if (object == nullptr)
            m_binding.Begin(*RenderDevice::GetInstance()->GetContext());
        else
            m_binding.Begin(*const_cast<RenderTarget*>(static_cast<const RenderTarget*>(object)), 0);
        if (id <= RENDER_TARGET_CAPACITY && m_queue.m_clearSlots[id - 1].pending)
        {
            ClearSlot& slot = m_queue.m_clearSlots[id - 1];
            ClearCurrentTarget(slot.flags, slot.colour, slot.depth, slot.stencil);
            slot.pending = false;
        }
        return true;
    }

    // A group that blends or tests alpha; no group counts as opaque.
    bool IsGroupTransparent() const
    {
        return m_group != nullptr && (m_group->EnablesAlphaBlending(kAlphaEnabled) || m_group->EnablesAlphaTesting(kAlphaEnabled));
    }

    Shader* GetShader() const { return m_shader; }
    ShaderMaterial* GetMaterial() const { return m_material; }

private:
    template <typename T>
    T* Find(std::uint32_t kind, std::uint64_t id) const
    {
        const void* object = nullptr;
        if (id == 0 || !m_queue.FindObject(kind, id, object))
            return nullptr;
        return const_cast<T*>(static_cast<const T*>(object));
    }

    template <typename T>
    void Select(std::uint32_t kind, std::uint64_t id, std::uint64_t& last, T*& current)
    {
        if (id == last || id == 0)
            return;
        last = id;
        current = Find<T>(kind, id);
    }

    void RestoreGroup()
    {
        if (m_appliesGroups && m_group != nullptr)
            m_group->Restore();
        m_group = nullptr;
        GetState().executingGroup = nullptr;
    }

    RenderQueue& m_queue;
    const ViewPort& m_defaultViewPort;
    RenderBuffer m_binding;
    std::uint64_t m_lastShader = 0;
    std::uint64_t m_lastMaterial = 0;
    std::uint64_t m_lastGroup = 0;
    std::uint64_t m_lastTarget = 0;
    std::uint64_t m_lastViewPort = DEFAULT_VIEWPORT_ID;
    bool m_appliesGroups;
    bool m_otherViewPort = false;
    Shader* m_shader = nullptr;
    ShaderMaterial* m_material = nullptr;
    RenderStatesGroup* m_group = nullptr;
};

void RenderQueue::SortItems()
{
    if (!m_needsSort)
        return;
    SortQueuedItems(m_items, m_sortScratch);
    m_needsSort = false;
}

void RenderQueue::Execute(RenderTarget* depthTarget)
{
    m_lock.Lock();
    if (!m_items.empty())
    {
        SortItems();
        if (depthTarget != nullptr)
            RunDepthPrePass(*depthTarget);
        RunMainPass();
    }
    m_lock.Unlock();
}

void RenderQueue::RunDepthPrePass(RenderTarget& depthTarget)
{
    RenderBuffer binding(depthTarget, 0);
    ClearCurrentTarget(CLEAR_ALL, DEFAULT_CLEAR_COLOUR, DEFAULT_CLEAR_DEPTH, 0);
    const RenderState zEnable = RenderState::PushZEnable(1);
    const RenderState zFunction = RenderState::PushZFunc(D3DCMP_LESS);
    const RenderState zWrite = RenderState::PushZWriteEnable(1);
    const RenderState alphaTest = RenderState::PushAlphaTestEnable(0);
    const RenderState alphaBlend = RenderState::PushAlphaBlendEnable(0);
    Pass pass(*this, false);
    for (const QueuedItem& queued : m_items)
    {
        if ((queued.item->GetPassMask() & KeyRenderable::PASS_DEPTH) == 0)
            continue;
        pass.SelectMaterial(pass.Part(queued, KeyPart::ShaderMaterial));
        pass.SelectGroup(pass.Part(queued, KeyPart::StatesGroup));
        pass.SelectViewPort(pass.Part(queued, KeyPart::ViewPort), false);
        if (!pass.IsGroupTransparent())
            queued.item->Draw(m_depthPassShader, pass.GetMaterial());
    }
}

void RenderQueue::RunMainPass()
{
    Pass pass(*this, true);
    for (const QueuedItem& queued : m_items)
    {
        if ((queued.item->GetPassMask() & KeyRenderable::PASS_MAIN) == 0)
            continue;
        pass.SelectShader(pass.Part(queued, KeyPart::Shader));
        pass.SelectMaterial(pass.Part(queued, KeyPart::ShaderMaterial));
        pass.SelectGroup(pass.Part(queued, KeyPart::StatesGroup));
        // The target comes before the viewport: binding a target resets the device's viewport to the
        // whole target (as Direct3D 9 does), so a viewport applied first would be lost with its clear
        // drawn over the whole target.
        const bool targetChanged = pass.SelectTarget(pass.Part(queued, KeyPart::RenderTarget));
        pass.SelectViewPort(pass.Part(queued, KeyPart::ViewPort), targetChanged);
        queued.item->Draw(pass.GetShader(), pass.GetMaterial());
    }
}
