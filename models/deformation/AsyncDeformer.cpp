#include "models/deformation/AsyncDeformer.h"

#include "foundation/core/AsyncTaskDispatcher.h"
#include "models/deformation/AsyncDeformerTask.h"
#include "models/deformation/Gr2Deformer.h"
#include "render/device/LockScope.h"


AsyncDeformer::~AsyncDeformer()
{
    SetDispatcher(nullptr);
}

void AsyncDeformer::SetDispatcher(AsyncTaskDispatcher* dispatcher)
{
    LockScope scope(m_lock);
    if (dispatcher == m_dispatcher)
        return;
    for (AsyncDeformerTask* task : m_tasks)
        CancelTask(task);
    m_tasks.clear();
    m_dispatcher = dispatcher;
}

AsyncTaskDispatcher* AsyncDeformer::GetDispatcher()
{
    LockScope scope(m_lock);
    return m_dispatcher;
}

void AsyncDeformer::Deform(ModelMeshBinding& binding, WorldPose& pose)
{
    LockScope scope(m_lock);
    // Before start-up hands over the dispatcher, or after exit took it back, there is no worker to queue
    // the task on: the vertices are skinned here, at once, rather than queued on no dispatcher.
    if (m_dispatcher == nullptr)
    {
        Gr2Deformer().Deform(binding, pose);
        return;
    }
    CollectFinishedTasks();
    if (binding.GetMeshDeformer() == nullptr)
        return;
    AsyncDeformerTask* task = new AsyncDeformerTask(binding, pose);
    if (!task->HasTarget())
    {
        delete task;
        return;
    }
    m_dispatcher->Enqueue(task);
    m_tasks.push_back(task);
}

void AsyncDeformer::Detach(ModelMeshBinding& binding)
{
    LockScope scope(m_lock);
    std::erase_if(m_tasks, [&](AsyncDeformerTask* task) {
        if (task->GetBinding() != &binding)
            return false;
        CancelTask(task);
        return true;
    });
}

std::int32_t AsyncDeformer::GetTaskCount()
{
    LockScope scope(m_lock);
    return static_cast<std::int32_t>(m_tasks.size());
}

void AsyncDeformer::CollectFinishedTasks()
{
    std::erase_if(m_tasks, [this](AsyncDeformerTask* task) {
        if (!task->IsDone())
            return false;
        delete task;
        return true;
    });
}

void AsyncDeformer::CancelTask(AsyncDeformerTask* task)
{
    // A running task skins from its binding, which goes or changes its deformer next (Detach), and runs
    // on a dispatcher that may go next (SetDispatcher): it is waited for, however long it takes. The
    // dispatcher's cancel-and-wait is its Remove (task, wait): a queued task is taken out unrun, a running
    // one is waited for.
    if (m_dispatcher != nullptr)
        m_dispatcher->Remove(task, true);
    delete task;
}
