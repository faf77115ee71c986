#pragma once

#include <cstdint>

class Shader;
class ShaderMaterial;

// An object that draws itself when a render queue reaches its item (light shafts, blob shadows, the
// audience). The queue only points to it: an owner that destroys a link first releases the queues that
// hold it (RenderQueue::ReleaseItems on its queue, or RenderQueue::ResetAll). A link destroyed while
// still queued is reported and taken out of every queue, so that it is never drawn.
//
//   class LightShaft : public ManualLink { void Draw(Shader* s, ShaderMaterial* m) override; };
//   RenderQueue::AddKeyedItem(&shaft);
class ManualLink
{
public:
    ManualLink() = default;
    virtual ~ManualLink();
    ManualLink(const ManualLink&) = delete;
    ManualLink& operator=(const ManualLink&) = delete;

    virtual void Draw(Shader* shader, ShaderMaterial* material) = 0;

    // With the flag the link is queued with the view and projection of queuing time, restored around
    // its drawing; without it, it draws with whatever is current at execution.
    bool IsMvp() const { return m_mvp; }
    void SetMvp(bool mvp) { m_mvp = mvp; }

    // The queued items that point to this link.
    std::int32_t GetQueuedCount() const { return m_queuedCount; }
    // Takes the link out of every queue that holds it: for an owner about to destroy a link that may
    // still be queued.
    void DetachFromQueues();

private:
    friend class ManualRenderable;

    bool m_mvp = false;
    std::int32_t m_queuedCount = 0;
};
