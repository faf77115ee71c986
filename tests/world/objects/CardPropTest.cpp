/*
 * Runs the card prop against the sample data, on a recorded Direct3D device. The card loads its
 * mesh first, and the animation and the shadow build on that mesh, so a missing model leaves all
 * three unloaded. Per frame, Update carries the transform and the animated pose into the mesh's
 * world matrix and box, which culling and the shadow then read; Render queues items, while
 * RenderImmediate draws without the queue. Tests that look at drawing therefore call Update after
 * moving the card, and clear the recorded calls or the queue between steps.
 */
#include "data/files/MemoryOutputStream.h"
#include "foundation/math/Quaternion.h"
#include "modelfile/schema/FileInfoType.h"
#include "models/meshes/MeshGroup.h"
#include "models/sampling/StateGraphSampler.h"
#include "models/sampling/WorldPose.h"
#include "models/stategraphhandles/StateGraphMachine.h"
#include "models/stategraphhandles/StateGraphParameters.h"
#include "scene/shadows/BlobShadow.h"
#include "scene/shadows/BlobShadowData.h"
#include "tests/data/files/ShortcutFolder.h"
#include "tests/models/gr2/ChairModelTree.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/animation/AnimationRecordFixture.h"
#include "tests/world/objects/CardPropFixture.h"
#include "tools/modelwriter/ContainerWriter.h"
#include "tools/modelwriter/MeshTreeWriter.h"
#include "tools/xmlwriter/XmlSerializerFromObject.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Tests count time in these steps: 45 frames make 0.75 seconds, 20 a third of a second.
constexpr float kCardFrame = 1.0f / 60.0f;

// Adds nothing to the fixture; it gives these tests their own suite name, which TEST_F takes from
// the class.
class CardPropTest : public CardPropFixture
{
};
} // namespace

TEST_F(CardPropTest, TheCardLoadsItsMeshGraphAndShadowFromTheSampleData)
{
    CardProp card;
    ASSERT_TRUE(card.Mesh().IsLoaded());
    ASSERT_TRUE(card.Animation().IsLoaded());
    ASSERT_TRUE(card.Shadow().IsLoaded());
    // CardProp adds three components itself; the fourth is there from GameObject.
    EXPECT_EQ(card.GetComponentCount(), 4u);
    EXPECT_EQ(card.Mesh().GetMeshGroup()->GetMeshCount(), 1u);
    EXPECT_EQ(m_assembly.Descriptions().front().materialName, String("cardRed"));
    const AxisAlignedBox& box = card.Mesh().GetBoundingBox();
    // The box measures 0.6 by 0.01 by 0.9, so the spread checked below is the root of 0.36 + 0.81,
    // about 1.08. The height plays no part in it.
    EXPECT_EQ(box.GetMinimum(), Vector3(-0.3f, 0.0f, -0.45f));
    EXPECT_EQ(box.GetMaximum(), Vector3(0.3f, 0.01f, 0.45f));
    // The spread is the box's diagonal across x and z.
    EXPECT_FLOAT_EQ(card.Shadow().GetSpread().x, std::sqrt(0.6f * 0.6f + 0.9f * 0.9f));
    EXPECT_STREQ(card.Animation().GetStateMachine().GetCurrentState().GetName(), "Idle");
}

TEST_F(CardPropTest, ACardInViewQueuesItsDrawCallsAndOneOutsideTheFrustumNone)
{
    CardProp card;
    card.PlaceAt(Vector3(0.0f, 0.0f, 5.0f));
    card.Update(kCardFrame);
    card.Mesh().Render();
    EXPECT_EQ(ExecutedDraws(), 1u);

    // Empties the queue, so the next count holds just what the second Render adds.
    m_queue->ReleaseItems();
    card.PlaceAt(Vector3(500.0f, 0.0f, 5.0f));
    // Without this update the mesh would still have the world matrix of the place in view, and the
    // card would be queued again.
    card.Update(kCardFrame);
    card.Mesh().Render();
    EXPECT_EQ(ExecutedDraws(), 0u);

    // Drawn at once, the frustum is not asked.
    ClearCalls();
    // The card still stands at x = 500, where Render queued nothing, yet this draws it. Visibility
    // does count here, as the hidden card below shows.
    card.Mesh().RenderImmediate();
    EXPECT_EQ(Calls("IDirect3DDevice9::DrawIndexedPrimitive").size(), 1u);
    card.SetVisible(false);
    ClearCalls();
    card.Mesh().RenderImmediate();
    EXPECT_TRUE(Calls("IDirect3DDevice9::DrawIndexedPrimitive").empty());
}

TEST_F(CardPropTest, UpdateTakesTheTransformIntoTheWorldMatrix)
{
    CardProp card;
    // Before the first Update the matrix is still the identity; placing the card changes the
    // transform alone.
    EXPECT_EQ(card.Mesh().GetWorldMatrix(), Matrix4::Identity);
    card.PlaceAt(Vector3(1.0f, 2.0f, 3.0f));
    card.Update(kCardFrame);
    EXPECT_EQ(card.Mesh().GetWorldMatrix().GetTranslation(), Vector3(1.0f, 2.0f, 3.0f));
}

// Flipping turns the card half about z: its deformed box stands up into y and leaves x.
TEST_F(CardPropTest, TheAnimationDrivesTheMeshBoxThatCullingAndTheShadowRead)
{
    CardProp card;
    // The empty second argument stands for the graph's own state machine, the one GetStateMachine
    // returns. The 45 frames give the change time to reach "Flip" and the flip time to lift the
    // box.
    ASSERT_TRUE(card.Animation().ChangeState("Flip", ""));
    for (int frame = 0; frame < 45; ++frame)
        card.Update(kCardFrame);
    EXPECT_STREQ(card.Animation().GetStateMachine().GetCurrentState().GetName(), "Flip");
    const AxisAlignedBox& box = card.Mesh().GetBoundingBox();
    EXPECT_GT(box.GetMaximum().y, 0.1f);
    EXPECT_LT(box.GetMaximum().x, 0.3f);

    // Off by default. The spread is compared after one more Update with the flag on, against the
    // box's extent in x and z; the y extent, which the flip has raised, stays out of it.
    card.Shadow().SetUseAnimationForSpread(true);
    card.Update(kCardFrame);
    const Vector3 extent = box.GetMaximum() - box.GetMinimum();
    EXPECT_FLOAT_EQ(card.Shadow().GetSpread().x, std::sqrt(extent.x * extent.x + extent.z * extent.z));
}

// Mirrored across x, the flip turns the other way about z.
TEST_F(CardPropTest, AMirroredCardSamplesTheMirroredPose)
{
    CardProp plain;
    CardProp mirrored;
    mirrored.Animation().SetMirrored(true);
    for (CardProp* card : {&plain, &mirrored})
    {
        // Both cards are put straight into "Flip" and advanced by the same 20 frames, so their
        // poses differ by the mirroring alone.
        ASSERT_TRUE(card->Animation().SetCurrentState("Flip", ""));
        for (int frame = 0; frame < 20; ++frame)
            card->Update(kCardFrame);
    }
    Matrix4 plainRoot;
    Matrix4 mirroredRoot;
    plain.Animation().GetWorldPose()->GetBoneMatrix(0, plainRoot);
    mirrored.Animation().GetWorldPose()->GetBoneMatrix(0, mirroredRoot);
    // Guards the next check: with no turn yet, both entries would be 0 and the change of sign
    // would pass without proving anything.
    ASSERT_GT(std::fabs(plainRoot(1, 0)), 0.1f);
    // Turning the other way about z changes the sign of the sine and keeps the cosine. At 30
    // degrees the plain card would have 0.5 and 0.866, the mirrored one -0.5 and 0.866.
    EXPECT_NEAR(mirroredRoot(1, 0), -plainRoot(1, 0), 1e-4f);
    EXPECT_NEAR(mirroredRoot(0, 0), plainRoot(0, 0), 1e-4f);
}

TEST_F(CardPropTest, StateGraphOperationsAddressMachinesAndNodesByName)
{
    CardProp card;
    AnimationComponent& animation = card.Animation();
    EXPECT_TRUE(animation.SetCurrentState("Flip", ""));
    // SetCurrentState shows at once, with no Update in between, whereas the state after ForceState
    // is read half a second later.
    EXPECT_STREQ(animation.GetStateMachine().GetCurrentState().GetName(), "Flip");
    EXPECT_TRUE(animation.ForceState("Idle", ""));
    for (int frame = 0; frame < 30; ++frame)
        card.Update(kCardFrame);
    EXPECT_STREQ(animation.GetStateMachine().GetCurrentState().GetName(), "Idle");
    EXPECT_FALSE(animation.ChangeState("Idle", "NoSuchMachine"));
    EXPECT_FALSE(animation.ChangeState("Flip", "Parameters")) << "a node that is no machine";

    // A handle to the node itself, used to ask for the range of parameter 0; the component's own
    // calls take the node by name each time.
    StateGraphParameters parameters = animation.GetStateMachine().FindNode("Parameters").AsParameters();
    EXPECT_TRUE(animation.SetStateParameterFloat("Parameters", "Speed", 1.5f));
    float minimum = 0.0f;
    float maximum = 0.0f;
    ASSERT_TRUE(parameters.GetRange(0, minimum, maximum));
    EXPECT_FALSE(animation.SetStateParameterFloat("Parameters", "speed", 1.0f)) << "parameters compare exactly";
    EXPECT_FALSE(animation.SetStateParameterFloat("Parameters", "Missing", 1.0f));
    // "Events" is a node of the graph, but not one that holds parameters, so the right parameter
    // name does not help.
    EXPECT_FALSE(animation.SetStateParameterFloat("Events", "Speed", 1.0f));

    EXPECT_TRUE(animation.TriggerStateEvent("Events", "FLIP")) << "events match in any letter case";
    EXPECT_FALSE(animation.TriggerStateEvent("Events", "shuffle"));
    EXPECT_FALSE(animation.TriggerStateEvent("Missing", "flip"));
}

TEST_F(CardPropTest, WithoutALoadedMeshNothingElseLoadsAndEverythingIsQuiet)
{
    // Has to exist before the card, because CardProp loads everything in its constructor and the
    // messages are written there.
    CapturedLog log;
    // The constructor goes on to load the animation and the shadow after the mesh has failed; each
    // of them refuses and logs its own message.
    CardProp card("[PP]/Common/Characters/Props/Card/cardGreen.gr2");
    EXPECT_FALSE(card.Mesh().IsLoaded());
    EXPECT_FALSE(card.Animation().IsLoaded());
    EXPECT_FALSE(card.Shadow().IsLoaded());
    EXPECT_TRUE(log.Contains("RenderComponent::LoadMesh: could not load '[PP]/Common/Characters/Props/Card/cardGreen.gr2'"));
    EXPECT_TRUE(log.Contains("AnimationComponent::Load:"));
    EXPECT_TRUE(log.Contains("BlobShadowComponent::Load:"));

    // Nothing is loaded, so these calls have to pass without effect, and the count of draws covers
    // whatever they might have queued.
    card.Update(kCardFrame);
    card.Render();
    card.Mesh().RenderImmediate();
    card.Shadow().RenderImmediate();
    EXPECT_EQ(ExecutedDraws(), 0u);
    EXPECT_FALSE(card.Animation().ChangeState("Flip", ""));
    EXPECT_FALSE(card.Animation().SetCurrentState("Flip", ""));
    EXPECT_FALSE(card.Animation().StartTransition("IdleToFlip", ""));
    EXPECT_FALSE(card.Animation().PlayTransition("IdleToFlip", "Idle", ""));
    EXPECT_FALSE(card.Animation().SetStateParameterFloat("Parameters", "Speed", 1.0f));
    EXPECT_FALSE(card.Animation().TriggerStateEvent("Events", "flip"));
    // Without a graph the component hands out an invalid handle, which callers can test before
    // use.
    EXPECT_FALSE(card.Animation().GetStateMachine().IsValid());
}

TEST_F(CardPropTest, AGraphThatCannotBeBoundLeavesTheAnimationUnloaded)
{
    CardProp card;
    // A second animation on a card whose mesh is loaded, so a failure below comes from the
    // arguments and not from the mesh. It is not added to the card and, declared later, is
    // destroyed before it.
    AnimationComponent other(&card);
    // Each of the four calls has one argument that leads nowhere: the clips folder, the name given
    // last, the skeleton, then the graph.
    EXPECT_FALSE(other.Load(CardProp::GRAPH, CardProp::SKELETON, "[PP]/Nowhere/", ""));
    EXPECT_FALSE(other.Load(CardProp::GRAPH, CardProp::SKELETON, CardProp::CLIPS_FOLDER, "Missing"));
    EXPECT_FALSE(other.Load(CardProp::GRAPH, "[PP]/Nowhere/Skeleton.gr2", CardProp::CLIPS_FOLDER, ""));
    EXPECT_FALSE(other.Load("[PP]/Nowhere/Card.gsf", CardProp::SKELETON, CardProp::CLIPS_FOLDER, ""));
    EXPECT_FALSE(other.IsLoaded());
    // The same component loads once all arguments fit, so the failed attempts leave nothing behind
    // that blocks a later one.
    EXPECT_TRUE(other.Load(CardProp::GRAPH, CardProp::SKELETON, CardProp::CLIPS_FOLDER, "Base"));
}

namespace
{
// One row of the placement table: two shadow settings and the world position they must give. The
// text names the row when a check fails.
struct ShadowPlacementCase
{
    const char* what;
    float stickiness;
    bool ignoresRotation;
    Vector3 expected;
};

// The card's box moved to centre (1, 1, 0); the card stands at (2, 0.5, 3) turned a quarter about y,
// which takes the centre's x offset to -z.
const ShadowPlacementCase kShadowPlacements[] = {
    {"stickiness 0: under the origin", 0.0f, false, {2.0f, 0.5f, 3.0f}},
    {"stickiness 1: under the turned centre", 1.0f, false, {2.0f, 0.5f, 2.0f}},
    {"halfway", 0.5f, false, {2.0f, 0.5f, 2.5f}},
    {"the shadow's own turn does not move it", 1.0f, true, {2.0f, 0.5f, 2.0f}},
};
} // namespace

TEST_F(CardPropTest, TheShadowLiesAtTheOriginsHeightMovedTowardsTheTurnedBoxCentre)
{
    CardProp card;
    const Quaternion quarterTurn(Vector3(0.0f, 1.0f, 0.0f), 1.5707964f);
    for (const ShadowPlacementCase& row : kShadowPlacements)
    {
        SCOPED_TRACE(row.what);
        card.PlaceAt(Vector3(2.0f, 0.5f, 3.0f));
        card.GetTransformation().GetTransform().SetRotation(quarterTurn);
        card.Shadow().SetStickiness(row.stickiness);
        card.Shadow().SetIgnoresRotation(row.ignoresRotation);
        // The centre's offset (1, 1, 0) turns into (0, 1, -1). At stickiness 0.5 half of the z
        // part is added, 3 - 0.5 = 2.5, while the offset's y is dropped and the shadow stays at
        // 0.5.
        card.Mesh().SetBoundingBox(AxisAlignedBox(Vector3(0.5f, 0.0f, -0.5f), Vector3(1.5f, 2.0f, 0.5f)));
        // Updates the shadow alone: updating the whole card would let the animation write its own
        // box over the one set above.
        card.Shadow().Update(kCardFrame);
        const Transform& placed = card.Shadow().GetShadow()->GetTransform();
        // x and z pass through the rotation, where the cosine of a float quarter turn is not
        // exactly 0, so they get a tolerance.
        EXPECT_NEAR(placed.GetPosition().x, row.expected.x, 1e-5f);
        EXPECT_FLOAT_EQ(placed.GetPosition().y, row.expected.y);
        EXPECT_NEAR(placed.GetPosition().z, row.expected.z, 1e-5f);
        // A quarter turn about y has w and y both near 0.7071, the cosine and sine of half the
        // angle, so these two components tell it from the default rotation.
        const Quaternion expectedTurn = row.ignoresRotation ? Quaternion() : quarterTurn;
        EXPECT_FLOAT_EQ(placed.GetRotation().w, expectedTurn.w);
        EXPECT_FLOAT_EQ(placed.GetRotation().y, expectedTurn.y);
    }
}

TEST_F(CardPropTest, TheShadowDeclaresItsSettingsThenTheShadowDatas)
{
    CardProp card;
    EXPECT_FLOAT_EQ(card.Shadow().GetStickiness(), 0.5f);
    EXPECT_FALSE(card.Shadow().UsesAnimationForSpread());
    EXPECT_FALSE(card.Shadow().IgnoresRotation());
    EXPECT_EQ(card.Shadow().GetShadowData()->GetName(), String("Shadow"));
    MemoryOutputStream stream;
    {
        // The inner block ends the writer before the stream is read.
        XmlSerializerFromObject writer(&stream);
        card.Serialize(writer);
    }
    const std::string text(reinterpret_cast<const char*>(stream.GetData()), stream.Tell());
    // A name that is not found gives npos, the largest size_t, so any of these five that is
    // missing fails the comparison where it stands on the left.
    const std::size_t stickiness = text.find("\"Stickiness\"");
    const std::size_t spread = text.find("\"Use Animation For Spread\"");
    const std::size_t rotation = text.find("\"IgnoresRotation\"");
    const std::size_t offset = text.find("\"Shadow Offset\"");
    const std::size_t intensity = text.find("\"Intensity\"");
    // The entries do not follow the order of adding: CardProp adds the mesh first, yet
    // "RenderComponent" is expected last.
    EXPECT_LT(text.find("\"AnimationComponent\""), text.find("\"BlobShadowComponent\""));
    EXPECT_LT(text.find("\"BlobShadowComponent\""), stickiness);
    EXPECT_LT(stickiness, spread);
    EXPECT_LT(spread, rotation);
    EXPECT_LT(rotation, offset);
    EXPECT_LT(offset, intensity);
    EXPECT_LT(intensity, text.find("\"RenderComponent\""));
}

TEST_F(CardPropTest, TheShadowQueuesAndDrawsOnlyWhileVisible)
{
    CardProp card;
    card.Update(kCardFrame);
    card.Shadow().Render();
    EXPECT_EQ(m_queue->GetItemCount(), 1u);
    ClearCalls();
    card.Shadow().RenderImmediate();
    EXPECT_FALSE(Calls("IDirect3DDevice9::Draw").empty());

    // Drops the item queued while visible, so the count below belongs to the hidden card.
    m_queue->ReleaseItems();
    card.SetVisible(false);
    card.Shadow().Render();
    EXPECT_EQ(m_queue->GetItemCount(), 0u);
    ClearCalls();
    card.Shadow().RenderImmediate();
    EXPECT_TRUE(Calls("IDirect3DDevice9::Draw").empty());
}

TEST_F(CardPropTest, AMeshListWithAnEmptyEntryBindsEachMeshWithItsOwnData)
{
    // A model file whose mesh list holds "Near", an entry without a mesh, then "Far".
    animation_fixtures::AnimationRecordFixture records;
    unsigned char* root = records.FileRoot({}, {}, {});
    MeshTreeWriter meshes(records.Tree());
    const unsigned char* near = meshes.Mesh(chair_fixtures::QuadSpec("Near"));
    const unsigned char* far = meshes.Mesh(chair_fixtures::QuadSpec("Far"));
    meshes.ListInRoot(root);
    // The list is set by hand because the null between the two references is what makes the gap.
    records.Tree().SetReferenceArray(root, modelfile::FileInfoType, "Meshes", {near, nullptr, far});
    const std::vector<std::uint8_t> bytes = WriteContainer(modelfile::FileInfoType, root, ContainerWriterOptions());
    ShortcutFolder folder("[GAPPED]");
    // Built from a pair of iterators, so zero bytes inside the container do not cut the content
    // short.
    folder.WriteFile("Gapped.gr2", std::string(bytes.begin(), bytes.end()));

    CardProp card("[GAPPED]/Gapped.gr2");
    ASSERT_TRUE(card.Mesh().IsLoaded());
    // The group leaves the empty entry out and the mesh data keeps it, so the indices drift apart:
    // "Far" is mesh 1 in the group but entry 2 in the data.
    EXPECT_EQ(card.Mesh().GetMeshGroup()->GetMeshCount(), 2u);
    EXPECT_EQ(card.Mesh().GetMeshDataCount(), 3);
    // The second mesh of the group is "Far": bound with the empty entry, loading would fail on it.
    ASSERT_TRUE(card.Animation().IsLoaded());
    card.Update(kCardFrame);
    EXPECT_TRUE(card.Animation().GetWorldPose() != nullptr);
}

TEST_F(CardPropTest, LoadingTheShadowAgainTakesTheSpreadOfTheCurrentBox)
{
    CardProp card;
    // Replaces the box the first load measured. The new one is 3 wide and 4 deep, which gives a
    // diagonal of 5; its height of 1 does not count.
    card.Mesh().SetBoundingBox(AxisAlignedBox(Vector3(-1.5f, 0.0f, -2.0f), Vector3(1.5f, 1.0f, 2.0f)));
    ASSERT_TRUE(card.Shadow().Load());
    EXPECT_FLOAT_EQ(card.Shadow().GetSpread().x, 5.0f);
    ASSERT_NE(card.Shadow().GetShadow(), nullptr);
    EXPECT_EQ(card.Shadow().GetShadowData()->GetName(), String("Shadow"));
}
