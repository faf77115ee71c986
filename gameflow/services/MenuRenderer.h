#pragma once

#include "gameflow/services/StateRendering.h"
#include "ui/game/UiMenuRenderer.h"

#include <memory>
#include <vector>

class Camera;
class PostProcessor;
class RenderQueue;
class RenderQueueParameters;

// The main menu's own rendering: a render queue with its parameters and a post-processor, as the other
// states that draw the studio have them. The scene is queued with the state camera pushed (the
// reflections first, then the scene into the post-processor's scene target), executed in the scene
// view and post-processed in the screen view. The queue's most used states groups take its lowest ids
// whenever its key layout is set; the queue's parameters are made over the laid-out queue when the
// renderer joins the "Rendering" data set.
//
//   MenuRenderer renderer(stateCamera);
//   renderer.SetKeyLayout(6, 4, 4);                 // ... one call per part of the key
//   renderer.AddRenderingMembers(rendering);         // then the data set is loaded
//   renderer.RenderScene(draw);                      // each frame, before rendering
//   renderer.Execute();                              // with the scene camera pushed
//   renderer.RenderPostProcessing();                 // with the screen camera pushed
class MenuRenderer final : public UiMenuRenderer
{
public:
    // The camera (not owned) is pushed while the scene is queued; without one nothing is queued.
    explicit MenuRenderer(Camera* camera);
    ~MenuRenderer() override;
    MenuRenderer(const MenuRenderer&) = delete;
    MenuRenderer& operator=(const MenuRenderer&) = delete;

    void SetKeyLayout(std::int32_t component, std::int32_t bits, std::int32_t order) override;
    void AddRenderingMembers(Cast& dataSet) override;
    void RenderScene(const Draw& draw) override;
    void Execute() override;
    void RenderPostProcessing() override;
    void UpdateFastForward(float dt) override;

    RenderQueue& GetQueue() const { return *m_queue; }
    PostProcessor& GetPostProcessor() const { return *m_postProcessor; }
    // Null until the renderer joins the data set.
    RenderQueueParameters* GetParameters() const { return m_parameters.get(); }

private:
    Camera* m_camera;
    std::unique_ptr<PostProcessor> m_postProcessor;
    std::unique_ptr<RenderQueue> m_queue;
    std::unique_ptr<RenderQueueParameters> m_parameters;
    std::vector<RenderQueueKeyPart> m_layout;
};
