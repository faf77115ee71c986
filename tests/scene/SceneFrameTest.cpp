// One frame of a studio scene from filling the render queue to the post-processed back buffer, as the
// game states that draw a stage run it.
#include "foundation/core/ServiceSlot.h"
#include "render/cameras/OrthogonalCamera.h"
#include "render/immediate/ImmediateDrawingStartup.h"
#include "scene/cameras/ZMKCamera.h"
#include "scene/effects/FxManager.h"
#include "scene/effects/LightShaft.h"
#include "scene/materials/MaterialRegistry.h"
#include "scene/mirrors/MirrorMapper.h"
#include "scene/postprocessing/PostProcessor.h"
#include "scene/renderables/PropList.h"
#include "scene/services/FastForwardState.h"
#include "scene/shadows/BlobShadow.h"
#include "scene/shadows/BlobShadowData.h"
#include "tests/scene/cameras/FakeCameraAnimation.h"
#include "tests/scene/effects/StageFixture.h"
#include "tests/scene/renderables/FakeStaticMeshes.h"

#include <gmock/gmock.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace
{
constexpr std::uint32_t kMainAndDepthPasses = 3;

class StillTime : public FastForwardState
{
public:
    bool IsActive() const override { return false; }
    float GetClock() const override { return 0.0f; }
    void AddTime(float) override {}
};

// The game state's part: it owns the queue (the fixture's), the post-processor, the published game
// camera and the stage: a floor mirror, a light shaft, a blob shadow and the props of one model file.
class SceneFrameTest : public StageFixture
{
public:
    // What the stage queues into its floor mirror.
    void QueueMirrored() { m_props.Render(); }

protected:
    SceneFrameTest()
    {
        RenderStatesGroups::BuildAll();
        StartImmediateDrawing();
        ServiceSlot<FastForwardState>::Install(&m_time);
        m_meshes.shader = m_colorShader;
        m_meshes.material = NewMaterial("prop");
        m_meshes.geometry = m_geometry;
        m_meshes.files["stage.gr2"] = {{AxisAlignedBox(-1.0f, 1.0f, -1.0f, 1.0f, 4.0f, 6.0f),
                                        {{AxisAlignedBox(-1.0f, 1.0f, -1.0f, 1.0f, 4.0f, 6.0f), 1}}}};
        ServiceSlot<StaticMeshServices>::Install(&m_meshes);
        m_post = std::make_unique<PostProcessor>();

        m_camera.SetPublished(true);
        MaterialRegistry::GetInstance()->NotifyAll();
        m_camera.Update(0.0f);
        m_mirrors.AddPlane(Vector4(0.0f, 1.0f, 0.0f, -1.0f), 0, 0);
        m_shaft.SetTransform(Transform(Vector3(0.0f, 0.0f, 10.0f), Quaternion(Vector3(0.0f, 1.0f, 0.0f), -2.3561945f),
                                       Vector3(1.0f, 1.0f, 1.0f)));
        m_shadow.SetTransform(Transform::FromPosition(Vector3(0.0f, -1.0f, 5.0f)));
        m_shadow.Update(0.0f);
        m_props.Load("stage.gr2");
    }

    ~SceneFrameTest() override
    {
        m_queue->Reset();
        m_props.Clear();
        m_camera.SetPublished(false);
        m_post.reset();
        ServiceSlot<StaticMeshServices>::Install(nullptr);
        ServiceSlot<FastForwardState>::Install(nullptr);
        StopImmediateDrawing();
    }

    // The update phase: the scene queued with the game camera, the mirrors first.
    void Update()
    {
        RenderQueue& queue = *m_queue;
        queue.GetLock().Lock();
        queue.ReleaseItems();
        {
            const RenderQueue::CurrentScope current(&queue);
            const RenderQueue::StatesGroupScope group(Group(RenderStatesGroups::Default));
            PushCamera(&m_camera);
            m_mirrors.RenderReflections(Delegate<void>(this, &SceneFrameTest::QueueMirrored));
            {
                const RenderQueue::RenderTargetScope target(m_post->GetSceneTarget(), true);
                const RenderQueue::PassMaskScope passes(kMainAndDepthPasses);
                m_props.Render();
                FxManager::Instance()->Render();
                m_shadow.Render();
            }
            PopCamera();
        }
        queue.GetLock().Unlock();
    }

    // The render phase: the queue with the depth pre-pass, then the chain into the back buffer.
    std::vector<std::string> Render()
    {
        ClearCalls();
        PushCamera(&m_camera);
        m_queue->Execute(m_post->GetDepthTarget());
        PopCamera();
        OrthogonalCamera screen(640.0f, 480.0f);
        screen.Update(0.0f);
        Device().Lock();
        PushCamera(&screen);
        m_post->Render();
        PopCamera();
        Device().Unlock();
        return Calls("IDirect3DDevice9::");
    }

    // The frame as passes: "|" where a render target is bound, then the program of each draw.
    std::vector<std::string> Passes(const std::vector<std::string>& calls, const std::map<std::string, std::string>& programs)
    {
        std::vector<std::string> passes;
        std::string program = "?";
        for (const std::string& call : calls)
        {
            if (call.rfind("IDirect3DDevice9::SetRenderTarget(0, ", 0) == 0 && (passes.empty() || passes.back() != "|"))
                passes.push_back("|");
            if (call.rfind("IDirect3DDevice9::SetPixelShader(", 0) == 0)
                program = programs.count(call) != 0 ? programs.at(call) : "?";
            if (call.rfind("IDirect3DDevice9::DrawIndexedPrimitive(", 0) == 0 ||
                call.rfind("IDirect3DDevice9::DrawPrimitiveUP(", 0) == 0)
                passes.push_back(program);
        }
        return passes;
    }

    StillTime m_time;
    FakeStaticMeshServices m_meshes;
    FakeCameraAnimation m_animation;
    std::unique_ptr<PostProcessor> m_post;
    ZMKCamera m_camera{PostProcessor::CAMERA_MATERIAL};
    MirrorMapper m_mirrors;
    LightShaft m_shaft;
    BlobShadowData m_shadowData{nullptr, nullptr};
    BlobShadow m_shadow{&m_shadowData};
    PropList m_props;
};

TEST_F(SceneFrameTest, MirrorDepthMainAndPostProcessingPassesRunInOrder)
{
    EXPECT_EQ(m_shaft.GetLinkedCameraMaterial(), m_camera.GetShaderMaterial()) << "the published game camera";
    Update();
    const std::vector<std::string> calls = Render();

    Shader* downsampling = Manager().GetShader(MirrorMapper::DOWNSAMPLING_SHADER);
    Shader* shaft = Manager().GetShader(LightShaft::SHADER);
    std::map<std::string, std::string> programs = {
        {PixelProgramCall(m_depthPassShader), "depth"},
        {PixelProgramCall(m_colorShader), "props"},
        {PixelProgramCall(downsampling), "downsampling"},
        {PixelProgramCall(shaft), "shaft"},
        {PixelProgramCall(m_shadowData.GetShader()), "shadow"},
        {PixelProgramCall(m_post->GetShader(PostProcessor::PASS_PREMIX)), "premix"},
        {PixelProgramCall(m_post->GetShader(PostProcessor::PASS_BLUR_H)), "blur h"},
        {PixelProgramCall(m_post->GetShader(PostProcessor::PASS_BLUR_V)), "blur v"},
        {PixelProgramCall(m_post->GetShader(PostProcessor::PASS_POSTMIX)), "postmix"},
    };
    shaft->Release();
    downsampling->Release();
    // The depth pre-pass into the depth target; the main pass: the mirrored props into the mirror target,
    // the mirror shrunk into its small target, the scene into the scene target; then the chain.
    EXPECT_THAT(Passes(calls, programs),
                ElementsAre("|", "depth", "|", "props", "|", "downsampling", "|", "props", "shaft", "shaft", "shadow",
                            "|", "premix", "|", "blur h", "|", "blur v", "|", "postmix", "|"));
}
} // namespace
