#pragma once

#include "foundation/core/AsyncTask.h"
#include "render/device/VertexBuffer.h"

class ModelMeshBinding;
class WorldPose;

// One deformation of a skinned mesh for the AsyncDeformer, reused from one deformation to the next.
// Begin (on the thread that deforms) locks the mesh's vertex buffer for writing over all its vertices
// without waiting; when that is refused because the previous deformation of the same model has not
// finished, it logs the stall and locks again, waiting. Run (on the dispatcher's worker) skins into the
// locked memory, fences the streaming stores and unlocks the buffer, which releases the copy's semaphore
// from the worker. End, once the task is done or taken back from the dispatcher, drops what Begin took
// and unlocks the buffer of a deformation that never ran; deleting the task ends it. Between Begin and
// End the task holds counts on the pose and the vertex buffer; the binding must outlive that span.
//
//   task->Begin(binding, pose);
//   if (task->HasTarget()) dispatcher->Enqueue(task);
//   ...  // once task->IsDone() or after dispatcher->Remove(task, true):
//   task->End();
class AsyncDeformerTask : public AsyncTask
{
public:
    AsyncDeformerTask() = default;
    ~AsyncDeformerTask() override;
    AsyncDeformerTask(const AsyncDeformerTask&) = delete;
    AsyncDeformerTask& operator=(const AsyncDeformerTask&) = delete;

    // The task must be ended (or new).
    void Begin(ModelMeshBinding& binding, WorldPose& pose);
    void End();

    void Run() override;

    // Null when the task is ended.
    ModelMeshBinding* GetBinding() const { return m_binding; }
    // False when the mesh has no vertex buffer or the device refused the lock: there is nothing to run.
    bool HasTarget() const { return m_target != nullptr; }

private:
    ModelMeshBinding* m_binding = nullptr;
    WorldPose* m_pose = nullptr;
    VertexBuffer* m_vertexBuffer = nullptr;
    VertexBuffer::Data* m_target = nullptr;
};
