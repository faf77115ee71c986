/*
 * Checks light shafts from construction to drawing: the manager they share, their textures, the
 * linked camera material, and which of beam and flare shows from a given angle. The tests turn one
 * shaft about the y axis, run a frame that queues through the effects manager and executes the
 * queue, then compare the logged draws with the matrices the shaft worked out. A frame has to run
 * before those matrices and packed colours are read, since that is when they are brought up to
 * date.
 */
#include "data/serialization/Cast.h"
#include "render/immediate/ImmediatePrimitive.h"
#include "scene/effects/FxManager.h"
#include "scene/effects/LightShaft.h"
#include "scene/materials/MaterialRegistry.h"
#include "tests/data/serialization/ReadFromXml.h"
#include "tests/scene/effects/StageFixture.h"

#include <gmock/gmock.h>

#include <cmath>
#include <memory>
#include <string>

using ::testing::ElementsAre;

namespace
{
constexpr float kHalfTurn = 3.14159265f;
constexpr float kQuarterTurn = kHalfTurn / 2.0f;
const Vector3 kUp(0.0f, 1.0f, 0.0f);

// The camera of the fixture at the origin looking along +z; one light shaft.
class LightShaftTest : public StageFixture
{
protected:
    // The last shaft takes the effects manager and its cast with it, so it must go while the base
    // fixture still has its cast manager published.
    ~LightShaftTest() override { m_shaft.reset(); }

    // The beam runs along local +z: a half turn points it back at the camera, and -135 degrees
    // gives (-0.71, 0, -0.71), towards the camera and to its left.
    void Place(const Vector3& origin, const Quaternion& rotation, const Vector3& scale = Vector3(1.0f, 1.0f, 1.0f))
    {
        m_shaft->SetTransform(Transform(origin, rotation, scale));
    }

    // Queues the shafts of one frame through the effects manager; answers the immediate draws.
    std::vector<std::string> ShaftFrame()
    {
        // Frame logs all device calls of the execution; ImmediateDraws then keeps the user-pointer
        // draws alone, so state changes don't disturb the comparisons.
        return ImmediateDraws(Frame([] { FxManager::Instance()->Render(); }));
    }

    // Built after the base constructor has run, so the cast manager is already published when the
    // shaft brings the effects manager to life.
    std::unique_ptr<LightShaft> m_shaft = std::make_unique<LightShaft>();
};

TEST_F(LightShaftTest, TwoShaftsShareOneManagerThatGoesWithTheLast)
{
    // FindInstance looks without creating; the manager found here exists because the fixture's
    // shaft does.
    FxManager* manager = FxManager::FindInstance();
    ASSERT_NE(manager, nullptr);
    Cast* cast = m_casts.FindCast(FxManager::CAST_NAME);
    ASSERT_NE(cast, nullptr);
    EXPECT_EQ(cast->GetMemberType(), "none");
    EXPECT_NE(cast->FindMemberByObject(manager), nullptr);
    {
        // A second shaft joins the existing manager and leaves it at the end of the block, so the
        // count goes 1, 2, 1 and the manager stays.
        LightShaft second;
        EXPECT_EQ(FxManager::FindInstance(), manager);
        EXPECT_EQ(manager->GetEffectCount(), 2u);
    }
    EXPECT_EQ(manager->GetEffectCount(), 1u);
    m_shaft.reset();
    EXPECT_EQ(FxManager::FindInstance(), nullptr);
    EXPECT_EQ(m_casts.FindCast(FxManager::CAST_NAME), nullptr);
}

TEST_F(LightShaftTest, TexturesAreClampedAndTheShaftTextureFollowsOnlyAReadType)
{
    LightShaft::Texture* narrow = m_shaft->GetShaftTexture();
    ASSERT_NE(narrow, nullptr);
    for (LightShaft::Texture* texture : {narrow, m_shaft->GetFlareTexture()})
    {
        EXPECT_EQ(texture->GetAddressU(), D3DTADDRESS_CLAMP);
        EXPECT_EQ(texture->GetAddressV(), D3DTADDRESS_CLAMP);
    }
    EXPECT_EQ(m_shaft->GetShaftMaterial()->GetTexture(0), narrow);
    EXPECT_EQ(m_shaft->GetFlareMaterial()->GetTexture(0), m_shaft->GetFlareTexture());

    // Tells whether the texture manager still keeps a texture whose path contains the given text,
    // which shows loading and releasing without knowing the full path.
    auto holds = [this](const char* file) {
        for (const auto& [path, entry] : m_textureManager->GetTextures().map)
        {
            if (std::string(path.GetCString()).find(file) != std::string::npos)
                return true;
        }
        return false;
    };
    // SetType alone changes just the number. The read that follows has no "Shaft type", so it
    // loads nothing either.
    m_shaft->SetType(LightShaft::LIGHT_BUNDLE);
    ReadFromXml(*m_shaft, "<Root><Vector3 id=\"Translation\" x=\"0\" y=\"1\" z=\"0\"/></Root>");
    EXPECT_FALSE(holds("LightBundle_diffa")) << "setting the type, and reading data without one, keeps the texture";
    EXPECT_EQ(m_shaft->GetShaftMaterial()->GetTexture(0), narrow);
    // Back to the narrow type first, so that reading 1, the light bundle, is a real change of
    // type.
    m_shaft->SetType(LightShaft::NARROW_SHAFT);
    ReadFromXml(*m_shaft, "<Root><Int32 id=\"Shaft type\" val=\"1\"/></Root>");
    // Loading the same path again answers the texture the shaft already holds. The reference
    // gained here is given back below, so that the test doesn't keep the texture alive.
    LightShaft::Texture* bundle = m_textureManager->LoadTexture(LightShaft::TexturePath(LightShaft::LIGHT_BUNDLE), 2);
    EXPECT_EQ(m_shaft->GetShaftTexture(), bundle);
    EXPECT_TRUE(holds("LightBundle_diffa"));
    EXPECT_FALSE(holds("LightShaft_diffa")) << "the narrow shaft's texture went";
    bundle->Release();
    ReadFromXml(*m_shaft, "<Root><Int32 id=\"Shaft type\" val=\"7\"/></Root>");
    EXPECT_EQ(m_shaft->GetShaftTexture(), nullptr) << "an unknown type has no texture";
    EXPECT_EQ(m_shaft->GetShaftMaterial()->GetTexture(0), nullptr);
    // The opposite case to the one above: the type already is the bundle when the data says 1,
    // while the texture is still null from type 7. Skipping the load for an equal type would leave
    // the shaft without one.
    m_shaft->SetType(LightShaft::LIGHT_BUNDLE);
    ReadFromXml(*m_shaft, "<Root><Int32 id=\"Shaft type\" val=\"1\"/></Root>");
    EXPECT_NE(m_shaft->GetShaftTexture(), nullptr) << "a read type equal to the one set in code loads its texture";
    EXPECT_TRUE(holds("LightBundle_diffa"));
}

TEST_F(LightShaftTest, ReadingPlacesAndColoursTheShaft)
{
    ReadFromXml(*m_shaft, "<Root><Vector3 id=\"Translation\" x=\"1\" y=\"2\" z=\"3\"/>"
                          "<Vector3 id=\"Scale\" x=\"2\" y=\"2\" z=\"4\"/>"
                          "<Color id=\"Color\" r=\"0.5\" g=\"0.25\" b=\"1\" a=\"1\"/></Root>");
    EXPECT_EQ(m_shaft->GetTransform().GetPosition(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(m_shaft->GetTransform().GetScale(), Vector3(2.0f, 2.0f, 4.0f));
    EXPECT_EQ(m_shaft->GetColor().g, 0.25f);
    // The data names no type, so the default stays.
    EXPECT_EQ(m_shaft->GetType(), static_cast<std::uint32_t>(LightShaft::NARROW_SHAFT));
}

TEST_F(LightShaftTest, TheStateCameraIsLinkedIntoBothMaterialsWheneverTheRegistryChanges)
{
    EXPECT_EQ(m_shaft->GetLinkedCameraMaterial(), nullptr) << "nothing published yet";
    ShaderMaterial* camera = NewMaterial(LightShaft::CAMERA_MATERIAL);
    MaterialRegistry::GetInstance()->Register(camera);
    // Registering is followed by an explicit notification; the links are looked up again in answer
    // to it, both when the material comes and when it goes.
    MaterialRegistry::GetInstance()->NotifyAll();
    EXPECT_EQ(m_shaft->GetLinkedCameraMaterial(), camera);
    EXPECT_EQ(m_shaft->GetShaftMaterial()->FindLinkedMaterial(LightShaft::CAMERA_MATERIAL), camera);
    EXPECT_EQ(m_shaft->GetFlareMaterial()->FindLinkedMaterial(LightShaft::CAMERA_MATERIAL), camera);

    MaterialRegistry::GetInstance()->Unregister(camera);
    MaterialRegistry::GetInstance()->NotifyAll();
    EXPECT_EQ(m_shaft->GetLinkedCameraMaterial(), nullptr);
    EXPECT_EQ(m_shaft->GetShaftMaterial()->FindLinkedMaterial(LightShaft::CAMERA_MATERIAL), nullptr);
}

TEST_F(LightShaftTest, ABeamAcrossTheViewDrawsItsQuadAndAFacingFlare)
{
    // Across the view, tilted towards the camera: both parts show.
    Place(Vector3(0.0f, 0.0f, 10.0f), Quaternion(kUp, -kQuarterTurn * 1.5f));
    // Each entry is Direct3D primitive type, primitive count and vertex stride. Type 5 is a
    // triangle strip, whose 2 triangles take 4 vertices; type 4 is a triangle list, whose 4
    // triangles take 12.
    EXPECT_THAT(ShaftFrame(), ElementsAre("5 2 36", "4 4 36")) << "quad strip, then the flare's list";
    EXPECT_NE(m_shaft->GetShaftMatrix(), Matrix4::Zero);
    EXPECT_NE(m_shaft->GetFlareMatrix(), Matrix4::Zero);
    // Turning the beam's quad towards the eye must not move it from the shaft's origin.
    EXPECT_EQ(m_shaft->GetShaftMatrix().GetTranslation(), Vector3(0.0f, 0.0f, 10.0f));

    m_shaft->SetType(LightShaft::LIGHT_CONE);
    EXPECT_THAT(ShaftFrame(), ElementsAre("5 16 36", "4 4 36")) << "the half cone's 18-vertex strip";
}

TEST_F(LightShaftTest, ShowsOnlyTheVisibleParts)
{
    // A hidden part is still drawn, but with a zero matrix that collapses it to nothing. The flags
    // therefore say which matrix is expected to be non-zero.
    struct Case
    {
        const char* what;
        Vector3 origin;
        Quaternion rotation;
        Vector3 scale;
        bool beam;
        bool flare;
    };
    // With a 90 degree view the half width at depth 10 is 10, so an origin at x = 15 lies outside
    // it.
    const Case cases[] = {
        // Pointing away from the camera at 45 degrees: the flare faces away.
        {"behind", Vector3(0.0f, 0.0f, 10.0f), Quaternion(kUp, kQuarterTurn / 2.0f), Vector3(1.0f, 1.0f, 1.0f), true,
         false},
        // Right of the view, pointing back at the camera's plane: the beam is outside, the wide flare reaches in.
        {"beam outside", Vector3(15.0f, 0.0f, 10.0f), Quaternion(kUp, kHalfTurn), Vector3(2.0f, 1.0f, 1.0f), false,
         true},
        // Pointing straight at the camera: the beam has no side to turn to, only the flare shows.
        {"along the view", Vector3(0.0f, 0.0f, 10.0f), Quaternion(kUp, kHalfTurn), Vector3(1.0f, 1.0f, 1.0f), false,
         true},
    };
    for (const Case& test : cases)
    {
        // A frame with both parts shown first, so that nothing of it may stay behind.
        Place(Vector3(0.0f, 0.0f, 10.0f), Quaternion(kUp, -kQuarterTurn * 1.5f));
        ShaftFrame();
        Place(test.origin, test.rotation, test.scale);
        EXPECT_THAT(ShaftFrame(), ElementsAre("5 2 36", "4 4 36")) << test.what << ": queued, both parts drawn";
        EXPECT_EQ(m_shaft->GetShaftMatrix() != Matrix4::Zero, test.beam) << test.what;
        EXPECT_EQ(m_shaft->GetFlareMatrix() != Matrix4::Zero, test.flare) << test.what;
    }
}

TEST_F(LightShaftTest, NothingIsQueuedForAnInvisibleShaftOrAnEyeAtTheOrigin)
{
    Place(Vector3(0.0f, 0.0f, 10.0f), Quaternion(kUp, -kQuarterTurn * 1.5f));
    m_shaft->SetVisible(false);
    EXPECT_THAT(ShaftFrame(), ElementsAre());
    EXPECT_EQ(m_queue->GetItemCount(), 0u);
    // Calls Draw directly, past the queue, to show that it checks visibility itself as well.
    m_shaft->Draw(nullptr, nullptr);
    EXPECT_THAT(ImmediateDraws(Calls("IDirect3DDevice9::")), ElementsAre()) << "nor drawn";
    m_shaft->SetVisible(true);
    EXPECT_EQ(ShaftFrame().size(), 2u) << "back the next frame";

    // The camera stands at this same point, so the vector from shaft to eye has no length and
    // gives no direction to turn to.
    Place(Vector3(0.0f, 0.0f, 0.0f), Quaternion(kUp, kQuarterTurn));
    EXPECT_THAT(ShaftFrame(), ElementsAre());
}

TEST_F(LightShaftTest, ColoursArePackedTruncatedIntoTheVertices)
{
    Place(Vector3(0.0f, 0.0f, 10.0f), Quaternion(kUp, -kQuarterTurn * 1.5f));
    // Each channel is a whole number over 255, for example 0.2627451 * 255 = 67 = 0x43.
    m_shaft->SetColor(Color(0.2627451f, 0.39215687f, 0.50980395f, 1.0f));
    ShaftFrame();
    EXPECT_EQ(m_shaft->GetPackedShaftColor(), 0xFF436482u) << "alpha 255, red 67, green 100, blue 130";

    // The flare was drawn last: two quads at depth 1 in the flare's colour, brightened towards white.
    const auto* flare = static_cast<const LightShaft::Vertex*>(ImmediatePrimitive::GetVertices());
    const std::uint32_t flareColour = m_shaft->GetPackedFlareColor();
    // The beam is 45 degrees off the line to the eye: 0.7071 * 255 = 180.3, truncated to 180.
    EXPECT_EQ(flareColour >> 24, 180u) << "the cosine between the beam and the eye, 0.71";
    EXPECT_EQ(flare[0].x, 1.0f);
    EXPECT_EQ(flare[0].y, -1.0f);
    EXPECT_EQ(flare[0].z, 1.0f);
    EXPECT_EQ(flare[0].colour, flareColour);
    // Two quads of six vertices each: 0 to 5 are the outer one, 6 to 11 the inner one at half the
    // size.
    EXPECT_EQ(flare[6].x, 0.5f) << "the inner quad";
    EXPECT_EQ(flare[11].v, 1.0f);
}

TEST_F(LightShaftTest, AShaftDestroyedWhileQueuedIsNotDrawn)
{
    Place(Vector3(0.0f, 0.0f, 10.0f), Quaternion(kUp, -kQuarterTurn * 1.5f));
    // Fills without executing, so the item is still waiting when the shaft goes. Beam and flare
    // share one item, hence the count of 1.
    Fill([] { FxManager::Instance()->Render(); });
    ASSERT_EQ(m_shaft->GetQueuedCount(), 1);
    m_shaft.reset();
    // The queue still runs, and must not reach the deleted shaft through the item left in it.
    EXPECT_THAT(ImmediateDraws(Execute()), ElementsAre());
}
} // namespace
