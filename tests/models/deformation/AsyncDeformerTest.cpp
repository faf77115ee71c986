/*
 * Exercises the AsyncDeformer singleton through mesh bindings, with tasks run inline or on a
 * dispatcher's worker. Deform locks the binding's vertex buffer and hands the skinning to a task,
 * and the buffer stays locked until that task has finished or been cancelled. Readers and drawing
 * therefore join the task through the buffer. A gate task that blocks the worker makes the
 * otherwise chancy orders repeatable: cancelling a queued task, and deforming again before the
 * first task is done.
 */
#include "models/deformation/AsyncDeformer.h"

#include "foundation/core/AsyncTaskDispatcher.h"
#include "foundation/core/Semaphore.h"
#include "foundation/core/ThreadingMode.h"
#include "foundation/diagnostics/Log.h"
#include "models/meshes/MeshLoadOptions.h"
#include "platform/d3d9/D3D9StandIn.h"
#include "platform/d3d9/Direct3DVertexBuffer9.h"
#include "tests/models/deformation/PuppetFixture.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

namespace
{
// Compared with the whole logged message, so the text must match exactly.
constexpr const char* StallMessage = "Potential AsyncDeformerTask stall. A model was updated twice in one frame. "
                                     "Ignore if this is due to a scene change.";

// Holds the dispatcher's worker until opened.
class GateTask : public AsyncTask
{
public:
    void Run() override { m_open.Wait(); }
    void Open() { m_open.Release(); }

private:
    // Starts at zero, so Run blocks until Open. The semaphore keeps the count, so opening before
    // the worker arrives works too.
    Semaphore m_open{0};
};

// Opens the gate when the stall is reported, so that the waiting deformation can go on; counts the
// reports.
class OpenGateOnStall : private LogSink
{
public:
    // Installs itself as the log sink and keeps the former one, which the destructor puts back.
    explicit OpenGateOnStall(GateTask& gate) : m_gate(gate), m_previous(SetLogSink(this)) {}
    ~OpenGateOnStall() override { SetLogSink(m_previous); }
    OpenGateOnStall(const OpenGateOnStall&) = delete;
    OpenGateOnStall& operator=(const OpenGateOnStall&) = delete;

    int Stalls() const { return m_stalls.load(); }

private:
    // Called from within the stalled Deform; opening the gate here lets the worker reach the task
    // that Deform is about to wait for. Other messages are dropped.
    void Write(const char* message) override
    {
        if (std::string(message) != StallMessage)
            return;
        ++m_stalls;
        m_gate.Open();
    }

    GateTask& m_gate;
    LogSink* m_previous;
    std::atomic<int> m_stalls{0};
};

// The deformer singleton on a dispatcher of the test's for the scope's lifetime.
class DeformerOnDispatcher
{
public:
    explicit DeformerOnDispatcher(AsyncTaskDispatcher& dispatcher) { Deformer().SetDispatcher(&dispatcher); }
    // Declared after its dispatcher in each test, this scope ends first, so the singleton lets go
    // of the dispatcher before it is destroyed.
    ~DeformerOnDispatcher() { Deformer().SetDispatcher(nullptr); }
    DeformerOnDispatcher(const DeformerOnDispatcher&) = delete;
    DeformerOnDispatcher& operator=(const DeformerOnDispatcher&) = delete;

    static AsyncDeformer& Deformer() { return *AsyncDeformer::GetInstance(); }
};

class AsyncDeformerTest : public PuppetFixture
{
protected:
    AsyncDeformerTest() { m_options.asyncDeform = true; }

    static std::vector<float> DrawnVertices(const VertexBuffer::Data& drawn)
    {
        // Reads the device object's bytes directly without taking a lock, so the read itself does
        // not wait for a task.
        const std::vector<std::uint8_t>& bytes = drawn.GetDeviceBuffer().GetDeviceObject()->GetBytes();
        std::vector<float> values(bytes.size() / sizeof(float));
        std::memcpy(values.data(), bytes.data(), values.size() * sizeof(float));
        return values;
    }

    MeshLoadOptions m_options;
};
} // namespace

TEST_F(AsyncDeformerTest, InlineDispatcherDeformsAtOnceAndTheNextDeformCollectsTheTask)
{
    const ScopedThreadingMode inlineRunning(ThreadingMode::Inline);
    AsyncTaskDispatcher dispatcher(1);
    const DeformerOnDispatcher scope(dispatcher);
    AsyncDeformer& deformer = DeformerOnDispatcher::Deformer();
    std::unique_ptr<ModelMeshBinding> skin = Bind("Skin", &m_options);
    EXPECT_EQ(skin->GetDeformer(), &deformer);

    WorldPose* pose = Pose(true);
    skin->Deform(*pose);
    // The task has already run inline but stays counted until the binding deforms again or is
    // destroyed.
    EXPECT_EQ(deformer.GetTaskCount(), 1);
    const std::vector<float> vertices = ReadVertices(*skin->GetMesh()->GetVertexBuffer());
    ExpectNear(At(vertices, 1, 0), Vector3(0, 2, 0));
    ExpectNear(At(vertices, 1, 1), Vector3(0, 1, 0));
    skin->Deform(*pose);
    // The finished task was collected before the new one was made, so the count does not grow to
    // 2.
    EXPECT_EQ(deformer.GetTaskCount(), 1);
    skin.reset();
    EXPECT_EQ(deformer.GetTaskCount(), 0);
    // The tasks held the pose only while they lived.
    EXPECT_EQ(pose->GetReferenceCount(), 1);
    pose->Release();
}

TEST_F(AsyncDeformerTest, DestroyingABindingCancelsItsQueuedTaskAndLeavesTheBufferUnlocked)
{
    // Declared before the dispatcher and so destroyed after it, since the worker may still be
    // inside Run.
    GateTask gate;
    AsyncTaskDispatcher dispatcher(2);
    const DeformerOnDispatcher scope(dispatcher);
    // Queued ahead of the deformation, it keeps the worker busy, so the skin's task cannot start.
    dispatcher.Enqueue(&gate);
    std::unique_ptr<ModelMeshBinding> skin = Bind("Skin", &m_options);
    VertexBuffer* buffer = skin->GetMesh()->GetVertexBuffer();
    // Keeps the buffer alive past the binding, so that its lock state and contents can be checked
    // afterwards.
    buffer->AddReference();
    const std::vector<float> bindPose = ReadVertices(*buffer);

    WorldPose* pose = Pose(true);
    skin->Deform(*pose);
    // The queued task holds its own reference, so the test can give up the pose at once.
    pose->Release();
    EXPECT_EQ(DeformerOnDispatcher::Deformer().GetTaskCount(), 1);
    // The lock is taken when Deform queues the task, not when the task runs, so this non-waiting
    // lock attempt gets null.
    EXPECT_EQ(buffer->Lock(0, 0, 0, true), nullptr);
    skin.reset();
    EXPECT_EQ(DeformerOnDispatcher::Deformer().GetTaskCount(), 0);
    VertexBuffer::Data* free = buffer->Lock(0, 0, 0, true);
    ASSERT_NE(free, nullptr);
    free->Unlock();
    // The cancelled task never wrote, so the vertices are still those of the bind pose.
    EXPECT_EQ(ReadVertices(*buffer), bindPose);
    buffer->Release();
    // Releases the worker so that the dispatcher can finish.
    gate.Open();
}

TEST_F(AsyncDeformerTest, DeformingAModelTwiceBeforeItsTaskFinishedReportsTheStallAndWaits)
{
    GateTask gate;
    AsyncTaskDispatcher dispatcher(3);
    const DeformerOnDispatcher scope(dispatcher);
    dispatcher.Enqueue(&gate);
    std::unique_ptr<ModelMeshBinding> skin = Bind("Skin", &m_options);
    VertexBuffer& buffer = *skin->GetMesh()->GetVertexBuffer();
    WorldPose* turned = Pose(true);
    WorldPose* rest = Pose(false);
    {
        const OpenGateOnStall stallWatch(gate);
        skin->Deform(*turned);
        EXPECT_EQ(stallWatch.Stalls(), 0);
        // The first task still holds the buffer behind the gate. This call reports the stall, and
        // the sink opens the gate; without that the wait would not end.
        skin->Deform(*rest);
        EXPECT_EQ(stallWatch.Stalls(), 1);
    }
    // Waits for the second task too, because the read below must see its result: (1, 1, 0) at
    // rest, where the turned pose gives (0, 2, 0).
    buffer.WaitIdle();
    // The second deformation waited for the first and wrote last.
    ExpectNear(At(ReadVertices(buffer), 1, 0), Vector3(1, 1, 0));
    skin.reset();
    turned->Release();
    rest->Release();
}

TEST_F(AsyncDeformerTest, ALockTheDeviceRefusesIsNoStall)
{
    const ScopedThreadingMode inlineRunning(ThreadingMode::Inline);
    AsyncTaskDispatcher dispatcher(5);
    const DeformerOnDispatcher scope(dispatcher);
    std::unique_ptr<ModelMeshBinding> skin = Bind("Skin", &m_options);
    VertexBuffer& buffer = *skin->GetMesh()->GetVertexBuffer();
    const std::vector<float> bindPose = ReadVertices(buffer);
    WorldPose* pose = Pose(true);
    {
        CapturedLog log;
        // Armed directly before Deform, after the bind pose was read, so that the one failure hits
        // the deformer's lock.
        D3D9StandIn::FailNextLocks(1);
        skin->Deform(*pose);
        EXPECT_FALSE(log.Contains("AsyncDeformerTask stall"));
    }
    // The refused deformation wrote nothing and held nothing: the next one locks and writes at once.
    EXPECT_EQ(ReadVertices(buffer), bindPose);
    skin->Deform(*pose);
    ExpectNear(At(ReadVertices(buffer), 1, 0), Vector3(0, 2, 0));
    skin.reset();
    pose->Release();
}

TEST_F(AsyncDeformerTest, WorkerDeformsEveryFrameAndDrawingJoinsItThroughTheBuffer)
{
    AsyncTaskDispatcher dispatcher(4);
    const DeformerOnDispatcher scope(dispatcher);
    m_options.vertexBufferMode = 1;
    std::unique_ptr<ModelMeshBinding> skin = Bind("Skin", &m_options);
    VertexBuffer& buffer = *skin->GetMesh()->GetVertexBuffer();
    // The poses alternate, so a frame drawn with the previous frame's vertices would fail: frame 4
    // gives (0, 2, 0), frame 5 must give (1, 1, 0).
    WorldPose* poses[] = {Pose(true), Pose(false)};
    const Vector3 armVertex[] = {Vector3(0, 2, 0), Vector3(1, 1, 0)};
    constexpr int frames = 24;
    for (int frame = 0; frame < frames; ++frame)
    {
        skin->Deform(*poses[frame % 2]);
        // Waits for the worker's task on this buffer, so the bytes read next are complete.
        VertexBuffer::Data* drawn = buffer.BeginDraw();
        ExpectNear(At(DrawnVertices(*drawn), 1, 0), armVertex[frame % 2]);
        drawn->EndDraw();
    }
    // Destroying the binding removes its last task, and with it the reference to a pose, before
    // the poses are released.
    skin.reset();
    EXPECT_EQ(DeformerOnDispatcher::Deformer().GetTaskCount(), 0);
    for (WorldPose* pose : poses)
        pose->Release();
}
