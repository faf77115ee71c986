#pragma once

#include "foundation/core/NonCopyable.h"
#include "render/shaders/BasicDrawCall.h"

#include <memory>
#include <vector>

class AxisAlignedBox;
class Frustum;
class StaticMesh;
class StaticMeshGroup;
class StaticMeshGroupInstance;
class String;

// The static meshes of one model file, loaded once and queued on the current render queue each frame:
// one prop mesh per mesh group of the file, each with the draw calls of its meshes. Culling tests the
// group's box first and skips the whole group when it lies outside the frustum.
//
//   PropList props;
//   props.Load("[PP]/Common/Environments/MainStage/Props.gr2");
//   props.RenderVisible(camera.GetFrustum());   // inside a CurrentScope and the scene's scopes
class PropList : public NonCopyable
{
public:
    using DrawCalls = std::vector<std::unique_ptr<ModelUtil::BasicDrawCall>>;

    // A mesh group with the instance made from it, its meshes and, parallel to them, their draw calls.
    struct PropMesh
    {
        PropMesh();
        // Out of line, where the instance's type is complete.
        ~PropMesh();
        StaticMeshGroup* group = nullptr;
        std::unique_ptr<StaticMeshGroupInstance> instance;
        std::vector<const StaticMesh*> meshes;
        std::vector<DrawCalls> drawCalls;
    };

    ~PropList() override;

    // Appends the mesh groups of the model file (through the installed static-mesh services). False when
    // the file does not load.
    bool Load(const String& path);
    // Deletes every prop mesh with its draw calls and instance.
    void Clear();

    // Queues every draw call; answers the number of prop meshes.
    std::size_t Render() const;
    // Queues the draw calls of each mesh whose box is not wholly outside the frustum, skipping whole
    // groups whose box lies outside.
    void RenderVisible(const Frustum& frustum) const;

    // RenderQueue::AddMesh for each draw call.
    static void QueueDrawCalls(const DrawCalls& calls);
    // Queues the draw calls unless the box, moved by the top of the world stack, lies wholly outside
    // the frustum (an animated group's current box; used for characters). It takes the group's box, not
    // the animated mesh group: by the project's layering (each subsystem one library that uses only those
    // it is built on; scripts/check-layers.sh) the scene is built before the animated mesh groups and
    // cannot name one, so the caller, which holds the group, hands its box down.
    static void QueueDrawCallsIfVisible(const DrawCalls& calls, const Frustum& frustum, const AxisAlignedBox& box);

    const std::vector<std::unique_ptr<PropMesh>>& GetMeshes() const { return m_meshes; }

private:
    std::vector<std::unique_ptr<PropMesh>> m_meshes;
};
