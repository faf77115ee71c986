// A frame's filling by a game state that draws the studio scene, as its render phase then executes it.
#include "gameflow/services/StateRendering.h"

#include "render/cameras/OrthogonalCamera.h"
#include "tests/scene/queue/RenderQueueFixture.h"

#include <gmock/gmock.h>

namespace
{
class StateRenderingTest : public RenderQueueFixture
{
public:
    // The scene: one opaque object with a shader of its own.
    void QueueScene()
    {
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
};

TEST_F(StateRenderingTest, TheSceneIsDrawnIntoTheDepthTargetAndThenIntoTheSceneTarget)
{
    FillRenderQueue(*m_queue, &m_camera, &Target(0), true, false,
                    Delegate<void>(this, &StateRenderingTest::QueueScene));
    m_queue->Execute(&m_depthTarget);

    ASSERT_THAT(DrawnTags(), ::testing::ElementsAre(1, 1)) << "the depth pre-pass, then the main pass";
    EXPECT_EQ(m_records[0].shader, m_depthPassShader);
    EXPECT_EQ(m_records[1].shader, m_colorShader);
}
} // namespace
