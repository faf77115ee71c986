#include "models/deformation/AsyncDeformer.h"

#include "foundation/core/AsyncTaskDispatcher.h"
#include "models/deformation/AsyncDeformerTask.h"
#include "models/deformation/Gr2Deformer.h"
#include "render/device/LockScope.h"


AsyncDeformer::~AsyncDeformer()
{
    SetDispatcher(nullptr);
    for (AsyncDeformerTask* task : m_idle)
        delete task;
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
    AsyncDeformerTask* task = TakeIdleTask();
    task->Begin(binding, pose);
    if (!task->HasTarget())
    {
        task->End();
        m_idle.push_back(task);
        return;
    }
    m_tasks.push_back(task);
    m_dispatcher->Enqueue(task);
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
        task->End();
        m_idle.push_back(task);
        return true;
    });
}

void AsyncDeformer::CancelTask(AsyncDeformerTask* task)
{
    // A running task skins from its binding, which goes or changes its deformer next (Detach), and runs
    // on a dispatcher that may go next (SetDispatcher): it is waited for, however long it takes.
    if (m_dispatcher != nullptr)
        m_dispatcher->Remove(task, true);
    task->End();
    m_idle.push_back(task);
}

AsyncDeformerTask* AsyncDeformer::TakeIdleTask()
{
    if (m_idle.empty())
        return new AsyncDeformerTask();
    AsyncDeformerTask* task = m_idle.back();
    m_idle.pop_back();
    return task;
}
