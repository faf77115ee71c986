// The card duel's props on the sample data: meshes, the shared graph of both card colours, the chair's
// shadow, the state and transition names the game sends, placement from a matrix and the mirrored flag.
#include "minigames/action/kartenduell/KartenduellProps.h"

#include "foundation/math/Matrix4.h"
#include "foundation/math/Quaternion.h"
#include "foundation/math/Transform.h"
#include "models/stategraphhandles/StateGraphMachine.h"
#include "tests/world/objects/CardPropFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
// At this step length, the 30-frame runs below advance a prop by half a second, enough for the
// tested transitions to arrive in their target states.
constexpr float kCardsPropFrame = 1.0f / 60.0f;

class KartenduellPropsTest : public CardPropFixture
{
protected:
    // Returned as a string so that the expectations compare text and not pointers. A state without
    // a name gives an empty string, because building a std::string from null is undefined.
    static std::string CurrentState(KartenduellProp& prop)
    {
        const char* name = prop.GetAnimationComponent().GetStateMachine().GetCurrentState().GetName();
        return name != nullptr ? name : "";
    }

    // Advances the prop in fixed steps. The tests start a transition, call this, and only then
    // read CurrentState, since the graph needs updates to arrive in the new state.
    static void Run(KartenduellProp& prop, int frames)
    {
        for (int frame = 0; frame < frames; ++frame)
            prop.Update(kCardsPropFrame);
    }
};
} // namespace

TEST_F(KartenduellPropsTest, RedAndBlueCardsDifferInTheirMeshOnlyAndPlayTheLayingAndTurning)
{
    Card red(true);
    Card blue(false);
    for (Card* card : {&red, &blue})
    {
        ASSERT_TRUE(card->GetRenderComponent().IsLoaded());
        ASSERT_TRUE(card->GetAnimationComponent().IsLoaded());
        EXPECT_EQ(card->GetName(), String("Card"));
        EXPECT_EQ(card->GetComponentCount(), 3u);
        // Puts the card into a known state directly, so the chain of transitions below does not
        // depend on where the graph starts.
        EXPECT_TRUE(card->ForceState("idleCardDyn"));
        EXPECT_EQ(CurrentState(*card), "idleCardDyn");
        EXPECT_TRUE(card->StartTransition("idleCardDyn_to_placeCardDyn"));
        Run(*card, 30);
        EXPECT_EQ(CurrentState(*card), "placeCardDyn");
        EXPECT_TRUE(card->StartTransition("placeCardDyn_to_moveCardDyn"));
        Run(*card, 30);
        // No state is read after the move, but this call covers it: a transition missing from the
        // current state is refused, so success shows that the card had arrived in moveCardDyn.
        EXPECT_TRUE(card->StartTransition("moveCardDyn_to_turnCardDyn"));
        Run(*card, 30);
        EXPECT_EQ(CurrentState(*card), "turnCardDyn");
        // A transition the current state lacks changes nothing.
        EXPECT_FALSE(card->StartTransition("idleCardDyn_to_placeCardDyn"));
        EXPECT_EQ(CurrentState(*card), "turnCardDyn");
    }
    // Two files, so two mesh groups; one graph file for both.
    EXPECT_NE(red.GetRenderComponent().GetMeshGroup(), blue.GetRenderComponent().GetMeshGroup());
}

TEST_F(KartenduellPropsTest, StacksAndChairsAnswerTheGamesTransitionsAndTheChairCarriesAShadow)
{
    CardStack stack(true);
    ASSERT_TRUE(stack.GetAnimationComponent().IsLoaded());
    EXPECT_EQ(stack.GetName(), String("CardStack"));
    EXPECT_EQ(CurrentState(stack), "sitIdle");
    EXPECT_TRUE(stack.StartTransition("sitIdle_to_waitForReveal"));
    Run(stack, 30);
    // All five outcomes leave the same state, and taking one of them leaves it. Each outcome
    // therefore gets a fresh stack brought to waitForReveal first. The probes pass false where the
    // stack above passes true, so both constructor arguments run through the graph.
    for (const char* outcome : {"waitForReveal_to_success", "waitForReveal_to_defeat", "waitForReveal_to_idle",
                                "waitForReveal_to_gameWon", "waitForReveal_to_gameLost"})
    {
        CardStack probe(false);
        ASSERT_TRUE(probe.StartTransition("sitIdle_to_waitForReveal"));
        Run(probe, 30);
        EXPECT_TRUE(probe.StartTransition(outcome)) << outcome;
    }

    Chair chair;
    ASSERT_TRUE(chair.GetRenderComponent().IsLoaded());
    ASSERT_TRUE(chair.GetAnimationComponent().IsLoaded());
    EXPECT_TRUE(chair.GetBlobShadow().IsLoaded());
    EXPECT_EQ(chair.GetName(), String("Chair"));
    // One more than the three components counted on a card; the chair is the prop checked for a
    // blob shadow.
    EXPECT_EQ(chair.GetComponentCount(), 4u);
    // The props are plain game objects to everything that asks for a class name.
    for (const GameObject* prop : {static_cast<const GameObject*>(&stack), static_cast<const GameObject*>(&chair)})
        EXPECT_STREQ(prop->GetClassName(), GameObject::kClassName);
    EXPECT_TRUE(chair.StartTransition("chairIdle_to_chairGameWin"));
    Run(chair, 30);
    EXPECT_EQ(CurrentState(chair), "chairGameWin");
}

TEST_F(KartenduellPropsTest, APropTakesItsHoldersMatrixAndMirroredFlag)
{
    CardStack stack(false);
    Transform holder;
    holder.SetPosition(Vector3(2.0f, 0.5f, -3.0f));
    holder.SetRotation(Quaternion(Vector3(0.0f, 1.0f, 0.0f), 0.5f));
    // The prop receives only a matrix, so the position and rotation read back below must have been
    // recovered from it.
    stack.SetTransform(holder.GetMatrix());
    const Transform& placed = stack.GetTransformation().GetTransform();
    EXPECT_NEAR(placed.GetPosition().x, 2.0f, 1e-5f);
    EXPECT_NEAR(placed.GetPosition().y, 0.5f, 1e-5f);
    EXPECT_NEAR(placed.GetPosition().z, -3.0f, 1e-5f);
    // A quaternion and its negative describe the same rotation, and going through a matrix may
    // flip the sign. The absolute dot product of two unit quaternions is 1 exactly when the
    // rotations agree.
    EXPECT_NEAR(std::abs(placed.GetRotation().Dot(holder.GetRotation())), 1.0f, 1e-5f);

    // The flag must reach the animation component in both directions. The transition and the ten
    // frames in between update the graph while it is mirrored.
    stack.SetMirrored(true);
    EXPECT_TRUE(stack.GetAnimationComponent().IsMirrored());
    EXPECT_TRUE(stack.StartTransition("sitIdle_to_placeCard"));
    Run(stack, 10);
    stack.SetMirrored(false);
    EXPECT_FALSE(stack.GetAnimationComponent().IsMirrored());
}
