/*
 * Checks the vertices and render states that the confetti system hands to the device: ten batches
 * of scraps, then one primitive holding the flares. The fixture initialises the system against a
 * camera material and keeps a scene open for the length of a test. Tests set particle and flare
 * fields directly, then either record the draws or read back the last immediate primitive.
 * Inactive items keep their slots as zero vertices, so an index alone tells where an item's six
 * vertices lie.
 */
#include "foundation/math/Matrix4.h"
#include "gameflow/gameend/ConfettiSystem.h"
#include "gameflow/gameend/ConfettiVertex.h"
#include "platform/d3d9/Direct3DDevice9.h"
#include "render/immediate/ImmediatePrimitive.h"
#include "render/immediate/ImmediateVertex.h"
#include "render/shaders/ShaderMaterial.h"
#include "scene/queue/RenderStatesGroups.h"
#include "tests/foundation/math/MathExpectations.h"
#include "tests/gameflow/gameend/ConfettiFixture.h"
#include "tests/scene/shaders/SceneShaderFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace
{
// Compares raw bytes, so even a -0.0f in a field would count as not zero.
template <class Vertex>
bool IsZero(const Vertex& vertex)
{
    const Vertex zero{};
    return std::memcmp(&vertex, &zero, sizeof(Vertex)) == 0;
}

// Reinterprets the recorded bytes as vertices of the given type. The type has to match the draw's
// stride; trailing bytes that do not fill a vertex are dropped.
template <class Vertex>
std::vector<Vertex> VerticesOf(const D3D9UserPrimitiveDraw& draw)
{
    std::vector<Vertex> vertices(draw.vertices.size() / sizeof(Vertex));
    std::memcpy(vertices.data(), draw.vertices.data(), vertices.size() * sizeof(Vertex));
    return vertices;
}

// A state that was not recorded yields 0xFFFFFFFF, so it cannot pass for the 0 or 1 that a test
// expects.
std::uint32_t StateOf(const D3D9UserPrimitiveDraw& draw, D3DRENDERSTATETYPE state)
{
    const auto found = draw.renderStates.find(state);
    return found != draw.renderStates.end() ? found->second : 0xFFFFFFFFu;
}

Vector3 At(const TexturedVertex& v) { return {v.x, v.y, v.z}; }
Vector3 At(const ConfettiVertex& v) { return {v.x, v.y, v.z}; }

// The confetti over the sample data's shaders and textures, inside a scene, with every particle out.
class ConfettiDrawTest : public SceneShaderFixture
{
protected:
    ConfettiDrawTest()
    {
        // The render state groups are built before anything draws, and the scene opened here stays
        // open until the destructor.
        RenderStatesGroups::BuildAll();
        m_confetti->Init(&m_cameraMaterial);
        Device().BeginScene();
    }

    ~ConfettiDrawTest() override
    {
        // Undoes the constructor in reverse: the scene is closed and the confetti freed before the
        // immediate primitive and the state groups it draws with go away.
        Device().EndScene();
        m_confetti.reset();
        ImmediatePrimitive::Shutdown();
        RenderStatesGroups::DestroyAll();
    }

    std::vector<D3D9UserPrimitiveDraw> Draw()
    {
        Direct3DDevice().RecordUserPrimitives(true);
        m_confetti->Draw();
        // Copied while recording is still on, so the result does not depend on what the device
        // keeps afterwards.
        std::vector<D3D9UserPrimitiveDraw> draws = Direct3DDevice().GetUserPrimitiveDraws();
        Direct3DDevice().RecordUserPrimitives(false);
        return draws;
    }

    // Member order matters: the clock is saved and the seeded generator installed before the
    // confetti system is constructed, and the camera material outlives the system that links to
    // it.
    EmissionClockScope m_clock;
    ConfettiRandomScope m_random{7u};
    ShaderMaterial m_cameraMaterial{"Camera"};
    std::unique_ptr<ConfettiSystem> m_confetti = std::make_unique<ConfettiSystem>();
};
} // namespace

TEST_F(ConfettiDrawTest, InitLinksTheCameraMaterialAndFiltersTheNoise)
{
    EXPECT_EQ(m_confetti->GetParticleMaterial()->GetName(), String("Game Credits Particle Material"));
    EXPECT_EQ(m_confetti->GetFlareMaterial()->GetName(), String("Game Credits Flare Material"));
    // Set after Init, so finding the value through the particle material shows a live link and not
    // a copy made at initialisation.
    m_cameraMaterial.SetFloat("cameraValue", 3.0f);
    float value = 0.0f;
    EXPECT_TRUE(m_confetti->GetParticleMaterial()->GetFloat("cameraValue", value));
    ASSERT_NE(m_confetti->GetNoiseTexture(), nullptr);
    EXPECT_EQ(m_confetti->GetParticleMaterial()->GetTexture(1), m_confetti->GetNoiseTexture());
    EXPECT_NE(m_confetti->GetParticleMaterial()->GetTexture(0), nullptr);
    EXPECT_NE(m_confetti->GetFlareMaterial()->GetTexture(0), nullptr);

    // Released, the particle material no longer reads the camera's values.
    ShaderMaterial* particleMaterial = m_confetti->GetParticleMaterial();
    // The extra reference keeps the material alive past the system's Release, so it can still be
    // queried.
    particleMaterial->AddReference();
    m_confetti->Release();
    EXPECT_FALSE(particleMaterial->GetFloat("cameraValue", value));
    particleMaterial->Release();
    // Releasing a second time must be harmless.
    m_confetti->Release();
}

TEST_F(ConfettiDrawTest, TenBatchesOfScrapsThenOnePrimitiveOfFlares)
{
    // With 1000 scraps to a batch, index 1001 falls into batch 1 at slot 1, which is vertices 6 to
    // 11.
    ConfettiParticle& scrap = m_confetti->GetParticle(1001);
    scrap.active = true;
    scrap.position = Vector3(1.0f, 2.0f, 3.0f);
    scrap.orientation = Matrix3(); // X along x, normal along y, Z along z

    const std::vector<D3D9UserPrimitiveDraw> draws = Draw();
    ASSERT_EQ(draws.size(), 11u);
    for (std::size_t i = 0; i < 10; ++i)
    {
        EXPECT_EQ(draws[i].type, D3DPT_TRIANGLELIST);
        // Two triangles for each of 1000 scraps, hence the 6000 vertices checked below.
        EXPECT_EQ(draws[i].primitiveCount, 2000u);
        EXPECT_EQ(draws[i].stride, sizeof(ConfettiVertex));
        EXPECT_EQ(StateOf(draws[i], D3DRS_CULLMODE), D3DCULL_NONE);
        EXPECT_EQ(StateOf(draws[i], D3DRS_ALPHATESTENABLE), 1u);
    }
    const std::vector<ConfettiVertex> batch = VerticesOf<ConfettiVertex>(draws[1]);
    ASSERT_EQ(batch.size(), 6000u);
    // Scrap 1001 is the second of the second batch: 0.4 wide along x, 0.8 long along z.
    const Vector3 corners[6] = {{0.8f, 2.0f, 2.6f}, {1.2f, 2.0f, 2.6f}, {1.2f, 2.0f, 3.4f},
                                {0.8f, 2.0f, 2.6f}, {1.2f, 2.0f, 3.4f}, {0.8f, 2.0f, 3.4f}};
    // The corners are x = 1 -/+ 0.2 and z = 3 -/+ 0.4 at constant y, and u and v run from 0 to 1
    // along the same two axes. The first and third corners are repeated because the list has no
    // indices.
    const float uv[6][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 6; ++i)
    {
        const ConfettiVertex& v = batch[6 + i];
        EXPECT_TRUE(Near(At(v), corners[i], 1e-6f)) << i;
        EXPECT_TRUE(Near(Vector3(v.nx, v.ny, v.nz), Vector3(0.0f, 1.0f, 0.0f)));
        EXPECT_EQ(v.colour, 0xFFFFFFFFu);
        EXPECT_EQ(v.u, uv[i][0]);
        EXPECT_EQ(v.v, uv[i][1]);
    }
    // The inactive scrap before it is six zero vertices.
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(IsZero(batch[i]));

    const D3D9UserPrimitiveDraw& flares = draws[10];
    // 30 flares of two triangles, which makes 180 vertices.
    EXPECT_EQ(flares.primitiveCount, 60u);
    EXPECT_EQ(flares.stride, sizeof(TexturedVertex));
    EXPECT_EQ(StateOf(flares, D3DRS_CULLMODE), D3DCULL_NONE);
    // Flares ignore depth and add their light to the picture, and the alpha test that the scraps
    // switched on must be off again.
    EXPECT_EQ(StateOf(flares, D3DRS_ZENABLE), 0u);
    EXPECT_EQ(StateOf(flares, D3DRS_ALPHABLENDENABLE), 1u);
    EXPECT_EQ(StateOf(flares, D3DRS_SRCBLEND), D3DBLEND_SRCALPHA);
    EXPECT_EQ(StateOf(flares, D3DRS_DESTBLEND), D3DBLEND_ONE);
    EXPECT_EQ(StateOf(flares, D3DRS_ALPHATESTENABLE), 0u);

}

TEST_F(ConfettiDrawTest, AFlareFacesTheViewWithItsEnvelopeAndIsDegenerateOnAnInactiveScrap)
{
    // Flares 0 and 1 both ride on this scrap, so they share a centre and differ just in their
    // envelope. Scrap 6, used by flare 2, is left inactive.
    ConfettiParticle& scrap = m_confetti->GetParticle(5);
    scrap.active = true;
    scrap.position = Vector3(10.0f, 20.0f, 30.0f);
    ConfettiFlare& lit = m_confetti->GetFlare(0);
    lit.particleIndex = 5;
    lit.size = 2.0f;
    lit.duration = 0.4f;
    lit.time = 0.2f; // the middle: envelope 1
    ConfettiFlare& quarter = m_confetti->GetFlare(1);
    quarter.particleIndex = 5;
    quarter.size = 2.0f;
    quarter.duration = 0.4f;
    quarter.time = 0.1f; // t = 0.25: (4 * 0.25 * 0.75)^2 = 0.5625
    m_confetti->GetFlare(2).particleIndex = 6;

    // A view whose first two columns are (0, 1, 0) and (1, 0, 0): R = (0, 1, 0), U = (-1, 0, 0).
    Matrix4 view = Matrix4::Identity;
    view(0, 0) = 0.0f;
    view(1, 0) = 1.0f;
    view(0, 1) = 1.0f;
    view(1, 1) = 0.0f;
    // The flares take their facing from the view on the stack, so it has to be in place during
    // Draw.
    m_matrixStack.PushView(view);
    m_confetti->Draw();
    m_matrixStack.PopView();
    // The flares are the primitive begun last.
    const auto* flareVertices = static_cast<const TexturedVertex*>(ImmediatePrimitive::GetVertices());
    ASSERT_NE(flareVertices, nullptr);
    // The pointer leads into the immediate primitive's own buffer; the 180 vertices are copied out
    // before use.
    const std::vector<TexturedVertex> vertices(flareVertices, flareVertices + 180);

    const Vector3 p(10.0f, 20.0f, 30.0f);
    const Vector3 r(0.0f, 1.0f, 0.0f);
    const Vector3 u(-1.0f, 0.0f, 0.0f);
    struct Case
    {
        int flare;
        float k;
        std::uint32_t colour;
    };
    // The half size k is size * envelope: 2 * 1 = 2 and 2 * 0.5625 = 1.125. The four colour
    // channels are 0.9 * envelope: 0.9 * 255 = 229.5 comes out as the byte 0xE5, and 0.9 * 0.5625
    // = 0.50625.
    const Case cases[] = {{0, 2.0f, 0xE5E5E5E5u}, {1, 1.125f, Color::ToARGB(Vector4(0.50625f, 0.50625f, 0.50625f, 0.50625f))}};
    for (const Case& c : cases)
    {
        const TexturedVertex* v = &vertices[6 * c.flare];
        // A square of side 2k around the scrap, split along the diagonal from u - r to r - u. For
        // flare 0 the first corner is (10, 20, 30) + 2 * (-1, -1, 0) = (8, 18, 30).
        const Vector3 expected[6] = {p + (u - r) * c.k, p + (r + u) * c.k, p + (r - u) * c.k,
                                     p + (u - r) * c.k, p + (r - u) * c.k, p - (r + u) * c.k};
        for (int i = 0; i < 6; ++i)
        {
            EXPECT_TRUE(Near(At(v[i]), expected[i], 1e-5f)) << c.flare << " " << i;
            EXPECT_EQ(v[i].colour, c.colour);
        }
    }
    // Flare 2 sits on an inactive scrap.
    for (int i = 12; i < 18; ++i)
        EXPECT_TRUE(IsZero(vertices[i]));
}
