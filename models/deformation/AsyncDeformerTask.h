#pragma once

#include "foundation/core/AsyncTask.h"
#include "render/device/VertexBuffer.h"

class ModelMeshBinding;
class WorldPose;

// One deformation of a skinned mesh for the AsyncDeformer. The constructor (on the thread that deforms)
// locks the mesh's vertex buffer for writing over all its vertices without waiting; when that is refused
// because the previous deformation of the same model has not finished, it logs the stall and locks
// again, waiting. Run (on the dispatcher's worker) skins into the locked memory, fences the streaming
// stores and unlocks the buffer, which releases the copy's semaphore from the worker. The destructor,
// once the task is done or taken back from the dispatcher, unlocks the buffer of a deformation that
// never ran and drops the counts on the pose and the vertex buffer; the binding must outlive the task.
//
//   AsyncDeformerTask* task = new AsyncDeformerTask(binding, pose);
//   if (task->HasTarget()) dispatcher->Enqueue(task);
//   ...  // once task->IsDone() or after dispatcher->Remove(task, true):
//   delete task;
class AsyncDeformerTask : public AsyncTask
{
public:
    AsyncDeformerTask(ModelMeshBinding& binding, WorldPose& pose);
    ~AsyncDeformerTask() override;
    AsyncDeformerTask(const AsyncDeformerTask&) = delete;
    AsyncDeformerTask& operator=(const AsyncDeformerTask&) = delete;

    void Run() override;

    ModelMeshBinding* GetBinding() const { return m_binding; }
    // False when the mesh has no vertex buffer or the device refused the lock: there is nothing to run.
    bool HasTarget() const { return m_target != nullptr; }

private:
    ModelMeshBinding* m_binding;
    WorldPose* m_pose;
    VertexBuffer* m_vertexBuffer;
    VertexBuffer::Data* m_target = nullptr;
};
