/*
 * Takes character instances through creation, advancing, sampling and release, on small graphs
 * built in memory. In the fixture the graph's root is a test machine that writes down each call it
 * gets, so the tests can compare the order in which an instance drives its machine; a captured log
 * does the same for refused calls. An instance has to be advanced before it can be sampled, and
 * each pose it hands out goes back to the pool it came from. The last tests use graphs that give
 * an instance no machine at all.
 */
#include "stategraph/character/CharacterInstance.h"

#include "animation/pose/LocalPoseTransforms.h"
#include "animation/pose/PosePool.h"
#include "animation/retarget/Retargeter.h"
#include "stategraph/character/CharacterInfoType.h"
#include "stategraph/context/TokenContext.h"
#include "stategraph/nodes/Container.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/modelfile/runtime/RecordingAllocationHooks.h"
#include "tests/stategraph/character/TestMachineKind.h"
#include "tests/support/animation/AnimationFileFixture.h"
#include "tests/support/animation/AnimationRecordFixture.h"
#include "tools/stategraphwriter/AnimationSetFiles.h"
#include "tools/stategraphwriter/StateGraphTokenBuilder.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace anim;
using namespace modelfile;

using namespace stategraph;
using namespace stategraph_fixtures;
using animation_fixtures::LoadedAnimationFile;

namespace
{
// A character whose root machine holds one node, with the sets "Base" and "Extra" of one slot each, and
// the model of a writer-made animation file.
class CharacterInstanceTest : public testing::Test
{
protected:
    CharacterInstanceTest() : animations(WriteAnimationSetFile({"Idle", "Walk"}))
    {
        // The call list is static and shared by all test machines in the process, so it is emptied
        // before and after each test to keep one test's calls out of the next one's comparison.
        test_machine::Calls().clear();
        unsigned char* machine = graph.AddToken("blend_graph");
        graph.AddChild(machine, graph.AddToken("anim_source"));
        slot = graph.AddAnimationSlot("Move");
        for (const char* name : {"Base", "Extra"})
        {
            unsigned char* set = graph.AddAnimationSet(name);
            // Both sets fill slot 0 with animation 1 of a file called "moves.gr2" and differ only
            // in the expected name, which is the set's own. That name therefore tells which set a
            // spec was taken from.
            graph.SetAnimationSpec(set, 0, graph.AddSourceFile(set, "moves.gr2", 0, 0), 1, name);
        }
        // The test machine's token borrows the node and container parts of the blend_graph token,
        // so the anim_source child added above becomes the machine's child 0.
        SetTestMachineRoot(graph, machine);
        // The builder's bytes are read in place as the runtime's type; nothing is converted or
        // copied here.
        info = reinterpret_cast<character_info*>(graph.CharacterInfo());
        characterModel = animations.Model(0);
        cache = MakePosePool();
    }
    ~CharacterInstanceTest() override
    {
        DestroyPosePool(cache);
        test_machine::Calls().clear();
    }

    StateGraphTokenBuilder graph;
    LoadedAnimationFile animations;
    unsigned char* slot = nullptr;
    character_info* info = nullptr;
    const model* characterModel = nullptr;
    gr2_pose_cache* cache = nullptr;
};
} // namespace

// Each instance builds its own nodes in a context of its own and enters its start state at the start
// time; it samples only after its first advance (of any step, 0 included).
TEST_F(CharacterInstanceTest, IsBuiltEnteredAdvancedAndSampled)
{
    character_instance* hero = StateGraphCreateCharacterInstance(info, 2.5f, 1, characterModel);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->Retargeter, nullptr);
    EXPECT_EQ(StateGraphInstanceSourceModel(hero), characterModel);
    ASSERT_NE(StateGraphInstanceStateMachine(hero), nullptr);
    // Creation links the nodes, binds them to the instance and only then restarts output 0 at the
    // start time, 2.5.
    EXPECT_EQ(test_machine::Calls(), (std::vector<std::string>{"RefreshLinks", "Bind", "Restart 0 2.5"}));
    // Binding the machine has reached its child too, which now points back to the same instance.
    EXPECT_EQ(hero->StateMachine->AsContainer()->GetChild(0)->GetInstance(), hero);

    CapturedRuntimeLog log;
    // A fresh instance fails the DeltaT >= 0 check, so sampling yields no pose. The message names
    // the LOD function although the exact one was called, so a search of the log has to look for
    // that name.
    EXPECT_EQ(StateGraphSampleAnimationExact(hero, cache), nullptr);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Instance->DeltaT >= 0 && \"Must call StateGraphAdvanceTime\" was "
                                                       "false in StateGraphSampleAnimationLOD\n"});
    // A step of 0 leaves the clock at 2.5 but makes DeltaT valid, which is enough to allow
    // sampling.
    StateGraphAdvanceTime(hero, 0.0f);
    gr2_local_pose* pose = StateGraphSampleAnimationLOD(hero, 0.1f, cache);
    ASSERT_NE(pose, nullptr);
    // The test machine answers with the rest pose of the source model, which has a single bone.
    EXPECT_EQ(GetLocalPoseBoneCount(pose), 1);
    ReturnPooledPose(cache, pose);

    // Only the first of these three steps counts: 2.5 + 0 + 0.5 = 3. The negative and the NaN step
    // change neither CurrentTime nor DeltaT.
    StateGraphAdvanceTime(hero, 0.5f);
    StateGraphAdvanceTime(hero, -0.25f);
    StateGraphAdvanceTime(hero, std::nanf(""));
    EXPECT_EQ(hero->CurrentTime, 3.0f);
    EXPECT_EQ(hero->DeltaT, 0.5f);

    character_instance* twin = StateGraphCreateCharacterInstance(info, 0.0f, 0, characterModel);
    ASSERT_NE(twin, nullptr);
    EXPECT_NE(twin->StateMachine, hero->StateMachine);
    EXPECT_NE(twin->Context, hero->Context);
    StateGraphReleaseCharacterInstance(twin);
    StateGraphReleaseCharacterInstance(hero);
    StateGraphReleaseCharacterInstance(nullptr);
    // Advance is given the time after the step, hence "Advance 3 0.5". The refused sample left no
    // PoseAt and the two refused steps no Advance. The two Unbind entries belong to twin and hero;
    // releasing null adds none.
    EXPECT_EQ(test_machine::Calls(),
              (std::vector<std::string>{"RefreshLinks", "Bind", "Restart 0 2.5", "Advance 2.5 0", "PoseAt 0 2.5",
                                        "Advance 3 0.5", "RefreshLinks", "Bind", "Restart 0 0", "Unbind", "Unbind"}));
    // The test machine's token holds no output maps: the twin's machine warns of an old-style token.
    EXPECT_EQ(log.Messages().size(), 4u);
}

// An instance frees every node, copy and table it made when it is released.
TEST_F(CharacterInstanceTest, ReleasingFreesWhatTheInstanceMade)
{
    token_context::Default(); // made once for the process, on first use
    // The hooks start after the default context exists; its blocks outlive the instance and would
    // otherwise be counted as left over.
    RecordingAllocationHooks allocations;
    character_instance* hero = StateGraphCreateCharacterInstance(info, 0.0f, 0, characterModel);
    ASSERT_NE(hero, nullptr);
    // Renaming a child and advancing once put the instance to some use, so the count covers more
    // than bare creation and release.
    hero->StateMachine->AsContainer()->GetChild(0)->SetName("Renamed");
    StateGraphAdvanceTime(hero, 0.1f);
    StateGraphReleaseCharacterInstance(hero);
    EXPECT_EQ(allocations.LiveBlocks(), 0);
}

// Animations made for another model are carried onto the target's skeleton in a second pooled pose.
TEST_F(CharacterInstanceTest, RetargetsPosesOntoTheTargetModel)
{
    animation_fixtures::AnimationRecordFixture records;
    // The target has two bones, Tail hanging from Root, while the source has one. A bone count of
    // 2 below therefore shows that the caller receives the target's pose, not the source's.
    const model* target = records.Model(records.Skeleton({{"Root"}, {"Tail", 0}}), "Dog");
    character_instance* dog = StateGraphInstantiateRetargetedCharacter(info, 0.0f, 0, characterModel, target);
    ASSERT_NE(dog, nullptr);
    ASSERT_NE(dog->Retargeter, nullptr);
    EXPECT_EQ(dog->TargetModel, target);
    StateGraphAdvanceTime(dog, 0.0f);
    gr2_local_pose* pose = StateGraphSampleAnimationExact(dog, cache);
    ASSERT_NE(pose, nullptr);
    EXPECT_EQ(GetLocalPoseBoneCount(pose), 2);
    ReturnPooledPose(cache, pose);
    StateGraphReleaseCharacterInstance(dog);

    CapturedRuntimeLog log;
    // A model without a skeleton gives the retargeter nothing to map onto, so creation fails as a
    // whole and returns null instead of an instance that cannot retarget.
    const model* shapeless = records.Model(nullptr, "Ghost");
    EXPECT_EQ(StateGraphInstantiateRetargetedCharacter(info, 0.0f, 0, characterModel, shapeless), nullptr);
    EXPECT_TRUE(log.Contains("Unable to create retargeter for Source(Character) -> Target(Ghost)"));
}

// The instance's set, chosen by index at creation, and the slot's own index together select the
// spec: set 1 and slot 0 lead to the spec named "Extra".
TEST_F(CharacterInstanceTest, FindsTheSpecOfASlotInItsSet)
{
    character_instance* hero = StateGraphCreateCharacterInstance(info, 0.0f, 1, characterModel);
    ASSERT_NE(hero, nullptr);
    const auto* move = reinterpret_cast<const animation_slot*>(slot);
    const animation_spec* animationSpec = GetSpecForCharacterSlot(hero, move);
    ASSERT_NE(animationSpec, nullptr);
    EXPECT_STREQ(animationSpec->ExpectedName, "Extra");
    EXPECT_EQ(animationSpec->AnimationIndex, 1);

    CapturedRuntimeLog log;
    // Each set holds one slot, so index 1 is the first out of range.
    const animation_slot beyond{"Beyond", 1};
    EXPECT_EQ(GetSpecForCharacterSlot(hero, &beyond), nullptr);
    EXPECT_EQ(GetSpecForCharacterSlot(hero, nullptr), nullptr);
    EXPECT_EQ(GetSpecForCharacterSlot(nullptr, move), nullptr);
    // This copy shares the hero's pointers, so it is only read and never released; the hero is
    // released once, below.
    character_instance withoutInfo = *hero;
    withoutInfo.Info = nullptr;
    EXPECT_EQ(GetSpecForCharacterSlot(&withoutInfo, move), nullptr);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"AnimSlot->Index out of bounds in stategraph::GetSpecForCharacterSlot\n",
                                                        "AnimSlot is NULL in stategraph::GetSpecForCharacterSlot\n",
                                                        "Instance is NULL in stategraph::GetSpecForCharacterSlot\n",
                                                        "Instance->Info is NULL in stategraph::GetSpecForCharacterSlot\n"}));
    StateGraphReleaseCharacterInstance(hero);
}

// Each refused call returns null or does nothing, and logs one message. The old-style token
// warning in the list is no misuse: it comes from creating the valid hero between the refused
// calls.
TEST_F(CharacterInstanceTest, ReportsMisuse)
{
    CapturedRuntimeLog log;
    EXPECT_EQ(StateGraphCreateCharacterInstance(nullptr, 0.0f, 0, characterModel), nullptr);
    // The fixture has two sets, so 2 is the first index out of range. The message names
    // StateGraphInstantiateRetargetedCharacter although the plain create function was called.
    EXPECT_EQ(StateGraphCreateCharacterInstance(info, 0.0f, 2, characterModel), nullptr);
    StateGraphAdvanceTime(nullptr, 0.1f);
    EXPECT_EQ(StateGraphSampleAnimationExact(nullptr, cache), nullptr);
    character_instance* hero = StateGraphCreateCharacterInstance(info, 0.0f, 0, characterModel);
    EXPECT_EQ(StateGraphSampleAnimationLOD(hero, 0.0f, nullptr), nullptr);
    StateGraphReleaseCharacterInstance(hero);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{
                                  "Invalid arguments to InstantiateCharacter",
                                  "AnimationSet out of bounds in StateGraphInstantiateRetargetedCharacter\n",
                                  "Instance is NULL in StateGraphAdvanceTime\n",
                                  "Instance is NULL in StateGraphSampleAnimationLOD\n",
                                  "Detected an old-style state_machine Token(blend_graph) use the studio to upgrade",
                                  "PoseCache is NULL in StateGraphSampleAnimationLOD\n",
                              }));
}

// A graph whose root is no state machine makes an instance without one, which refuses to run.
TEST(CharacterInstanceWithoutMachine, RefusesToAdvanceOrSample)
{
    StateGraphTokenBuilder graph;
    graph.AddAnimationSet("Base");
    unsigned char* root = graph.AddToken("blend_graph");
    // Here the blend_graph token is the root itself, not wrapped in a test machine's token.
    // Creation still succeeds, even with a null model, so callers must check for a machine and not
    // just for an instance.
    graph.SetRoot(root);
    auto* info = reinterpret_cast<character_info*>(graph.CharacterInfo());
    character_instance* hero = StateGraphCreateCharacterInstance(info, 0.0f, 0, nullptr);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(StateGraphInstanceStateMachine(hero), nullptr);
    // The log starts after creation, so it holds only what the two refused calls report.
    CapturedRuntimeLog log;
    gr2_pose_cache* cache = MakePosePool();
    StateGraphAdvanceTime(hero, 0.1f);
    EXPECT_EQ(StateGraphSampleAnimationExact(hero, cache), nullptr);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Instance->StateMachine is NULL in StateGraphAdvanceTime\n",
                                                        "Instance->StateMachine is NULL in StateGraphSampleAnimationLOD\n"}));
    DestroyPosePool(cache);
    StateGraphReleaseCharacterInstance(hero);
}

// A root variant that names no type (a damaged file) makes no node, and so an instance without a machine.
TEST(CharacterInstanceWithoutMachine, IsMadeForARootOfNoType)
{
    StateGraphTokenBuilder graph;
    graph.AddAnimationSet("Base");
    graph.SetRoot(graph.AddToken("blend_graph"));
    auto* info = reinterpret_cast<character_info*>(graph.CharacterInfo());
    // Without a type there is no class name to look up, which is why the message says "(none)".
    // The failure is logged, yet the caller still gets an instance that it has to release.
    info->StateMachine.Type = nullptr;
    CapturedRuntimeLog log;
    character_instance* hero = StateGraphCreateCharacterInstance(info, 0.0f, 0, nullptr);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(StateGraphInstanceStateMachine(hero), nullptr);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Unknown class in CreateFromToken: (none)\n"}));
    StateGraphReleaseCharacterInstance(hero);
}
