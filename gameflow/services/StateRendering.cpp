#include "gameflow/services/StateRendering.h"

#include "app/GameApplication.h"
#include "data/files/FileSystem.h"
#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "render/cameras/CameraStack.h"
#include "scene/mirrors/MirrorMapper.h"
#include "scene/queue/RenderQueue.h"
#include "scene/queue/RenderQueueParameters.h"
#include "scene/queue/RenderQueueScopes.h"
#include "scene/queue/RenderStatesGroups.h"
#include "scene/renderables/KeyRenderable.h"

namespace
{
// The data set lists the post-processor and the parameters; the state owns them.
constexpr std::int32_t kOwnedByState = 1;
// The priority the states queue their scene at.
constexpr std::int32_t SCENE_PRIORITY = 3;

// Opens the scope of the first group and, inside it, those of the others.
void OpenStatesGroupScopes(std::span<const char* const> statesGroups)
{
    if (statesGroups.empty())
        return;
    const RenderQueue::StatesGroupScope scope(RenderStatesGroups::Find(String(statesGroups.front())));
    OpenStatesGroupScopes(statesGroups.subspan(1));
}
} // namespace

void SetUpRenderQueue(RenderQueue& queue, std::span<const RenderQueueKeyPart> layout,
                      std::span<const char* const> statesGroups)
{
    CriticalSection& lock = queue.GetLock();
    lock.Lock();
    queue.ClearKeys();
    for (const RenderQueueKeyPart& part : layout)
        queue.SetKeyLayout(part.kind, part.bits, part.order);
    {
        const RenderQueue::CurrentScope current(&queue);
        OpenStatesGroupScopes(statesGroups);
    }
    lock.Unlock();
}

std::unique_ptr<RenderQueueParameters> SetUpRenderQueueWithParameters(RenderQueue& queue,
                                                                      std::span<const RenderQueueKeyPart> layout,
                                                                      std::span<const char* const> statesGroups)
{
    // The queue's lock is recursive: SetUpRenderQueue takes it again inside this hold.
    CriticalSection& lock = queue.GetLock();
    lock.Lock();
    SetUpRenderQueue(queue, layout, statesGroups);
    auto parameters = std::make_unique<RenderQueueParameters>(&queue);
    lock.Unlock();
    return parameters;
}

Cast* LoadRenderingSettings(PostProcessor& postProcessor, RenderQueueParameters& parameters)
{
    CastManager& casts = *CastManager::GetInstance();
    Cast* rendering = casts.GetOrCreateCast(RENDERING_DATA_SET, kOwnedByState);
    rendering->SetFileName(RENDERING_FILE);
    rendering->CreateMember(&postProcessor, kOwnedByState);
    rendering->CreateMember(&parameters, kOwnedByState);
    // The file is optional and its contents are not part of the program: without it the defaults of the
    // post-processor and the parameters stand. An empty file stands for no file, so it is read only when
    // it holds something; neither case is a fault of the game's data.
    FileSystem& files = *FileSystem::GetInstance();
    if (files.FileExists(RENDERING_FILE) && files.GetFileSize(RENDERING_FILE) > 0)
        casts.LoadCast(RENDERING_DATA_SET);
    return rendering;
}

void UnloadRenderingSettings()
{
    CastManager::GetInstance()->RemoveCast(String(RENDERING_DATA_SET));
}

PostProcessor::WindowResizeHooks ApplicationResizeHooks()
{
    GameApplication* application = GameApplication::GetInstance();
    PostProcessor::WindowResizeHooks resizes;
    resizes.add = Delegate<void, const PostProcessor::WindowResizeListener&>(
        application, &GameApplication::AddWindowResizeListener);
    resizes.remove = Delegate<void, const PostProcessor::WindowResizeListener&>(
        application, &GameApplication::RemoveWindowResizeListener);
    return resizes;
}

void FillRenderQueue(RenderQueue& queue, Camera* camera, RenderTarget* sceneTarget, bool clear, bool reflections,
                     const Delegate<void>& scene)
{
    // The state stack prepares rendering under the device's lock, which comes before the queue's: the
    // scene may create or change device objects and publish materials while the queue is held (the
    // order of the locks: render/device/DeviceLock.h).
    CriticalSection& lock = queue.GetLock();
    lock.Lock();
    queue.ReleaseItems();
    {
        const RenderQueue::CurrentScope current(&queue);
        const RenderQueue::StatesGroupScope group(RenderStatesGroups::Get(RenderStatesGroups::Default));
        PushCamera(camera);
        // The mirror mapper is made by the stage's reflections file, not at start-up: a stage without that
        // file, or a frame drawn before the stage has loaded, has no mirrors and so no reflections.
        MirrorMapper* mirrors = MirrorMapper::GetInstance();
        if (reflections && mirrors != nullptr)
            mirrors->RenderReflections(scene);
        {
            const RenderQueue::RenderTargetScope target(sceneTarget, clear);
            const RenderQueue::PriorityScope priority(SCENE_PRIORITY);
            // The scene is drawn into the post-processor's depth target too; the reflections above stay in
            // the main pass, as they belong to the mirrors' targets, not to the scene's depth.
            const RenderQueue::PassMaskScope passes(KeyRenderable::PASS_MAIN | KeyRenderable::PASS_DEPTH);
            scene();
        }
        PopCamera();
    }
    lock.Unlock();
}
