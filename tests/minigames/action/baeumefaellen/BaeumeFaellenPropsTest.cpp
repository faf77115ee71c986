// The tree-felling game's trees and axes on the sample data: models, shared skeleton and graph, the axe's
// machine per holder, the state names and parameters the game sends, placement and bones.
#include "minigames/action/baeumefaellen/BaeumeFaellenProps.h"

#include "foundation/math/Quaternion.h"
#include "models/gr2/StateGraphData.h"
#include "models/sampling/StateGraphSampler.h"
#include "models/stategraphhandles/StateGraphMachine.h"
#include "models/stategraphhandles/StateGraphParameters.h"
#include "stategraph/nodes/Parameters.h"
#include "tests/world/objects/CardPropFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Builds trees and axes directly, without the game, and checks what the game relies on: which
// names their state graphs accept, how long a clip holds its state, and where bones and placement
// end up. Setting a state shows at once in CurrentState, while transitions and clip ends need
// Update calls to advance. The tests therefore set a known state, request a change, run a number
// of frames at 1/60 s and read the state again. Each test makes its own props, so no state passes
// between tests.
constexpr float kTreePropFrame = 1.0f / 60.0f;

class BaeumeFaellenPropsTest : public CardPropFixture
{
protected:
    static std::string CurrentState(BaeumeFaellenProp& prop)
    {
        // A state may have no name; the null pointer becomes an empty string, since std::string
        // cannot be built from null.
        const char* name = prop.GetAnimationComponent().GetStateMachine().GetCurrentState().GetName();
        return name != nullptr ? name : "";
    }
};
} // namespace

TEST_F(BaeumeFaellenPropsTest, BothTreeVariantsShareSkeletonGraphAndClipsAndCarryAShadow)
{
    Tree first(1);
    Tree second(2);
    for (Tree* tree : {&first, &second})
    {
        // These two stop the test on failure, because the checks below read the mesh's box and the
        // current state.
        ASSERT_TRUE(tree->GetRenderComponent().IsLoaded());
        ASSERT_TRUE(tree->GetAnimationComponent().IsLoaded());
        EXPECT_TRUE(tree->GetBlobShadow().IsLoaded());
        EXPECT_EQ(tree->GetName(), String("Tree"));
        EXPECT_EQ(tree->GetComponentCount(), 4u);
        EXPECT_EQ(tree->FindBoneIndex(Tree::CHIP_BONE), 2);
        EXPECT_EQ(CurrentState(*tree), "treeStand");
    }
    // The variants differ in their mesh only: variant 2 is the wider trunk.
    EXPECT_FLOAT_EQ(first.GetRenderComponent().GetBoundingBox().GetMaximum().x, 0.4f);
    EXPECT_FLOAT_EQ(second.GetRenderComponent().GetBoundingBox().GetMaximum().x, 0.5f);
    // An unknown bone gives -1, which GetBoneMatrix accepts as an index without effect, as the
    // last test shows.
    EXPECT_EQ(first.FindBoneIndex("noSuchBone"), -1);
}

TEST_F(BaeumeFaellenPropsTest, TheAxeRunsTheMachineOfItsHoldersGenderWithTheSameStateNames)
{
    // The flag picks the animation set: true for the male holder, false for the female one. Both
    // axes then go through the same checks, so the game can send one set of names whoever holds
    // the axe.
    Axe male(true);
    Axe female(false);
    for (Axe* axe : {&male, &female})
    {
        ASSERT_TRUE(axe->GetAnimationComponent().IsLoaded());
        EXPECT_EQ(axe->GetName(), String("Axe"));
        EXPECT_EQ(axe->GetComponentCount(), 3u);
        for (const char* state : {"hitGood", "hitPerfect", "hitMissV1", "hitMissV2", "lastHit", "pushTreeWin",
                                  "pushTreeFail", "ready", "standV1", "standV2"})
        {
            // No Update runs between setting and reading, so the state must change at once and not
            // through a blend.
            EXPECT_TRUE(axe->SetCurrentState(state)) << state;
            EXPECT_EQ(CurrentState(*axe), state);
        }
        // The transitions the game starts: into "ready" from either stand, out of it to the result.
        ASSERT_TRUE(axe->SetCurrentState("standV2"));
        EXPECT_TRUE(axe->StartTransition("stand_to_readyV2"));
        // Thirty frames are half a second, enough for the transition to finish and "ready" to
        // become the current state.
        for (int frame = 0; frame < 30; ++frame)
            axe->Update(kTreePropFrame);
        EXPECT_EQ(CurrentState(*axe), "ready");
        EXPECT_TRUE(axe->StartTransition("ready_to_success"));
        for (int frame = 0; frame < 30; ++frame)
            axe->Update(kTreePropFrame);
        EXPECT_EQ(CurrentState(*axe), "success");
        // "ready_to_defeat" leaves from "ready", so the axe is put back there after it ended in
        // "success".
        ASSERT_TRUE(axe->SetCurrentState("ready"));
        EXPECT_TRUE(axe->StartTransition("ready_to_defeat"));
    }
    // "Female" is an animation set of the same graph; a holder's set the graph lacks would not load.
    EXPECT_STREQ(female.GetAnimationComponent().GetSampler()->GetData().GetAnimationSetName(1), Axe::FEMALE_MACHINE);
}

TEST_F(BaeumeFaellenPropsTest, AStrokeReturnsTheAxeToReadyWhenItsClipEnds)
{
    Axe axe(true);
    ASSERT_TRUE(axe.SetCurrentState("hitGood"));
    // The return is made by the graph as time passes; the test requests no transition. After about
    // 1 s the stroke must still be running, and after about 1.5 s it must be over, so the clip's
    // end lies between the two.
    for (float time = 0.0f; time < 1.0f; time += kTreePropFrame)
        axe.Update(kTreePropFrame);
    EXPECT_EQ(CurrentState(axe), "hitGood");
    for (float time = 0.0f; time < 0.5f; time += kTreePropFrame)
        axe.Update(kTreePropFrame);
    EXPECT_EQ(CurrentState(axe), "ready");
}

TEST_F(BaeumeFaellenPropsTest, UnknownNamesLeaveTheAnimationAlone)
{
    Tree tree(1);
    Axe axe(false);
    // Both props start from a state other than their resting one, so a refused call that reset the
    // animation would show in the checks below.
    ASSERT_TRUE(tree.SetCurrentState("treeFallV2"));
    ASSERT_TRUE(axe.SetCurrentState("hitPerfect"));
    EXPECT_FALSE(tree.SetCurrentState("treeFallV4"));
    EXPECT_FALSE(tree.ChangeState("noSuchState"));
    EXPECT_FALSE(tree.ForceState("noSuchState"));
    EXPECT_FALSE(axe.SetCurrentState("hitMissV3"));
    EXPECT_FALSE(axe.StartTransition("ready_to_success")) << "not an outgoing transition of hitPerfect";
    EXPECT_FALSE(axe.ForceTransition("noSuchTransition", ""));
    // The transition name is valid here, as the forced call further down proves; the unknown node
    // alone makes this fail.
    EXPECT_FALSE(axe.PlayTransition("backToReady", "", "noSuchNode"));
    EXPECT_EQ(CurrentState(tree), "treeFallV2");
    EXPECT_EQ(CurrentState(axe), "hitPerfect");

    // The prop's own requests reach the graph.
    EXPECT_TRUE(axe.ForceTransition("backToReady", ""));
    // A forced transition still takes time: 20 frames, a third of a second, bring the axe to
    // "ready".
    for (int frame = 0; frame < 20; ++frame)
        axe.Update(kTreePropFrame);
    EXPECT_EQ(CurrentState(axe), "ready");
    ASSERT_TRUE(tree.SetCurrentState("treeStand"));
    EXPECT_TRUE(tree.ChangeState("treeFallV3"));
}

TEST_F(BaeumeFaellenPropsTest, TheTreesParametersReachTheGraphAtItsNextSampling)
{
    Tree tree(2);
    struct Case
    {
        const char* name;
        float value;
    } const cases[] = {{"treeState", 5.0f}, {"heavyHit", 1.0f}, {"isPushingTree", 1.0f}, {"isPushTreeSuccess", 0.0f}};
    // Each value is only handed over here; the frame run further down comes before any of them is
    // read back.
    for (const Case& c : cases)
        EXPECT_TRUE(tree.SetStateParameterFloat("Parameters", c.name, c.value)) << c.name;
    EXPECT_FALSE(tree.SetStateParameterFloat("Parameters", "treestate", 1.0f)) << "names compare exactly";
    EXPECT_FALSE(tree.SetStateParameterFloat("NoNode", "treeState", 1.0f));
    tree.Update(kTreePropFrame);
    StateGraphParameters parameters =
        tree.GetAnimationComponent().GetStateMachine().FindNode("Parameters").AsParameters();
    for (const Case& c : cases)
    {
        const std::int32_t index = parameters.FindIndex(c.name);
        // The fallback given to ScalarAt is 0, which is also the value expected for
        // "isPushTreeSuccess". Without this check a missing parameter could pass as a correct one.
        ASSERT_GE(index, 0) << c.name;
        EXPECT_EQ(parameters.GetParameters()->ScalarAt(index, 0.0f), c.value) << c.name;
    }
}

TEST_F(BaeumeFaellenPropsTest, PlacementVisibilityAndTheChipBonesMatrix)
{
    Tree tree(1);
    tree.SetPosition(Vector3(-72.0f, 0.0f, 3.0f));
    // Reading the matrix fills the cache first, so the dirty flag checked below comes from the
    // rotation and not from the earlier SetPosition.
    tree.GetTransform().GetMatrix();
    tree.SetRotation(Quaternion(Vector3(0.0f, 1.0f, 0.0f), 0.5f));
    EXPECT_TRUE(tree.GetTransform().IsDirty()) << "the cached matrix is made again";
    EXPECT_EQ(tree.GetTransform().GetPosition(), Vector3(-72.0f, 0.0f, 3.0f));
    tree.SetVisible(false);
    EXPECT_FALSE(tree.GetRenderComponent().IsVisible());
    EXPECT_TRUE(tree.GetBlobShadow().IsVisible()) << "only the mesh hides";

    // One frame samples the pose that the bone matrix is read from.
    tree.Update(kTreePropFrame);
    Matrix4 chip;
    tree.GetBoneMatrix(tree.FindBoneIndex(Tree::CHIP_BONE), chip);
    // The bone's matrix is relative to the model: the tree stands at x = -72, yet the bone's x is
    // 0. A world position needs the tree's own transform applied as well.
    EXPECT_NEAR(chip.GetTranslation().x, 0.0f, 1e-5f);
    EXPECT_NEAR(chip.GetTranslation().y, 1.0f, 1e-5f);
    EXPECT_NEAR(chip.GetTranslation().z, 0.4f, 1e-5f);
    // An index outside the skeleton leaves the matrix as it was.
    Matrix4 untouched = Matrix4::Translation(Vector3(9.0f, 8.0f, 7.0f));
    tree.GetBoneMatrix(-1, untouched);
    // The chip bone has index 2, so 3 is the first index past the end; together with -1 both sides
    // of the range are covered.
    tree.GetBoneMatrix(3, untouched);
    EXPECT_EQ(untouched.GetTranslation(), Vector3(9.0f, 8.0f, 7.0f));
}
