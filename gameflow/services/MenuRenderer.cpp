#include "gameflow/services/MenuRenderer.h"

#include "data/serialization/Cast.h"
#include "render/device/DeviceLock.h"
#include "scene/postprocessing/PostProcessor.h"
#include "scene/queue/RenderQueue.h"
#include "scene/queue/RenderQueueParameters.h"

namespace
{
// The states groups that take the menu queue's lowest ids, in this order.
constexpr const char* kMenuStatesGroups[] = {"Default", "Light shaft blending", "Alpha blending", "Mirror group",
                                             "Downsampling Group"};
// The data set lists the post-processor and the parameters; the renderer owns them.
constexpr std::int32_t kOwnedByRenderer = 1;
} // namespace

MenuRenderer::MenuRenderer(Camera* camera)
    : m_camera(camera), m_postProcessor(std::make_unique<PostProcessor>(ApplicationResizeHooks())),
      m_queue(std::make_unique<RenderQueue>())
{
}

MenuRenderer::~MenuRenderer()
{
    CriticalSection& lock = m_queue->GetLock();
    lock.Lock();
    m_queue->ReleaseItems();
    m_queue->Reset();
    lock.Unlock();
    m_parameters.reset();
    m_queue.reset();
    m_postProcessor.reset();
}

void MenuRenderer::SetKeyLayout(std::int32_t component, std::int32_t bits, std::int32_t order)
{
    // Adding a part starts its kind's ids afresh: the whole layout is laid again, and the states groups
    // take their places after it.
    m_layout.push_back(RenderQueueKeyPart{static_cast<std::uint32_t>(component), static_cast<std::uint64_t>(bits),
                                          static_cast<std::uint64_t>(order)});
    SetUpRenderQueue(*m_queue, m_layout, kMenuStatesGroups);
}

void MenuRenderer::AddRenderingMembers(Cast& dataSet)
{
    // Made once the layout is set and the groups hold their ids, before the data set is read.
    if (m_parameters == nullptr)
        m_parameters = std::make_unique<RenderQueueParameters>(m_queue.get());
    dataSet.CreateMember(m_postProcessor.get(), kOwnedByRenderer);
    dataSet.CreateMember(m_parameters.get(), kOwnedByRenderer);
}

void MenuRenderer::RenderScene(const Draw& draw)
{
    // Without a camera there is no view to see the scene through.
    if (m_camera == nullptr)
        return;
    // The scene target is cleared when the frame's first item is drawn into it: nothing of the last
    // frame shows where the stage leaves a gap.
    FillRenderQueue(*m_queue, m_camera, m_postProcessor->GetSceneTarget(), true, true, draw);
}

void MenuRenderer::Execute()
{
    m_queue->Execute(m_postProcessor->GetDepthTarget());
}

void MenuRenderer::RenderPostProcessing()
{
    const DeviceLock device;
    m_postProcessor->Render();
}

void MenuRenderer::UpdateFastForward(float dt)
{
    m_postProcessor->UpdateFastForward(dt);
}
