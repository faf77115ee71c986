/*
 * Runs whole characters through loading, state graphs, talking, posing, drawing and reloading
 * against the sample data. Construction loads the model, skeleton, jaw and shared data; Update
 * then computes the poses and the shadow, and Draw queues what is visible. Checks on poses or the
 * shadow therefore follow an Update. Several tests pair two equal characters, or two updates of
 * one, that differ in a single call, so that a changed bone can be put down to that call. Tests
 * that need other files point "[CHARP]" at another folder before making a character.
 */
#include "data/serialization/ObjectCopy.h"
#include "foundation/math/Matrix4.h"
#include "models/animated/MeshGroupAnimator.h"
#include "models/sampling/AnimationControl.h"
#include "models/sampling/LocalPose.h"
#include "models/sampling/StateGraphSampler.h"
#include "models/sampling/WorldPose.h"
#include "models/meshes/MeshGroup.h"
#include "models/stategraphhandles/StateGraphMachine.h"
#include "models/stategraphhandles/StateGraphParameters.h"
#include "foundation/math/AxisAlignedBox.h"
#include "scene/shadows/BlobShadow.h"
#include "stategraph/nodes/Parameters.h"
#include "tools/samplecharacter/SampleCharacter.h"
#include "tools/stategraphwriter/AnimationSetFiles.h"
#include "tools/stategraphwriter/StateGraphTokenBuilder.h"
#include "tests/data/files/TemporaryFolder.h"
#include "tests/support/CapturedLog.h"
#include "tests/world/characters/CharacterFixture.h"
#include "world/characters/CharacterData.h"
#include "world/characters/ChinWagData.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace stategraph;

namespace
{
constexpr float kCharacterFrame = 1.0f / 60.0f;

// Gives the matrix of the last Update, not of the current settings. The character must be loaded
// and the bone must be a valid index, as neither is checked here.
Matrix4 BoneMatrix(const Character& character, std::int32_t bone)
{
    Matrix4 matrix;
    character.GetAnimator()->GetWorldPose()->GetBoneMatrix(bone, matrix);
    return matrix;
}

// Reads the value back from the running state machine, so the result is what the graph sees and
// not what the character remembers. Call it just for a character whose graph is loaded and has the
// parameter.
float ChinWagWeight(const Character& character)
{
    StateGraphParameters parameters =
        character.GetStateGraphSampler()->GetStateMachine().FindNode(Character::CHIN_WAG_NODE).AsParameters();
    return parameters.GetParameters()->GetParameterValue(parameters.FindIndex(Character::CHIN_WAG_PARAMETER));
}

using CharacterTest = CharacterFixture;
} // namespace

TEST_F(CharacterTest, ConstructionLoadsModelSkeletonJawAndSharedData)
{
    const std::unique_ptr<Character> teacher = Make("SchoolTeacher");
    ASSERT_TRUE(teacher->IsLoaded());
    EXPECT_EQ(teacher->GetName(), String("SchoolTeacher"));
    EXPECT_EQ(teacher->GetGender(), String("Female"));
    EXPECT_EQ(teacher->GetMood(), 2);
    EXPECT_FLOAT_EQ(teacher->GetShadowStickiness(), 1.0f);
    EXPECT_TRUE(teacher->IsVisible());
    EXPECT_FALSE(teacher->IsMirrored());
    EXPECT_FALSE(teacher->IsStateGraphEnabled());
    EXPECT_FALSE(teacher->IsStateGraphLoaded());
    EXPECT_TRUE(teacher->GetAnimationSet().IsEmpty());
    EXPECT_EQ(teacher->GetJawBone(), teacher->GetAnimator()->GetSampler().GetModel().FindBoneIndex("bjJaw"));
    EXPECT_GE(teacher->GetJawBone(), 0);
    EXPECT_FALSE(teacher->GetDrawCalls().empty());
    // The jaw runs for ever, silent, at the talking speed of "SchoolTeacherDefault.xml".
    AnimationControl* jaw = teacher->GetJawControl();
    ASSERT_NE(jaw, nullptr);
    EXPECT_EQ(jaw->GetLoopCount(), 0);
    EXPECT_FLOAT_EQ(jaw->GetWeight(), 0.0f);
    EXPECT_FLOAT_EQ(jaw->GetSpeed(), 0.85f);
    // The pointer is the registered instance for this path and variation, so characters made from
    // the same pair share it.
    EXPECT_EQ(teacher->GetCharacterData(), CharacterData::Find("[CHARP]/SchoolTeacher/SchoolTeacher.gr2", "Default"));

    struct Case
    {
        const char* id;
        const char* gender;
    };
    // Tamo and Marvik have an empty gender, which matters when a set is chosen by gender for a
    // graph.
    for (const Case& c : {Case{"Tamo", ""}, Case{"Marvik", ""}, Case{"StrongGuy", "Male"}, Case{"HippyGirl", "Female"}})
    {
        const std::unique_ptr<Character> other = Make(c.id);
        EXPECT_TRUE(other->IsLoaded()) << c.id;
        EXPECT_EQ(other->GetGender(), String(c.gender)) << c.id;
    }

    // The arms' folder has no skeleton of its own: they take the shared one.
    Character arms("StrongGuy", "[CHARP]/ArmsMale/ArmsMale.gr2", "Default");
    EXPECT_TRUE(arms.IsLoaded());
    // The name comes from the model path, not from the id "StrongGuy" passed first.
    EXPECT_EQ(arms.GetName(), String("ArmsMale"));
}

TEST_F(CharacterTest, WithoutSkeletonTheCharacterStaysUnloadedAndDoesNothing)
{
    const std::filesystem::path empty = std::filesystem::path(testing::TempDir()) / "velmora_no_characters";
    std::filesystem::create_directories(empty);
    // The fixture registered the sample folder under this shortcut. The same name is registered
    // again, so the fixture's destructor removes it as usual.
    FileSystem::GetInstance()->RemoveShortcut("[CHARP]");
    FileSystem::GetInstance()->AddShortcut("[CHARP]", empty.string().c_str());
    CapturedLog log;
    {
        // The inner scope ends the character's life before the lookup below, which expects its
        // shared data to be gone as well.
        const std::unique_ptr<Character> lost = Make("Beau");
        EXPECT_FALSE(lost->IsLoaded());
        EXPECT_TRUE(log.Contains("no skeleton"));
        // From here to the end of the scope, calls on the unloaded character must return without
        // touching the animator, jaw or shadow it may lack.
        lost->LoadStateGraph(MODERATOR_GRAPH, MODERATOR_FOLDER, "");
        lost->StartChinWag();
        lost->Update(kCharacterFrame);
        lost->Draw(false);
        EXPECT_FALSE(lost->IsStateGraphLoaded());
        EXPECT_EQ(m_queue->GetItemCount(), 0u);
        EXPECT_EQ(lost->PlayAnimation("clipLong", false, false), nullptr);
    }
    EXPECT_EQ(CharacterData::Find("[CHARP]/Beau/Beau.gr2", "Default"), nullptr) << "released with the character";
    std::filesystem::remove_all(empty);
}

TEST_F(CharacterTest, ADamagedFolderSkeletonIsReportedAndNotReplacedByTheSharedOne)
{
    // The arms load over the shared skeleton while their folder has none; a damaged one of their own stops them.
    const TemporaryFolder characters;
    // Works on a copy, because the next step damages a file and the sample data serves other
    // tests. The folder is declared before the character and so outlives it.
    std::filesystem::copy(SampleDataPath("/DvdPc/Common/Characters"), characters.Path(),
                          std::filesystem::copy_options::recursive);
    characters.WriteFile("ArmsMale/Skeleton.gr2", "not a model file");
    FileSystem::GetInstance()->RemoveShortcut("[CHARP]");
    FileSystem::GetInstance()->AddShortcut("[CHARP]", characters.Path().string().c_str());
    CapturedLog log;
    Character arms("StrongGuy", "[CHARP]/ArmsMale/ArmsMale.gr2", "Default");
    EXPECT_FALSE(arms.IsLoaded());
    // A missing skeleton leads to the shared one, a file that exists but does not load is an
    // error. Falling back here too would hide the damage.
    EXPECT_TRUE(log.Contains("ArmsMale/Skeleton.gr2' is missing or does not load"));
}

TEST_F(CharacterTest, TheSharedJawAnimationKeepsItsNamePrefixes)
{
    // The jaw file is shared by every character and loaded as it is: its names keep an exporter prefix,
    // and its tracks still bind the jaw bone by name.
    const TemporaryFolder characters;
    std::filesystem::copy(SampleDataPath("/DvdPc/Common/Characters"), characters.Path(),
                          std::filesystem::copy_options::recursive);
    // The prefix is in the clip's name alone; the track names the bone plainly as "bjJaw", which
    // is what binding looks for.
    const std::vector<std::uint8_t> jaw = WriteSampleCharacterClip({"Exporter:jaw", 0.5f, "bjJaw", 0.2f, 0.2f});
    characters.WriteFile("Animation/Common/jawAnimation.gr2", std::string(jaw.begin(), jaw.end()));
    FileSystem::GetInstance()->RemoveShortcut("[CHARP]");
    FileSystem::GetInstance()->AddShortcut("[CHARP]", characters.Path().string().c_str());

    const std::unique_ptr<Character> teacher = Make("SchoolTeacher");
    ASSERT_NE(teacher->GetJawControl(), nullptr);
    EXPECT_STREQ(teacher->GetJawControl()->GetAnimation().GetName(), "Exporter:jaw");
    // The second teacher gets the same update but does not talk, so a difference in the jaw bone
    // comes from StartChinWag.
    const std::unique_ptr<Character> silent = Make("SchoolTeacher");
    teacher->StartChinWag();
    teacher->Update(kCharacterFrame);
    silent->Update(kCharacterFrame);
    const std::int32_t bone = teacher->GetJawBone();
    EXPECT_NE(BoneMatrix(*teacher, bone), BoneMatrix(*silent, bone)) << "the talking jaw moves";
}

TEST_F(CharacterTest, MenuContestantsLoadTheirFirstOutfitAndTheirSelectionGraph)
{
    for (const char* id : {"SchoolTeacher", "StrongGuy", "HippyGirl", "Beau", "HipGuy"})
    {
        // Started before the character is made, so that messages from loading the model and its
        // data are captured along with those of the graph.
        CapturedLog log;
        const std::unique_ptr<Character> contestant = Make(id, "");
        ASSERT_TRUE(contestant->IsLoaded()) << id;
        // A speed equal to the default of a fresh ChinWagData would mean that no data file had
        // been read for the empty variation.
        EXPECT_NE(contestant->GetJawControl()->GetSpeed(), ChinWagData().GetSpeed()) << id << ": the outfit's data file";
        contestant->SetStateGraphEnabled(true);
        contestant->LoadStateGraph(String::Format("[CHARP]/Animation/Common/select%s.gsf", id), "[CHARP]/Animation/Common/",
                                   "");
        ASSERT_TRUE(contestant->IsStateGraphLoaded()) << id;
        EXPECT_TRUE(contestant->RequestStateChange("selectIdle")) << id;
        contestant->Update(0.5f);
        // This transition leaves "selectIdle", so that state is requested first and an update runs
        // before the transition is started.
        EXPECT_TRUE(contestant->StartTransition("selectIdle_to_selected")) << id;
        contestant->Update(0.5f);
        EXPECT_TRUE(contestant->RequestStateChange("selectIdle")) << id;
        std::vector<std::string> problems;
        for (const std::string& message : log.Messages())
            for (const char* problem : {"ould not", "Unable to open", "do not bind"})
                if (message.find(problem) != std::string::npos)
                    problems.push_back(message);
        // Comparing with an empty vector, not just testing the size, prints the offending messages
        // on failure.
        EXPECT_EQ(problems, std::vector<std::string>()) << id << ": cast, model, textures and graph all load";
    }
}

TEST_F(CharacterTest, ReloadingWithAnotherOutfitKeepsMoodFlagsAndTransform)
{
    const std::unique_ptr<Character> girl = Make("HippyGirl", "Variation0");
    EXPECT_FLOAT_EQ(girl->GetJawControl()->GetSpeed(), 0.9f);
    girl->SetMood(3);
    girl->SetMirrored(true);
    girl->GetTransform().SetPosition(Vector3(1.0f, 0.0f, 4.0f));

    // The order is unload, change the variation, load: the variation selects the data file at load
    // time. Mood, mirroring and transform are set before the unload and must survive it.
    girl->Unload();
    EXPECT_FALSE(girl->IsLoaded());
    EXPECT_EQ(girl->GetAnimator(), nullptr);
    // This character held the sole reference to the shared data, so unloading destroys the
    // instance.
    EXPECT_EQ(CharacterData::Find("[CHARP]/HippyGirl/HippyGirl.gr2", "Variation0"), nullptr);
    girl->SetVariation("Variation2");
    girl->Load();

    ASSERT_TRUE(girl->IsLoaded());
    EXPECT_FLOAT_EQ(girl->GetJawControl()->GetSpeed(), 0.8f) << "the outfit's own data file";
    EXPECT_EQ(girl->GetMood(), 3);
    EXPECT_TRUE(girl->IsMirrored());
    EXPECT_EQ(girl->GetTransform().GetPosition(), Vector3(1.0f, 0.0f, 4.0f));
}

TEST_F(CharacterTest, StateGraphSetFallsBackToGenderThenToTheGraphsFirstSet)
{
    struct Case
    {
        const char* id;
        const char* setName;
        const char* graph;
        const char* folder;
        const char* expected;
    };
    // The sample graphs hold one set, "Base".
    for (const Case& c : {Case{"Marvik", "", MODERATOR_GRAPH, MODERATOR_FOLDER, "Base"},
                          Case{"Tamo", "Base", MODERATOR_GRAPH, MODERATOR_FOLDER, "Base"},
                          Case{"SchoolTeacher", "Base", GRAPH, GRAPH_FOLDER, "Base"},
                          Case{"SchoolTeacher", "Cheering", GRAPH, GRAPH_FOLDER, "Base"}})
    {
        const std::unique_ptr<Character> character = Make(c.id);
        character->LoadStateGraph(c.graph, c.folder, c.setName);
        EXPECT_TRUE(character->IsStateGraphLoaded()) << c.id << " " << c.setName;
        EXPECT_EQ(character->GetAnimationSet(), String(c.expected)) << c.id << " " << c.setName;
    }

    CapturedLog log;
    const std::unique_ptr<Character> teacher = Make("SchoolTeacher");
    teacher->LoadStateGraph("[CHARP]/Animation/Missing.gsf", GRAPH_FOLDER, "");
    EXPECT_FALSE(teacher->IsStateGraphLoaded());

    // A graph that does not load leaves the one the character runs.
    teacher->LoadStateGraph(GRAPH, GRAPH_FOLDER, "");
    ASSERT_TRUE(teacher->IsStateGraphLoaded());
    // Comparing the sampler's address afterwards shows that the running graph was kept as it was,
    // not dropped and built anew.
    const StateGraphSampler* running = teacher->GetStateGraphSampler();
    teacher->LoadStateGraph("[CHARP]/Animation/Missing.gsf", GRAPH_FOLDER, "");
    EXPECT_TRUE(teacher->IsStateGraphLoaded());
    EXPECT_EQ(teacher->GetStateGraphSampler(), running);
}

// A graph whose animations bind but that holds no state machine to run makes no instance: the character
// keeps no graph and says why.
TEST_F(CharacterTest, AGraphThatBindsButCannotRunIsNotLoadedAndSaysSo)
{
    const TemporaryFolder folder;
    StateGraphTokenBuilder graph;
    graph.AddAnimationSlot("idle");
    unsigned char* set = graph.AddAnimationSet("Base");
    // The pieces must agree for binding to succeed: the slot "idle", the animation "idle", and
    // "Idle.gr2", which is written to the folder below. No state machine is added, so the failure
    // comes after binding.
    graph.SetAnimationSpec(set, 0, graph.AddSourceFile(set, "Idle.gr2", 0, 0), 0, "idle");
    const std::vector<std::uint8_t> bytes = graph.Write(PointerWidth32);
    const std::vector<std::uint8_t> animations = WriteAnimationSetFile({"idle"});
    folder.WriteFile("NoMachine.gsf", std::string(bytes.begin(), bytes.end()));
    folder.WriteFile("Idle.gr2", std::string(animations.begin(), animations.end()));
    const String graphPath = String::Format("%s/NoMachine.gsf", folder.Path().string().c_str());
    // The folder ends in a slash, like the fixture's folder constants, because the source file's
    // name is given relative to it.
    const String graphFolder = String::Format("%s/", folder.Path().string().c_str());

    const std::unique_ptr<Character> teacher = Make("SchoolTeacher");
    // Capturing starts after the character is made, which leaves the graph's own messages.
    CapturedLog log;
    teacher->LoadStateGraph(graphPath, graphFolder, "");
    EXPECT_FALSE(teacher->IsStateGraphLoaded());
    EXPECT_TRUE(log.Contains(std::string("Character::LoadStateGraph: '") + graphPath.GetCString() +
                             "' makes no running graph"));
}

TEST_F(CharacterTest, StateGraphRequestsNeedAnEnabledLoadedGraphAndAnEnabledUnloadedGraphFreezes)
{
    const std::unique_ptr<Character> teacher = Make("SchoolTeacher");
    teacher->Update(kCharacterFrame);
    // Taken after one update, so that there is a pose to compare with. Both comparisons below are
    // exact, matrix by matrix.
    const std::vector<Matrix4> before = WorldMatrices(*teacher);

    teacher->SetStateGraphEnabled(true);
    teacher->QueueEvent("ignored", 0.0f);
    teacher->Update(0.5f);
    // Enabling the graph takes clip playback out of use at once. With no graph to take over, half
    // a second passes and the pose stays the same.
    EXPECT_EQ(WorldMatrices(*teacher), before) << "frozen without a graph";
    EXPECT_FALSE(teacher->RequestStateChange("Cheer"));

    teacher->LoadStateGraph(GRAPH, GRAPH_FOLDER, "");
    ASSERT_TRUE(teacher->IsStateGraphLoaded());
    // The graph stays loaded but is switched off. Requests must be refused in this state too, so
    // being loaded is not enough.
    teacher->SetStateGraphEnabled(false);
    EXPECT_FALSE(teacher->RequestStateChange("Cheer"));
    EXPECT_FALSE(teacher->HasStateParameter("Parameters", "Speed"));
    EXPECT_FALSE(teacher->SetStateParameterFloat("Parameters", "Speed", 0.5f));
    EXPECT_FALSE(teacher->TriggerStateEvent("Events", "Wave"));

    teacher->SetStateGraphEnabled(true);
    EXPECT_TRUE(teacher->HasStateParameter("Parameters", "Speed"));
    // Asking for a parameter the graph does not have answers false, which lets talking work with
    // graphs that lack it.
    EXPECT_FALSE(teacher->HasStateParameter("Parameters", "chinWagWeight"));
    EXPECT_TRUE(teacher->SetStateParameterFloat("Parameters", "Speed", 0.5f));
    EXPECT_TRUE(teacher->RequestStateChange("Cheer"));
    EXPECT_TRUE(teacher->TriggerStateEvent("Events", "wave"));
    teacher->Update(0.5f);
    EXPECT_NE(WorldMatrices(*teacher), before) << "the graph moves the character";
}

TEST_F(CharacterTest, TalkingSetsTheGraphParameterWhenItExistsAndTheJawWinsOverTheGraph)
{
    // The presenter's graph has "chinWagWeight"; Marvik talks at 0.9.
    const std::unique_ptr<Character> talking = Make("Marvik");
    const std::unique_ptr<Character> silent = Make("Marvik");
    // Both presenters get the same graph and the same updates; the call to StartChinWag is their
    // one difference.
    for (Character* presenter : {talking.get(), silent.get()})
    {
        presenter->SetStateGraphEnabled(true);
        presenter->LoadStateGraph(MODERATOR_GRAPH, MODERATOR_FOLDER, "");
        ASSERT_TRUE(presenter->IsStateGraphLoaded());
    }
    talking->StartChinWag();
    // StartChinWag writes the same value to the graph's parameter and to the jaw control's weight,
    // and StopChinWag returns both to 0.
    EXPECT_FLOAT_EQ(ChinWagWeight(*talking), 0.9f);
    EXPECT_FLOAT_EQ(talking->GetJawControl()->GetWeight(), 0.9f);
    for (Character* presenter : {talking.get(), silent.get()})
        presenter->Update(0.2f);
    const std::int32_t jaw = talking->GetJawBone();
    EXPECT_NE(BoneMatrix(*talking, jaw), BoneMatrix(*silent, jaw)) << "the talking jaw moves";
    const std::int32_t head = talking->GetAnimator()->GetSampler().GetModel().FindBoneIndex("bjHead");
    // The head matches exactly, so talking changes the jaw without disturbing the graph's pose for
    // this bone.
    EXPECT_EQ(BoneMatrix(*talking, head), BoneMatrix(*silent, head));

    talking->StopChinWag();
    EXPECT_FLOAT_EQ(ChinWagWeight(*talking), 0.0f);
    EXPECT_FLOAT_EQ(talking->GetJawControl()->GetWeight(), 0.0f);

    // A graph without the parameter: only the jaw.
    const std::unique_ptr<Character> teacher = Make("SchoolTeacher");
    teacher->SetStateGraphEnabled(true);
    teacher->LoadStateGraph(GRAPH, GRAPH_FOLDER, "");
    teacher->StartChinWag();
    // The weight of 0.95 is separate from the jaw's speed, which is 0.85 for this character and
    // variation.
    EXPECT_FLOAT_EQ(teacher->GetJawControl()->GetWeight(), 0.95f);
}

TEST_F(CharacterTest, FrameCallbackRunsBetweenLocalAndWorldPose)
{
    const std::unique_ptr<Character> teacher = Make("SchoolTeacher");
    const std::int32_t head = teacher->GetAnimator()->GetSampler().GetModel().FindBoneIndex("bjHead");
    std::int32_t calls = 0;
    struct Raise
    {
        std::int32_t head;
        std::int32_t* calls;
    };
    // The callback is passed as a plain function pointer, so the lambda cannot capture. It reaches
    // its data through this static pointer, which must be set before an update runs the callback.
    static Raise* raise = nullptr;
    Raise state{head, &calls};
    raise = &state;
    // Moves the head in the local pose. The world matrix can show the change in the same update if
    // the world pose is computed after the callback; a callback run later would leave the distance
    // below at 0.
    auto lift = [](Character& character, float) {
        Transform bone;
        character.GetAnimator()->GetLocalPose()->GetBoneTransform(raise->head, bone);
        bone.SetPosition(bone.GetPosition() + Vector3(0.0f, 1.0f, 0.0f));
        character.GetAnimator()->GetLocalPose()->SetBoneTransform(raise->head, bone);
        ++*raise->calls;
    };
    // The first round poses the character from its clips and the second from its graph, as the
    // callback must run on both paths.
    for (bool graph : {false, true})
    {
        if (graph)
        {
            teacher->SetStateGraphEnabled(true);
            teacher->LoadStateGraph(GRAPH, GRAPH_FOLDER, "");
        }
        // Clears the callback left by the first round, otherwise the plain position of the second
        // would already be raised.
        teacher->SetFrameCallback(Character::FrameCallback());
        teacher->Update(kCharacterFrame);
        // A step of zero time computes the pose again without moving the animation on. The plain
        // and the raised position thus belong to the same instant, and the lift alone separates
        // them.
        teacher->Update(0.0f);
        const Vector3 plain = BoneMatrix(*teacher, head).GetTranslation();
        // The unary plus turns the lambda into the function pointer that the callback is built
        // from.
        teacher->SetFrameCallback(Character::FrameCallback(+lift));
        teacher->Update(0.0f);
        // One unit along the parent's turned y axis.
        EXPECT_NEAR((BoneMatrix(*teacher, head).GetTranslation() - plain).Length(), 1.0f, 1e-4f)
            << (graph ? "graph" : "clips");
    }
    // One callback update in each of the two rounds gives 2, so an update runs the callback
    // exactly once.
    EXPECT_EQ(calls, 2);
    // The static pointer would outlive the local it points to.
    raise = nullptr;
}

TEST_F(CharacterTest, DrawQueuesShadowAndModelUnlessHiddenOrOutOfView)
{
    const std::unique_ptr<Character> teacher = Make("SchoolTeacher");
    const std::size_t drawCalls = teacher->GetDrawCalls().size();
    // Places the character in front of the camera, which stands at the origin and looks down +z.
    teacher->GetTransform().SetPosition(Vector3(0.0f, -1.0f, 5.0f));
    teacher->Update(kCharacterFrame);
    teacher->Draw(false);
    // The model adds one item for each draw call and the shadow adds one more.
    EXPECT_EQ(m_queue->GetItemCount(), drawCalls + 1) << "the model and its shadow";
    EXPECT_EQ(MatrixStack::GetInstance()->GetWorld(), Matrix4::Identity) << "the stack is popped";

    // Emptying the queue first makes the next count belong to the next Draw alone.
    m_queue->ReleaseItems();
    // At x = 500 and 5 units ahead the character is far outside the view.
    teacher->GetTransform().SetPosition(Vector3(500.0f, -1.0f, 5.0f));
    teacher->Update(kCharacterFrame);
    teacher->Draw(false);
    EXPECT_EQ(m_queue->GetItemCount(), 1u) << "culled as a whole; the shadow is queued";

    // Hidden: still updated (the shadow follows), nothing drawn.
    m_queue->ReleaseItems();
    teacher->SetVisible(false);
    // With stickiness 0 the shadow stands exactly at the character's position, with no offset
    // towards the centre of the box, so the whole position can be compared below.
    teacher->SetShadowStickiness(0.0f);
    teacher->GetTransform().SetPosition(Vector3(2.0f, -1.0f, 5.0f));
    teacher->Update(kCharacterFrame);
    teacher->Draw(false);
    EXPECT_EQ(m_queue->GetItemCount(), 0u);
    // The position is the one set while hidden, which shows that Update moved the shadow although
    // Draw queued nothing.
    EXPECT_EQ(teacher->GetShadow()->GetTransform().GetPosition(), Vector3(2.0f, -1.0f, 5.0f));
}

TEST_F(CharacterTest, ShadowFollowsTheBoxCentreByStickinessAndSpreadsOverTheBox)
{
    const std::unique_ptr<Character> teacher = Make("SchoolTeacher");
    teacher->GetTransform().SetPosition(Vector3(1.0f, 2.0f, 3.0f));
    teacher->Update(kCharacterFrame);
    const AxisAlignedBox box = teacher->GetAnimator()->GetMeshGroup()->GetBoundingBox();
    const Transform& shadow = teacher->GetShadow()->GetTransform();
    const Vector3 centre = box.GetCenter();
    // Stickiness is 1 by default, so the full offset of the box's centre is added to the position
    // on x and z. The height stays the character's own, 2.0, whatever the centre's y is.
    EXPECT_FLOAT_EQ(shadow.GetPosition().x, 1.0f + centre.x);
    EXPECT_FLOAT_EQ(shadow.GetPosition().y, 2.0f);
    EXPECT_FLOAT_EQ(shadow.GetPosition().z, 3.0f + centre.z);
    const Vector3 extent = box.GetMaximum() - box.GetMinimum();
    // The scale is the diagonal of the box's footprint: a box 3 wide and 4 deep would give 5. The
    // height plays no part.
    EXPECT_FLOAT_EQ(shadow.GetScale().x, std::sqrt(extent.x * extent.x + extent.z * extent.z));
}

TEST_F(CharacterTest, SpeechTextIsClearedWhenItsTimeRunsOut)
{
    const std::unique_ptr<Character> teacher = Make("SchoolTeacher");
    teacher->SetSpeechLabel("Hello", 3.0f);
    // After 179 frames of 1/60 s, 2.983 s of the 3 s have passed and the text must still be there.
    for (std::int32_t frame = 0; frame < 179; ++frame)
        teacher->Update(kCharacterFrame);
    EXPECT_EQ(teacher->GetSpeechText(), String("Hello"));
    // A double step brings the total to 181/60, or 3.017 s. A single one would land on 3 s, where
    // rounding of the summed steps could decide the result.
    teacher->Update(2.0f * kCharacterFrame);
    EXPECT_TRUE(teacher->GetSpeechText().IsEmpty());
}

TEST_F(CharacterTest, SerializesItsVariation)
{
    const std::unique_ptr<Character> dark = Make("HippyGirl", "Dark");
    const std::unique_ptr<Character> other = Make("HippyGirl", "Variation1");
    // The source comes first and the target second. The two start with different variations, so
    // the copied value cannot be the target's own.
    CopyObject(*other, *dark);
    EXPECT_EQ(dark->GetVariation(), String("Variation1"));
}
