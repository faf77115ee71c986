/*
 * Checks how a blob shadow turns its data and its owner's transform into one textured ground
 * square, and when it draws nothing. The fixture places the shadow, queues it through the stage's
 * render queue, then reads back the draw strings and the vertices left in the immediate buffer.
 * Tests edit the shared data object directly and see the change in the next frame.
 */
#include "render/immediate/ImmediatePrimitive.h"
#include "scene/mirrors/MirrorMapper.h"
#include "scene/shadows/BlobShadow.h"
#include "scene/shadows/BlobShadowData.h"
#include "tests/data/serialization/ReadFromXml.h"
#include "tests/scene/effects/StageFixture.h"

#include <gmock/gmock.h>

#include <memory>

using ::testing::ElementsAre;

namespace
{
// Laid over the raw immediate vertices by a cast, so field order and size must match what the
// shadow writes: five floats, 20 bytes.
struct ShadowVertex
{
    float x, y, z, u, v;
};

// One shadow with the default data under an owner at (1, 2, 3).
class BlobShadowTest : public StageFixture
{
public:
    // Public because the mirror test names it as &BlobShadowTest::QueueShadow, which a derived
    // test class may not do with a protected member.
    void QueueShadow() { m_shadow->Render(); }

protected:
    BlobShadowTest()
    {
        // Set before Update, which places the quad from the owner's transform; tests read the
        // quad's position without updating again.
        m_shadow->SetTransform(Transform::FromPosition(Vector3(1.0f, 2.0f, 3.0f)));
        m_shadow->Update(0.0f);
    }

    ~BlobShadowTest() override { m_shadow.reset(); }

    // Queues and draws the shadow; answers its immediate draws.
    std::vector<std::string> ShadowFrame() { return ImmediateDraws(Frame([this] { QueueShadow(); })); }

    // Copies the four corners out of a static buffer, so call it after ShadowFrame has drawn.
    std::vector<ShadowVertex> DrawnSquare()
    {
        const auto* vertices = static_cast<const ShadowVertex*>(ImmediatePrimitive::GetVertices());
        return std::vector<ShadowVertex>(vertices, vertices + 4);
    }

    // std::to_string gives six decimals, so corners compare as rounded text.
    static std::vector<std::string> Corners(const std::vector<ShadowVertex>& square)
    {
        std::vector<std::string> corners;
        for (const ShadowVertex& vertex : square)
            corners.push_back(std::to_string(vertex.x) + " " + std::to_string(vertex.y) + " " + std::to_string(vertex.z) +
                              " uv " + std::to_string(vertex.u) + " " + std::to_string(vertex.v));
        return corners;
    }

    // Declared before m_shadow, which is built on its address, so it is constructed first and
    // destroyed last.
    BlobShadowData m_data{nullptr, nullptr};
    std::unique_ptr<BlobShadow> m_shadow = std::make_unique<BlobShadow>(&m_data);
};

TEST_F(BlobShadowTest, TheDefaultIsAUnitSquareJustAboveTheOwner)
{
    EXPECT_EQ(m_data.GetName(), BlobShadowData::DEFAULT_NAME);
    float intensity = 0.0f;
    ASSERT_TRUE(m_data.GetShaderMaterial()->GetFloat("shadowIntensity", intensity));
    EXPECT_EQ(intensity, 0.66f);
    ASSERT_NE(m_data.GetTexture(), nullptr);
    EXPECT_EQ(m_data.GetShaderMaterial()->GetTexture(0), m_data.GetTexture());
    EXPECT_NE(m_data.GetTexture(), Manager().GetMissingTexture()) << "the blob comes from the sample data";

    // The 0.01 lift lives in the quad's transform (2 + 0.01 = 2.01); the vertices below keep y at
    // 0.
    EXPECT_EQ(m_shadow->GetQuadTransform().GetPosition(), Vector3(1.0f, 2.01f, 3.0f));
    EXPECT_THAT(ShadowFrame(), ElementsAre("5 2 20")) << "one strip of two triangles";
    EXPECT_THAT(Corners(DrawnSquare()),
                ElementsAre("-0.500000 0.000000 0.500000 uv 0.000000 0.000000",
                            "0.500000 0.000000 0.500000 uv 1.000000 0.000000",
                            "-0.500000 0.000000 -0.500000 uv 0.000000 1.000000",
                            "0.500000 0.000000 -0.500000 uv 1.000000 1.000000"));
}

TEST_F(BlobShadowTest, IsAManualItemWithItsOwnViewInTheShadowGroup)
{
    Fill([this] {
        // Queued outside the scopes below, so its key can match the second item's only if the
        // shadow sets the same shader, material and group itself.
        QueueShadow();
        const RenderQueue::ShaderScope shader(m_data.GetShader());
        const RenderQueue::MaterialScope material(m_data.GetShaderMaterial());
        const RenderQueue::StatesGroupScope group(Group(RenderStatesGroups::ShadowGroup));
        Queue(5);
    });
    const std::span<const QueuedItem> items = m_queue->GetItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].item->GetTypeCode(), static_cast<std::uint32_t>(KeyRenderable::TYPE_MANUAL_MVP));
    EXPECT_EQ(items[0].key, items[1].key) << "keyed like a link queued inside those scopes";
    Execute();
    ASSERT_EQ(m_records.size(), 1u);
    EXPECT_EQ(m_records[0].shader, m_data.GetShader());
    EXPECT_EQ(m_records[0].group, Group(RenderStatesGroups::ShadowGroup));
}

TEST_F(BlobShadowTest, ScaleSizesTheSquareAcrossAndAlong)
{
    // Half of each scale gives the corner: x = 2 / 2 = 1 and z = 3 / 2 = 1.5. The 5 has no effect
    // because the square is flat.
    m_data.SetScale(Vector3(2.0f, 5.0f, 3.0f));
    ShadowFrame();
    const std::vector<ShadowVertex> square = DrawnSquare();
    EXPECT_EQ(square[0].x, -1.0f);
    EXPECT_EQ(square[0].z, 1.5f);
    EXPECT_EQ(square[3].x, 1.0f);
    EXPECT_EQ(square[3].z, -1.5f);
    EXPECT_EQ(square[3].y, 0.0f);
}

TEST_F(BlobShadowTest, TheOffsetTurnsWithTheOwner)
{
    m_data.SetOffset(Vector3(0.0f, 0.01f, 1.0f));
    // A quarter turn about y carries +z onto +x, so the offset (0, 0.01, 1) becomes (1, 0.01, 0),
    // and adding the owner's (1, 0, 0) gives (2, 0.01, 0).
    const Quaternion turned(Vector3(0.0f, 1.0f, 0.0f), 1.5707964f);
    m_shadow->SetTransform(Transform(Vector3(1.0f, 0.0f, 0.0f), turned, Vector3(1.0f, 1.0f, 1.0f)));
    m_shadow->Update(0.0f);
    const Vector3 centre = m_shadow->GetQuadTransform().GetPosition();
    EXPECT_NEAR(centre.x, 2.0f, 1e-6f) << "one unit along the owner's turned forward axis";
    EXPECT_NEAR(centre.y, 0.01f, 1e-6f);
    EXPECT_NEAR(centre.z, 0.0f, 1e-6f);
    EXPECT_EQ(m_shadow->GetQuadTransform().GetRotation(), turned);
}

TEST_F(BlobShadowTest, NothingIsQueuedWithoutIntensityOrInsideAMirror)
{
    for (const float intensity : {0.0f, -1.0f})
    {
        m_data.SetIntensity(intensity);
        EXPECT_THAT(ShadowFrame(), ElementsAre()) << intensity;
    }
    // Loading from XML must also update the material's value. The positive intensity makes the
    // shadow draw again, so the mirror alone accounts for its absence below.
    ReadFromXml(m_data, "<Root><Float id=\"Intensity\" val=\"0.5\"/></Root>");
    float published = 0.0f;
    ASSERT_TRUE(m_data.GetShaderMaterial()->GetFloat("shadowIntensity", published));
    EXPECT_EQ(published, 0.5f);
    EXPECT_EQ(ShadowFrame().size(), 1u);

    MirrorMapper mirrors;
    mirrors.AddDefaultPlane();
    PlaceCamera(Vector3(0.0f, 5.0f, -10.0f));
    Fill([&] { mirrors.RenderReflections(Delegate<void>(this, &BlobShadowTest::QueueShadow)); });
    EXPECT_EQ(m_queue->GetItemCount(), 1u) << "only the mirror's downsampling quad";
    EXPECT_EQ(m_queue->GetItems()[0].item->GetTypeCode(), static_cast<std::uint32_t>(KeyRenderable::TYPE_QUAD));
}

TEST_F(BlobShadowTest, AShadowDestroyedWhileQueuedIsNotDrawn)
{
    Fill([this] { QueueShadow(); });
    // Destroyed between queueing and execution, so the queue must not call into the dead shadow.
    // The fixture's own reset then finds an empty pointer and does nothing.
    m_shadow.reset();
    EXPECT_THAT(ImmediateDraws(Execute()), ElementsAre());
}
} // namespace
