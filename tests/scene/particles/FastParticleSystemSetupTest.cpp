/*
 * Checks how a particle system is configured, from code and from XML data, and which vertices,
 * device calls and render states come out when it is drawn. The fixture publishes its renderer and
 * prepares a small pool; a drawing test then runs Setup, hands over a texture, spawns particles at
 * known points, draws, and reads the vertices back from ImmediatePrimitive. Setup has to come
 * before spawning, since the constructor only chooses a particle count, emitters and gravity. The
 * data tests feed XML to a system through ReadFromXml and compare the stored values, including
 * what out-of-range input turns into.
 */
#include "foundation/math/Matrix4.h"
#include "render/device/RenderStateStack.h"
#include "render/images/Image.h"
#include "render/images/ImageWriterManager.h"
#include "render/immediate/ImmediatePrimitive.h"
#include "render/immediate/ImmediateRenderer.h"
#include "render/immediate/ImmediateVertex.h"
#include "render/shaders/ShaderMaterial.h"
#include "scene/particles/FastParticleSystem.h"
#include "scene/particles/FloatEmitterFactory.h"
#include "scene/particles/VectorEmitterFactory.h"
#include "tests/foundation/math/MathExpectations.h"
#include "tests/render/immediate/ImmediateDrawFixture.h"
#include "tests/data/serialization/ReadFromXml.h"
#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// A set-up system of four particles of size 1 and life 1 that stand still, with colour 2 green,
// drawn through the published immediate renderer.
class FastParticleSystemSetupTest : public ImmediateDrawFixture
{
protected:
    // Only settings are made here. Setup is left to the tests, which pass it different textures
    // and colours or look at the state before it. No test here calls Update, so expected positions
    // follow from the spawn point alone.
    FastParticleSystemSetupTest()
    {
        ImmediateRenderer::SetCurrent(&m_renderer);
        m_system.SetParticleCount(4);
        m_system.GetLifeTimeEmitter().SetEmitter(CreateConstantEmitter(1.0f));
        m_system.GetSizeEmitter().SetEmitter(CreateConstantEmitter(1.0f));
        m_system.SetGravity(Vector3::Zero);
    }

    // The system lets go of its resources while the texture and the renderer still exist. The
    // current renderer is cleared because m_renderer dies with the fixture, and the published
    // pointer would otherwise dangle into the next test.
    ~FastParticleSystemSetupTest() override
    {
        m_system.ReleaseResources();
        // Tests that never call SetUpWithTexture leave this pointer null.
        if (m_texture != nullptr)
            m_texture->Release();
        ImmediateRenderer::SetCurrent(nullptr);
    }

    // A failed ASSERT_TRUE returns from this helper only, so the calling test would run on with
    // m_texture still null. The texture is handed over after Setup, because Setup does its own
    // texture loading.
    void SetUpWithTexture()
    {
        ASSERT_TRUE(m_system.Setup("", kColours, 0.0f, 0.0f));
        m_texture = TextureManager::GetInstance()->CreateTexture(4, 4, D3DFMT_A8R8G8B8, 1);
        m_system.SetTexture(m_texture);
    }

    // Needs Setup to have run, so that there is a pool to take a slot from. Replacing the position
    // emitter affects only later spawns: particles already made keep their own positions, so calls
    // with different points can be mixed.
    void SpawnAt(const Vector3& position)
    {
        m_system.GetPositionEmitter().ResetBase(CreatePointEmitter(position));
        m_system.Spawn(1);
    }

    // Copies the first count vertices of the latest draw, so a later draw cannot change the
    // result. The caller must not ask for more vertices than were drawn, as nothing here checks
    // it. A null buffer gives an empty vector, which the size assertions catch before any element
    // is read.
    std::vector<TexturedVertex> DrawnVertices(std::size_t count)
    {
        const auto* vertices = static_cast<const TexturedVertex*>(ImmediatePrimitive::GetVertices());
        return vertices != nullptr ? std::vector<TexturedVertex>(vertices, vertices + count) : std::vector<TexturedVertex>();
    }

    static Vector3 PositionOf(const TexturedVertex& vertex) { return {vertex.x, vertex.y, vertex.z}; }

    // Colours 2 and 3 are the same opaque green. With both fades at zero the ramp runs between
    // these two, so a particle's expected colour does not depend on its age.
    static constexpr Color kColours[4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 1, 0, 1}, {0, 0, 0, 0}};

    // Declared before the system, so it is destroyed after it.
    ImmediateRenderer m_renderer;
    FastParticleSystem m_system;
    Texture* m_texture = nullptr;
};
} // namespace

TEST_F(FastParticleSystemSetupTest, DrawsSixVerticesPerLiveParticleWithItsStatesAndTexture)
{
    SetUpWithTexture();
    m_system.SetOrientation(FastParticleSystem::ORIENT_Z_AXIS);
    SpawnAt({1.0f, 2.0f, 3.0f});
    SpawnAt({5.0f, 0.0f, 0.0f});
    // Taken after set-up, so the comparison below shows that drawing leaves the state stack as
    // deep as it found it.
    const std::int32_t depth = RenderStateStack::GetDepth();
    ClearCalls();
    // Drawn as any render object is drawn at once.
    static_cast<RenderObject&>(m_system).DrawNow();

    // One call covers both particles: type 4 is a triangle list, and two particles of two
    // triangles make 4 primitives. The stride of 24 bytes is 12 for the position, 4 for the colour
    // and 8 for the texture coordinates.
    EXPECT_THAT(Calls("IDirect3DDevice9::DrawPrimitive"), ElementsAre("IDirect3DDevice9::DrawPrimitiveUP(4, 4, vertices, 24)"));
    EXPECT_EQ(RenderStateStack::GetDepth(), depth);
    const std::vector<std::string> states = Calls("IDirect3DDevice9::SetRenderState");
    EXPECT_THAT(states, Contains("IDirect3DDevice9::SetRenderState(27, 1)")); // alpha blending
    EXPECT_THAT(states, Contains("IDirect3DDevice9::SetRenderState(22, 1)")); // no culling
    EXPECT_EQ(m_system.GetMaterial()->GetTexture(0), m_texture);

    // "Z-Axis": a = (0, 1, 0), b = (1, 0, 0) at angle 0; the birth colour is colour 2.
    const std::vector<TexturedVertex> vertices = DrawnVertices(6);
    ASSERT_EQ(vertices.size(), 6u);
    // With P = (1, 2, 3) the corners are P + a, P + b, P - a and P - b. The two triangles share
    // the diagonal from P + a to P - a, so those corners appear twice. Size 1 is the distance from
    // centre to corner, not the edge length.
    const Vector3 expected[6] = {{1, 3, 3}, {2, 2, 3}, {1, 1, 3}, {1, 3, 3}, {1, 1, 3}, {0, 2, 3}};
    const float uvs[6][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(PositionOf(vertices[i]), expected[i]) << i;
        EXPECT_EQ(vertices[i].u, uvs[i][0]);
        EXPECT_EQ(vertices[i].v, uvs[i][1]);
        EXPECT_EQ(vertices[i].colour, 0xFF00FF00u);
    }
}

TEST_F(FastParticleSystemSetupTest, OrientationBases)
{
    SetUpWithTexture();
    SpawnAt(Vector3::Zero);
    // The first vertex is P + a = R0 at angle 0 and size 1; the second P + b = R1.
    const Matrix4 view = Matrix4::RotationAxis(Vector3::UnitY, 0.5f);
    // The columns of the inverse view are the camera's axes in world space. The turn of 0.5 keeps
    // them apart from the world axes; with an identity view the camera and parent cases would
    // expect the same vectors.
    const Matrix4 camera = view.Inverse();
    struct Case
    {
        std::int32_t orientation;
        Vector3 r0;
        Vector3 r1;
    } const cases[] = {
        {FastParticleSystem::ORIENT_CAMERA, camera.GetColumn(0), camera.GetColumn(1)},
        {FastParticleSystem::ORIENT_X_AXIS, Vector3::UnitY, Vector3::UnitZ},
        {FastParticleSystem::ORIENT_Y_AXIS, Vector3::UnitZ, Vector3::UnitX},
        {FastParticleSystem::ORIENT_Z_AXIS, Vector3::UnitY, Vector3::UnitX},
        {FastParticleSystem::ORIENT_PARENT, Vector3::UnitX, Vector3::UnitY},
        // At rest a velocity-oriented quad faces the camera.
        {FastParticleSystem::ORIENT_VELOCITY, camera.GetColumn(0), camera.GetColumn(1)},
    };
    // The particle sits at the origin, so a vertex position is the basis vector itself. Only the
    // orientation changes between draws; the same particle is used throughout.
    for (const Case& c : cases)
    {
        m_system.SetOrientation(c.orientation);
        m_system.Draw(m_renderer, view);
        const std::vector<TexturedVertex> vertices = DrawnVertices(2);
        ASSERT_EQ(vertices.size(), 2u);
        EXPECT_TRUE(Near(PositionOf(vertices[0]), c.r0, 1e-5f)) << c.orientation;
        EXPECT_TRUE(Near(PositionOf(vertices[1]), c.r1, 1e-5f)) << c.orientation;
    }

    // A moving particle turns its quad across its velocity.
    m_system.GetParticle(0).velocity = {0.0f, 0.0f, 3.0f};
    m_system.SetOrientation(FastParticleSystem::ORIENT_VELOCITY);
    m_system.Draw(m_renderer, view);
    const std::vector<TexturedVertex> vertices = DrawnVertices(2);
    // The velocity points along z, so both corner offsets must have no z part. The exact direction
    // within the xy plane is left open, and only the length is held to the size of 1.
    EXPECT_NEAR(PositionOf(vertices[0]).z, 0.0f, 1e-6f);
    EXPECT_NEAR(PositionOf(vertices[1]).z, 0.0f, 1e-6f);
    EXPECT_NEAR(PositionOf(vertices[0]).Length(), 1.0f, 1e-5f);
}

TEST_F(FastParticleSystemSetupTest, LocalTransformAndFadeFactorAdjustTheVertices)
{
    SetUpWithTexture();
    m_system.SetOrientation(FastParticleSystem::ORIENT_Z_AXIS);
    SpawnAt({1.0f, 0.0f, 0.0f});
    // Only the particle's centre is transformed. The corner offset is added afterwards unturned:
    // turning it as well would put the vertex at (-1, 11, 0) instead of (0, 12, 0).
    m_system.SetLocalTransform(true, {0.0f, 10.0f, 0.0f}, Quaternion(Vector3::UnitZ, std::numbers::pi_v<float> * 0.5f));
    m_system.SetFadeFactor(true, 0.5f);
    m_system.Draw(m_renderer, Matrix4::Identity);
    std::vector<TexturedVertex> vertices = DrawnVertices(1);
    ASSERT_EQ(vertices.size(), 1u);
    // (1, 0, 0) turned a quarter about z lands at (0, 1, 0), then moved up by 10; a = (0, 1, 0).
    EXPECT_TRUE(Near(PositionOf(vertices[0]), Vector3(0.0f, 12.0f, 0.0f), 1e-5f));
    // Alpha blending fades the alpha channel (255 * 0.5 rounded).
    EXPECT_EQ(vertices[0].colour, 0x8000FF00u);

    // Additive blending ("one") fades the colour channels instead.
    ReadFromXml(m_system, R"(<Root><I id="numParticles" val="4"/><Section id="Billboard">
        <I id="Blend Src" val="1"/></Section></Root>)");
    // Reading the data ran the set-up again without naming a texture, so the texture is handed
    // over once more before drawing. The fade factor of 0.5 is not set again and is expected to
    // have survived.
    m_system.SetTexture(m_texture);
    m_system.SetLocalTransform(false, Vector3::Zero, Quaternion());
    SpawnAt(Vector3::Zero);
    m_system.Draw(m_renderer, Matrix4::Identity);
    vertices = DrawnVertices(1);
    ASSERT_EQ(vertices.size(), 1u);
    // Green drops from 0xFF to 0x80 while alpha stays at 0xFF, the reverse of the alpha-blended
    // case above.
    EXPECT_EQ(vertices[0].colour, 0xFF008000u);
}

TEST_F(FastParticleSystemSetupTest, AMissingTextureDrawsNothing)
{
    CapturedLog log;
    const Color colours[4];
    // A texture that cannot be loaded is logged but does not make Setup fail. Callers must look at
    // GetTexture to find out.
    ASSERT_TRUE(m_system.Setup("Particles/missing.tga", colours, 0.0f, 0.0f));
    EXPECT_EQ(m_system.GetTexture(), nullptr);
    EXPECT_THAT(log.Messages(), Contains("Texture 'Particles/missing.tga' could not be loaded."));
    // A live particle is needed here, or the absence of a draw call could be put down to an empty
    // pool.
    SpawnAt(Vector3::Zero);
    ClearCalls();
    m_system.DrawNow();
    EXPECT_THAT(Calls("IDirect3DDevice9::DrawPrimitive"), IsEmpty());
}
TEST_F(FastParticleSystemSetupTest, StartsWithASmallSphereAndNamesTheTextureFileItLoaded)
{
    // Checked before any Setup, so this is the sphere a newly built system starts with.
    EXPECT_EQ(m_system.GetBoundingSphere().GetCenter(), Vector3::Zero);
    EXPECT_FLOAT_EQ(m_system.GetBoundingSphere().GetRadius(), 0.01f);
    EXPECT_THAT(m_system.GetTextureName().GetCString(), ::testing::StrEq(""));

    Image image;
    ASSERT_TRUE(image.Create(4, 4, 32));
    ASSERT_TRUE(ImageWriterManager::GetInstance()->WriteImage(String((m_folder.Path() / "spark.tga").c_str()), image));
    const Color colours[4];
    ASSERT_TRUE(m_system.Setup("[SP]spark.tga", colours, 0.0f, 0.0f));
    ASSERT_NE(m_system.GetTexture(), nullptr);
    // The name is kept as it was passed in, prefix included, rather than as the full path the
    // image was written to.
    EXPECT_THAT(m_system.GetTextureName().GetCString(), ::testing::StrEq("[SP]spark.tga"));

    CapturedLog log;
    m_system.ReleaseResources();
    ASSERT_TRUE(m_system.Setup("[SP]missing.tga", colours, 0.0f, 0.0f));
    // A failed load leaves the name empty, neither the name asked for nor that of the texture
    // loaded before.
    EXPECT_THAT(m_system.GetTextureName().GetCString(), ::testing::StrEq(""));
}

TEST_F(FastParticleSystemSetupTest, SerializeReadsItsKeysThenSetsUp)
{
    FastParticleSystem system;
    CapturedLog log;
    // The blend destination of 12 is deliberately outside the valid choices, and the texture does
    // not load, yet the remaining set-up must still complete.
    ReadFromXml(system, R"(<Root><B id="autoGenerateParticles" val="0"/><I id="numParticles" val="8"/>
        <F id="emitter" val="50"/><I id="Particle orientation" val="5"/>
        <Section id="lifeTime"><I id="Type" val="0"/><Section id="emitter"><F id="Value" val="3"/></Section></Section>
        <Section id="Billboard"><Section id="texture"><S id="Filename" val="missing.dds"/></Section>
        <I id="Blend Src" val="1"/><I id="Blend Dest" val="12"/><B id="Z Write" val="1"/></Section></Root>)");
    EXPECT_EQ(system.GetParticleCount(), 8u);
    EXPECT_TRUE(system.HasParticles());
    EXPECT_EQ(system.GetFreeHead(), 0u);
    EXPECT_EQ(system.GetOrientation(), FastParticleSystem::ORIENT_VELOCITY);
    // The life of 3 seconds read from the nested section gives 3 * 16 = 48 entries, so this also
    // shows that the emitter data was read before the table was built.
    EXPECT_EQ(system.GetColorCount(), 48u);
    EXPECT_EQ(system.GetBlendSource(), 2);
    EXPECT_EQ(system.GetBlendDestination(), 2);
    // The exact comparison also proves that automatic emission is off. The depth test flag is not
    // in the data, so it comes from the defaults.
    EXPECT_EQ(system.GetFlags(), FastParticleSystem::FLAG_Z_WRITE | FastParticleSystem::FLAG_Z_TEST);
    EXPECT_EQ(system.GetTexture(), nullptr);
}

TEST_F(FastParticleSystemSetupTest, OrientationsFromDataKeepTheirThreeBits)
{
    // The value is masked, not clamped: 8 is binary 1000 and loses its only set bit, 13 is 1101
    // and keeps 101, and -1 has all bits set and keeps 7.
    const std::pair<std::int32_t, std::int32_t> cases[] = {{5, 5}, {7, 7}, {8, 0}, {13, 5}, {-1, 7}};
    for (const auto& [read, kept] : cases)
    {
        FastParticleSystem system;
        ReadFromXml(system, "<Root><I id=\"Particle orientation\" val=\"" + std::to_string(read) + "\"/></Root>");
        EXPECT_EQ(system.GetOrientation(), kept) << read;
    }
}

TEST_F(FastParticleSystemSetupTest, BlendChoicesStoreDeviceValues)
{
    for (std::int32_t choice = -1; choice <= 8; ++choice)
    {
        FastParticleSystem system;
        ReadFromXml(system, "<Root><I id=\"Blend Src\" val=\"" + std::to_string(choice) + "\"/></Root>");
        // Choices 0 to 7 are stored one higher, as 1 to 8. Both -1 and 8 fall outside and give 2,
        // the same value as choice 1.
        EXPECT_EQ(system.GetBlendSource(), choice >= 0 && choice <= 7 ? choice + 1 : 2) << choice;
    }
}

TEST_F(FastParticleSystemSetupTest, ParticleCountsFromDataAreBounded)
{
    FastParticleSystem system;
    CapturedLog log;
    // The count is 2^29 - 1. It is cut down to the limit rather than refused, so a usable pool
    // still results, and the log must say something about it.
    ReadFromXml(system, R"(<Root><I id="numParticles" val="536870911"/></Root>)");
    EXPECT_EQ(system.GetParticleCount(), FastParticleSystem::MAX_PARTICLES);
    EXPECT_TRUE(system.HasParticles());
    EXPECT_FALSE(log.Messages().empty());
}
