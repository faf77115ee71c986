/*
 * Checks the characters that menus and screens get from the UI world: how they pass calls on to a
 * game character, and what they do when its model cannot load. The tests create one through the
 * world, steer it through the UiCharacter interface, and then look at the game character behind it
 * and at the render queue. Loading a graph or clips comes before playing them, and the queue is
 * emptied between drawings so that its count speaks for one of them.
 */
#include "minigames/framework/MiniGameUiCharacter.h"
#include "minigames/framework/MiniGameUiWorld.h"
#include "models/sampling/AnimationControl.h"
#include "tests/data/files/TemporaryFolder.h"
#include "tests/world/characters/CharacterFixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
using MiniGameUiWorldTest = CharacterFixture;
} // namespace

TEST_F(MiniGameUiWorldTest, MenusBuildGameCharactersAndSteerTheirGraphsAndClips)
{
    MiniGameUiWorld world;
    EXPECT_NE(world.GetCharacterBuildLock(), nullptr);
    std::unique_ptr<UiCharacter> presenter = world.CreateCharacter("Marvik", "[CHARP]/Marvik/Marvik.gr2", "Default");
    ASSERT_NE(presenter, nullptr);
    // The interface does not show the game character, so the test casts down to the type that this
    // world creates.
    Character& character = static_cast<MiniGameUiCharacter&>(*presenter).GetCharacter();
    EXPECT_EQ(presenter->GetCharacterId(), String("Marvik"));
    EXPECT_EQ(presenter->GetVariationName(), String("Default"));

    presenter->LoadStateGraph(MODERATOR_GRAPH, MODERATOR_FOLDER);
    // Loading the graph also switches it on, with no separate call.
    EXPECT_TRUE(character.IsStateGraphEnabled());
    EXPECT_TRUE(character.IsStateGraphLoaded());
    presenter->StartChinWag();
    EXPECT_FLOAT_EQ(character.GetJawControl()->GetWeight(), 0.9f);
    presenter->SetSpeechLabel("Hi", 3.0f);
    EXPECT_EQ(character.GetSpeechText(), String("Hi"));

    // A plain clip switches the graph off and starts at the fraction of its length.
    presenter->LoadAnimations(GENERIC_CLIPS);
    presenter->PlayAnimation("stand01", true, 0.25f);
    EXPECT_FALSE(character.IsStateGraphEnabled());
    ASSERT_NE(character.GetCurrentControl(), nullptr);
    // Looping is passed on as loop count 0.
    EXPECT_EQ(character.GetCurrentControl()->GetLoopCount(), 0);
    // The start is a fraction, not a time: 0.25 of the clip gives 0.5 on its clock, so the clip is
    // 2 long.
    EXPECT_NEAR(character.GetCurrentControl()->GetClampedLocalClock(), 0.5f, 1e-4f);

    presenter->SetTransform(Vector3(0.0f, -1.0f, 5.0f), Quaternion());
    // The position is read after an update, so that the update is shown to leave it where it was
    // set.
    presenter->Update(1.0f / 60.0f);
    EXPECT_EQ(character.GetTransform().GetPosition(), Vector3(0.0f, -1.0f, 5.0f));
    EXPECT_FALSE(presenter->ComputeBoundingBox().IsEmpty());
    presenter->Draw();
    // A visible character queues one item more than its own draw calls.
    EXPECT_EQ(m_queue->GetItemCount(), character.GetDrawCalls().size() + 1);
    m_queue->ReleaseItems();
    // Hiding works at drawing time: Draw may still be called and queues nothing.
    presenter->SetVisible(false);
    presenter->Draw();
    EXPECT_EQ(m_queue->GetItemCount(), 0u);
}

// A character whose skeleton does not load still takes its place (a menu slot, a row of the intro): it
// shows nothing and is never hit, and everything the menus ask of it does nothing.
TEST_F(MiniGameUiWorldTest, ACharacterWithoutItsModelIsMadeAndDoesNothing)
{
    TemporaryFolder folder;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // character is made. The file exists but is no model, and Beau.gr2 itself is not written at
    // all.
    std::ofstream(folder.Path() / "Skeleton.gr2") << "not a model file";
    MiniGameUiWorld world;
    const String modelFile((folder.Path() / "Beau.gr2").string().c_str());
    std::unique_ptr<UiCharacter> missing = world.CreateCharacter("Beau", modelFile, "");
    // Creation still gives an object, so callers need not treat a failed model as a missing
    // character; IsLoaded tells the difference.
    ASSERT_NE(missing, nullptr);
    EXPECT_FALSE(static_cast<MiniGameUiCharacter&>(*missing).GetCharacter().IsLoaded());
    missing->LoadStateGraph(MODERATOR_GRAPH, MODERATOR_FOLDER);
    missing->RequestStateChange("Idle");
    missing->LoadAnimations(GENERIC_CLIPS);
    missing->PlayAnimation("stand01", true, 0.25f);
    missing->SetTransform(Vector3(0.0f, -1.0f, 5.0f), Quaternion());
    missing->Update(1.0f / 60.0f);
    // An empty box is what keeps the character from being hit.
    EXPECT_TRUE(missing->ComputeBoundingBox().IsEmpty());
    missing->Draw();
    EXPECT_EQ(m_queue->GetItemCount(), 0u);
}

TEST_F(MiniGameUiWorldTest, AScreenCharacterBlendsIntoItsNextClip)
{
    MiniGameUiWorld world;
    std::unique_ptr<UiCharacter> member = world.CreateCharacter("Marvik", "[CHARP]/Marvik/Marvik.gr2", "Default");
    ASSERT_NE(member, nullptr);
    Character& character = static_cast<MiniGameUiCharacter&>(*member).GetCharacter();
    member->LoadAnimations(GENERIC_CLIPS);
    member->PlayAnimation("stand01", true, 0.0f);
    // Kept before the second clip starts, because by then the current control is another one.
    AnimationControl* first = character.GetCurrentControl();
    ASSERT_NE(first, nullptr);
    member->PlayAnimation("standWinIdle", true, 0.0f);
    // The first clip stays on to fade out under the new one rather than being cut.
    EXPECT_EQ(character.GetPreviousControl(), first);
    EXPECT_NE(character.GetCurrentControl(), first);
}
