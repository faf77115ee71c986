/*
 * Checks a sampler that plays a state graph on the hero model, from its time steps to the poses it
 * writes. Tests build the sampler on the fixture's graph data, step it with Update, sample into a
 * local or world pose, and compare Root's position or the name of the running state or transition.
 * Since Slide moves Root one unit along x per second, that position doubles as a reading of the
 * state's clock. Other tests give it a bad set name, a model without a skeleton, or state requests
 * it has to refuse, and check results and log messages.
 */
#include "models/sampling/StateGraphSampler.h"

#include "animation/mirror/MirrorSetup.h"
#include "animation/records/ModelRecords.h"
#include "foundation/math/Matrix4.h"
#include "foundation/math/Transform.h"
#include "models/gr2/MirrorSpecification.h"
#include "models/sampling/LocalPose.h"
#include "models/sampling/PoseCache.h"
#include "models/sampling/WorldPose.h"
#include "models/stategraphhandles/StateGraphMachine.h"
#include "models/stategraphhandles/StateGraphTransition.h"
#include "stategraph/character/CharacterInstance.h"
#include "tests/foundation/math/MathExpectations.h"
#include "tests/models/gr2/HeroGraphFile.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <string>

using namespace anim;

namespace
{
constexpr float GraphTolerance = 1e-4f;
// A position that none of the sampled clips gives Root in these tests, so finding it again proves
// that the pose was not written.
const Vector3 Marker(7, 7, 7);

// The hero's graph with "Base" bound, a pose cache and poses of the hero's bone count.
class StateGraphSamplerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_graph.Loaded());
        // The binding comes before the test body, where the samplers are made, so \"Base\" already
        // has its animations when they ask for it.
        ASSERT_TRUE(m_graph.BindBase());
    }
    ~StateGraphSamplerTest() override
    {
        m_pose->Release();
        m_world->Release();
        m_cache->Release();
    }

    ModelData Hero() const { return m_graph.Hero().Model(); }

    Vector3 LocalRoot() const
    {
        Transform transform;
        m_pose->GetBoneTransform(HeroModelFile::Root, transform);
        return transform.GetPosition();
    }
    Vector3 WorldRoot() const
    {
        Matrix4 matrix;
        m_world->GetBoneMatrix(HeroModelFile::Root, matrix);
        return matrix.GetTranslation();
    }
    // Marks the local pose alone; the world pose keeps what it held.
    void MarkRoot() { m_pose->SetBoneTransform(HeroModelFile::Root, Transform(Marker, Quaternion(), Vector3(1, 1, 1))); }

    // What is current in the sampler's root machine: "state <name>", "transition <name>" or "none".
    static std::string Current(const StateGraphSampler& sampler)
    {
        const StateGraphMachine root = sampler.GetStateMachine();
        // The transition is asked for first, so a state is named only when no transition is
        // running. With neither, as in a sampler without an instance, the answer is \"none\".
        if (const StateGraphTransition running = root.GetCurrentTransition(); running.IsValid())
            return std::string("transition ") + running.GetName();
        if (const StateGraphNode state = root.GetCurrentState(); state.IsValid())
            return std::string("state ") + state.GetName();
        return "none";
    }

    HeroGraphFile m_graph;
    PoseCache* m_cache = new PoseCache;
    LocalPose* m_pose = new LocalPose(HeroModelFile::BoneCount);
    WorldPose* m_world = new WorldPose(HeroModelFile::BoneCount);
};
} // namespace

// "Sliding" plays "Slide", whose root moves along x with the local clock.
TEST_F(StateGraphSamplerTest, EachUpdateAdvancesTheGraphOnceBeforeItsSample)
{
    StateGraphSampler hero(m_graph.Data(), Hero(), "Base");
    EXPECT_EQ(Current(hero), "state Sliding");
    hero.Update(0.5f);
    hero.SampleLocal(*m_pose, *m_cache, nullptr);
    EXPECT_TRUE(Near(LocalRoot(), Vector3(0.5f, 0, 0), GraphTolerance));
    // Sampling again without an Update must not move the clock: Root stays at 0.5. The next step
    // of 0.25 then brings it to 0.75.
    hero.SampleLocal(*m_pose, *m_cache, nullptr);
    EXPECT_TRUE(Near(LocalRoot(), Vector3(0.5f, 0, 0), GraphTolerance));
    hero.Update(0.25f);
    hero.Sample(*m_world, *m_cache, nullptr);
    EXPECT_TRUE(Near(WorldRoot(), Vector3(0.75f, 0, 0), GraphTolerance));
    EXPECT_FLOAT_EQ(hero.GetTime(), 0.75f);
}

TEST_F(StateGraphSamplerTest, MirrorSpecificationMirrorsTheSampledPose)
{
    auto* mirror = new MirrorSpecification(Hero().Get(), MirrorAxisX, &MirrorSpecification::StandardNameMapper);
    StateGraphSampler hero(m_graph.Data(), Hero(), "Base");
    hero.Update(0.5f);
    hero.Sample(*m_world, *m_cache, mirror);
    EXPECT_TRUE(Near(WorldRoot(), Vector3(-0.5f, 0, 0), GraphTolerance));
    hero.SampleLocal(*m_pose, *m_cache, mirror);
    EXPECT_TRUE(Near(LocalRoot(), Vector3(-0.5f, 0, 0), GraphTolerance));
    // The mirror belongs to the single call and is not remembered: with null, the same moment
    // gives x = 0.5 again instead of -0.5.
    hero.Sample(*m_world, *m_cache, nullptr);
    EXPECT_TRUE(Near(WorldRoot(), Vector3(0.5f, 0, 0), GraphTolerance));
    mirror->Release();
}

TEST_F(StateGraphSamplerTest, TwoSamplersOnOneDataKeepTheirOwnStatesAndClocks)
{
    StateGraphSampler first(m_graph.Data(), Hero(), "Base");
    // A null set name still gives a running instance, which starts in Sliding like the one made
    // with \"Base\".
    StateGraphSampler second(m_graph.Data(), Hero(), nullptr);
    first.Update(0.5f);
    second.Update(0.25f);
    EXPECT_TRUE(first.SetStateImmediately("Lifting"));
    first.SampleLocal(*m_pose, *m_cache, nullptr);
    EXPECT_TRUE(Near(LocalRoot(), Vector3(0, 2, 0), GraphTolerance));
    second.SampleLocal(*m_pose, *m_cache, nullptr);
    // The second sampler shows its own 0.25 seconds of Slide, untouched by the first one's 0.5
    // seconds and its jump to Lifting.
    EXPECT_TRUE(Near(LocalRoot(), Vector3(0.25f, 0, 0), GraphTolerance));
    EXPECT_EQ(Current(first), "state Lifting");
    EXPECT_EQ(Current(second), "state Sliding");
}

// "Still" plays nothing: the graph yields no pose and both targets keep what they held.
TEST_F(StateGraphSamplerTest, StateWithoutAnimationLeavesThePosesUnchanged)
{
    StateGraphSampler hero(m_graph.Data(), Hero(), "Base");
    EXPECT_TRUE(hero.SetStateImmediately("Still"));
    MarkRoot();
    hero.Update(0.5f);
    hero.SampleLocal(*m_pose, *m_cache, nullptr);
    EXPECT_TRUE(Near(LocalRoot(), Marker, GraphTolerance));
    hero.Update(0.5f);
    hero.Sample(*m_world, *m_cache, nullptr);
    // The world pose was not marked, so unchanged means Root still at the origin where a new pose
    // starts.
    EXPECT_TRUE(Near(WorldRoot(), Vector3(0, 0, 0), GraphTolerance));
}

// A set name compares byte for byte: "base" makes no instance, and the sampler then does nothing; the
// runtime reports the missing instance to each sample.
TEST_F(StateGraphSamplerTest, SetNameThatMatchesNothingLeavesTheSamplerIdle)
{
    // Capturing begins before the sampler is made, because its constructor already reports the
    // unmatched set name.
    CapturedLog log;
    StateGraphSampler hero(m_graph.Data(), Hero(), "base");
    EXPECT_EQ(hero.GetInstance(), nullptr);
    EXPECT_TRUE(log.Contains("AnimationSet out of bounds in ")) << testing::PrintToString(log.Messages());
    EXPECT_FALSE(hero.GetStateMachine().IsValid());
    MarkRoot();
    hero.Update(0.5f);
    hero.SampleLocal(*m_pose, *m_cache, nullptr);
    EXPECT_TRUE(Near(LocalRoot(), Marker, GraphTolerance));
    EXPECT_TRUE(log.Contains("Instance is NULL in StateGraphAdvanceTime")) << testing::PrintToString(log.Messages());
    EXPECT_TRUE(log.Contains("Instance is NULL in StateGraphSampleAnimationLOD"));
    // Requests to an idle sampler fail with a plain false, so a caller needs no check for the
    // instance first.
    EXPECT_FALSE(hero.SetStateImmediately("Lifting"));
    EXPECT_FALSE(hero.ChangeState("Lifting"));
    EXPECT_TRUE(log.Contains("Could not change state to: Lifting"));
}

// A model without a skeleton (a damaged file) has no bones to pose, but its graph still runs: its clock
// and transitions move on with every sample.
TEST_F(StateGraphSamplerTest, ModelWithoutSkeletonStillAdvancesItsGraph)
{
    // A copy of the record, so that dropping the skeleton leaves the hero's own model whole. What
    // its other pointers lead to is still shared with the loaded hero.
    anim::model bare = *Hero().Get();
    bare.Skeleton = nullptr;
    CapturedLog log;
    // With a null file no reference keeps the model alive. The copy is declared before the sampler
    // and is therefore destroyed after it.
    StateGraphSampler hero(m_graph.Data(), ModelData(&bare, nullptr), "Base");
    ASSERT_NE(hero.GetInstance(), nullptr) << testing::PrintToString(log.Messages());
    MarkRoot();
    hero.Update(0.5f);
    hero.SampleLocal(*m_pose, *m_cache, nullptr);
    hero.Update(0.25f);
    hero.Sample(*m_world, *m_cache, nullptr);
    // Both steps arrived, 0.5 + 0.25, although no bone could be posed.
    EXPECT_FLOAT_EQ(hero.GetInstance()->CurrentTime, 0.75f);
    EXPECT_TRUE(Near(LocalRoot(), Marker, GraphTolerance));
}

TEST_F(StateGraphSamplerTest, RequestsDuringATransitionAreRefusedUntilTheStateIsSetImmediately)
{
    StateGraphSampler hero(m_graph.Data(), Hero(), "Base");
    // The change goes through the transition that leads from Sliding to Lifting, so Lifting is not
    // yet the current state.
    EXPECT_TRUE(hero.ChangeState("Lifting"));
    EXPECT_EQ(Current(hero), "transition SlideToLift");
    {
        CapturedLog log;
        EXPECT_FALSE(hero.ChangeState("Sliding"));
        EXPECT_FALSE(hero.ForceState("Still"));
        EXPECT_FALSE(hero.ForceState(nullptr));
        EXPECT_FALSE(hero.StartTransition("SlideToStill"));
        EXPECT_EQ(Current(hero), "transition SlideToLift");
        // Comparing the whole list proves one message per refused request, in order, and nothing
        // else. A null name is reported as an empty one.
        EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Could not change state to: Sliding",
                                                            "Could not force change state to: Still",
                                                            "Could not force change state to: ",
                                                            "Could not start transition: SlideToStill"}));
    }
    // SetStateImmediately minds upper and lower case, so this request fails and the transition
    // runs on. The exact name below cuts the transition short.
    EXPECT_FALSE(hero.SetStateImmediately("still"));
    EXPECT_EQ(Current(hero), "transition SlideToLift");
    EXPECT_TRUE(hero.SetStateImmediately("Still"));
    EXPECT_EQ(Current(hero), "state Still");
    // ForceState, by contrast, ignores case. It succeeds now because no transition is running any
    // more.
    EXPECT_TRUE(hero.ForceState("lifting"));
    EXPECT_EQ(Current(hero), "state Lifting");
}

TEST_F(StateGraphSamplerTest, NamedTransitionsStartPlayOrReplaceTheRunningOne)
{
    StateGraphSampler hero(m_graph.Data(), Hero(), "Base");
    // The node that holds both transitions used below.
    const StateGraphNode sliding = hero.GetStateMachine().FindChild("Sliding");
    EXPECT_TRUE(hero.StartTransition("slidetolift"));
    EXPECT_EQ(Current(hero), "transition SlideToLift");
    // StartTransition found the name regardless of case; these two need it exact, and a miss
    // leaves the running transition in place.
    EXPECT_FALSE(hero.PlayTransition("slidetolift", sliding));
    EXPECT_FALSE(hero.ForceTransition("slidetostill", sliding));
    EXPECT_TRUE(hero.PlayTransition("SlideToLift", sliding));
    EXPECT_EQ(Current(hero), "transition SlideToLift");
    // A different transition takes over at once, without waiting for SlideToLift to end.
    EXPECT_TRUE(hero.ForceTransition("SlideToStill", sliding));
    EXPECT_EQ(Current(hero), "transition SlideToStill");
    // Half a second more than the fade lasts, so the transition is over and its target state is
    // current.
    hero.Update(HeroGraphFile::FadeSeconds + 0.5f);
    hero.SampleLocal(*m_pose, *m_cache, nullptr);
    EXPECT_EQ(Current(hero), "state Still");
}

TEST_F(StateGraphSamplerTest, RebindStartsAgainInTheStartStateAtTheSamplersTime)
{
    StateGraphSampler hero(m_graph.Data(), Hero(), "Base");
    hero.Update(0.5f);
    EXPECT_TRUE(hero.SetStateImmediately("Lifting"));
    hero.Rebind("Base");
    EXPECT_EQ(Current(hero), "state Sliding");
    hero.Update(0.25f);
    hero.SampleLocal(*m_pose, *m_cache, nullptr);
    // Slide started afresh at the rebinding: Root stands at 0.25, not at 0.75 as it would had the
    // first 0.5 seconds still counted.
    EXPECT_TRUE(Near(LocalRoot(), Vector3(0.25f, 0, 0), GraphTolerance));
    // An unmatched name does not keep the old instance; the sampler is left without one.
    hero.Rebind("Nobody");
    EXPECT_EQ(hero.GetInstance(), nullptr);
}
