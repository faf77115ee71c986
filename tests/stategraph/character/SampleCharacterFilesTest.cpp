#include "animation/api/Gr2AnimationApi.h"
#include "animation/api/Gr2ControlApi.h"
#include "animation/api/Gr2MeshApi.h"
#include "animation/controlled/AnimationPlan.h"
#include "animation/pose/LocalPoseTransforms.h"
#include "animation/pose/PosePool.h"
#include "animation/records/MeshRecords.h"
#include "animation/skinning/VertexLayouts.h"
#include "modelfile/api/Gr2Api.h"
#include "stategraph/character/CharacterBinding.h"
#include "stategraph/character/CharacterInfoFile.h"
#include "stategraph/character/CharacterInstance.h"
#include "stategraph/nodes/Parameters.h"
#include "stategraph/nodes/StateMachineNode.h"
#include "stategraph/nodes/Transition.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/stategraph/StateGraphLoading.h"
#include "tests/support/SampleData.h"
#include "tests/support/animation/AnimationFileFixture.h"
#include "tools/samplecharacter/SampleCharacter.h"
#include "tools/samplecharacter/SampleCharacterGraph.h"
#include "tools/samplecharacter/SampleCharacterSkeleton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

using namespace stategraph;
using namespace anim;
using namespace modelfile;

namespace
{
using animation_fixtures::LoadedAnimationFile;

std::vector<std::uint8_t> ReadCharacterFile(const std::string& path)
{
    std::ifstream file(SampleDataPath("/" + path), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string GraphPath(const char* file)
{
    return std::string(SampleCharacterGraphFolder) + file;
}

// The generator writes the writers' bytes, so tests and benchmarks can take them from the writers.
TEST(SampleCharacterFilesTest, TheSampleDataHoldsTheWrittenFiles)
{
    EXPECT_TRUE(ReadCharacterFile(SampleCharacterModelPath) == WriteSampleCharacterModel());
    EXPECT_TRUE(ReadCharacterFile(GraphPath(SampleCharacterAnimationFile)) == WriteSampleCharacterAnimations());
    EXPECT_TRUE(ReadCharacterFile(GraphPath(SampleCharacterGraphFile)) == WriteSampleCharacterGraph());
}

// The skeleton reads back whole; the mesh is skinned in the layout the deformers take, every vertex leans
// on bound bones with weights that sum to one and lies inside the box of each bone it leans on, and the
// two material groups cover every triangle.
TEST(SampleCharacterFilesTest, TheModelIsASkinnedSixtyOneBoneCharacter)
{
    const LoadedAnimationFile file(WriteSampleCharacterModel());
    ASSERT_TRUE(file.Loaded());
    const model* character = file.Model(0);
    ASSERT_NE(character, nullptr);
    EXPECT_STREQ(character->Name, SampleCharacterName);
    const skeleton& rig = *character->Skeleton;
    ASSERT_EQ(rig.BoneCount, SampleCharacterBoneCount);
    std::set<std::string> names;
    for (std::int32_t b = 0; b < rig.BoneCount; ++b)
    {
        names.insert(rig.Bones[b].Name);
        EXPECT_LT(rig.Bones[b].ParentIndex, b);
    }
    EXPECT_EQ(names.size(), static_cast<std::size_t>(SampleCharacterBoneCount));
    const std::vector<std::string> upper = SampleCharacterUpperBody();
    for (const char* bone : {"bjSpine2", "bjHead", "bjLeftHand", "bjRightPinky3"})
        EXPECT_NE(std::find(upper.begin(), upper.end(), bone), upper.end()) << bone;
    for (const char* bone : {"bjPelvis", "bjSpine1", "bjLeftThigh", "bjRightToe"})
        EXPECT_EQ(std::find(upper.begin(), upper.end(), bone), upper.end()) << bone;

    ASSERT_EQ(character->MeshBindingCount, 1);
    const mesh& skin = *character->MeshBindings[0].Mesh;
    ASSERT_TRUE(Gr2Api::DataTypesAreEqualIgnoringNames(Gr2Api::MeshVertexDefinition(&skin), vertex_layouts::P_W4_I4_N_Tg_UV));
    // Every bone but the root, the centre of gravity and the thirty finger joints carries a part of the skin.
    ASSERT_EQ(skin.BoneBindingCount, SampleCharacterBoneCount - 2 - 30);
    for (std::int32_t b = 0; b < skin.BoneBindingCount; ++b)
        EXPECT_FALSE(IsSampleCharacterFingerBone(skin.BoneBindings[b].BoneName)) << skin.BoneBindings[b].BoneName;
    // P W4 I4 N Tg UV: the weights and bone indices follow the position.
    constexpr std::size_t Stride = 52, Weights = 12, Bones = 16;
    constexpr float BoxSlack = 1e-5f;
    const auto* bytes = static_cast<const unsigned char*>(Gr2Api::GetMeshVertices(&skin));
    for (std::int32_t v = 0; v < Gr2Api::GetMeshVertexCount(&skin); ++v)
    {
        const unsigned char* vertex = bytes + Stride * static_cast<std::size_t>(v);
        float position[3];
        std::memcpy(position, vertex, sizeof(position));
        EXPECT_EQ(vertex[Weights] + vertex[Weights + 1] + vertex[Weights + 2] + vertex[Weights + 3], 255) << v;
        for (std::size_t k = 0; k < 4; ++k)
        {
            if (vertex[Weights + k] == 0)
                continue;
            ASSERT_LT(vertex[Bones + k], skin.BoneBindingCount);
            const bone_binding bound = skin.BoneBindings[vertex[Bones + k]];
            const std::string name = bound.BoneName;
            const std::vector<float> origin = SampleCharacterRestPosition(SampleCharacterBoneIndex(name));
            for (std::size_t axis = 0; axis < 3; ++axis)
            {
                const float local = position[axis] - origin[axis];
                const float low = bound.OBBMin[axis], high = bound.OBBMax[axis];
                EXPECT_GE(local, low - BoxSlack) << name;
                EXPECT_LE(local, high + BoxSlack) << name;
            }
        }
    }
    ASSERT_EQ(Gr2Api::MeshGroupCount(&skin), 2);
    // Each group: material index, first triangle, triangle count.
    std::int32_t groups[2][3];
    std::memcpy(groups, Gr2Api::MeshGroups(&skin), sizeof(groups));
    EXPECT_EQ(groups[0][1] + groups[0][2], groups[1][1]);
    EXPECT_EQ((groups[1][1] + groups[1][2]) * 3, Gr2Api::GetMeshIndexCount(&skin));
    EXPECT_EQ(skin.MaterialBindingCount, 2);
}

// The largest difference between the two poses' bone orientations.
float OrientationDistance(const gr2_local_pose* a, const gr2_local_pose* b)
{
    float largest = 0.0f;
    for (std::int32_t bone = 0; bone < SampleCharacterBoneCount; ++bone)
        for (std::size_t i = 0; i < 4; ++i)
            largest = std::max(largest, std::abs(Gr2Api::GetLocalPoseTransform(a, bone)->Orientation[i] -
                                                 Gr2Api::GetLocalPoseTransform(b, bone)->Orientation[i]));
    return largest;
}

// Every clip plays on the character's model (its track group is named like the model), moves it, and
// loops without a jump: the pose just before its end is the pose just after its start.
TEST(SampleCharacterFilesTest, TheClipsLoopOnTheModel)
{
    const LoadedAnimationFile modelFile(WriteSampleCharacterModel());
    const LoadedAnimationFile clips(WriteSampleCharacterAnimations());
    ASSERT_TRUE(modelFile.Loaded() && clips.Loaded());
    const model* character = modelFile.Model(0);
    gr2_local_pose* rest = Gr2Api::NewLocalPose(SampleCharacterBoneCount);
    gr2_local_pose* early = Gr2Api::NewLocalPose(SampleCharacterBoneCount);
    gr2_local_pose* late = Gr2Api::NewLocalPose(SampleCharacterBoneCount);
    Gr2Api::BuildRestLocalPose(character->Skeleton, 0, SampleCharacterBoneCount, rest);
    constexpr float Moment = 1e-3f;
    constexpr float Seamless = 0.01f;
    constexpr float Moving = 0.01f;
    for (std::size_t c = 0; c < SampleCharacterClips().size(); ++c)
    {
        const SampleClip expected = SampleCharacterClips()[c];
        const animation* clip = clips.Animation(static_cast<std::int32_t>(c));
        ASSERT_NE(clip, nullptr);
        EXPECT_STREQ(clip->Name, expected.name);
        EXPECT_FLOAT_EQ(clip->Duration, expected.seconds);
        gr2_model_instance* instance = Gr2Api::InstantiateModel(character);
        gr2_control* control = PlayAnimationOnInstance(0.0f, clip, instance);
        ASSERT_NE(control, nullptr) << expected.name;
        Gr2Api::SetModelClock(instance, Moment);
        Gr2Api::SampleModelAnimations(instance, 0, SampleCharacterBoneCount, early);
        Gr2Api::SetModelClock(instance, expected.seconds - Moment);
        Gr2Api::SampleModelAnimations(instance, 0, SampleCharacterBoneCount, late);
        EXPECT_LT(OrientationDistance(early, late), Seamless) << expected.name;
        Gr2Api::SetModelClock(instance, expected.seconds / 4);
        Gr2Api::SampleModelAnimations(instance, 0, SampleCharacterBoneCount, late);
        EXPECT_GT(OrientationDistance(rest, late), Moving) << expected.name;
        Gr2Api::FreeControl(control);
        Gr2Api::FreeModelInstance(instance);
    }
    for (gr2_local_pose* pose : {rest, early, late})
        Gr2Api::FreeLocalPose(pose);
}

// The graph's objects in the order they are made: the machine, its children, and after each blend graph
// its own children.
TEST(SampleCharacterFilesTest, TheGraphLoadsWithItsStatesAndNodes)
{
    namespace names = sample_character_graph;
    CapturedRuntimeLog log;
    const LoadedGraph loaded(WriteSampleCharacterGraph());
    EXPECT_EQ(StateGraphMessages(log), std::vector<std::string>{});
    std::vector<std::string> made;
    for (stategraph::tokenized* object : loaded.Graph().Made())
        made.push_back(std::string(object->GetTypeName()) + " " + object->GetName());
    const std::vector<std::string> expected = {
        "state_machine SchoolTeacher", "parameters Parameters", "event_source Events", "anim_source Idle",
        "blend_graph Locomotion", "anim_source Walk", "anim_source Run", "blend Walk/Run", "blend_graph Wave",
        "anim_source Standing", "anim_source Waving", "mask_source Upper Body", "masked_combine Wave Upper Body",
        "anim_source Cheer", "anim_source Think", "anim_source Lose"};
    EXPECT_EQ(made, expected);
    stategraph::node* locomotion = loaded.Graph().Made()[4]->AsNode();
    EXPECT_STREQ(locomotion->GetInputName(1), names::Speed);
}

// The sample character bound as the game binds it: the graph's set takes the animation file beside the
// graph, and an instance runs on the model. Everything is released with the object.
class BoundTeacher
{
public:
    BoundTeacher()
        : m_graphBytes(WriteSampleCharacterGraph()),
          m_graph(ReadEntireFileFromBuffer(static_cast<std::int32_t>(m_graphBytes.size()), m_graphBytes.data())),
          m_info(StateGraphCharacterInfoFromFile(m_graph))
    {
        m_bound = m_info != nullptr && StateGraphBindCharacterFileReferences(m_info, &AnimationFile, &m_clips);
        m_instance = m_bound ? StateGraphCreateCharacterInstance(m_info, 0.0f, 0, m_model.Model(0)) : nullptr;
    }
    ~BoundTeacher()
    {
        StateGraphReleaseCharacterInstance(m_instance);
        ReleaseFile(m_graph);
    }
    BoundTeacher(const BoundTeacher&) = delete;
    BoundTeacher& operator=(const BoundTeacher&) = delete;

    bool Bound() const { return m_bound; }
    stategraph::character_instance* Instance() const { return m_instance; }
    stategraph::state_machine* Machine() const { return StateGraphInstanceStateMachine(m_instance); }
    // The name of the current state, or of the current transition.
    std::string Current() const
    {
        if (Machine()->CurrentTransition() != nullptr)
            return Machine()->CurrentTransition()->GetName();
        return Machine()->CurrentState() != nullptr ? Machine()->CurrentState()->GetName() : "";
    }

private:
    static void* AnimationFile(const stategraph::character_info*, const char* name, void* clips)
    {
        return std::string(name) == SampleCharacterAnimationFile ? static_cast<LoadedAnimationFile*>(clips)->Root()
                                                                  : nullptr;
    }

    LoadedAnimationFile m_model{WriteSampleCharacterModel()};
    LoadedAnimationFile m_clips{WriteSampleCharacterAnimations()};
    std::vector<std::uint8_t> m_graphBytes;
    LoadedFile* m_graph;
    stategraph::character_info* m_info;
    bool m_bound = false;
    stategraph::character_instance* m_instance = nullptr;
};

// The character starts in Idle, moves when its Speed rises and, moving, waves on request; the blend graphs
// pose the whole skeleton, also while the character fades from one into the other.
TEST(SampleCharacterFilesTest, TheCharacterStartsIdleMovesWithSpeedAndWavesOnRequest)
{
    namespace names = sample_character_graph;
    const BoundTeacher teacher;
    ASSERT_TRUE(teacher.Bound());
    ASSERT_NE(teacher.Instance(), nullptr);
    stategraph::state_machine* machine = teacher.Machine();
    EXPECT_EQ(teacher.Current(), names::Idle);

    constexpr float Step = 0.1f;
    machine->GetChild(0)->AsParameters()->SetParameterValue(0, 0.5f);
    StateGraphAdvanceTime(teacher.Instance(), Step);
    EXPECT_EQ(teacher.Current(), "StartMoving");
    for (std::int32_t step = 0; step < 4; ++step)
        StateGraphAdvanceTime(teacher.Instance(), Step);
    EXPECT_EQ(teacher.Current(), names::Locomotion);

    gr2_pose_cache* cache = MakePosePool();
    for (std::int32_t step = 0; step < 2; ++step)
    {
        EXPECT_EQ(machine->RequestState(teacher.Instance()->CurrentTime, 0.0f, names::Wave), step == 0);
        gr2_local_pose* pose = StateGraphSampleAnimationLOD(teacher.Instance(), 0.0f, cache);
        ASSERT_NE(pose, nullptr) << step;
        EXPECT_EQ(GetLocalPoseBoneCount(pose), SampleCharacterBoneCount);
        ReturnPooledPose(cache, pose);
        StateGraphAdvanceTime(teacher.Instance(), Step);
    }
    DestroyPosePool(cache);
}

// The states that play once go back to Idle when their clip ends, each through its own kind of
// transition: on the state's loop, as a last resort, on the loop of the clip inside the state.
TEST(SampleCharacterFilesTest, PlayedStatesReturnToIdleWhenTheirClipEnds)
{
    struct Return
    {
        const char* state;
        const char* transition;
        float clipSeconds;
    };
    constexpr float Step = 0.05f;
    constexpr float IdleSeconds = 0.7f;
    for (const Return& row : {Return{"Cheer", "CheerDone", 2.5f}, Return{"Lose", "LoseDone", 1.8f},
                              Return{"Wave", "WaveDone", 1.5f}})
    {
        const BoundTeacher teacher;
        ASSERT_NE(teacher.Instance(), nullptr);
        // Idle a while first, so that the clip's own clock, started on entry, is not the global one.
        StateGraphAdvanceTime(teacher.Instance(), IdleSeconds);
        ASSERT_TRUE(teacher.Machine()->ForceState(IdleSeconds, row.state));
        while (teacher.Current() != row.transition && teacher.Instance()->CurrentTime < IdleSeconds + 2 * row.clipSeconds)
            StateGraphAdvanceTime(teacher.Instance(), Step);
        EXPECT_EQ(teacher.Current(), row.transition);
        EXPECT_NEAR(teacher.Instance()->CurrentTime, IdleSeconds + row.clipSeconds, Step) << row.state;
    }
}
} // namespace
