/*
 * Splits one vertex buffer lock across two threads: the constructor takes it, Run fills the memory
 * and gives it back, and the destructor gives it back only when Run never did.
 */
#include "models/deformation/AsyncDeformerTask.h"

#include "foundation/diagnostics/Log.h"
#include "models/deformation/Gr2Deformer.h"
#include "models/deformation/ModelMeshBinding.h"
#include "models/meshes/Mesh.h"
#include "models/sampling/WorldPose.h"

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace
{
// The skinning routines write with streaming stores, which are weakly ordered: they must be visible
// before the unlock hands the memory to the drawing thread.
void FenceStreamingStores()
{
#if defined(__SSE__)
    _mm_sfence();
#endif
}
} // namespace

AsyncDeformerTask::AsyncDeformerTask(ModelMeshBinding& binding, WorldPose& pose)
    : m_binding(&binding), m_pose(&pose), m_vertexBuffer(binding.GetMesh()->GetVertexBuffer())
{
    if (m_vertexBuffer == nullptr)
        return;
    bool held = false;
    // Tries without waiting; held marks a buffer still in use, the one refusal worth a second,
    // waiting lock.
    m_target = m_vertexBuffer->Lock(0, 0, 0, true, &held);
    if (held)
    {
        Log("Potential AsyncDeformerTask stall. A model was updated twice in one frame. Ignore if this is due to a "
            "scene change.");
        m_target = m_vertexBuffer->Lock(0, 0, 0);
    }
    // Counted even when no lock was obtained, because the destructor releases both whenever there
    // is a vertex buffer.
    m_pose->AddReference();
    m_vertexBuffer->AddReference();
}

AsyncDeformerTask::~AsyncDeformerTask()
{
    if (m_vertexBuffer == nullptr)
        return;
    // Run has already unlocked for a finished task, so only an unrun one unlocks here.
    if (m_target != nullptr && !IsDone())
        m_target->Unlock();
    m_pose->Release();
    m_vertexBuffer->Release();
}

void AsyncDeformerTask::Run()
{
    if (m_target == nullptr)
        return;
    Gr2Deformer::Skin(*m_binding, *m_pose, m_target->GetPointer());
    FenceStreamingStores();
    m_target->Unlock();
}
