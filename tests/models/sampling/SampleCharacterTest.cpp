/*
 * Runs a whole character from the sample data through loading, binding and sampling, to show that
 * the pieces work together. Model and state graph are loaded by shortcut paths, the graph's
 * animations are bound, and a sampler then plays the graph for one second with a walking speed
 * set. The animations are bound before the sampler is made on the graph's data.
 */
#include "data/files/FileSystem.h"
#include "foundation/math/Matrix4.h"
#include "models/gr2/Gr2File.h"
#include "models/gr2/Gr2ResourceManager.h"
#include "models/gr2/Gr2Startup.h"
#include "models/gr2/StateGraphData.h"
#include "models/gr2/StateGraphFile.h"
#include "models/sampling/PoseCache.h"
#include "models/sampling/StateGraphSampler.h"
#include "models/sampling/WorldPose.h"
#include "models/stategraphhandles/StateGraphAnimation.h"
#include "models/stategraphhandles/StateGraphMachine.h"
#include "models/stategraphhandles/StateGraphParameters.h"
#include "tests/support/SampleData.h"

#include <gtest/gtest.h>

namespace
{
constexpr float SampleFrameSeconds = 1.0f / 60.0f;
constexpr std::int32_t SampleCharacterBones = 61;
// The last limb bone (a thigh's twist); the centre of gravity follows it.
constexpr std::int32_t SampleCharacterLastLimbBone = 59;

// The generated sample data reached the way the game reaches it.
class SampleCharacterTest : public testing::Test
{
protected:
    SampleCharacterTest()
    {
        FileSystem::GetInstance()->AddShortcut("[PP]", SampleDataPath("/DvdPc").c_str());
        // This shortcut is written in terms of [PP], so the destructor removes it before the one
        // it builds on.
        FileSystem::GetInstance()->AddShortcut("[CHARP]", "[PP]/Common/Characters");
        InitializeGr2();
    }
    ~SampleCharacterTest() override
    {
        RestoreGr2RuntimeDefaults();
        FileSystem::GetInstance()->RemoveShortcut("[CHARP]");
        FileSystem::GetInstance()->RemoveShortcut("[PP]");
    }
};
} // namespace

// The character's model, graph and animations load by their paths; speed sets it walking.
TEST_F(SampleCharacterTest, LoadsThroughTheResourceManagerAndWalksOnItsSpeed)
{
    Gr2ResourceManager& manager = *Gr2ResourceManager::GetInstance();
    Gr2File* modelFile = manager.LoadFile("[CHARP]/SchoolTeacher/SchoolTeacher.gr2");
    ASSERT_NE(modelFile, nullptr);
    ASSERT_EQ(modelFile->GetModelCount(), 1);
    const ModelData teacher = modelFile->GetModel(0);
    // The test gives up its own reference here, yet uses teacher to the end, so the file must be
    // kept loaded by something else.
    modelFile->Release();
    EXPECT_EQ(teacher.GetBoneCount(), SampleCharacterBones);
    StateGraphFile* graphFile = manager.LoadStateGraphFile("[CHARP]/Animation/SchoolTeacher/General/SchoolTeacherGeneral.gsf");
    ASSERT_NE(graphFile, nullptr);
    StateGraphData* data = graphFile->CreateStateGraphData();
    graphFile->Release();
    EXPECT_TRUE(data->BindAnimations({}, "[CHARP]/Animation/SchoolTeacher/General/", "Base"));

    {
        // The inner scope ends the sampler and the root handle before the graph data they work on
        // is released below.
        StateGraphSampler sampler(*data, teacher, "Base");
        const StateGraphMachine root = sampler.GetStateMachine();
        EXPECT_STREQ(root.GetCurrentState().GetName(), "Idle");
        // The bar separates levels: Walk is looked up inside Locomotion.
        EXPECT_TRUE(root.FindNode("Locomotion|Walk").AsAnimation().IsValid());
        EXPECT_TRUE(root.FindNode("Parameters").AsParameters().SetValueByName("Speed", 0.8f));

        auto* cache = new PoseCache;
        auto* world = new WorldPose(teacher.GetBoneCount());
        Matrix4 before;
        world->GetBoneMatrix(SampleCharacterLastLimbBone, before);
        // 60 frames of 1/60 second make one second, enough for the graph to leave Idle. In each
        // frame the time step comes before the sample.
        for (int frame = 0; frame < 60; ++frame)
        {
            sampler.Update(SampleFrameSeconds);
            sampler.Sample(*world, *cache, nullptr);
        }
        EXPECT_STREQ(root.GetCurrentState().GetName(), "Locomotion");
        Matrix4 after;
        world->GetBoneMatrix(SampleCharacterLastLimbBone, after);
        // The first matrix was read from a pose not yet sampled, so a difference shows that
        // sampling reached a bone near the end of the skeleton.
        EXPECT_NE(after.GetTranslation(), before.GetTranslation());
        world->Release();
        cache->Release();
    }
    data->Release();
}
