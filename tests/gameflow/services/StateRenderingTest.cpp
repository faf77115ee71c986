// A frame's filling by a game state that draws the studio scene, as its render phase then executes it.
#include "gameflow/services/StateRendering.h"

#include "data/files/FileSystem.h"
#include "data/serialization/CastManager.h"
#include "render/cameras/OrthogonalCamera.h"
#include "scene/queue/RenderQueueParameters.h"
#include "tests/data/files/TemporaryFolder.h"
#include "tests/scene/queue/RenderQueueFixture.h"
#include "tests/support/CapturedLog.h"

#include <optional>

#include <gmock/gmock.h>

namespace
{
class StateRenderingTest : public RenderQueueFixture
{
public:
    // The scene: one opaque object with a shader of its own.
    void QueueScene()
    {
        m_sceneDrawnAtPriority = RenderQueue::GetCurrentPriority();
        const RenderQueue::ShaderScope shader(m_colorShader);
        Queue(1);
    }

protected:
    StateRenderingTest()
    {
        ApplyLayout(false);
        m_camera.Update(0.0f);
    }

    OrthogonalCamera m_camera{64.0f, 64.0f};
    std::int32_t m_sceneDrawnAtPriority = -1;
};

TEST_F(StateRenderingTest, TheSceneIsDrawnIntoTheDepthTargetAndThenIntoTheSceneTarget)
{
    FillRenderQueue(*m_queue, &m_camera, &Target(0), true, false,
                    Delegate<void>(this, &StateRenderingTest::QueueScene));
    m_queue->Execute(&m_depthTarget);

    EXPECT_EQ(m_sceneDrawnAtPriority, 3);
    EXPECT_EQ(RenderQueue::GetCurrentPriority(), 0) << "the scope ends with the scene";
    ASSERT_THAT(DrawnTags(), ::testing::ElementsAre(1, 1)) << "the depth pre-pass, then the main pass";
    EXPECT_EQ(m_records[0].shader, m_depthPassShader);
    EXPECT_EQ(m_records[1].shader, m_colorShader);
}

// The state's settings over a content folder of the test's own, with a cast manager of its own.
class RenderingSettingsTest : public StateRenderingTest
{
protected:
    RenderingSettingsTest() : m_previousCasts(CastManager::GetInstance())
    {
        CastManager::SetInstance(&m_casts);
        FileSystem::GetInstance()->AddShortcut("[CP]", m_content.Path().string().c_str());
    }
    ~RenderingSettingsTest() override
    {
        UnloadRenderingSettings();
        CastManager::SetInstance(m_previousCasts);
        FileSystem::GetInstance()->AddShortcut("[CP]", SampleDataPath("/DvdPc/Common/").c_str());
    }

    TemporaryFolder m_content;
    CastManager m_casts;
    CastManager* m_previousCasts;
    PostProcessor m_postProcessor;
    RenderQueueParameters m_parameters{m_queue.get()};
};

// The settings file is optional: a missing or an empty one is not read (the data loader names every file
// it opens or fails to open) and leaves the defaults; one with values gives them to the queue's parameters.
TEST_F(RenderingSettingsTest, TheFileIsReadOnlyWhenItHoldsSomething)
{
    struct Case
    {
        const char* name;
        std::optional<std::string> file;
        bool read;
        std::uint32_t materialPriority;
    };
    const Case cases[] = {
        {"missing", std::nullopt, false, 0},
        {"empty", std::string(), false, 0},
        {"with a value",
         std::string("<Root><Section id=\"Cast\"><Section id=\"CastManager\"><Section id=\"Cast_0\">"
                     "<T id=\"Name\" val=\"Rendering\"/><Section id=\"Cast\"><Section id=\"Rendering\">"
                     "<Section id=\"Member_0\"><T id=\"Name\" val=\"Render Queue Parameters\"/>"
                     "<Section id=\"Object\"><Section id=\"RenderQueue Priorities\"><U id=\"Material\" val=\"9\"/>"
                     "</Section></Section></Section></Section></Section></Section></Section></Section></Root>"),
         true, 9},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.file)
            m_content.WriteFile("Utils/Rendering.xml", *c.file);
        CapturedLog log;
        LoadRenderingSettings(m_postProcessor, m_parameters);
        EXPECT_EQ(log.Contains("Rendering.xml"), c.read) << ::testing::PrintToString(log.Messages());
        std::uint32_t materialPriority = 0;
        for (const RenderQueueParameters::KeyPriority& entry : m_parameters.GetKeyPriorities())
            materialPriority = entry.label == String("Material") ? entry.priority : materialPriority;
        EXPECT_EQ(materialPriority, c.materialPriority);
        UnloadRenderingSettings();
    }
}
} // namespace
