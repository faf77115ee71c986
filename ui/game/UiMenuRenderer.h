#pragma once

#include "foundation/core/Delegate.h"

#include <cstdint>

class Cast;

// The main menu's own rendering: a render queue with its parameters, a post-processor and the planar
// reflections, all seen through the menu's camera. Scene rendering implements it; this base draws
// nothing but still runs the draw delegate where a scene would, so the menu's drawing stays exercised.
//
//   renderer->SetKeyLayout(6, 4, 4);
//   renderer->RenderScene(UiMenuRenderer::Draw(this, &Menu::DrawScene));   // fill the queue
//   renderer->Execute();                                                 // per view
//   renderer->RenderPostProcessing();
class UiMenuRenderer
{
public:
    using Draw = Delegate<void>;

    virtual ~UiMenuRenderer() = default;

    // One component of the queue's sort key: its bit width and its place (0 lowest).
    virtual void SetKeyLayout(std::int32_t /*component*/, std::int32_t /*bits*/, std::int32_t /*order*/) {}
    // Adds the post-processor and the queue's parameters to the data set, which reads their settings.
    virtual void AddRenderingMembers(Cast& /*dataSet*/) {}
    // Under the queue's lock: empties the queue, makes it current, and with the camera pushed draws the
    // reflections and then the scene into the post-processor's scene target, both through draw.
    virtual void RenderScene(const Draw& draw) { draw(); }
    // Draws the queue's items.
    virtual void Execute() {}
    virtual void RenderPostProcessing() {}
    // Advances the post-processor's fast-forward overlay.
    virtual void UpdateFastForward(float /*dt*/) {}
};
