#include "scene/renderables/PropList.h"

#include "foundation/core/ServiceSlot.h"
#include "foundation/math/AxisAlignedBox.h"
#include "render/cameras/Frustum.h"
#include "render/shaders/MatrixStack.h"
#include "scene/queue/RenderQueue.h"
#include "scene/services/StaticMeshServices.h"

PropList::PropMesh::PropMesh() = default;

PropList::PropMesh::~PropMesh() = default;

PropList::~PropList()
{
    Clear();
}

bool PropList::Load(const String& path)
{
    // The project's layering (each subsystem is one library that uses only those it is built on;
    // scripts/check-layers.sh refuses a breach): the scene is built before model files and cannot name
    // one, so it loads through the static-mesh services of the model side, and those cannot hand the file
    // back across that line: they hold it while they make the groups and drop it then. Nothing below
    // reads the file again: each group holds its own meshes and their buffers, and the instances and draw
    // calls are built from the groups alone.
    std::vector<StaticMeshGroup*> groups;
    if (!ServiceSlot<StaticMeshServices>::Get().LoadStaticMeshes(path, groups))
        return false;
    for (StaticMeshGroup* group : groups)
    {
        auto mesh = std::make_unique<PropMesh>();
        // The prop mesh keeps the loader's reference on its group until it is cleared: culling reads
        // the group's and its meshes' boxes every frame.
        mesh->group = group;
        mesh->instance.reset(group->CreateInstance());
        for (int index = 0; index < mesh->instance->GetMeshCount(); ++index)
        {
            mesh->meshes.push_back(group->GetMesh(index));
            mesh->instance->AppendDrawCalls(index, mesh->drawCalls.emplace_back());
        }
        m_meshes.push_back(std::move(mesh));
    }
    return true;
}

void PropList::Clear()
{
    for (std::unique_ptr<PropMesh>& mesh : m_meshes)
    {
        mesh->drawCalls.clear();
        mesh->instance.reset();
        mesh->group->Release();
    }
    m_meshes.clear();
}

std::size_t PropList::Render() const
{
    for (const std::unique_ptr<PropMesh>& mesh : m_meshes)
        for (const DrawCalls& calls : mesh->drawCalls)
            QueueDrawCalls(calls);
    return m_meshes.size();
}

void PropList::RenderVisible(const Frustum& frustum) const
{
    for (const std::unique_ptr<PropMesh>& mesh : m_meshes)
    {
        if (frustum.IsBoxOutside(mesh->group->GetBoundingBox()))
            continue;
        for (std::size_t index = 0; index < mesh->drawCalls.size(); ++index)
        {
            const StaticMesh* part = mesh->meshes[index];
            // A mesh the group could not give has no box of its own: the group's box decides for it.
            if (part == nullptr || !frustum.IsBoxOutside(part->GetBoundingBox()))
                QueueDrawCalls(mesh->drawCalls[index]);
        }
    }
}

void PropList::QueueDrawCalls(const DrawCalls& calls)
{
    for (const std::unique_ptr<ModelUtil::BasicDrawCall>& call : calls)
        RenderQueue::AddMesh(*call);
}

void PropList::QueueDrawCallsIfVisible(const DrawCalls& calls, const Frustum& frustum, const AxisAlignedBox& box)
{
    AxisAlignedBox moved = box;
    moved.Transform(MatrixStack::GetInstance()->GetWorld());
    if (!frustum.IsBoxOutside(moved))
        QueueDrawCalls(calls);
}
