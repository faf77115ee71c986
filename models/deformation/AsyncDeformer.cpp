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
    if (m_dispatcher == nullptr)
    {
        Gr2Deformer().Deform(binding, pose);
        return;
    }
    CollectFinishedTasks();
    if (binding.GetMeshDeformer() == nullptr)
        return;
    auto* task = new AsyncDeformerTask(binding, pose);
    if (!task->HasTarget())
    {
        delete task;
        return;
    }
    m_tasks.push_back(task);
    m_dispatcher->Enqueue(task);
}

void AsyncDeformer::Detach(ModelMeshBinding& binding)
{
    LockScope scope(m_lock);
    std::vector<AsyncDeformerTask*> kept;
    for (AsyncDeformerTask* task : m_tasks)
    {
        if (&task->GetBinding() == &binding)
            CancelTask(task);
        else
            kept.push_back(task);
    }
    m_tasks.swap(kept);
}

std::int32_t AsyncDeformer::GetTaskCount()
{
    LockScope scope(m_lock);
    return static_cast<std::int32_t>(m_tasks.size());
}

void AsyncDeformer::CollectFinishedTasks()
{
    std::vector<AsyncDeformerTask*> pending;
    for (AsyncDeformerTask* task : m_tasks)
    {
        if (task->IsDone())
            delete task;
        else
            pending.push_back(task);
    }
    m_tasks.swap(pending);
}

void AsyncDeformer::CancelTask(AsyncDeformerTask* task)
{
    if (m_dispatcher != nullptr)
        m_dispatcher->Remove(task, true);
    delete task;
}
