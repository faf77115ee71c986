#pragma once

#include "foundation/core/Delegate.h"
#include "scene/postprocessing/PostProcessor.h"

#include <cstdint>
#include <memory>
#include <span>

class Camera;
class Cast;
class RenderQueue;
class RenderQueueParameters;
class RenderTarget;

// What the game states that draw the studio scene (the minigame state, the end-of-show screen) set their
// render queue and post-processor up with; the minigame state also reads their settings through it.
//
//   const RenderQueueKeyPart layout[] = {{6, 4, 4}, {7, 2, 3}, {4, 4, 2}, {2, 8, 1}, {0, 8, 0}};
//   const char* const groups[] = {"Default", "Mirror group"};
//   SetUpRenderQueue(queue, layout, groups);
//   RenderQueueParameters parameters(&queue);
//   PostProcessor post(ApplicationResizeHooks());
//   Cast* rendering = LoadRenderingSettings(post, parameters);   // ... UnloadRenderingSettings() at the end
//   FillRenderQueue(queue, camera, post.GetSceneTarget(), true, true, Delegate<void>(this, &State::DrawScene));

// One part of the queue's sort key: its kind, its width in bits and its place (0 lowest).
struct RenderQueueKeyPart
{
    std::uint32_t kind;
    std::uint64_t bits;
    std::uint64_t order;
};

// Under the queue's lock: the keys cleared, the layout set part by part, and, with the queue current, the
// states groups' scopes opened in order and closed in reverse, which gives them the queue's lowest ids.
void SetUpRenderQueue(RenderQueue& queue, std::span<const RenderQueueKeyPart> layout,
                      std::span<const char* const> statesGroups);
// SetUpRenderQueue, then the queue's parameters object made over it, both under one hold of the queue's
// lock: a thread that takes the lock (a minigame's loader) finds the queue set up and with its
// parameters, never in between.
std::unique_ptr<RenderQueueParameters> SetUpRenderQueueWithParameters(RenderQueue& queue,
                                                                      std::span<const RenderQueueKeyPart> layout,
                                                                      std::span<const char* const> statesGroups);

// The data set of the post-processor's settings and the render queue parameters.
inline constexpr const char* RENDERING_DATA_SET = "Rendering";
inline constexpr const char* RENDERING_FILE = "[CP]/Utils/Rendering.xml";

// The minigame state calls this right after laying out its queue and making its parameters and
// post-processor.
// Gets or creates the "Rendering" data set with its file and lists the post-processor and the parameters
// in it (the state keeps both); when the file exists and is not empty, loads it, which gives both the
// file's settings (the queue's layout and group order change only where a value differs). Without the
// file, or with an empty one, the defaults stand and nothing is reported.
Cast* LoadRenderingSettings(PostProcessor& postProcessor, RenderQueueParameters& parameters);
// Removes the "Rendering" data set, before the state deletes its members.
void UnloadRenderingSettings();

// The application's window-resize listener list, for a post-processor; unbound without an application.
PostProcessor::WindowResizeHooks ApplicationResizeHooks();

// A frame's filling, under the queue's lock: its items released, the queue current with the "Default"
// states group and the camera pushed; with reflections, the current MirrorMapper's reflections through
// scene (when there is a mapper); then scene into the target (cleared when its first item is drawn, with
// clear), its items drawn in both the depth pre-pass and the main pass.
void FillRenderQueue(RenderQueue& queue, Camera* camera, RenderTarget* sceneTarget, bool clear, bool reflections,
                     const Delegate<void>& scene);
