#pragma once

#include "foundation/core/CriticalSection.h"
#include "foundation/core/Singleton.h"
#include "models/deformation/ModelMeshBinding.h"

#include <cstdint>
#include <vector>

class AsyncDeformerTask;
class AsyncTaskDispatcher;

// Deforms skinned meshes on the worker thread of the application's task dispatcher: each Deform packs
// the deformation into an AsyncDeformerTask, which locks the mesh's vertex buffer (its next copy) on the
// calling thread and unlocks it on the worker when the vertices are written; drawing the mesh waits for
// that unlock through the copy's own semaphore. Finished tasks are collected (deleted) by the next Deform.
// Detaching a binding takes its queued tasks out unrun and waits for a running one. Without a dispatcher
// the vertices are skinned at once, as Gr2Deformer does.
//
// Deform and Detach come from the threads that animate models; the task list is guarded by a lock of the
// deformer's own. A pose handed to Deform must stay unchanged until the mesh has been drawn.
//
//   AsyncDeformer::GetInstance()->SetDispatcher(dispatcher);   // at start-up; null at exit
//   binding.SetDeformer(AsyncDeformer::GetInstance(), false);
class AsyncDeformer : public ModelMeshBinding::Deformer, public Singleton<AsyncDeformer, 4, 0>
{
public:
    // Tasks of the previous dispatcher are taken back first (queued ones unrun, running ones waited for).
    void SetDispatcher(AsyncTaskDispatcher* dispatcher);
    AsyncTaskDispatcher* GetDispatcher();

    void Deform(ModelMeshBinding& binding, WorldPose& pose) override;
    void Detach(ModelMeshBinding& binding) override;

    // Tasks handed out and not collected yet.
    std::int32_t GetTaskCount();

private:
    friend class Singleton<AsyncDeformer, 4, 0>;

    AsyncDeformer() = default;
    ~AsyncDeformer() override;

    // Under m_lock.
    void CollectFinishedTasks();
    void CancelTask(AsyncDeformerTask* task);

    // Handed out, in the order of their Deform.
    std::vector<AsyncDeformerTask*> m_tasks;
    CriticalSection m_lock;
    AsyncTaskDispatcher* m_dispatcher = nullptr;
};
